// SPDX-License-Identifier: MIT
// The decoration level as data: its steps in the order a child is led
// through them (the level itself takes them in any order), and its
// categories with the buttons that open them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/LevelRunner.h"
#include "shell/LevelSteps.h"

namespace decoration {

/// A row per category: the hand view's designs, rings, tattoos (not needed
/// for the end) and bracelets, the close-up's paint, textures, stickers and
/// gems; the last row is the end.
std::span<const shell::Row> steps();
/// The two views and the buttons that lead into them.
std::span<const shell::LevelRunner::View> views();

/// A category: the button that opens its tray, by the level's category
/// number 1..4 of the hand view and of the close-up.
inline constexpr std::string_view kHandCategories[] = {"DesignBtn", "RingBtn", "TattooBtn",
                                                       "BraceletBtn"};
inline constexpr std::string_view kNailCategories[] = {"PaintBtn", "TextureBtn", "StickerBtn",
                                                       "GemBtn"};

/// Every object the level's code finds by name, for the scene's load check.
std::vector<std::string> namesUsed();

}  // namespace decoration

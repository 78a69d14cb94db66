// SPDX-License-Identifier: MIT
// The decoration level as data: its steps in the order a child is led
// through them (the level itself takes them in any order), and its
// categories with the buttons that open them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/LevelSteps.h"

namespace decoration {

/// The steps toward the end: the hand view's designs, rings and bracelets,
/// a nail's close-up with paint, texture, sticker and gem, and back; the
/// tattoo is left to the child (the level is entered with its flag set).
std::span<const shell::Step> steps();

/// A category: the button that opens its tray, by the controller's category
/// number 1..4 of the hand view and of the close-up.
inline constexpr std::string_view kHandCategories[] = {"DesignBtn", "RingBtn", "TattooBtn",
                                                       "BraceletBtn"};
inline constexpr std::string_view kNailCategories[] = {"PaintBtn", "TextureBtn", "StickerBtn",
                                                       "GemBtn"};

/// Every object the level's code finds by name, for the scene's load check.
std::vector<std::string> namesUsed();

}  // namespace decoration

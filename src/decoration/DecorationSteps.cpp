// SPDX-License-Identifier: MIT
#include "decoration/DecorationSteps.h"

#include "decoration/DecorationLevel.h"
#include "shell/LevelVerbs.h"

namespace decoration {

using shell::Row;

namespace {

constexpr std::string_view kHand = "bg1", kCloseUp = "bg2";

// A category: its button opens its tray, then a choice is tapped.
Row category(std::string_view what, std::string_view button, std::string_view tray,
             std::string_view view, bool optional = false) {
    return {.what = what, .opens = button, .choices = tray, .view = view, .optional = optional};
}

const std::vector<Row>& table() {
    static const std::vector<Row> rows = {
        category("nail designs", "DesignBtn", "NailGrid", kHand),
        category("rings", "RingBtn", "RingBtnGrid", kHand),
        // The tattoo is the child's own idea: the hint never asks for it.
        category("a tattoo", "TattooBtn", "TatosBtnGrid", kHand, true),
        category("bracelets", "BraceletBtn", "BracletBtnGrid", kHand),
        category("paint", "PaintBtn", "NailPaintGrid", kCloseUp),
        category("textures", "TextureBtn", "NailTextureGrid", kCloseUp),
        category("stickers", "StickerBtn", "NailStickers", kCloseUp),
        category("gems", "GemBtn", "NailGems", kCloseUp),
        // The hand is finished: once the child has closed the ad, the end
        // buttons show in the view the child is in, and the praise.
        {.what = "end",
         .done = "ReplayBtn",
         .starts = {shell::interstitial(), shell::afterAd(),
                    shell::call(&DecorationLevel::showEnd, {"RateUsBtn", "HomeBtn"}),
                    shell::praise()}},
    };
    return rows;
}

// Into the close-up by the middle finger's magnifier; back by its button.
constexpr shell::LevelRunner::View kViews[] = {{kHand, "BackToHand"}, {kCloseUp, "Finger3Btn"}};

}  // namespace

std::span<const Row> steps() {
    return table();
}

std::span<const shell::LevelRunner::View> views() {
    return kViews;
}

std::vector<std::string> namesUsed() {
    std::vector<std::string> names = shell::namesIn(steps());
    for (const auto& v : kViews) shell::addName(names, v.opener);
    for (const char* n : {"Txt", "stars", "chime"}) shell::addName(names, n);
    return names;
}

}  // namespace decoration

// SPDX-License-Identifier: MIT
#include "decoration/DecorationSteps.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "shell/GameManager.h"

namespace decoration {

namespace {

// Describes the level as a constant table in which each row carries a test for whether it still
// applies. The tests combine the GameManager flags that scene3 raises on a pick with the view on
// screen, told by whether bg1 or bg2 can be found. scene3 switches views by activity, so this
// relies on find passing over inactive objects.
bool handView(hs::World& w) {
    return w.find("bg1") != nullptr;
}
bool closeUp(hs::World& w) {
    return w.find("bg2") != nullptr;
}
const shell::GameManager& gm() {
    return shell::GameManager::Instance();
}

bool closeUpToDo() {
    return !gm().p5 || !gm().p6 || !gm().p7 || !gm().p8;
}
bool handToDo() {
    return !gm().p1 || !gm().p2 || !gm().p4;
}

// Each category until its first pick, in the view that has it.
bool designs(hs::World& w) {
    return handView(w) && !gm().p1;
}
bool rings(hs::World& w) {
    return handView(w) && !gm().p2;
}
bool bracelets(hs::World& w) {
    return handView(w) && !gm().p4;
}
// Holds while any close-up pick is missing, so it can be live together with designs, rings or
// bracelets.
bool toCloseUp(hs::World& w) {
    return handView(w) && closeUpToDo();
}
bool paint(hs::World& w) {
    return closeUp(w) && !gm().p5;
}
bool textures(hs::World& w) {
    return closeUp(w) && !gm().p6;
}
bool stickers(hs::World& w) {
    return closeUp(w) && !gm().p7;
}
bool gems(hs::World& w) {
    return closeUp(w) && !gm().p8;
}
// Needs all four close-up picks done and a hand pick still missing. Once p1, p2, p4 and p5 to p8
// are set, no row of the table is live.
bool backToHand(hs::World& w) {
    return closeUp(w) && !closeUpToDo() && handToDo();
}

// clang-format off
// A row per category: its button opens its tray, then a choice is tapped.
constexpr shell::Step kSteps[] = {
    // flag, what,            opens,          tool, move,  place, done, live,       tray of choices
    {1, "nail designs",       "DesignBtn",    "",   {},    {},    "",   designs,    "NailGrid"},
    {2, "rings",              "RingBtn",      "",   {},    {},    "",   rings,      "RingBtnGrid"},
    {4, "bracelets",          "BraceletBtn",  "",   {},    {},    "",   bracelets,  "BracletBtnGrid"},
    {5, "a nail's close-up",  "Finger3Btn",   "",   {},    {},    "",   toCloseUp},
    {5, "paint",              "PaintBtn",     "",   {},    {},    "",   paint,      "NailPaintGrid"},
    {6, "textures",           "TextureBtn",   "",   {},    {},    "",   textures,   "NailTextureGrid"},
    {7, "stickers",           "StickerBtn",   "",   {},    {},    "",   stickers,   "NailStickers"},
    {8, "gems",               "GemBtn",       "",   {},    {},    "",   gems,       "NailGems"},
    {8, "back to the hand",   "BackToHand",   "",   {},    {},    "",   backToHand},
};
// clang-format on

}  // namespace

std::span<const shell::Step> steps() {
    return kSteps;
}

// The rows alone would miss TattooBtn, which has no step but is looked up by scene3 to get its
// tick, so both category lists are added as well.
std::vector<std::string> namesUsed() {
    std::vector<std::string> names = shell::namesIn(kSteps);
    for (std::string_view n : kHandCategories) shell::addName(names, n);
    for (std::string_view n : kNailCategories) shell::addName(names, n);
    for (const char* n : {"Txt", "stars", "particles", "bg1", "bg2"}) shell::addName(names, n);
    return names;
}

}  // namespace decoration

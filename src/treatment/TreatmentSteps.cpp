// SPDX-License-Identifier: MIT
#include "treatment/TreatmentSteps.h"

#include "platform/core/GameObject.h"

namespace treatment {

using shell::Move;

namespace {

// clang-format off
constexpr shell::Step kSteps[] = {
    // state, what,          opens,          tool,        move,       place
    {1,  "tweezers",         "TuserBtn",     "Tuser",     Move::Rub,  {"#TagForMole"}},
    {3,  "injection",        "InjectionBtn", "Injection", Move::Hold, {"#TagForPimple"}},
    {5,  "blade",            "BladeBtn",     "Blade",     Move::Rub,  {"#TagForRoots"}},
    {6,  "ice",              "",             "Ice",       Move::Rub,  {"#TagForRedRoots"}},
    {7,  "needle 1",         "",             "needle1",   Move::Drag, {"needle1a"}},
    {7,  "needle 2",         "",             "needle2",   Move::Drag, {"needle2a"}},
    {7,  "needle 3",         "",             "needle3",   Move::Drag, {"needle3a"}},
    {8,  "germ 1",           "Germ1"},
    {8,  "germ 2",           "Germ2"},
    {8,  "germ 3",           "Germ3"},
    {10, "bandage",          "BandageBtn",   "Bandage",   Move::Drag, {"Bandagea"}},
    {11, "end",              "Next"},
};

// The number is the first of three consecutive arrows: 21 stands for Arrow21, Arrow22 and Arrow23.
// The names must equal the scene objects' names exactly, since toolRule compares whole strings.
constexpr ToolRule kTools[] = {
    {"Tuser", 11, false},
    {"Injection", 21, false},
    {"Blade", 31, false},
    {"Ice", 41, true},
};

// The "every step" column also selects the callback: a true row answers only to onContactStay, a
// false row only to onContactBegin.
constexpr ContactRule kContacts[] = {
    // holder,         targets,          every step, effect,              tool
    {"TusorChild",     "TagForMole",     false,      Effect::Fade,        "Tuser"},
    {"InjectionChild", "TagForPimple",   true,       Effect::Fade,        "Injection"},
    {"BladeChild",     "TagForRoots",    false,      Effect::Cut,         "Blade"},
    {"Ice",            "TagForRedRoots", false,      Effect::FadeAndLog,  ""},
};
// clang-format on

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const shell::Step> steps() {
    return kSteps;
}

// The pointer leads into the static table, so callers neither own nor free it.
const ToolRule* toolRule(std::string_view object) {
    for (const ToolRule& t : kTools)
        if (t.tool == object) return &t;
    return nullptr;
}

// Holder, tag and kind of contact must all match, and the first such row wins. "BladeChild" on a
// "TagForRoots" object gives the cutting row for a new contact, but nullptr while the overlap
// continues.
const ContactRule* contactRule(std::string_view holder, const hs::GameObject& other,
                               bool continuing) {
    for (const ContactRule& r : kContacts)
        if (r.holder == holder && r.tag == other.tag() && r.everyStep == continuing) return &r;
    return nullptr;
}

// Collects the names from the three tables, so a new row is covered without a change here.
std::vector<std::string> namesUsed() {
    std::vector<std::string> names = shell::namesIn(kSteps);
    for (const ToolRule& t : kTools) {
        shell::addName(names, std::string(t.tool));
        for (int k = 0; k < 3; ++k) shell::addName(names, "Arrow" + std::to_string(t.arrows + k));
    }
    for (const ContactRule& r : kContacts) {
        shell::addName(names, std::string(r.holder));
        // Tags carry a leading "#", as in the place column of kSteps, to tell them from object
        // names.
        shell::addName(names, "#" + std::string(r.tag));
    }
    // These names stand in none of the tables and have to be kept up by hand.
    for (const char* n : {"Scene2", "particles", "Click", "IceBucket"}) shell::addName(names, n);
    return names;
}

}  // namespace treatment

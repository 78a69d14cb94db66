// SPDX-License-Identifier: MIT
#include "treatment/TreatmentSteps.h"

#include "platform/core/GameObject.h"
#include "shell/LevelVerbs.h"
#include "treatment/TreatmentLevel.h"

namespace treatment {

using shell::Move;
using shell::Row;

namespace {

using shell::activate;
using shell::bringIn;
using shell::call;
using shell::moveTo;
using shell::offer;
using shell::praise;
using shell::sendAway;
using shell::wait;

constexpr float kNeedlePulse = 0.55f;
constexpr float kPause = 0.5f;  // before the germs come, and before they go

// clang-format off

// A tool's step: the button brings it in, three targets go, it flies off
// while the next button lights up.
Row tool(std::string_view what, std::string_view button, std::string_view tool, Move move,
         std::string_view targets) {
    return {.what = what, .opens = button, .tool = tool, .move = move, .place = {targets},
            .opened = {bringIn(tool, kWorkPoint)},
            .ends = {praise(), call(&TreatmentLevel::toolFinished), sendAway(tool, kAway, false)}};
}

// A needle comes from the bucket and is dropped on its place beside the hand.
Row needle(std::string_view what, std::string_view needle, std::string_view place) {
    return {.what = what, .tool = needle, .move = Move::Drag, .place = {place},
            .starts = {moveTo(needle, kBucketPoint, 0.5f), offer(needle, kNeedlePulse)},
            .ends = {praise()}};
}

// The level, top to bottom (see CleaningSteps.cpp for how a row reads).
const std::vector<Row>& table() {
    static const std::vector<Row> rows = {
        tool("tweezers",  "TuserBtn",     "Tuser",     Move::Rub,  "#TagForMole"),
        tool("injection", "InjectionBtn", "Injection", Move::Hold, "#TagForPimple"),
        tool("blade",     "BladeBtn",     "Blade",     Move::Rub,  "#TagForRoots"),
        // The ice comes in its bucket; the bucket leaves with it.
        {.what = "ice", .tool = "Ice", .move = Move::Rub, .place = {"#TagForRedRoots"},
         .starts = {moveTo("IceBucket", kBucketPoint, 0.5f), offer("Ice")},
         .ends = {praise(), call(&TreatmentLevel::toolFinished), activate("Ice", false),
                  sendAway("IceBucket", kAway, false)}},
        needle("needle 1", "needle1", "needle1a"),
        needle("needle 2", "needle2", "needle2a"),
        {.what = "needle 3", .tool = "needle3", .move = Move::Drag, .place = {"needle3a"},
         .starts = {moveTo("needle3", kBucketPoint, 0.5f), offer("needle3", kNeedlePulse)},
         .ends = {call(&TreatmentLevel::needlesPlaced), praise()}},
        // The germs: three to tap, in any order.
        {.what = "germs", .choices = "Bg2",
         .starts = {wait(kPause), call(&TreatmentLevel::showGerms)},
         .ends = {wait(kPause), call(&TreatmentLevel::hideGerms)}},
        {.what = "bandage", .opens = "BandageBtn",
         .tool = "Bandage", .move = Move::Drag, .place = {"Bandagea"},
         .opened = {bringIn("Bandage", kWorkPoint)},
         .ends = {praise()}},
        {.what = "end", .done = "Next", .starts = {activate("Next")}},
    };
    return rows;
}

// clang-format on

constexpr ToolRule kTools[] = {
    {"Tuser", 11, false},
    {"Injection", 21, false},
    {"Blade", 31, false},
    {"Ice", 41, true},
};

// clang-format off
constexpr ContactRule kContacts[] = {
    // holder,         targets,          every step, effect,              tool,        sound
    {"TusorChild",     "TagForMole",     false,      Effect::Fade,        "Tuser"},
    {"InjectionChild", "TagForPimple",   true,       Effect::Fade,        "Injection"},
    {"BladeChild",     "TagForRoots",    false,      Effect::Cut,         "Blade"},
    {"Ice",            "TagForRedRoots", false,      Effect::FadeAndLog,  "",          "icing"},
};
// clang-format on

}  // namespace

std::span<const shell::Row> steps() {
    return table();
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

std::vector<std::string> namesUsed() {
    std::vector<std::string> names = shell::namesIn(steps());
    for (const ToolRule& t : kTools) {
        shell::addName(names, t.tool);
        for (int k = 0; k < 3; ++k) shell::addName(names, "Arrow" + std::to_string(t.arrows + k));
    }
    for (const ContactRule& r : kContacts) {
        shell::addName(names, r.holder);
        shell::addName(names, "#" + std::string(r.tag));
        shell::addName(names, r.sound);
    }
    for (const char* n :
         {"Scene2", "Hand", "Click", "IceBucket", "Germ1", "Germ2", "Germ3", "chime"})
        shell::addName(names, n);
    for (int i = 1; i <= 3; ++i) shell::addName(names, "needle" + std::to_string(i) + "a");
    return names;
}

}  // namespace treatment

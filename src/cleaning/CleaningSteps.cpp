// SPDX-License-Identifier: MIT
#include "cleaning/CleaningSteps.h"

#include "cleaning/CleaningLevel.h"
#include "platform/core/GameObject.h"
#include "shell/LevelVerbs.h"

namespace cleaning {

using shell::Move;
using shell::Place;
using shell::Row;

namespace {

// Where the shower and the towel work, as a place for the hint: the washing area.
constexpr Place kWashing{"", {1.0f, 1.2f}, {kWashingCentre.x, kWashingCentre.y}};
// A layer over the whole hand (dust, cream, soap): rubbed all over the hand,
// wiped or painted this far before the hint shows the done button.
constexpr hs::Vec2 kHandReach{1.5f, 1.9f};
constexpr float kWiped = 0.3f, kPainted = 0.7f;
// Where the spoon waits beside the first bowl, and the pestle above the mortar.
constexpr hs::Vec3 kSpoonRest{3.4f, -2.317f, 0};
constexpr hs::Vec3 kCrusherUp{0, 6.04f, 0};

// The views: the hand and the two mixing boards.
constexpr std::string_view kHand = "bg1", kBoard1 = "bg2", kBoard2 = "bg3";

constexpr float kBottleTilt = 86.47f, kSandTilt = 49.55f;
constexpr hs::Vec3 kBottlePour{0.85f, -0.86f, 0}, kSandPour{0.353f, -1.132f, 0};

// clang-format off
const Pour kBottle1{"botle1",   kBottleTilt, kBottlePour, "Layer1", {0.1f, 0.1f, 0.1f}, ""};
const Pour kBottle2{"botle2",   kBottleTilt, kBottlePour, "Layer1", {0.3f, 0.3f, 0.3f}, ""};
const Pour kSand1{"sandbox1",   kSandTilt,   kSandPour,   "Layer1", {0.6f, 0.6f, 0.5f}, "sand1"};
const Pour kSand2{"sandbox2",   kSandTilt,   kSandPour,   "Layer1", {1, 1, 1},          "sand2"};
const Pour kBottle3{"botle3",   kBottleTilt, kBottlePour, "Layer3", {0.1f, 0.1f, 0.1f}, ""};
const Pour kBottle4{"botle4",   kBottleTilt, kBottlePour, "Layer3", {0.3f, 0.3f, 0.3f}, ""};
// clang-format on

// A mixing object pours into its bowl (CleaningMixing.cpp).
shell::Verb pour(const Pour& p) {
    return {[&p](shell::Level& level, const shell::Then& then) {
                static_cast<CleaningLevel&>(level).pour(p, then);
            },
            {p.object, p.layer, p.sand}};
}

using shell::activate;
using shell::bringIn;
using shell::call;
using shell::chime;
using shell::hideArrow;
using shell::jumpTo;
using shell::moveTo;
using shell::offer;
using shell::praise;
using shell::sendAway;

// clang-format off

// The shower comes to wash a layer off (`washes` makes the layer follow it);
// the done button closes the washing, and the drops are left on the hand.
Row shower(std::string_view what, shell::Verb washes, std::string_view layer) {
    return {.what = what, .tool = "Shower", .move = Move::Rub, .place = {layer, kHandReach},
            .done = "PassButton", .work = shell::wipe(layer, kWiped), .view = kHand,
            .starts = {moveTo("Shower", kWashPoint, 0.5f), washes, offer("Shower")},
            .ends = {hideArrow("Arrow1"), praise(), call(&CleaningLevel::showerDone, layer, {layer}),
                     sendAway("Shower", kAwayPoint)}};
}

// The towel comes and dries the drops; its step is done when they are gone.
Row towel(std::string_view what) {
    return {.what = what, .tool = "Towel", .move = Move::Rub, .place = kWashing, .view = kHand,
            .starts = {moveTo("Towel", kWashPoint, 0.5f), offer("Towel", 0.35f)},
            .ends = {hideArrow("Arrow1"), praise(), sendAway("Towel", kAwayPoint)}};
}

shell::Verb washesCream(std::string_view layer) {
    return call(&CleaningLevel::showerWashes, layer, {layer});
}

// The level, top to bottom. A row: what the child does (the button that
// opens it, the tool, the move and where), the view, and what the level does
// when the row starts, when its button is tapped and when the move is done.
const std::vector<Row>& table() {
    static const std::vector<Row> rows = {
        {.what = "nail dust", .opens = "NailDustBtn",
         .tool = "NailDustBrush", .move = Move::Rub, .place = {"dustOnNail1"}, .view = kHand,
         .opened = {bringIn("NailDustBrush", kBrushPoint)},
         .ends = {hideArrow("Arrow1"), praise(), sendAway("NailDustBrush", kAwayPoint)}},

        // Mixing game 1: two bottles and two boxes of sand into the bowl, then the spoon.
        {.what = "mixing 1: first bottle", .opens = "NailPolishBtn",
         .tool = "botle1", .move = Move::Drag, .place = {"bowlmini1"}, .view = kBoard1,
         .opened = {offer("botle1")},
         .ends = {hideArrow("Arrow1"), pour(kBottle1), praise()}},
        {.what = "mixing 1: second bottle",
         .tool = "botle2", .move = Move::Drag, .place = {"bowlmini1"}, .view = kBoard1,
         .starts = {offer("botle2")},
         .ends = {hideArrow("Arrow1"), pour(kBottle2), praise()}},
        {.what = "mixing 1: first sand",
         .tool = "sandbox1", .move = Move::Drag, .place = {"bowlmini1"}, .view = kBoard1,
         .starts = {offer("sandbox1")},
         .ends = {hideArrow("Arrow1"), pour(kSand1), praise()}},
        {.what = "mixing 1: second sand",
         .tool = "sandbox2", .move = Move::Drag, .place = {"bowlmini1"}, .view = kBoard1,
         .starts = {offer("sandbox2")},
         .ends = {hideArrow("Arrow1"), pour(kSand2)}},
        // The sand's praise waits for the spoon to come to its rest.
        {.what = "mixing 1: stirring",
         .tool = "Spoon", .move = Move::Hold, .place = {"bowlmini1"}, .view = kBoard1,
         .starts = {moveTo("Spoon", kSpoonRest, 1), praise(), offer("Spoon", 0.35f)},
         .ends = {hideArrow("Arrow1"), chime("bowlmini1"), moveTo("Spoon", kOffRight, 0.8f, 0.5f)}},

        // The old polish: the remover bottle pours onto the pad, the pad rubs it off.
        {.what = "remover bottle",
         .tool = "remover", .move = Move::Drag, .place = {"PolishRemover"}, .view = kHand,
         .starts = {activate("PolishRemover"), jumpTo("remover", kRemoverPoint, 1, 0.5f),
                    offer("remover")},
         .ends = {hideArrow("Arrow1"), call(&CleaningLevel::pourRemover), chime("PolishRemover")}},
        {.what = "polish removal",
         .tool = "PolishRemover", .move = Move::Rub, .place = {"#TagForPimple"}, .view = kHand,
         .starts = {offer("PolishRemover")},
         .ends = {praise(), sendAway("PolishRemover", kAwayPoint)}},

        {.what = "nail cutting", .opens = "NailCutterBtn",
         .tool = "NailCutter", .move = Move::Rub, .place = {"#TagForRoots"}, .view = kHand,
         .opened = {bringIn("NailCutter", kCutterPoint)},
         .ends = {praise(), sendAway("NailCutter", kAwayPoint)}},
        {.what = "nail shining", .opens = "NailShinerBtn",
         .tool = "NailShiner", .move = Move::Rub, .place = {"#TagForRedRoots"}, .view = kHand,
         .opened = {bringIn("NailShiner", kCutterPoint, 0.55f)},
         .ends = {praise(), sendAway("NailShiner", kAwayPoint)}},

        // The hand: dust, then cream washed off with the shower and dried with the towel.
        {.what = "hand dust", .opens = "NailDustBtn",
         .tool = "HandDustBrush", .move = Move::Rub, .place = {"DustLayer", kHandReach},
         .done = "PassButton", .work = shell::wipe("DustLayer", kWiped), .view = kHand,
         .opened = {bringIn("HandDustBrush", kBrushPoint)},
         .ends = {hideArrow("Arrow1"), praise(), call(&CleaningLevel::dustRubbedOff),
                  sendAway("HandDustBrush", kAwayPoint)}},
        {.what = "cream", .opens = "BrushForHairRemoveBtn",
         .tool = "BrushForHairRemove", .move = Move::Rub, .place = {"FirstCreamLayer", kHandReach},
         .done = "PassButton", .work = shell::paint("FirstCreamLayer", kPainted), .view = kHand,
         .opened = {bringIn("BrushForHairRemove", kWashPoint)},
         .ends = {hideArrow("Arrow1"), praise(), call(&CleaningLevel::firstCreamPainted),
                  sendAway("BrushForHairRemove", kAwayPoint)}},
        shower("shower", washesCream("FirstCreamLayer"), "FirstCreamLayer"),
        towel("towel"),

        // Mixing game 2: two bottles and the flowers, ground in the mortar.
        {.what = "mixing 2: first bottle", .opens = "BrushForHairRemoveBtn",
         .tool = "botle3", .move = Move::Drag, .place = {"bowlmini2"}, .view = kBoard2,
         .opened = {offer("botle3")},
         .ends = {hideArrow("Arrow1"), pour(kBottle3), praise()}},
        {.what = "mixing 2: second bottle",
         .tool = "botle4", .move = Move::Drag, .place = {"bowlmini2"}, .view = kBoard2,
         .starts = {offer("botle4")},
         .ends = {hideArrow("Arrow1"), pour(kBottle4), praise()}},
        {.what = "mixing 2: flowers",
         .tool = "bowlFlower", .move = Move::Drag, .place = {"bowlmini2"}, .view = kBoard2,
         .starts = {offer("bowlFlower")},
         .ends = {hideArrow("Arrow1"), call(&CleaningLevel::flowersIntoMortar)}},
        // The level's own step: the pestle grinds the flowers, and goes up.
        {.what = "mixing 2: grinding", .view = kBoard2,
         .starts = {call(&CleaningLevel::grind)},
         .ends = {moveTo("crusher", kCrusherUp, 0.8f, 0.3f)}},

        {.what = "cream, second",
         .tool = "BrushForHairRemove", .move = Move::Rub, .place = {"SecondCreamLAyer", kHandReach},
         .done = "PassButton", .work = shell::paint("SecondCreamLAyer", kPainted), .view = kHand,
         .starts = {moveTo("BrushForHairRemove", kWashPoint, 0.5f), activate("SecondCreamLAyer"),
                    offer("BrushForHairRemove")},
         .ends = {hideArrow("Arrow1"), praise(), call(&CleaningLevel::secondCreamPainted),
                  sendAway("BrushForHairRemove", kAwayPoint)}},
        shower("shower, second", washesCream("SecondCreamLAyer"), "SecondCreamLAyer"),
        towel("towel, second"),

        // The soap: a drop from the bottle, spread by the finger, washed off.
        {.what = "soap drop", .opens = "SoapBottleBtn",
         .tool = "SoapBottle", .move = Move::Hold, .place = {"drop"}, .view = kHand,
         .opened = {bringIn("SoapBottle", kWashPoint)},
         .ends = {praise(), sendAway("SoapBottle", kAwayPoint)}},
        {.what = "soap spreading",
         .move = Move::Rub, .place = {"SoapLayer", kHandReach}, .done = "PassButton",
         .work = shell::paint("SoapLayer", kPainted), .view = kHand,
         .starts = {call(&CleaningLevel::soapReady)},
         .ends = {hideArrow("Arrow1"), praise(), call(&CleaningLevel::soapSpread)}},
        shower("shower, third", call(&CleaningLevel::showerWashesSoap), "SoapLayer"),
        towel("towel, third"),

        {.what = "end", .done = "Next", .view = kHand, .starts = {call(&CleaningLevel::showEnd)}},
    };
    return rows;
}

// clang-format on

// What a held tool or mixing object shows and how it goes back: the nail
// brush's marker 0.6 over the dust, the hand brush's 0.5, the cream brush's
// on it; the nail tools' five arrows each.
constexpr Marker kOverDust{"dustOnNail1", {}, 0.6f};
constexpr Marker kOverBowl1{"bowlmini1", {}, 1};
constexpr Marker kOverBowl2{"bowlmini2", {}, 1};
constexpr Marker kOverHand{"", kWashingCentre, 0.3f};
// The towel is big: its arrow stands higher, clear of a towel held in the middle.
constexpr Marker kAboveTowel{"", kWashingCentre, 0.8f};

// clang-format off
const DragRule kDragRules[] = {
    // object,               handling,             held, marker,                              arrows, rest, sound
    {"NailDustBrush",       Handling::Tool,       60, kOverDust,                           0,  25},
    {"HandDustBrush",       Handling::HandBrush,  60, Marker{"dustOnNail1", {}, 0.5f},     0,  25, "brushing"},
    {"BrushForHairRemove",  Handling::HandBrush,  60, Marker{"dustOnNail1", {}, 0},        0,  25, "brushing"},
    {"PolishRemover",       Handling::Tool,       60, std::nullopt,                        11, 25},
    {"NailCutter",          Handling::Tool,       60, std::nullopt,                        21, 25},
    {"NailShiner",          Handling::Tool,       60, std::nullopt,                        31, 25},
    {"Shower",              Handling::Shower,     60, kOverHand,                           0,  25},
    {"Towel",               Handling::Towel,      60, kAboveTowel,                         0,  25, "drying"},
    {"botle1",              Handling::Bottle,     60, kOverBowl1,                          0,  15},
    {"botle2",              Handling::Bottle,     60, kOverBowl1,                          0,  15},
    {"botle3",              Handling::Bottle,     60, kOverBowl2,                          0,  15},
    {"botle4",              Handling::Bottle,     60, kOverBowl2,                          0,  15},
    {"sandbox1",            Handling::Sandbox,    65, kOverBowl1,                          0,  15},
    {"sandbox2",            Handling::Sandbox,    65, kOverBowl1,                          0,  15},
    {"bowlFlower",          Handling::FlowerBowl, 65, kOverBowl2,                          0,  10},
    {"Spoon",               Handling::Spoon,      65, kOverBowl1,                          0,  15},
    {"remover",             Handling::Tool,       65, Marker{"PolishRemover", {}, 1},      0,  25},
    {"SoapBottle",          Handling::Tool,       65, Marker{"drop", {}, 0.6f},            0,  25},
};

const ContactRule kContactRules[] = {
    // trigger,                 target,                   rule,            tool,            sound
    {"NailDustBrushChild",     "dustOnNail1",            Contact::Dust,   "NailDustBrush", "brushing"},
    {"NailCutterChild",        "#TagForRoots",           Contact::Root,   "NailCutter"},
    {"NailShinerChild",        "#TagForRedRoots",        Contact::Spot,   "NailShiner",    "brushing"},
    {"NailPolishRemoverChild", "#TagForPimple",          Contact::Polish, "PolishRemover", "brushing"},
    {"remover",                "NailPolishRemoverChild", Contact::Pour,   "remover"},
    {"SoapBottleChild",        "drop",                   Contact::Soap,   "SoapBottle",    "pouring"},
};
// clang-format on

}  // namespace

std::span<const shell::Row> steps() {
    return table();
}

// Names are compared exactly, including case. The pointer leads into the constant table, so the
// caller may keep it and must not free it.
const DragRule* dragRule(std::string_view object) {
    for (const DragRule& r : kDragRules)
        if (r.object == object) return &r;
    return nullptr;
}

// The comparisons are strict and z is ignored: y = 0.9 is already outside. The middle of these
// borders is x 0.195, y -0.63, which kWashingCentre gives as 0.2 and -0.63; move the two together.
bool inWashingArea(hs::Vec3 p) {
    return -1.05f < p.x && p.x < 1.44f && -2.16f < p.y && p.y < 0.9f;
}

// This area overlaps the washing area: the point (0, -1.5) lies in both. Which of the two tests
// applies must therefore come from the object's handling, not from the position alone.
bool inMixingArea(hs::Vec3 p) {
    return -1.46f < p.x && p.x < 1.23f && -2.89f < p.y && p.y < -0.99f;
}

// Both the trigger and the target have to match, and the first such row wins. The result points
// into the constant table.
const ContactRule* contactRule(std::string_view trigger, const hs::GameObject& other) {
    for (const ContactRule& r : kContactRules) {
        // A trigger that matches with the wrong target does not end the search, so one trigger may
        // have several rows.
        if (r.trigger != trigger) continue;
        // A target starting with # stands for a tag, which lets one row cover several objects. The
        // size test makes a lone # an ordinary name instead of an empty tag.
        const bool byTag = r.target.size() > 1 && r.target[0] == '#';
        // "#TagForRoots" is compared without its # to the other object's tag, and its name is then
        // ignored; "drop" is compared to the name, and the tag is ignored.
        if (byTag ? other.tag() == r.target.substr(1) : other.name() == r.target) return &r;
    }
    return nullptr;
}

std::vector<std::string> namesUsed() {
    std::vector<std::string> names = shell::namesIn(steps());
    for (const DragRule& r : kDragRules) {
        shell::addName(names, r.object);
        if (r.marker) shell::addName(names, r.marker->object);
        shell::addName(names, r.sound);
    }
    for (const ContactRule& r : kContactRules) {
        shell::addName(names, r.trigger);
        shell::addName(names, r.target);
        shell::addName(names, r.tool);
        shell::addName(names, r.sound);
    }
    // Named in the code itself: sounds, the hint marker, the drops and hairs,
    // the bowls' contents, the lids, the grinding, the layers.
    for (const char* n : {"Scene1",
                          "Hand",
                          "Click",
                          "spray",
                          "pouring",
                          "nailcuts",
                          "indication",
                          "Indication",
                          "Alldrops",
                          "Hairs",
                          "Layer2",
                          "Layer3",
                          "Layer4",
                          "lid1",
                          "lid2",
                          "lid3",
                          "lid4",
                          "crusher",
                          "mortor",
                          "flower1",
                          "flower2",
                          "flower3",
                          "flower4",
                          "DustLayer",
                          "FirstCreamLayer",
                          "SecondCreamLAyer",
                          "SoapLayer",
                          "PassButton",
                          "Shower",
                          "Next"})
        shell::addName(names, n);
    for (int k = 1; k <= 5; ++k) {
        shell::addName(names, "finger" + std::to_string(k));  // the roots the cutting removes
        for (int first : {11, 21, 31})
            shell::addName(names, "Arrow" + std::to_string(first + k - 1));
    }
    return names;
}

}  // namespace cleaning

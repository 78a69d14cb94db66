// SPDX-License-Identifier: MIT
#include "cleaning/CleaningSteps.h"

#include "cleaning/scene1.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "shell/GameManager.h"

namespace cleaning {

using shell::Move;
using shell::Place;

namespace {

// Where the shower and the towel work, as a place for the hint: the washing area.
constexpr Place kWashing{"", {1.0f, 1.2f}, {kWashingCentre.x, kWashingCentre.y}};
// A layer over the whole hand (dust, cream, soap): rubbed across the hand.
constexpr hs::Vec2 kHandReach{1.0f, 1.2f};

// The soap is spread by the finger: from the soap drop's end until the done
// button closes it (GameManager::p3 false); the level is entered with p3 true.
bool spreadingSoap(hs::World& w) {
    // The layer is looked up by name at each call, and a scene without it simply counts as not
    // spreading.
    const hs::GameObject* layer = w.find("SoapLayer");
    // p3 alone cannot tell, since it is already true when the level is entered. The layer's active
    // state marks the start of the spreading and p3 turning false marks its end, so both are
    // needed. activeInHierarchy() also makes a layer under an inactive parent count as hidden.
    return shell::GameManager::Instance().p3 && layer && layer->activeInHierarchy();
}

// clang-format off
constexpr shell::Step kSteps[] = {
    // number, what,                 opens,                  tool,                 move,       place,                                done
    {1,  "nail dust",                "NailDustBtn",          "NailDustBrush",      Move::Rub,  {"dustOnNail1"}},
    {2,  "mixing 1: first bottle",   "NailPolishBtn",        "botle1",             Move::Drag, {"bowlmini1"}},
    {2,  "mixing 1: second bottle",  "",                     "botle2",             Move::Drag, {"bowlmini1"}},
    {2,  "mixing 1: first sand",     "",                     "sandbox1",           Move::Drag, {"bowlmini1"}},
    {2,  "mixing 1: second sand",    "",                     "sandbox2",           Move::Drag, {"bowlmini1"}},
    {2,  "mixing 1: stirring",       "",                     "Spoon",              Move::Hold, {"bowlmini1"}},
    {3,  "remover bottle",           "",                     "remover",            Move::Drag, {"PolishRemover"}},
    {4,  "polish removal",           "",                     "PolishRemover",      Move::Rub,  {"#TagForPimple"}},
    {5,  "nail cutting",             "NailCutterBtn",        "NailCutter",         Move::Rub,  {"#TagForRoots"}},
    {6,  "nail shining",             "NailShinerBtn",        "NailShiner",         Move::Rub,  {"#TagForRedRoots"}},
    {7,  "hand dust",                "NailDustBtn",          "HandDustBrush",      Move::Rub,  {"DustLayer", kHandReach},       "PassButton"},
    {8,  "cream",                    "BrushForHairRemoveBtn", "BrushForHairRemove", Move::Rub, {"FirstCreamLayer", kHandReach}, "PassButton"},
    {9,  "shower",                   "",                     "Shower",             Move::Rub,  kWashing,                            "PassButton"},
    {10, "towel",                    "",                     "Towel",              Move::Rub,  kWashing},
    {11, "mixing 2: first bottle",   "BrushForHairRemoveBtn", "botle3",            Move::Drag, {"bowlmini2"}},
    {11, "mixing 2: second bottle",  "",                     "botle4",             Move::Drag, {"bowlmini2"}},
    {11, "mixing 2: flowers",        "",                     "bowlFlower",         Move::Drag, {"bowlmini2"}},
    {12, "cream, second",            "",                     "BrushForHairRemove", Move::Rub,  {"SecondCreamLAyer", kHandReach}, "PassButton"},
    {13, "shower, second",           "",                     "Shower",             Move::Rub,  kWashing,                            "PassButton"},
    {14, "towel, second",            "",                     "Towel",              Move::Rub,  kWashing},
    {15, "soap drop",                "SoapBottleBtn",        "SoapBottle",         Move::Hold, {"drop"}},
    {16, "soap spreading",           "",                     "",                   Move::Rub,  {"SoapLayer", kHandReach},       "PassButton", spreadingSoap},
    {17, "shower, third",            "",                     "Shower",             Move::Rub,  kWashing,                            "PassButton"},
    {18, "towel, third",             "",                     "Towel",              Move::Rub,  kWashing},
    {19, "end",                      "Next"},
};

// What a held tool or mixing object shows and how it goes back (Part of the
// drag rules): the nail brush's marker 0.6 over the dust, the hand brush's 0.5,
// the cream brush's on it; the nail tools' five arrows each.
constexpr Marker kOverDust{"dustOnNail1", {}, 0.6f};
// With an object named, the point is not used and stays empty; the marker goes 1 above whichever
// bowl the mixing game pours into.
constexpr Marker kOverBowl1{"bowlmini1", {}, 1};
constexpr Marker kOverBowl2{"bowlmini2", {}, 1};
// The empty name makes the point count instead: the marker goes 0.3 above the middle of the
// washing area, so it needs no object in the scene.
constexpr Marker kOverHand{"", kWashingCentre, 0.3f};

// Rows are filled by position, so their order must follow DragRule's fields. NailCutter, for
// example, is drawn at 60 while held, uses Arrow21 to Arrow25, and returns to 25 once let go. The
// three tools with arrows have no marker. A lock-in function is set for just the seven objects
// that also have a row in kPours; the others carry nullptr, so it has to be tested before a call.
const DragRule kDragRules[] = {
    // object,               handling,             held, marker,                              arrows, rest, lock-in
    {"NailDustBrush",       Handling::Tool,       60, kOverDust,                           0,  25, nullptr},
    {"HandDustBrush",       Handling::HandBrush,  60, Marker{"dustOnNail1", {}, 0.5f},     0,  25, nullptr},
    {"BrushForHairRemove",  Handling::HandBrush,  60, Marker{"dustOnNail1", {}, 0},        0,  25, nullptr},
    {"PolishRemover",       Handling::Tool,       60, std::nullopt,                        11, 25, nullptr},
    {"NailCutter",          Handling::Tool,       60, std::nullopt,                        21, 25, nullptr},
    {"NailShiner",          Handling::Tool,       60, std::nullopt,                        31, 25, nullptr},
    {"Shower",              Handling::Shower,     60, kOverHand,                           0,  25, nullptr},
    {"Towel",               Handling::Towel,      60, kOverHand,                           0,  25, nullptr},
    {"botle1",              Handling::Bottle,     60, kOverBowl1,                          0,  15, &scene1::botle1rotation},
    {"botle2",              Handling::Bottle,     60, kOverBowl1,                          0,  15, &scene1::botle2rotation},
    {"botle3",              Handling::Bottle,     60, kOverBowl2,                          0,  15, &scene1::botle3rotation},
    {"botle4",              Handling::Bottle,     60, kOverBowl2,                          0,  15, &scene1::botle4rotation},
    {"sandbox1",            Handling::Sandbox,    65, kOverBowl1,                          0,  15, &scene1::sandbox1rotation},
    {"sandbox2",            Handling::Sandbox,    65, kOverBowl1,                          0,  15, &scene1::sandbox2rotation},
    {"bowlFlower",          Handling::FlowerBowl, 65, kOverBowl2,                          0,  10, &scene1::bowlrotation},
    {"Spoon",               Handling::Spoon,      65, kOverBowl1,                          0,  15, nullptr},
    {"remover",             Handling::Tool,       65, Marker{"PolishRemover", {}, 1},      0,  25, nullptr},
    {"SoapBottle",          Handling::Tool,       65, Marker{"drop", {}, 0.6f},            0,  25, nullptr},
};

// The trigger is often a child of the tool, which is why the tool has a column of its own.
// NailPolishRemoverChild appears on both sides: as the target when the remover bottle pours, and
// as the trigger when the pad then rubs the polish. The next column holds member functions, so
// calling one takes a scene1 instance.
const ContactRule kContactRules[] = {
    // trigger,                 target,            rule,            tool,            next
    {"NailDustBrushChild",     "dustOnNail1",     Contact::Dust,   "NailDustBrush", &scene1::NailPolishRemoverBtn},
    {"NailCutterChild",        "#TagForRoots",    Contact::Root,   "NailCutter",    &scene1::NailShinerBtnFunc},
    {"NailShinerChild",        "#TagForRedRoots", Contact::Spot,   "NailShiner",    &scene1::HandDustRemoverFunc},
    {"NailPolishRemoverChild", "#TagForPimple",   Contact::Polish, "PolishRemover", &scene1::NailCutterBtnFunc},
    {"remover",                "NailPolishRemoverChild", Contact::Pour, "remover",  &scene1::PolishRemoverFunc2},
    {"SoapBottleChild",        "drop",            Contact::Soap,   "SoapBottle",    &scene1::EndingOfSoapDrop},
};

// Objects of one kind share a tilt and a pouring place, so a change here affects all four bottles
// or both sand boxes at once.
constexpr float kBottleTilt = 86.47f, kSandTilt = 49.55f, kFlowerTilt = 61.72f;
constexpr hs::Vec3 kBottlePour{0.85f, -0.86f, 0}, kSandPour{0.353f, -1.132f, 0}, kFlowerPour{1.59f, -0.53f, 0};

// The next column chains the rows: botle1, botle2, sandbox1, sandbox2, then Spoon, and separately
// botle3, botle4, bowlFlower. The chains must keep the order of steps 2 and 11 in kSteps, or the
// hint and the offered object would disagree. The scales are sizes to reach, not amounts to add:
// Layer1 goes through 0.1, 0.3 and 0.6 to 1 in width. bowlFlower names no layer and no next
// object, so its pour has an ending of its own.
const Pour kPours[] = {
    // object,      tilt,        from,        layer,    grows to,            sand,    next
    {"botle1",     kBottleTilt, kBottlePour, "Layer1", {0.1f, 0.1f, 0.1f},  "",      "botle2"},
    {"botle2",     kBottleTilt, kBottlePour, "Layer1", {0.3f, 0.3f, 0.3f},  "",      "sandbox1"},
    {"sandbox1",   kSandTilt,   kSandPour,   "Layer1", {0.6f, 0.6f, 0.5f},  "sand1", "sandbox2"},
    {"sandbox2",   kSandTilt,   kSandPour,   "Layer1", {1, 1, 1},           "sand2", "Spoon"},
    {"botle3",     kBottleTilt, kBottlePour, "Layer3", {0.1f, 0.1f, 0.1f},  "",      "botle4"},
    {"botle4",     kBottleTilt, kBottlePour, "Layer3", {0.3f, 0.3f, 0.3f},  "",      "bowlFlower"},
    {"bowlFlower", kFlowerTilt, kFlowerPour, "",       {},                  "",      ""},
};
// clang-format on

}  // namespace

// The span views the constant table without copying it, so it stays valid for the whole run.
std::span<const shell::Step> steps() {
    return kSteps;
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

// Returning a reference leaves no way to report a missing row, so the caller must pass one of the
// seven names in kPours. Spoon is a mixing object too but has no row here: it stirs and does not
// pour.
const Pour& pourOf(std::string_view object) {
    for (const Pour& p : kPours)
        if (p.object == object) return p;
    // Any other name would end up here and get botle1's pour, with its tilt, layer and next
    // object.
    return kPours[0];  // unreachable: every caller names a row of the table
}

// Gathers the names from the four tables first, so a new row is covered without a change here.
// Names written directly in code are listed by hand below and have to be kept in step with that
// code.
std::vector<std::string> namesUsed() {
    std::vector<std::string> names = shell::namesIn(kSteps);
    for (const DragRule& r : kDragRules) {
        shell::addName(names, r.object);
        // The nail tools with arrows have no marker, so the optional must be tested before it is
        // read. Shower and Towel have one with an empty object name, which is passed on as it is.
        if (r.marker) shell::addName(names, r.marker->object);
    }
    for (const ContactRule& r : kContactRules) {
        shell::addName(names, r.trigger);
        // Tag targets go in with their # still in front, unlike in contactRule(), where it is cut
        // off before comparing.
        shell::addName(names, r.target);
        shell::addName(names, r.tool);
    }
    // Several columns may be empty here, such as the layer of bowlFlower or the sand of a bottle;
    // the empty strings are handed to addName too.
    for (const Pour& p : kPours) {
        shell::addName(names, p.object);
        shell::addName(names, p.layer);
        shell::addName(names, p.sand);
        shell::addName(names, p.next);
    }
    // Named in the code itself: sounds, the hint marker, the drops and hairs,
    // the bowls' contents, the lids, the grinding, the layers.
    for (const char* n :
         {"Scene1",     "particles", "Click",    "spray",   "nailcuts",  "indication",
          "Indication", "Arrow1",    "Alldrops", "Hairs",   "Layer2",    "Layer4",
          "lid1",       "lid2",      "lid3",     "lid4",    "crusher",   "mortor",
          "flower1",    "flower2",   "flower3",  "flower4", "DustLayer", "FirstCreamLayer",
          "SoapLayer"})
        shell::addName(names, n);
    // Five rounds add twenty names: finger1 to finger5 and, for each of the three arrow groups,
    // five arrows.
    for (int k = 1; k <= 5; ++k) {
        shell::addName(names, "finger" + std::to_string(k));  // the roots the cutting removes
        // These are the nonzero arrow numbers of kDragRules, repeated by hand, so a changed or
        // added group there must be entered here too. With first = 21, k = 1 gives Arrow21 and k =
        // 5 gives Arrow25.
        for (int first : {11, 21, 31})
            shell::addName(names, "Arrow" + std::to_string(first + k - 1));
    }
    return names;
}

}  // namespace cleaning

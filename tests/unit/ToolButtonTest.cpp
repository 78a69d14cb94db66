// SPDX-License-Identifier: MIT
// The look of the tool buttons, the same in the three levels on their real
// scenes: the live one pulses, a used one wears a tick, those to come are dimmed.
#include <gtest/gtest.h>

#include "GameFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "decoration/DecorationLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/UIImage.h"

using namespace hs;

namespace {

// Walks the three levels through their first moves on the real scenes and checks how the tool
// buttons look after each one. A table gives every level its steps, each with an action and the
// looks expected afterwards. The steps of a level share one World and build on each other, so
// their order matters. After an action one second of frames runs, then lookOf reduces a button's
// animator, tick badge and opacity to a single Look, which is compared by name.
constexpr float kDt = 1.0f / 60;

// At work: tapped, its step under way; Open: live and used (a decoration category).
enum class Look { Live, AtWork, Used, Coming, Open };

// Turns a Look into words so that a failed comparison prints something readable. The return after
// the switch covers a value outside the enum.
std::string nameOf(Look l) {
    switch (l) {
        case Look::Live:
            return "live";
        case Look::AtWork:
            return "at work";
        case Look::Used:
            return "used";
        case Look::Coming:
            return "to come";
        case Look::Open:
            return "live and used";
    }
    return "?";
}

/// What the button shows: pulsing, ticked, dimmed, or bright and still.
Look lookOf(World& world, const std::string& name) {
    GameObject* b = world.findAny(name);
    EXPECT_NE(b, nullptr) << name;
    // The failure is already recorded above; this only avoids using a null pointer. ASSERT cannot
    // be used here, since it needs a function that returns void.
    if (!b) return Look::Coming;
    const bool pulsing = b->get("Animator")->enabled();
    // The badge is found by name, the button's own plus Done: NailDustBtn goes with
    // NailDustBtnDone.
    GameObject* tick = world.findAny(name + "Done");
    EXPECT_NE(tick, nullptr) << name << " has a tick badge";
    const bool ticked = tick && tick->activeInHierarchy();
    const bool dimmed = b->get<UIImage>()->color.a < 1;
    EXPECT_FALSE(dimmed && (pulsing || ticked))
        << name << ": a dimmed button neither pulses nor wears a tick";
    // Dimmed is decided first, then pulse and tick together. Both give Open, pulse alone Live,
    // tick alone Used, and a bright button with neither is AtWork.
    if (dimmed) return Look::Coming;
    if (pulsing && ticked) return Look::Open;
    if (pulsing) return Look::Live;
    return ticked ? Look::Used : Look::AtWork;
}

// A step starts from the state the previous one left. Its looks need not name every button; those
// left out are not checked.
struct Step {
    const char* what;
    std::function<void(World&)> act;  // then one second of frames
    std::vector<std::pair<const char*, Look>> looks;
};

struct Level {
    const char* scene;
    std::vector<Step> steps;
};

TEST(ToolButtons, UsedLiveAndComingLookApartInEveryLevelIssue13) {
    using L = Look;
    // The return type is spelled out so that the lambda hands back a reference to the scene's
    // component; a deduced type would be a copy.
    const auto decoration = [](World& w) -> decoration::DecorationLevel& {
        return *w.find("Scene3")->get<decoration::DecorationLevel>();
    };
    const Level levels[] = {
        {"Scene1",
         {{"at the start",
           [](World&) {},
           {{"NailDustBtn", L::Live}, {"NailPolishBtn", L::Coming}, {"SoapBottleBtn", L::Coming}}},
          // Issue 25: the tick comes when the step is done, not when it is tapped.
          {"the nail brush taken",
           [](World& w) { EXPECT_TRUE(test::openRow(w)); },
           {{"NailDustBtn", L::AtWork}, {"NailPolishBtn", L::Coming}}},
          {"the nail dust done",
           [](World& w) { EXPECT_TRUE(test::doRow(w)); },
           {{"NailDustBtn", L::Used}, {"NailPolishBtn", L::Live}, {"NailCutterBtn", L::Coming}}},
          {"the shiner done: the dust button again",
           [](World& w) { EXPECT_TRUE(test::playTo(w, "hand dust")); },
           {{"NailDustBtn", L::Live},
            {"NailPolishBtn", L::Used},
            {"NailCutterBtn", L::Used},
            {"BrushForHairRemoveBtn", L::Coming}}}}},
        {"Scene2",
         {{"at the start", [](World&) {}, {{"TuserBtn", L::Live}, {"InjectionBtn", L::Coming}}},
          {"the tweezers taken",
           [](World& w) { EXPECT_TRUE(test::openRow(w)); },
           {{"TuserBtn", L::AtWork}, {"InjectionBtn", L::Coming}, {"BandageBtn", L::Coming}}},
          {"three moles gone",
           [](World& w) { EXPECT_TRUE(test::doRow(w)); },
           {{"TuserBtn", L::Used}, {"InjectionBtn", L::Live}, {"BladeBtn", L::Coming}}}}},
        {"Scene3",
         {{"at the start", [](World&) {}, {{"DesignBtn", L::Live}, {"TattooBtn", L::Live}}},
          {"a design chosen",
           [&](World& w) {
               // The category is opened before the pick, because the pick applies to the open one.
               // A decoration category stays live after use, hence Open instead of Used.
               decoration(w).openHandCategory(1);
               decoration(w).pickOnHand(2);
           },
           {{"DesignBtn", L::Open}, {"RingBtn", L::Live}, {"TattooBtn", L::Live}}},
          {"a gem on a nail",
           [&](World& w) {
               // Moves on from the hand to the close-up of a nail, then opens a category there and
               // picks from it; this order matters.
               decoration(w).openCloseUp(2);
               decoration(w).openNailCategory(4);
               decoration(w).pickOnNail(1);
           },
           {{"GemBtn", L::Open}, {"PaintBtn", L::Live}}}}},
    };
    for (const Level& level : levels) {
        // A new World for each level, so no progress carries over from the level before.
        auto world = test::makeGameWorld();
        ASSERT_EQ(world->loadSceneNow(level.scene), std::nullopt);
        world->runFrame(kDt);
        for (const Step& step : level.steps) {
            step.act(*world);
            // Lets the action's effects settle for a second before the looks are read.
            for (int i = 0; i < 60; ++i) world->runFrame(kDt);
            for (const auto& [button, want] : step.looks)
                EXPECT_EQ(nameOf(lookOf(*world, button)), nameOf(want))
                    << level.scene << ", " << step.what << ": " << button;
        }
    }
}

}  // namespace

// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/time/Scheduler.h"

using namespace hs;
using hs::test::journal;
using hs::test::Recorder;

namespace {

// Pins down when components receive awake, start and update, and when attaching, removing,
// destroying, activating, reparenting and scene loading take effect. Tests build their own world,
// step it with runFrame, and compare the "name:event" lines that Recorder components leave in a
// shared journal. Anything that has to happen in the middle of a frame is handed to an Actor as a
// callback. The journal is reached through a free function, not through a world, so events from
// earlier steps stay in it until take() drains them.
constexpr float kDt = 1.0f / 60;

// Plain auto makes a copy, so the returned events survive the clear; with auto& the result would
// always be empty.
std::vector<std::string> take() {
    auto out = journal();
    journal().clear();
    return out;
}

/// Does something to the world from inside its own update, once.
class Actor : public Component {
public:
    static const ComponentType& type() {
        static const ComponentType t = ComponentType::make<Actor>("Actor");
        return t;
    }
    std::function<void(Actor&)> onUpdate;
    void update(float) override {
        // The callback is moved out and the member emptied before the call, so it runs once per
        // assignment and stays alive even if it assigns a new onUpdate. With nothing assigned, the
        // update does nothing.
        if (auto fn = std::exchange(onUpdate, nullptr)) fn(*this);
    }
};

TEST(WorldLifecycle, AwakeAtCreationStartBeforeFirstFrameThenEveryFrame) {
    auto w = test::makeWorld();
    auto& a = w->create("A");
    a.add<Recorder>();
    // Drained before any frame has run, which shows that awake happens inside add itself.
    EXPECT_EQ(take(), (std::vector<std::string>{"A:awake"}));
    w->runFrame(kDt);
    w->runFrame(kDt);
    EXPECT_EQ(take(), (std::vector<std::string>{"A:start", "A:update", "A:update"}));
}

TEST(WorldLifecycle, ComponentAttachedMidFrameStartsBeforeItsFirstFrame) {
    auto w = test::makeWorld();
    auto& host = w->create("Host");
    auto& late = w->create("Late");
    host.add<Actor>().onUpdate = [&](Actor&) { late.add<Recorder>(); };
    w->runFrame(kDt);  // attached during this frame's update: no start, no update yet
    EXPECT_EQ(take(), (std::vector<std::string>{"Late:awake"}));
    w->runFrame(kDt);
    EXPECT_EQ(take(), (std::vector<std::string>{"Late:start", "Late:update"}));
}

TEST(WorldLifecycle, RemovedComponentGetsNothingAfterTheRemovalAndGoesAtTheEndOfTheFrame) {
    auto w = test::makeWorld();
    auto& a = w->create("A");
    auto& b = w->create("B");
    a.add<Actor>();
    b.add<Recorder>();
    // Uses up B's start and first update, so the empty journal checked later can only mean that
    // the second update was held back.
    w->runFrame(kDt);
    take();
    // A updates before B; removing B there must stop B's update in this frame.
    a.get<Actor>()->onUpdate = [&](Actor&) {
        b.remove<Recorder>();
        EXPECT_EQ(b.components().size(), 1u) << "still attached until the end of the frame";
        EXPECT_EQ(b.get<Recorder>(), nullptr) << "but no longer found";
    };
    w->runFrame(kDt);
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(b.components().empty());
    b.remove<Recorder>();  // removing what is no longer there does nothing
    w->runFrame(kDt);
}

TEST(WorldLifecycle, DestroyedObjectGetsNothingAndItsHandleDies) {
    auto w = test::makeWorld();
    auto& parent = w->create("Parent");
    auto& child = w->create("Child", &parent);
    child.add<Recorder>();
    // The id is copied out now because the child reference must not be used once the parent has
    // been destroyed.
    const ObjectId id = child.id();
    w->runFrame(kDt);
    take();
    // Only the parent is named, yet the child must go too, and lookups must miss it before the
    // next frame runs.
    w->destroy(parent);
    EXPECT_EQ(w->find("Child"), nullptr);
    w->runFrame(kDt);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(w->get(id), nullptr);
    // The slot is reused, but the old handle stays dead.
    auto& again = w->create("Again");
    EXPECT_EQ(w->get(id), nullptr);
    EXPECT_NE(w->get(again.id()), nullptr);
    EXPECT_EQ(w->objectCount(), 1u);
}

TEST(WorldLifecycle, InactiveObjectsWaitForTheirFirstActivation) {
    auto w = test::makeWorld();
    auto& root = w->create("Root");
    auto& sub = w->create("Sub", &root);
    // Sub's own flag is untouched; it counts as inactive through its parent, and that alone must
    // delay awake.
    root.setActive(false);
    sub.add<Recorder>();
    w->runFrame(kDt);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(w->find("Sub"), nullptr) << "find returns active objects only";
    EXPECT_NE(w->findAny("Root/Sub"), nullptr);
    root.setActive(true);
    EXPECT_EQ(w->find("Sub"), &sub);
    w->runFrame(kDt);
    // The journal is not read between setActive and runFrame, so this fixes the order of the
    // events, not which of the two calls delivers awake.
    EXPECT_EQ(take(), (std::vector<std::string>{"Sub:awake", "Sub:start", "Sub:update"}));
}

TEST(WorldLifecycle, FindReturnsTheFirstActiveObjectInHierarchyOrder) {
    auto w = test::makeWorld();
    auto& a = w->create("A");
    auto& x1 = w->create("X", &a);
    auto& x2 = w->create("X");
    // Hierarchy order is depth first: A, then A's child X, then the root X. A search level by
    // level would return x2.
    EXPECT_EQ(w->find("X"), &x1);
    x1.setActive(false);
    EXPECT_EQ(w->find("X"), &x2);
    EXPECT_EQ(w->find("x"), nullptr) << "names match exactly";
    x2.setTag("T");
    x1.setTag("T");
    // Both objects carry the tag, but x1 is still inactive and so is left out.
    EXPECT_EQ(w->findWithTag("T"), (std::vector<GameObject*>{&x2}));
}

TEST(WorldLifecycle, ReparentKeepsTheWorldPlacementOrTheLocalOne) {
    auto w = test::makeWorld();
    auto& p = w->create("P");
    p.setLocalPosition({2, 1, 0});
    p.setLocalRotation({0, 0, 90});
    p.setLocalScale({2, 2, 1});
    auto& o = w->create("O");
    o.setLocalPosition({3, 3, 0});

    // With true the local values are recomputed to hold the world placement: local scale becomes
    // 0.5 under a parent scale of 2, giving 1 again.
    o.setParent(&p, true);
    EXPECT_NEAR(o.position().x, 3, 1e-5);
    EXPECT_NEAR(o.position().y, 3, 1e-5);
    EXPECT_NEAR(o.lossyScale().x, 1, 1e-5);
    EXPECT_NEAR(o.rotation().z, 0, 1e-4);
    // (3, 3) - (2, 1) = (1, 2), turned back by 90 degrees (2, -1), halved
    EXPECT_NEAR(o.localPosition().x, 1.0f, 1e-5);
    EXPECT_NEAR(o.localPosition().y, -0.5f, 1e-5);

    auto& q = w->create("Q");
    q.setLocalPosition({1, 0, 0});
    // With false the local numbers stay as they are, so the object moves in the world.
    q.setParent(&p, false);
    EXPECT_EQ(q.localPosition(), (Vec3{1, 0, 0}));
    EXPECT_NEAR(q.position().x, 2, 1e-5);  // 2 + rotate90(1,0)*2 = (2, 3)
    EXPECT_NEAR(q.position().y, 3, 1e-5);
    EXPECT_EQ(p.children(), (std::vector<GameObject*>{&o, &q}));
    q.setSiblingIndex(0);
    EXPECT_EQ(p.child(0), &q);

    // Moving the parent moves the children.
    p.setPosition({0, 0, 0});
    // P keeps its rotation and scale, so local (1, 0) turns to (0, 1) and doubles to (0, 2).
    EXPECT_NEAR(q.position().x, 0, 1e-5);
    EXPECT_NEAR(q.position().y, 2, 1e-5);
}

TEST(WorldLifecycle, ObjectsKeptOnLoadSurviveASceneLoadAtTheEndOfTheFrame) {
    auto w = test::makeWorld();
    ASSERT_EQ(w->loader().loadText(R"({"objects": [{"name": "Old"}]})", "a.json", "A"),
              std::nullopt);
    // Music starts as a child of Old, so it has to be detached to outlive Old when the scene is
    // replaced.
    auto& keep = w->create("Music", w->find("Old"));
    w->keepOnLoad(keep);
    EXPECT_EQ(keep.parent(), nullptr) << "kept objects become roots";
    auto& host = w->create("Host");
    host.add<Actor>().onUpdate = [&](Actor& self) {
        w->loadScene("Unused");  // no such file: reported, scene stays
    };
    w->runFrame(kDt);
    EXPECT_TRUE(w->trace().has("@error no scene \"Unused\" (scenes/Unused.json not found)"));
    EXPECT_NE(w->find("Old"), nullptr);

    // Called outside a frame, loadText replaces the scene at once; no runFrame is needed before
    // the checks below.
    ASSERT_EQ(w->loader().loadText(R"({"objects": [{"name": "New"}]})", "b.json", "B"),
              std::nullopt);
    EXPECT_EQ(w->find("Old"), nullptr);
    EXPECT_EQ(w->find("Host"), nullptr);
    // Comparing addresses shows that the same object was carried over, not recreated.
    EXPECT_EQ(w->find("Music"), &keep);
    EXPECT_NE(w->find("New"), nullptr);
    EXPECT_EQ(w->sceneName(), "B");
    EXPECT_TRUE(w->trace().has("@scene B"));
}

TEST(WorldLifecycle, SceneLoadWaitsForTheEndOfTheFrame) {
    auto w = test::makeWorld();
    auto& a = w->create("A");
    auto& b = w->create("B");
    a.add<Actor>().onUpdate = [&](Actor&) { w->loadScene("Tiny"); };
    b.add<Recorder>();
    w->runFrame(kDt);
    // B still had its frame after the request; then the scene changed.
    const auto j = take();
    // Only the last entry is compared, because B's awake and start are in the same undrained
    // journal.
    EXPECT_EQ(j.back(), "B:update");
    EXPECT_EQ(w->sceneName(), "Tiny");
    EXPECT_EQ(w->find("B"), nullptr);
    EXPECT_NE(w->find("TinyRoot"), nullptr);
}

}  // namespace

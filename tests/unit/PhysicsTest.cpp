// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/physics/Box2DPhysics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerArea.h"

using namespace hs;

namespace {

/// Writes "Self begin Other" / "Self stay Other" to the log it is given; an
/// optional hook lets a test act as game code inside the notification.
class ContactLog : public Component {
public:
    // The fixture adds this type to its registry next to the platform's own components.
    static const ComponentType& type() {
        static const ComponentType t = ComponentType::make<ContactLog>("ContactLog");
        return t;
    }
    // Not owned, and written to without a null check, so it must be set before the first step that
    // brings a contact. area() does so; a ContactLog added by hand needs it too unless it is
    // disabled.
    std::vector<std::string>* sink = nullptr;
    std::function<void(GameObject& other)> onBegin;

    void onContactBegin(GameObject& o) override {
        // The line is written before the hook runs, because the hook may destroy or deactivate the
        // other object.
        sink->push_back(gameObject().name() + " begin " + o.name());
        if (onBegin) onBegin(o);
    }
    void onContactStay(GameObject& o) override {
        sink->push_back(gameObject().name() + " stay " + o.name());
    }
};

using Lines = std::vector<std::string>;

// Runs the real Box2D backend behind a world. A test places objects with area(), changes them, and
// compares what step() returns; the notifications of all listeners land in the one `log`, so their
// order can be checked too.
class Physics2D : public ::testing::Test {
protected:
    Physics2D() {
        registerPlatformComponents(reg);
        reg.add(ContactLog::type());
        auto services = std::make_unique<Services>();
        auto backend = std::make_unique<Box2DPhysics>();
        // The raw pointer is taken before ownership moves into the services and then the world. It
        // stays usable as long as `world` lives, and gives the tests the body and contact counts.
        physics = backend.get();
        services->physics = std::move(backend);
        world = std::make_unique<World>(reg, std::move(services));
    }

    /// An object with a listening trigger area (a 1x1 box unless changed).
    TriggerArea& area(const std::string& name, Vec3 at, GameObject* parent = nullptr) {
        GameObject& o = world->create(name, parent);
        // `at` is a place in the world even when a parent is given; a test that wants a local
        // position sets it afterwards.
        o.setPosition(at);
        o.add<ContactLog>().sink = &log;
        return o.add<TriggerArea>();
    }

    /// One frame of exactly one physics step; returns what was heard in it.
    Lines step() {
        // Cleared first, so the result holds this step alone. It is returned as a copy, which
        // later steps do not change.
        log.clear();
        // The frame lasts exactly one physics step of 1/50 s. A frame of 1/60 s would be shorter
        // than a step, and some frames would then bring no notifications.
        world->runFrame(Physics::kStep);
        return log;
    }

    // Declared before `world`, so it is destroyed after the world that was built from it.
    ComponentRegistry reg;
    std::unique_ptr<World> world;
    Box2DPhysics* physics = nullptr;
    Lines log;
};

TEST_F(Physics2D, OverlapsBeginOnceContinueEachStepAndBeginAgainAfterLeaving) {
    area("A", {0, 0, 0});
    GameObject& b = area("B", {3, 0, 0}).gameObject();

    // B is put at `x` once, and then each of `steps` steps must give exactly `heard`.
    struct Move {
        float x;
        Lines heard;
        int steps = 1;
    };
    // A comes first in both pairs, as it was created first; the comparison is of ordered lists.
    const Lines begin = {"A begin B", "B begin A"}, stay = {"A stay B", "B stay A"}, none;
    const std::vector<Move> moves = {
        {3.0f, none},
        {0.5f, begin},
        {0.5f, stay},
        {0.2f, stay},
        {2.0f, none},
        {2.0f, none},
        {0.9f, begin},
        {0.9f, stay},
        {-0.9f, stay},  // across to the other
                        // side, never apart
        {-1.5f, none},
        {-0.6f, begin},
        {-0.6f, stay, 60},  // resting together longer than a body
                            // takes to fall asleep
        {-3.0f, none},
        {-3.0f, none, 60},
        {0, begin},
    };
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // Both boxes are 1 wide, so they touch while |x| is at most 1: 0.9 begins a contact and
        // 2.0 ends it without a line. The jump from 0.9 to -0.9 happens between two steps, and as
        // both ends overlap it is heard as a stay.
        b.setPosition({moves[i].x, 0, 0});
        for (int n = 0; n < moves[i].steps; ++n)
            ASSERT_EQ(step(), moves[i].heard)
                << "move " << i << " to x = " << moves[i].x << ", step " << n;
    }
}

TEST_F(Physics2D, EveryActiveComponentOfBothObjectsHears) {
    TriggerArea& a = area("A", {0, 0, 0});
    area("B", {0.5f, 0, 0});
    ContactLog& second = a.gameObject().add<ContactLog>();
    second.sink = &log;
    // Needs no sink, because a disabled listener is not notified. The two enabled ones on A
    // account for "A begin B" appearing twice.
    a.gameObject().add<ContactLog>().setEnabled(false);
    EXPECT_EQ(step(), (Lines{"A begin B", "A begin B", "B begin A"}));
}

// The defaults give an unturned 1x1 box at the origin, so a row names just what differs.
// Designated initialisers must follow the order of declaration, so moving a field here breaks the
// rows and helpers that use several.
struct Shape {
    std::string kind = "box";
    Vec3 at;
    Vec2 size{1, 1};
    float radius = 0.5f;
    std::vector<Vec2> points;
    float turn = 0;  // degrees about z
    Vec3 scale{1, 1, 1};
    Vec2 offset;
};

struct OverlapCase {
    const char* what;
    Shape a, b;
    bool touching;
};

// GoogleTest finds this through the parameter's namespace and prints the description in place of
// the raw bytes.
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.what;
}

class ShapeOverlap : public Physics2D, public ::testing::WithParamInterface<OverlapCase> {
protected:
    // Copies every field, including those the chosen kind has no use for, and sets turn and scale
    // on the object. All of it happens before the first step, so the step sees the finished shape.
    void place(const std::string& name, const Shape& s) {
        TriggerArea& t = area(name, s.at);
        t.shape = s.kind;
        t.size = s.size;
        t.radius = s.radius;
        t.points = s.points;
        t.offset = s.offset;
        t.gameObject().setLocalRotation({0, 0, s.turn});
        t.gameObject().setLocalScale(s.scale);
    }
};

TEST_P(ShapeOverlap, TouchesExactlyWhereTheAreasMeet) {
    place("A", GetParam().a);
    place("B", GetParam().b);
    // One step is enough: areas that already overlap are reported as a begin in the first step.
    const Lines heard = step();
    EXPECT_EQ(!heard.empty(), GetParam().touching) << GetParam().what;
}

Shape box(Vec3 at) {
    return Shape{.at = at};
}
Shape circle(Vec3 at, float r) {
    return Shape{.kind = "circle", .at = at, .radius = r};
}
// The right angle lies at the object's own origin, not at the triangle's centre, and both legs are
// 1 long.
Shape triangle(Vec3 at) {
    return Shape{.kind = "polygon", .at = at, .points = {{0, 0}, {1, 0}, {0, 1}}};
}

// The same outline as the default box, centred on the origin, so the polygon rows can be judged by
// the box's numbers.
const std::vector<Vec2> kSquarePoints = {
    {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"boxes overlapping a little", box({0, 0, 0}), box({0.99f, 0, 0}), true},
        OverlapCase{"boxes edge to edge", box({0, 0, 0}), box({1.0f, 0, 0}), true},
        // Box2D's own polygon skin (0.01 each) would make these touch.
        OverlapCase{"boxes 0.015 apart", box({0, 0, 0}), box({1.015f, 0, 0}), false},
        OverlapCase{"circles overlapping", circle({0, 0, 0}, 0.5f), circle({0.99f, 0, 0}, 0.5f),
                    true},
        OverlapCase{"circles apart", circle({0, 0, 0}, 0.5f), circle({1.01f, 0, 0}, 0.5f), false},
        // Near the box's corner: inside the box's bounds on both axes, yet apart.
        OverlapCase{"circle near a corner, touching", box({0, 0, 0}), circle({0.8f, 0.8f, 0}, 0.5f),
                    true},
        OverlapCase{"circle near a corner, apart", box({0, 0, 0}), circle({0.86f, 0.86f, 0}, 0.5f),
                    false},
        // Hypotenuse x + y = 1: the centre (0.75, 0.75) is 0.354 from it.
        OverlapCase{"circle over a triangle's slope, touching", triangle({0, 0, 0}),
                    circle({0.75f, 0.75f, 0}, 0.4f), true},
        OverlapCase{"circle over a triangle's slope, apart", triangle({0, 0, 0}),
                    circle({0.75f, 0.75f, 0}, 0.3f), false},
        OverlapCase{"polygon square edge to box edge",
                    Shape{.kind = "polygon", .points = kSquarePoints}, box({1.0f, 0, 0}), true},
        OverlapCase{"polygon square apart from a box",
                    Shape{.kind = "polygon", .points = kSquarePoints}, box({1.02f, 0, 0}), false},
        // A square turned 45 degrees reaches 0.707 along x.
        OverlapCase{"turned box reaching out", Shape{.turn = 45}, box({1.2f, 0, 0}), true},
        OverlapCase{"turned box short of it", Shape{.turn = 45}, box({1.25f, 0, 0}), false},
        OverlapCase{"scaled box reaching out", Shape{.scale = {2, 1, 1}}, box({1.45f, 0, 0}), true},
        OverlapCase{"scaled box short of it", Shape{.scale = {2, 1, 1}}, box({1.55f, 0, 0}), false},
        OverlapCase{"offset box moved onto it", Shape{.offset = {1, 0}}, box({1.9f, 0, 0}), true},
        OverlapCase{"offset box moved away", Shape{.offset = {-1, 0}}, box({0.9f, 0, 0}), false},
        OverlapCase{"offset scaled with the object", Shape{.scale = {2, 2, 1}, .offset = {1, 0}},
                    box({3.4f, 0, 0}), true},
        OverlapCase{"circle takes the larger scale", Shape{.kind = "circle", .scale = {1, 3, 1}},
                    box({0, 1.9f, 0}), true},
        OverlapCase{
            "mirrored triangle",
            Shape{.kind = "polygon", .points = {{0, 0}, {1, 0}, {0, 1}}, .scale = {-1, 1, 1}},
            box({-0.9f, 0.2f, 0}), true}),
    [](const auto& info) {
        std::string n = info.param.what;
        // Test names may hold only letters, digits and underscores: "boxes 0.015 apart" becomes
        // "boxes_0_015_apart". Descriptions must still differ after this. The cast is needed
        // because isalnum() is undefined for negative char values.
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(Physics2D, DisabledAreaSendsNothingAndBeginsAnewWhenEnabled) {
    TriggerArea& a = area("A", {0, 0, 0});
    area("B", {0.5f, 0, 0});
    // Switched off before the first step, so no contact has begun yet.
    a.setEnabled(false);
    EXPECT_EQ(step(), Lines{}) << "the other side hears nothing either";
    EXPECT_EQ(step(), Lines{});
    a.setEnabled(true);
    EXPECT_EQ(step(), (Lines{"A begin B", "B begin A"}));
    EXPECT_EQ(step(), (Lines{"A stay B", "B stay A"}));

    // Off and on again between two steps: the old contact is over all the same.
    a.setEnabled(false);
    a.setEnabled(true);
    EXPECT_EQ(step(), (Lines{"A begin B", "B begin A"}));
}

TEST_F(Physics2D, DeactivatedObjectEndsItsContactsSilently) {
    GameObject& parent = world->create("Parent");
    area("A", {0, 0, 0}, &parent);
    area("B", {0.5f, 0, 0});
    EXPECT_EQ(step().size(), 2u);
    parent.setActive(false);  // A is inactive through its parent
    EXPECT_EQ(step(), Lines{});
    // The inactive object's body is taken out of the simulation, which leaves B's alone.
    EXPECT_EQ(physics->bodyCount(), 1u);
    parent.setActive(true);
    EXPECT_EQ(step(), (Lines{"A begin B", "B begin A"}));

    // Off and on with no step in between still counts as a new contact, so a begin follows and not
    // a stay.
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(step(), (Lines{"A begin B", "B begin A"}));
}

TEST_F(Physics2D, DestroyedObjectEndsItsContactsAndFreesItsBody) {
    area("A", {0, 0, 0});
    TriggerArea& b = area("B", {0.5f, 0, 0});
    // C touches A, 0.6 away, but not B, which is 1.1 away. That makes three bodies and two
    // contacts, and destroying B must leave the contact of A and C running.
    area("C", {-0.6f, 0, 0});
    step();
    EXPECT_EQ(physics->bodyCount(), 3u);
    EXPECT_EQ(physics->contactCount(), 2u);
    world->destroy(b.gameObject());
    // The end of A's contact with B is not announced; the pair's lines just stop.
    EXPECT_EQ(step(), (Lines{"A stay C", "C stay A"}));
    EXPECT_EQ(physics->bodyCount(), 2u);
    EXPECT_EQ(physics->contactCount(), 1u);
}

TEST_F(Physics2D, GameCodeInsideANotificationEndsThePairsItBreaks) {
    TriggerArea& a = area("A", {0, 0, 0});
    // Small areas around A that touch A but not each other.
    for (const auto& [name, at] :
         {std::pair{"B", Vec3{0.6f, 0, 0}}, std::pair{"C", Vec3{-0.6f, 0, 0}},
          std::pair{"D", Vec3{0, 0.6f, 0}}})
        area(name, at).size = {0.4f, 0.4f};
    // The first listener on A hears before the second, so the hook set on it acts before anyone
    // else is told about the pair.
    ContactLog& first = *a.gameObject().get<ContactLog>();
    ContactLog& second = a.gameObject().add<ContactLog>();
    second.sink = &log;
    // A hears first of each pair: it destroys B (and drops its second
    // listener), deactivates C, and switches D's area off.
    first.onBegin = [&](GameObject& other) {
        if (other.name() == "B") {
            // Removing `second` while B's pair is being announced also keeps it out of the pairs
            // with C and D.
            a.gameObject().remove(second);
            world->destroy(other);
        }
        if (other.name() == "C") other.setActive(false);
        if (other.name() == "D") other.get<TriggerArea>()->setEnabled(false);
    };
    // One line per pair: once the hook has broken a pair, neither the second listener nor the
    // other object hears of it.
    EXPECT_EQ(step(), (Lines{"A begin B", "A begin C", "A begin D"}));
    EXPECT_EQ(step(), Lines{}) << "every pair ended with the change";
    EXPECT_EQ(physics->contactCount(), 0u);
}

TEST_F(Physics2D, AnObjectTouchesItsChildButAnAreaNeverItsOwnObject) {
    TriggerArea& parent = area("Parent", {0, 0, 0});
    parent.gameObject().add<TriggerArea>().offset = {0.3f,
                                                     0};  // a second area, overlapping the first
    // The child lies on both of the parent's areas, yet each side hears a single begin, because a
    // contact belongs to a pair of objects and not of areas.
    area("Child", {0, 0, 0}, &parent.gameObject());
    EXPECT_EQ(step(), (Lines{"Parent begin Child", "Child begin Parent"}));
    EXPECT_EQ(physics->contactCount(), 1u) << "two areas of Parent on Child are one contact";
}

TEST_F(Physics2D, BodiesFollowTheirObjectsWorldTransform) {
    GameObject& hand = world->create("Hand");
    TriggerArea& tip = area("Tip", {0, 0, 0}, &hand);
    // Set after area(), which placed the tip by its world position. This makes it an arm of length
    // 1 for the hand to swing.
    tip.gameObject().setLocalPosition({1, 0, 0});
    area("Target", {0, 3, 0});
    EXPECT_EQ(step(), Lines{});
    hand.setLocalRotation({0, 0, 90});  // the tip swings from (1, 0) to (0, 1)
    hand.setLocalScale({3, 3, 1});      // ... and out to (0, 3)
    EXPECT_EQ(step(), (Lines{"Tip begin Target", "Target begin Tip"}));
    // Moving the hand carries the tip to (5, 3), well away from the target.
    hand.setPosition({5, 0, 0});
    EXPECT_EQ(step(), Lines{});
}

TEST_F(Physics2D, AreaGrowingFromNothingBeginsWhenItReachesTheOther) {
    TriggerArea& a = area("A", {0, 0, 0});
    area("B", {0.9f, 0, 0});
    // An area scaled to zero has no extent and must neither touch anything nor raise a fault.
    a.gameObject().setLocalScale({0, 0, 1});  // as a tween that scales in
    EXPECT_EQ(step(), Lines{});
    // A now reaches 0.25 to the right, and B's left edge is at 0.4.
    a.gameObject().setLocalScale({0.5f, 0.5f, 1});
    for (int i = 0; i < 40; ++i) ASSERT_EQ(step(), Lines{}) << "long enough for both to rest";
    // With scale 0.5 the new size reaches 0.5, past B's edge at 0.4. The object's transform stays
    // as it was, so the change has to be noticed from the area's own field, even on resting
    // bodies.
    a.size = {2, 2};  // the area itself may change too
    EXPECT_EQ(step(), (Lines{"A begin B", "B begin A"}));
}

TEST_F(Physics2D, GravityScaleMakesTheObjectFallWithItsChildren) {
    struct Fall {
        float gravityScale, yAfterOneSecond;
    };
    // y = -g t^2 / 2 with g = 9.81 * scale; a fixed step of 1/50 s adds up to
    // about g * t * step / 2 on top.
    for (const Fall f : {Fall{0, 0}, Fall{1, -4.905f}, Fall{0.5f, -2.4525f}}) {
        World& w = *world;
        GameObject& root = w.create("Root");
        root.setPosition({2, 0, 0});
        RigidBody& body = root.add<RigidBody>();
        GameObject& child = w.create("Child", &root);
        child.setLocalPosition({0, 1, 0});
        for (int i = 0; i < 40; ++i) step();  // the body rests at first
        // Set on a body that has rested for 40 steps, so the new scale also has to wake it.
        body.gravityScale = f.gravityScale;
        for (int i = 0; i < 50; ++i) step();
        // At scale 1 the extra fall from fixed steps is 9.81 * 1 * 0.02 / 2, about 0.098, and the
        // tolerance is about 0.128. At scale 0 just 0.01 remains, so a body that should hang still
        // may hardly move.
        const float tolerance = 0.01f + 0.6f * 9.81f * f.gravityScale * Physics::kStep;
        EXPECT_NEAR(root.position().y, f.yAfterOneSecond, tolerance) << "scale " << f.gravityScale;
        EXPECT_FLOAT_EQ(root.position().x, 2.0f);
        // The child has no body of its own and must keep its local distance of 1 while the root
        // falls.
        EXPECT_NEAR(child.position().y - root.position().y, 1.0f, 1e-4f);
        w.destroy(root);
        // The body goes with a step after the object is destroyed, which the final count of 0
        // relies on.
        step();
    }
    EXPECT_EQ(physics->bodyCount(), 0u);
}

TEST_F(Physics2D, FallingObjectMovedByTheGameFallsOnFromThere) {
    TriggerArea& root = area("Root", {0, 0, 0});
    RigidBody& body = root.gameObject().add<RigidBody>();
    // The floor's top is at -4.5 and Root reaches 0.5 below its centre, so they meet once Root is
    // down at about -4.
    area("Floor", {0, -5, 0}).size = {40, 1};
    body.gravityScale = 1;
    for (int i = 0; i < 25; ++i) step();
    const float fallen = root.gameObject().position().y;
    EXPECT_LT(fallen, -1.0f);
    // Written straight to the object while its body is falling. The next step must take this as
    // the new start and not put the body's old position back.
    root.gameObject().setPosition({0, 0, 0});
    step();
    EXPECT_LT(root.gameObject().position().y, 0.0f);
    EXPECT_GT(root.gameObject().position().y, -0.5f) << "it did not jump back to where it was";
    Lines heard;
    // Ends at the first step that hears something. 100 steps are 2 seconds, and a fall of 4 units
    // takes about 0.9 even from rest.
    for (int i = 0; i < 100 && heard.empty(); ++i) heard = step();
    EXPECT_EQ(heard, (Lines{"Root begin Floor", "Floor begin Root"}));
}

TEST_F(Physics2D, FaultyPolygonIsReportedOnceAndTouchesNothing) {
    TriggerArea& a = area("A", {0, 0, 0});
    area("B", {0, 0, 0});
    a.shape = "polygon";
    a.points = {{0, 0}, {1, 0}};
    EXPECT_EQ(step(), Lines{});
    // A second step with the same faulty points must add no line; the comparison below is with the
    // whole trace.
    step();
    EXPECT_EQ(world->trace().lines(),
              Lines{"@error TriggerArea on A: a polygon needs 3 to 8 points, not 2"});
    // Three points satisfy the count but enclose no area, so this is a different fault and is
    // reported although A already had one.
    a.points = {{0, 0}, {1, 1}, {2, 2}};
    step();
    EXPECT_TRUE(world->trace().has("@error TriggerArea on A: the polygon's points lie on a line"));
    // The point (0.5, 0.2) lies inside the triangle of the other three, so the hull is that
    // triangle. A touches B again without being switched off and on.
    a.points = {{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.2f}};  // concave: its hull counts
    EXPECT_EQ(step(), (Lines{"A begin B", "B begin A"}));
}

// An ASSERT needs a function returning void and leaves only this helper, so the test goes on to
// its next check. z is not compared.
void expectAt(std::optional<Vec3> got, Vec3 want, const char* what) {
    ASSERT_TRUE(got.has_value()) << what;
    EXPECT_NEAR(got->x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got->y, want.y, 1e-5f) << what;
}

TEST(TriggerCentre, TheToolsTipFirstThenTheToolItself) {
    ComponentRegistry reg;
    registerPlatformComponents(reg);
    World w(reg);
    GameObject& tool = w.create("Brush");
    tool.setPosition({1, 1, 0});
    // An object without an area has no centre to give, and the result is empty rather than the
    // object's position.
    EXPECT_EQ(triggerCentre(tool), std::nullopt);

    tool.add<TriggerArea>().offset = {0, 0.5f};
    expectAt(triggerCentre(tool), {1, 1.5f, 0}, "the tool's own area");

    // The tip hangs two levels below the tool, so the search has to go deeper than direct
    // children.
    GameObject& handle = w.create("Handle", &tool);
    GameObject& tip = w.create("Tip", &handle);
    tip.setLocalPosition({0, -1, 0});
    TriggerArea& tipArea = tip.add<TriggerArea>();
    tipArea.shape = "polygon";
    tipArea.points = {{0, 0}, {3, 0}, {0, 3}};  // centroid (1, 1)
    tool.setLocalScale({2, 2, 1});
    expectAt(triggerCentre(tool), {3, 1, 0}, "the tip's centroid: (1, 1) + 2 * ((0, -1) + (1, 1))");

    // With the tip out of use the tool's own offset counts, and it scales with the tool: (1, 1) +
    // 2 * (0, 0.5) is (1, 2).
    tipArea.setEnabled(false);
    expectAt(triggerCentre(tool), {1, 2, 0}, "a disabled tip: the tool's own area");
    // Enabled again first, so that the next result depends on the object being inactive and not on
    // the area being disabled.
    tipArea.setEnabled(true);
    tip.setActive(false);
    expectAt(triggerCentre(tool), {1, 2, 0}, "an inactive tip: the tool's own area");
}

}  // namespace

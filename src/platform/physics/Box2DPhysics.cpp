// SPDX-License-Identifier: MIT
#include "platform/physics/Box2DPhysics.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerArea.h"

namespace hs {

namespace {

// Below this a transform counts as unchanged: a body is not moved (which
// would make Box2D look for new contacts) for float noise.
constexpr float kMoveEpsilon = 1e-5f;
constexpr float kAngleEpsilon = 1e-6f;
// Extents under this (a tween scaling from zero) give no fixture at all.
constexpr float kMinExtent = 1e-5f;

enum class Kind { Box, Circle, Polygon };

Kind kindOf(const std::string& shape) {
    if (shape == "circle") return Kind::Circle;
    if (shape == "polygon") return Kind::Polygon;
    return Kind::Box;
}

struct ObjectPair {
    ObjectId a, b;
    bool operator==(const ObjectPair&) const = default;
};

bool idLess(ObjectId x, ObjectId y) {
    return x.index != y.index ? x.index < y.index : x.generation < y.generation;
}

bool pairLess(const ObjectPair& x, const ObjectPair& y) {
    if (!(x.a == y.a)) return idLess(x.a, y.a);
    return idLess(x.b, y.b);
}

ObjectPair ordered(ObjectId x, ObjectId y) {
    return idLess(x, y) ? ObjectPair{x, y} : ObjectPair{y, x};
}

/// The shape an area had when its fixture was built, to see cheaply whether
/// it must be built again.
struct FixtureRec {
    Kind kind = Kind::Box;
    Vec2 size, offset, scale;
    float radius = 0;
    std::vector<Vec2> points;
    b2Fixture* fixture = nullptr;  // null: the area is empty or faulty
    bool built = false;

    bool matches(const TriggerArea& a, Vec2 s) const {
        if (!built || kind != kindOf(a.shape) || !(scale == s)) return false;
        switch (kind) {
            case Kind::Box:
                return size == a.size && offset == a.offset;
            case Kind::Circle:
                return radius == a.radius && offset == a.offset;
            case Kind::Polygon:
                return points == a.points;
        }
        return false;
    }
};

/// One object's body, kept between steps under the object's id.
struct BodyRec {
    ObjectId id;
    b2Body* body = nullptr;
    std::vector<FixtureRec> fixtures;  // one per active area, in attach order
    b2Vec2 placed{0, 0};               // where the body was last put or read
    float angle = 0;
    std::uint64_t offSum = 0;  // the areas' offCounts: a change ends the contacts

    // Gathered afresh each step; valid only during that step.
    std::uint64_t stamp = 0;
    GameObject* object = nullptr;
    std::vector<TriggerArea*> areas;
    RigidBody* rigid = nullptr;
};

float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// The convex hull, counter-clockwise, without collinear points.
std::vector<Vec2> hullOf(std::vector<Vec2> p) {
    std::sort(p.begin(), p.end(),
              [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    if (p.size() < 3) return p;
    std::vector<Vec2> h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    h.resize(k - 1);
    return h;
}

float hullArea(const std::vector<Vec2>& h) {
    float a = 0;
    for (std::size_t i = 0; i < h.size(); ++i) {
        const Vec2 p = h[i], q = h[(i + 1) % h.size()];
        a += p.x * q.y - p.y * q.x;
    }
    return 0.5f * a;
}

}  // namespace

struct Box2DPhysics::Impl {
    b2World sim{b2Vec2(0.0f, -9.81f)};
    std::unordered_map<ObjectId, BodyRec> bodies;  // nodes stay put: bodies point at them
    std::vector<ObjectPair> previous, current;
    std::vector<ObjectId> broken;
    struct Event {
        ObjectPair pair;
        bool begin;
    };
    std::vector<Event> events;
    std::uint64_t stamp = 0;

    void gather(World& world);
    void sync(World& world, BodyRec& rec);
    void buildFixture(World& world, BodyRec& rec, FixtureRec& f, const TriggerArea& area, Vec2 s);
    void writeBack();
    void collectContacts();
    void deliver(World& world);
};

void Box2DPhysics::Impl::gather(World& world) {
    ++stamp;
    auto recFor = [&](GameObject& o) -> BodyRec& {
        BodyRec& r = bodies.try_emplace(o.id()).first->second;
        if (r.stamp != stamp) {
            r.id = o.id();
            r.stamp = stamp;
            r.object = &o;
            r.areas.clear();
            r.rigid = nullptr;
        }
        return r;
    };
    const ComponentType* areaType = &TriggerArea::type();
    const ComponentType* bodyType = &RigidBody::type();
    for (Component* c : world.components()) {
        if (&c->type() != areaType && &c->type() != bodyType) continue;
        if (!c->activeAndEnabled()) continue;
        if (&c->type() == areaType) {
            recFor(c->gameObject()).areas.push_back(static_cast<TriggerArea*>(c));
        } else {
            BodyRec& r = recFor(c->gameObject());
            if (!r.rigid) r.rigid = static_cast<RigidBody*>(c);
        }
    }
}

void Box2DPhysics::Impl::buildFixture(World& world, BodyRec& rec, FixtureRec& f,
                                      const TriggerArea& area, Vec2 s) {
    if (f.fixture) rec.body->DestroyFixture(f.fixture);
    f.fixture = nullptr;
    f.built = true;
    f.kind = kindOf(area.shape);
    f.scale = s;
    f.size = area.size;
    f.offset = area.offset;
    f.radius = area.radius;
    f.points = area.points;

    b2FixtureDef fd;
    fd.isSensor = true;
    fd.density = 0;  // the body's mass is set on its own (see sync)
    b2PolygonShape poly;
    b2CircleShape circle;
    const b2Vec2 centre(area.offset.x * s.x, area.offset.y * s.y);

    switch (f.kind) {
        case Kind::Box: {
            const float hx = std::fabs(area.size.x * s.x) * 0.5f,
                        hy = std::fabs(area.size.y * s.y) * 0.5f;
            if (hx < kMinExtent || hy < kMinExtent) return;
            poly.SetAsBox(hx, hy, centre, 0.0f);
            fd.shape = &poly;
            break;
        }
        case Kind::Circle: {
            const float r = area.radius * std::max(std::fabs(s.x), std::fabs(s.y));
            if (r < kMinExtent) return;
            circle.m_p = centre;
            circle.m_radius = r;
            fd.shape = &circle;
            break;
        }
        case Kind::Polygon: {
            const std::size_t n = area.points.size();
            if (n < 3 || n > std::size_t(b2_maxPolygonVertices)) {
                world.error("TriggerArea on " + rec.object->path() + ": a polygon needs 3 to " +
                            std::to_string(b2_maxPolygonVertices) + " points, not " +
                            std::to_string(n));
                return;
            }
            if (std::fabs(hullArea(hullOf(area.points))) < 1e-6f) {
                world.error("TriggerArea on " + rec.object->path() +
                            ": the polygon's points lie on a line");
                return;
            }
            std::vector<Vec2> scaled;
            scaled.reserve(n);
            for (Vec2 p : area.points) scaled.push_back({p.x * s.x, p.y * s.y});
            const std::vector<Vec2> hull = hullOf(scaled);
            // Box2D welds points closer than half its slop and refuses a flat
            // hull; an area scaled down that far is simply too small to touch.
            if (hull.size() < 3 || std::fabs(hullArea(hull)) < 1e-6f) return;
            for (std::size_t i = 0; i < hull.size(); ++i) {
                const Vec2 d = hull[i] - hull[(i + 1) % hull.size()];
                if (d.length() < b2_linearSlop) return;
            }
            b2Vec2 v[b2_maxPolygonVertices];
            for (std::size_t i = 0; i < hull.size(); ++i) v[i].Set(hull[i].x, hull[i].y);
            poly.Set(v, int32(hull.size()));
            fd.shape = &poly;
            break;
        }
    }
    // Box2D pads polygons with a skin for stable stacking; sensors need none,
    // and without it a box touches exactly where it is drawn.
    poly.m_radius = 0.0f;
    f.fixture = rec.body->CreateFixture(&fd);
}

void Box2DPhysics::Impl::sync(World& world, BodyRec& rec) {
    GameObject& o = *rec.object;
    const Vec3 p = o.position();
    const Vec3 s3 = o.lossyScale();
    const Vec2 s{s3.x, s3.y};
    const float angle = o.rotation().z * kDegToRad;
    const float gravity = rec.rigid ? rec.rigid->gravityScale : 0.0f;

    if (!rec.body) {
        b2BodyDef bd;
        // Dynamic even when it only follows: Box2D finds no contacts between
        // two kinematic bodies. With gravity 0 and sensors only, nothing moves it.
        bd.type = b2_dynamicBody;
        bd.position.Set(p.x, p.y);
        bd.angle = angle;
        bd.gravityScale = gravity;
        bd.fixedRotation = true;
        // A body at rest sleeps, and Box2D then skips it: most areas stand
        // still most of the time. Whatever changes a body wakes it (below);
        // a pair that is asleep on both sides has not changed.
        bd.allowSleep = true;
        bd.userData.pointer = reinterpret_cast<uintptr_t>(&rec);
        rec.body = sim.CreateBody(&bd);
        rec.placed = bd.position;
        rec.angle = angle;
    }

    b2Body& body = *rec.body;
    if (body.GetGravityScale() != gravity) {
        body.SetGravityScale(gravity);
        body.SetAwake(true);
    }
    if (gravity == 0.0f && body.GetLinearVelocity() != b2Vec2_zero)
        body.SetLinearVelocity(b2Vec2_zero);

    // A following body goes where its object is. A falling body carries its
    // object, so the object differs from it only when the game moved it.
    const b2Vec2 target(p.x, p.y);
    if ((target - rec.placed).LengthSquared() > kMoveEpsilon * kMoveEpsilon ||
        std::fabs(angle - rec.angle) > kAngleEpsilon) {
        body.SetTransform(target, angle);
        body.SetAwake(true);
        rec.placed = target;
        rec.angle = angle;
    }

    // Fixtures, one per active area in attach order; rebuilt only on a change.
    while (rec.fixtures.size() > rec.areas.size()) {
        if (rec.fixtures.back().fixture) body.DestroyFixture(rec.fixtures.back().fixture);
        rec.fixtures.pop_back();
    }
    rec.fixtures.resize(rec.areas.size());
    std::uint64_t offSum = 0;
    for (std::size_t i = 0; i < rec.areas.size(); ++i) {
        const TriggerArea& a = *rec.areas[i];
        offSum += a.offCount();
        if (!rec.fixtures[i].matches(a, s)) {
            buildFixture(world, rec, rec.fixtures[i], a, s);
            body.SetAwake(true);
        }
    }
    // Box2D leaves a body without dense fixtures massless, and a massless
    // body ignores gravity; fixture changes reset it, so it is set each time.
    if (body.GetMass() != 1.0f) {
        b2MassData unit;
        unit.mass = 1.0f;
        unit.center.SetZero();
        unit.I = 0.0f;
        body.SetMassData(&unit);
    }

    // An area that went off and came back between two steps still has its
    // fixture; its old contacts must end all the same.
    if (offSum != rec.offSum) {
        rec.offSum = offSum;
        broken.push_back(rec.id);
    }
}

void Box2DPhysics::Impl::writeBack() {
    for (auto& [id, rec] : bodies) {
        if (rec.body->GetGravityScale() == 0.0f) continue;
        const b2Vec2 q = rec.body->GetPosition();
        if ((q - rec.placed).LengthSquared() <= kMoveEpsilon * kMoveEpsilon) continue;
        const Vec3 p = rec.object->position();
        rec.object->setPosition({q.x, q.y, p.z});
        rec.placed = q;
    }
}

void Box2DPhysics::Impl::collectContacts() {
    current.clear();
    for (b2Contact* c = sim.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        const auto* a =
            reinterpret_cast<const BodyRec*>(c->GetFixtureA()->GetBody()->GetUserData().pointer);
        const auto* b =
            reinterpret_cast<const BodyRec*>(c->GetFixtureB()->GetBody()->GetUserData().pointer);
        if (a == b) continue;
        current.push_back(ordered(a->id, b->id));
    }
    std::sort(current.begin(), current.end(), pairLess);
    current.erase(std::unique(current.begin(), current.end()), current.end());

    if (!broken.empty()) {
        auto involved = [&](const ObjectPair& p) {
            return std::find(broken.begin(), broken.end(), p.a) != broken.end() ||
                   std::find(broken.begin(), broken.end(), p.b) != broken.end();
        };
        previous.erase(std::remove_if(previous.begin(), previous.end(), involved), previous.end());
        broken.clear();
    }

    events.clear();
    for (const ObjectPair& p : current)
        events.push_back({p, !std::binary_search(previous.begin(), previous.end(), p, pairLess)});
    previous.swap(current);
}

namespace {

/// Still able to take part in a contact: there, active, with an area switched on.
bool contactable(World& world, ObjectId id) {
    GameObject* o = world.get(id);
    if (!o || !o->activeInHierarchy()) return false;
    const ComponentType* area = &TriggerArea::type();
    for (const auto& c : o->components())
        if (&c->type() == area && c->activeAndEnabled()) return true;
    return false;
}

/// Tells every active component of self about other, as long as the pair holds.
void notify(World& world, ObjectId self, ObjectId other, bool begin) {
    auto holds = [&] { return contactable(world, self) && contactable(world, other); };
    if (!holds()) return;
    GameObject& me = *world.get(self);
    GameObject& them = *world.get(other);
    // Index, not iterator: a handler may attach components (the list only
    // grows until the end of the frame).
    const std::size_t n = me.components().size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = me.components()[i].get();
        if (!c->activeAndEnabled()) continue;
        world.ensureStarted(*c);
        // Each call may break the pair: destroy, deactivate, switch an area off.
        if (!holds()) return;
        if (c->activeAndEnabled()) begin ? c->onContactBegin(them) : c->onContactStay(them);
    }
}

}  // namespace

void Box2DPhysics::Impl::deliver(World& world) {
    // The list is ours: handlers may change the world but not this step's events.
    for (const Event& e : events) {
        notify(world, e.pair.a, e.pair.b, e.begin);
        notify(world, e.pair.b, e.pair.a, e.begin);
    }
}

Box2DPhysics::Box2DPhysics() : impl_(std::make_unique<Impl>()) {}
Box2DPhysics::~Box2DPhysics() = default;

void Box2DPhysics::step(World& world) {
    Impl& m = *impl_;
    m.gather(world);
    for (auto it = m.bodies.begin(); it != m.bodies.end();) {
        BodyRec& rec = it->second;
        if (rec.stamp != m.stamp) {
            // Destroyed, deactivated, or left without areas and body.
            if (rec.body) m.sim.DestroyBody(rec.body);
            it = m.bodies.erase(it);
            continue;
        }
        m.sync(world, rec);
        ++it;
    }

    // Sensors only: no constraints to solve, so one iteration each will do.
    m.sim.Step(kStep, 1, 1);
    m.writeBack();
    m.collectContacts();
    m.deliver(world);

    // Nothing gathered may outlive the step.
    for (auto& [id, rec] : m.bodies) {
        rec.object = nullptr;
        rec.rigid = nullptr;
        rec.areas.clear();
    }
}

std::size_t Box2DPhysics::bodyCount() const {
    return std::size_t(impl_->sim.GetBodyCount());
}
std::size_t Box2DPhysics::contactCount() const {
    return impl_->previous.size();
}

}  // namespace hs

// SPDX-License-Identifier: MIT
#include "platform/physics/TriggerArea.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace hs {

// Describes the trigger area's fields to the component system and finds an area's centre in world
// units. worldCentre() picks a local point by shape and puts it through the object's transform.
// triggerCentre() first chooses the area, and passes over those that are disabled or inactive.
const ComponentType& TriggerArea::type() {
    static const ComponentType t =
        ComponentType::make<TriggerArea>("TriggerArea")
            .choice("shape", &TriggerArea::shape, {"box", "circle", "polygon"})
            .field("size", &TriggerArea::size)
            .field("offset", &TriggerArea::offset)
            .field("radius", &TriggerArea::radius)
            .field("points", &TriggerArea::points);
    return t;
}

namespace {

Vec2 polygonCentroid(const std::vector<Vec2>& pts) {
    if (pts.empty()) return {};
    Vec2 mean;
    for (Vec2 p : pts) mean = mean + p;
    mean = mean * (1.0f / float(pts.size()));
    // Area-weighted centroid; the mean of the points stands in for a flat outline.
    float area = 0;
    Vec2 c;
    // area adds up to twice the signed area, hence the 3 in the divisor below; clockwise points
    // flip both sums and the signs cancel. For (0,0), (1,0), (2,0), (2,2), (0,2) the mean is (1,
    // 0.8), area is 8 and c is (0, 4.8), so the result is (1, 1).
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vec2 a = pts[i] - mean, b = pts[(i + 1) % pts.size()] - mean;
        const float cross = a.x * b.y - a.y * b.x;
        area += cross;
        c = c + (a + b) * cross;
    }
    if (std::fabs(area) < 1e-9f) return mean;
    return mean + c * (1.0f / (3.0f * area));
}

TriggerArea* activeArea(const GameObject& o) {
    for (const auto& c : o.components())
        if (&c->type() == &TriggerArea::type() && c->activeAndEnabled())
            return static_cast<TriggerArea*>(c.get());
    return nullptr;
}

// A child's own area comes before those of its descendants, and a destroyed child is skipped with
// its whole subtree. The object passed in is not examined itself.
TriggerArea* firstInChildren(const GameObject& o) {
    for (GameObject* ch : o.children()) {
        if (ch->destroyed()) continue;
        if (auto* a = activeArea(*ch)) return a;
        if (auto* a = firstInChildren(*ch)) return a;
    }
    return nullptr;
}

}  // namespace

Vec3 TriggerArea::worldCentre() const {
    const Vec2 local = shape == "polygon" ? polygonCentroid(points) : offset;
    return gameObject().toWorld({local.x, local.y, 0});
}

std::optional<Vec3> triggerCentre(GameObject& tool) {
    TriggerArea* a = firstInChildren(tool);
    if (!a) a = activeArea(tool);
    if (!a) return std::nullopt;
    return a->worldCentre();
}

}  // namespace hs

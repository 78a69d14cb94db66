// SPDX-License-Identifier: MIT
#include "platform/input/TouchArea.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace hs {

// Registers the area's fields under their names and tests world points against the chosen shape.
// contains() brings the point into the object's local space first, so the shape's numbers are
// compared there directly.
const ComponentType& TouchArea::type() {
    static const ComponentType t =
        ComponentType::make<TouchArea>("TouchArea")
            .choice("shape", &TouchArea::shape, {"box", "circle", "polygon"})
            .field("size", &TouchArea::size)
            .field("offset", &TouchArea::offset)
            .field("radius", &TouchArea::radius)
            .field("points", &TouchArea::points);
    return t;
}

bool TouchArea::contains(Vec3 worldPoint) const {
    const Vec3 p = gameObject().toLocal(worldPoint);
    if (shape == "circle") {
        const float dx = p.x - offset.x, dy = p.y - offset.y;
        return dx * dx + dy * dy <= radius * radius;
    }
    if (shape == "polygon") {
        // Even-odd rule over the polygon's edges.
        bool inside = false;
        const std::size_t n = points.size();
        // With no points j wraps round, but the loop never runs and nothing is inside.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vec2 a = points[i], b = points[j];
            // The first test skips level edges, so the division never meets zero. In a square from
            // 0 to 2, the point (1, 1) crosses only the edge at x = 2: inside.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    }
    // Any other shape name is treated as a box, edges included.
    return std::fabs(p.x - offset.x) <= size.x * 0.5f && std::fabs(p.y - offset.y) <= size.y * 0.5f;
}

}  // namespace hs

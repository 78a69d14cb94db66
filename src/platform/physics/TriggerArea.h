// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"

namespace hs {

/// A trigger area: a box, a circle or a convex polygon (3 to 8 points) in the
/// object's local units, scaled by its world scale and turned by its world
/// rotation about z. While enabled and active, every component of the object
/// hears of contacts with other objects' areas (onContactBegin / onContactStay).
/// Disabling it, or deactivating the object, ends its contacts silently; an
/// overlap found after it comes back begins anew.
class TriggerArea : public Component {
public:
    static const ComponentType& type();

    std::string shape = "box";  ///< "box", "circle" or "polygon"
    Vec2 size{1, 1};            ///< box: width and height
    Vec2 offset;                ///< centre of the box or circle
    float radius = 0.5f;        ///< circle; scaled by the larger of the two world scales
    std::vector<Vec2> points;   ///< polygon, convex, at most 8 (a concave one counts as its hull)

    /// The centre of the area in world units: the box's or circle's offset,
    /// the polygon's centroid.
    Vec3 worldCentre() const;

    /// How often the area has been switched off (disabled or its object
    /// deactivated); the physics backend uses it to end contacts that a quick
    /// off-and-on between two steps would otherwise carry on.
    std::uint32_t offCount() const { return offCount_; }

    void onDisable() override { ++offCount_; }

private:
    std::uint32_t offCount_ = 0;
};

/// The world centre of a tool's trigger area: the first active area on its
/// children (depth first), else its own, else nullopt.
std::optional<Vec3> triggerCentre(GameObject& tool);

}  // namespace hs

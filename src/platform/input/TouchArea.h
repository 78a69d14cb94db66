// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"

namespace hs {

/// The part of an object that the finger can press: a box, a circle or a
/// polygon in the object's local units. Press, drag and release then reach
/// every component of the object. Where areas overlap, the one drawn on top
/// (higher render order, then later in the hierarchy) wins.
class TouchArea : public Component {
public:
    static const ComponentType& type();

    std::string shape = "box";  ///< "box", "circle" or "polygon"
    Vec2 size{1, 1};            ///< box: width and height
    Vec2 offset;                ///< centre of the box or circle
    float radius = 0.5f;        ///< circle
    std::vector<Vec2> points;   ///< polygon, in order

    /// True when a world point lies inside the area.
    bool contains(Vec3 worldPoint) const;
};

}  // namespace hs

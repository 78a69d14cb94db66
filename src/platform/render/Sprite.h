// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"
#include "platform/core/Refs.h"

namespace hs {

/// An image drawn in the world with its object's world matrix (position,
/// rotation about z, scale; a negative scale mirrors it). The pivot and the
/// pixels per unit come from sprites/sprites.json (SpriteCatalog).
class Sprite : public Component {
public:
    static const ComponentType& type();

    Image image;
    Color color;    ///< tint; alpha is stored as set and clamped to 0..1 when drawn
    int order = 0;  ///< render order: larger is drawn on top; ties go by hierarchy order
    Vec2 size;      ///< draw size in world units; [0, 0] is the image's natural size
    /// Nine-slice: the corners keep their size and only the middle stretches
    /// to `size`, when a border is known (from `border` or sprites.json).
    bool sliced = false;
    std::vector<float> border;          ///< image pixels [left, top, right, bottom]
    bool flipX = false, flipY = false;  ///< mirrored about the pivot
};

}  // namespace hs

// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"
#include "platform/core/Refs.h"

namespace hs {

/// A shape that clips the sprites below its object: every Sprite (and
/// particle effect) among the object's descendants shows only where the mask
/// image is opaque, scaled by its alpha. The mask is placed like a Sprite (the
/// object's world matrix, pivot from sprites.json) and is not drawn itself;
/// the object's own Sprite is not clipped. The clipped sprites keep their
/// orders among themselves and are drawn together at the order of the
/// object's own Sprite, else at the lowest order among them. A mask inside
/// a masked subtree is ignored (its sprites are clipped by the outer one).
class SpriteMask : public Component {
public:
    static const ComponentType& type();

    Image image;  ///< its alpha is the mask
    Vec2 size;    ///< world units; [0, 0] is the image's natural size
};

}  // namespace hs

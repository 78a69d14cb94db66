// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"
#include "platform/core/Refs.h"

namespace hs {

/// An image in the UI layer, placed by its object's transform in canvas units
/// (see Canvas) and drawn above the whole world. Without an image it is a
/// plain rectangle of `color` and `size`.
class UIImage : public Component {
public:
    static const ComponentType& type();

    Image image;
    Color color;
    Vec2 size;      ///< canvas units; [0, 0] is the image's natural size
    int order = 0;  ///< among UI elements: larger on top
    /// Takes presses on its area, so that nothing under it gets them.
    bool blocks = true;
    bool sliced = false;        ///< nine-slice, as Sprite
    std::vector<float> border;  ///< image pixels [left, top, right, bottom]
};

}  // namespace hs

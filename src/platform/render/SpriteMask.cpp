// SPDX-License-Identifier: MIT
#include "platform/render/SpriteMask.h"

namespace hs {

// Binds the names "image" and "size" to the mask's members, once, for scenes to set them by key.
const ComponentType& SpriteMask::type() {
    static const ComponentType t = ComponentType::make<SpriteMask>("SpriteMask")
                                       .field("image", &SpriteMask::image)
                                       .field("size", &SpriteMask::size);
    return t;
}

}  // namespace hs

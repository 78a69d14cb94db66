// SPDX-License-Identifier: MIT
#include "platform/render/Sprite.h"

namespace hs {

// Describes the drawable image to the component system by binding names to members. SceneLoader
// looks up a component's JSON keys among these names, so renaming one makes scenes that use the
// old key fail their check.
const ComponentType& Sprite::type() {
    static const ComponentType t = ComponentType::make<Sprite>("Sprite")
                                       .field("image", &Sprite::image)
                                       .field("color", &Sprite::color)
                                       .field("order", &Sprite::order)
                                       .field("size", &Sprite::size)
                                       .field("sliced", &Sprite::sliced)
                                       .field("border", &Sprite::border)
                                       .field("flipX", &Sprite::flipX)
                                       .field("flipY", &Sprite::flipY);
    // The table is built on the first call and shared by later ones.
    return t;
}

}  // namespace hs

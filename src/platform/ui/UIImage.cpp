// SPDX-License-Identifier: MIT
#include "platform/ui/UIImage.h"

namespace hs {

// Registers the image element's fields by name, so each string here stands for the member beside
// it. The table is a static local: the first call builds it and later calls hand back that same
// object.
const ComponentType& UIImage::type() {
    static const ComponentType t = ComponentType::make<UIImage>("UIImage")
                                       .field("image", &UIImage::image)
                                       .field("color", &UIImage::color)
                                       .field("size", &UIImage::size)
                                       .field("order", &UIImage::order)
                                       .field("blocks", &UIImage::blocks)
                                       .field("sliced", &UIImage::sliced)
                                       .field("border", &UIImage::border);
    return t;
}

}  // namespace hs

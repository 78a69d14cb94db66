// SPDX-License-Identifier: MIT
#include "platform/ui/Text.h"

namespace hs {

// Builds the table that ties the name "Text" and its field names to the class members. The static
// local is filled on the first call, and later calls return a reference to the same table.
const ComponentType& Text::type() {
    static const ComponentType t = ComponentType::make<Text>("Text")
                                       .field("text", &Text::text)
                                       .field("size", &Text::size)
                                       .field("color", &Text::color)
                                       .choice("align", &Text::align, {"left", "center", "right"})
                                       .field("font", &Text::font)
                                       .field("order", &Text::order);
    return t;
}

}  // namespace hs

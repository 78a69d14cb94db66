// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"

namespace hs {

/// A text label in the UI layer at its object's position (canvas units),
/// centred vertically there; "\n" starts a new line.
class Text : public Component {
public:
    static const ComponentType& type();
    /// The bundled rounded font under assets/.
    static constexpr const char* kDefaultFont = "fonts/Quicksand-Bold.ttf";

    std::string text;
    float size = 0.5f;  ///< font size (line height) in canvas units
    Color color{0.2f, 0.16f, 0.25f, 1};
    std::string align = "center";  ///< "left", "center" or "right" of the position
    std::string font = kDefaultFont;
    int order =
        0;  ///< among UI elements; a text is drawn above an image of the same order on its object
};

}  // namespace hs

// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"

namespace hs {

/// A place for a native ad: while its object is active the ad service shows
/// a card of `size` (canvas units, scaled with the object) at the object's
/// position in the UI layer. It sets the service's native state under its
/// object's name ("@ad native nativeAd on" / "... off") when the object
/// becomes active or inactive, and off when it is destroyed while shown.
class NativeAdArea : public Component {
public:
    static const ComponentType& type();

    Vec2 size{3, 2};
    std::string label = "Hand Spa";  ///< the card's text (it carries an "Ad" tag of its own)

    ~NativeAdArea() override;
    void onEnable() override;
    void onDisable() override;

private:
    void set(bool on);
    bool shown_ = false;
    std::string name_;  // the name it was shown under (the object may be renamed)
};

}  // namespace hs

// SPDX-License-Identifier: MIT
#include "platform/ads/NativeAdArea.h"

#include "platform/ads/Ads.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"

namespace hs {

const ComponentType& NativeAdArea::type() {
    static const ComponentType t = ComponentType::make<NativeAdArea>("NativeAdArea")
                                       .field("size", &NativeAdArea::size)
                                       .field("label", &NativeAdArea::label);
    return t;
}

// A scene load destroys its objects without deactivating them: the area
// must still tell the service that it is gone. The world and its services
// outlive every object, so they may be reached from here.
NativeAdArea::~NativeAdArea() {
    if (shown_) set(false);
}

void NativeAdArea::onEnable() {
    set(true);
}
void NativeAdArea::onDisable() {
    set(false);
}

void NativeAdArea::set(bool on) {
    if (on == shown_) return;
    shown_ = on;
    if (on) name_ = gameObject().name();
    if (Ads* ads = world().services().ads.get()) ads->setNative(name_, on);
}

}  // namespace hs

// SPDX-License-Identifier: MIT
// The runtime's own component types, by the names that scene files use.
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/input/TouchArea.h"
#include "platform/render/Camera.h"

namespace hs {

void registerPlatformComponents(ComponentRegistry& r) {
    r.add(AudioSource::type());
    r.add(Camera::type());
    r.add(TouchArea::type());
}

}  // namespace hs

// SPDX-License-Identifier: MIT
// The runtime's own component types, by the names that scene files use.
#include "platform/ads/NativeAdArea.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/fx/Animator.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/input/TouchArea.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerArea.h"
#include "platform/render/Camera.h"
#include "platform/render/EraseMask.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace hs {

// Hands the type descriptors of the runtime's own components, from audio and ads to physics,
// rendering and UI, to the given registry. The list is written out by hand: a component class that
// is not named here is not registered by this function, so a new one needs both its include and
// its line.
void registerPlatformComponents(ComponentRegistry& r) {
    r.add(AudioSource::type());
    r.add(NativeAdArea::type());
    r.add(Camera::type());
    r.add(TouchArea::type());
    r.add(TriggerArea::type());
    r.add(RigidBody::type());
    r.add(Sprite::type());
    r.add(EraseMask::type());
    r.add(SpriteMask::type());
    r.add(ParticleEffect::type());
    r.add(Animator::type());
    r.add(UIImage::type());
    r.add(Button::type());
    r.add(Text::type());
}

}  // namespace hs

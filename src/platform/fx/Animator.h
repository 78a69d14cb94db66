// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"
#include "platform/core/Refs.h"

namespace hs {

/// A small looping animation authored in the scene file, added on top of the
/// object's rest placement (its local values when the animator was enabled):
///   "pulse"   local x and y scale between 1x and `amount`x rest, smoothly, once per `period`
///   "wiggle"  local z rotation rest ± `amount` degrees (a sine of `period`)
///   "bob"     local y position rest ± `amount` units (a sine of `period`)
///   "spin"    local z rotation turning `amount` degrees per second
///   "frames"  the object's Sprite (else UIImage) image cycling through `frames` at `fps`
/// Each starts after `delay` seconds. Disabling puts the driven value back to
/// rest at once; enabling takes the rest values again and resumes the clock.
/// @warning While enabled it writes its property every frame: a tween on the
/// same property (a scale tween on a pulsing object) is overwritten. Let
/// tweens drive other properties, or disable the animator while one runs.
class Animator : public Component {
public:
    static const ComponentType& type();

    std::string clip = "pulse";
    float amount = 1.1f;
    float period = 1;  ///< seconds per cycle (pulse, wiggle, bob)
    float delay = 0;   ///< seconds at rest before it moves
    std::vector<Image> frames;
    float fps = 8;

    /// Back to the start: the clock at 0 and the object at rest.
    void reset();
    /// Seconds since it was first enabled or reset (enabled time only).
    float time() const { return time_; }

    void update(float dt) override;
    void onEnable() override;
    void onDisable() override;

private:
    enum class Clip { Pulse, Wiggle, Bob, Spin, Frames };
    Clip kind() const;
    void apply();
    void restore();
    Image* image() const;

    float time_ = 0;
    bool captured_ = false;
    Vec3 restPosition_, restRotation_, restScale_{1, 1, 1};
    Image restImage_;
};

}  // namespace hs

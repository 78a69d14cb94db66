// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"
#include "platform/core/Refs.h"

namespace hs {

/// A UI button. Its look and hit box are the UIImage on the same object, or
/// its own `size` (canvas units, centred on the object) when that is set.
/// A click is a press and a release of the primary pointer on the same
/// interactable button; it then runs `onClick`.
/// While held under the finger it is drawn slightly smaller, with its children.
class Button : public Component {
public:
    static const ComponentType& type();
    static constexpr float kPressedScale = 0.92f;

    bool interactable = true;
    Call onClick;
    Vec2 size;  ///< hit box in canvas units; [0, 0]: the UIImage's area

    bool isInteractable() const { return interactable; }
    void setInteractable(bool on);
    /// Pressed and the finger still over it: drawn with the pressed look.
    bool held() const { return held_; }

    /// Called by UiSystem when a click completes.
    void click();

private:
    friend class UiSystem;
    bool held_ = false;
};

}  // namespace hs

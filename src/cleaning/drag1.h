// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"
#include "shell/DragBase.h"

namespace cleaning {

/// The drag controller of the cleaning level, attached at run time to the
/// object the player is to use next. The object follows the finger; what a
/// press shows, what dragging changes and how a release puts it back depend
/// on the object's name. Shower, towel, bottles, sand boxes, flower bowl and
/// spoon succeed here while the finger is still down: the drag1 then removes
/// itself (the pending release is not handled) and calls the next step of
/// scene1. Needs a Sprite and a TouchArea on its object.
class drag1 : public shell::DragBase {
public:
    static const hs::ComponentType& type();

    void onPointerDown(const hs::PointerEvent& e) override;
    void onPointerDrag(const hs::PointerEvent& e) override;
    void onPointerUp(const hs::PointerEvent& e) override;

    /// The shower and towel work inside this box over the hand; borders are outside.
    static bool inWashingArea(hs::Vec3 p);
    /// The middle of the washing area, where the hint sends the shower and the towel.
    static constexpr hs::Vec3 kWashingCentre{0.2f, -0.63f, 0};
    /// Mixing-game objects lock in inside this box over the bowl; borders are outside.
    static bool inMixingArea(hs::Vec3 p);
    /// The spoon's strip across the bowl.
    static hs::Vec3 clampSpoon(hs::Vec3 p);

private:
    void pickUp(int order);
    /// Places the hint marker "indication" just left of the target, `lift` above it.
    void hintAt(const char* target, float lift);
    void hintAt(hs::Vec3 target, float lift);
    void lidFlyOff(const char* lid);
    void lockIn();
    void finish();
    void spoonCompletion();
    void towelCompletion();
    void putBack(int order);
};

}  // namespace cleaning

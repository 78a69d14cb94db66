// SPDX-License-Identifier: MIT
#pragma once

#include "cleaning/CleaningSteps.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"
#include "shell/DragBase.h"

namespace cleaning {

/// The drag controller of the cleaning level, attached at run time to the
/// object the player is to use next. The object follows the finger; what a
/// press shows, what dragging changes and how a release puts it back are the
/// object's row of the drag rules (CleaningSteps.h). Shower, towel, bottles,
/// sand boxes, flower bowl and spoon succeed here while the finger is still
/// down: the drag1 then removes itself (the pending release is not handled)
/// and calls the next step of scene1. Needs a Sprite and a TouchArea on its
/// object.
class drag1 : public shell::DragBase {
public:
    static const hs::ComponentType& type();

    void onPointerDown(const hs::PointerEvent& e) override;
    void onPointerDrag(const hs::PointerEvent& e) override;
    void onPointerUp(const hs::PointerEvent& e) override;

    /// The spoon's strip across the bowl.
    static hs::Vec3 clampSpoon(hs::Vec3 p);

private:
    void pickUp(const DragRule& rule);
    void work(const DragRule& rule, hs::Vec3 at);
    void lidFlyOff(const char* lid);
    void lockIn(const DragRule& rule);
    void finish();
    void spoonCompletion();
    void towelCompletion();
    void putBack(const DragRule& rule);
};

}  // namespace cleaning

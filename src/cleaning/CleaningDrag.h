// SPDX-License-Identifier: MIT
#pragma once

#include "cleaning/CleaningSteps.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"
#include "shell/DragBase.h"

namespace cleaning {

/// The drag of the cleaning level (the scene component "drag1"), attached at
/// run time to the object the child is to use next. The object follows the
/// finger; what a press shows, what dragging changes and how a release puts
/// it back are the object's row of the drag rules (CleaningSteps.h). The
/// towel, the mixing objects and the spoon finish their step here while the
/// finger is still down, and report it to the level, which takes them out of
/// the child's hand (the pending release is not handled). Needs a Sprite and
/// a TouchArea on its object.
class CleaningDrag : public shell::DragBase {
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
    void stirred();
    void dried();
    void putBack(const DragRule& rule);
};

}  // namespace cleaning

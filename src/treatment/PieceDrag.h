// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/core/ComponentType.h"
#include "shell/DragBase.h"

namespace treatment {

/// Drags a piece (a needle, the bandage; the scene component "drag2a") onto
/// its place: the object named like the piece with "a" appended. While held
/// the place shows faintly with its dotted outline (its child named like it
/// with "Outline" appended) in full; once the piece is strictly within 0.4 of
/// the place on both axes during the drag, or let go within a finger's width
/// (0.8) of it, the place shows fully, the piece goes out of view and its
/// step is done. Let go elsewhere, the piece returns to `pos`.
class PieceDrag : public shell::DragBase {
public:
    static const hs::ComponentType& type();

    static constexpr float kReach = 0.4f;       ///< half-width of the square around the place
    static constexpr float kLetGoReach = 0.8f;  ///< a finger's width: let go this near, it is taken

    void onPointerDown(const hs::PointerEvent& e) override;
    void onPointerDrag(const hs::PointerEvent& e) override;
    void onPointerUp(const hs::PointerEvent& e) override;

    /// True when `piece` lies strictly inside the square of half-width kReach
    /// around `place` (x and y only).
    static bool within(hs::Vec3 piece, hs::Vec3 place);
    /// True when `piece` is at most kLetGoReach from `place` (x and y only).
    static bool letGoNear(hs::Vec3 piece, hs::Vec3 place);

private:
    std::string placeName() const;
    void showPlace(bool carried);
    void putInPlace();
    void take(hs::GameObject& place);
};

}  // namespace treatment

// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"
#include "platform/input/Input.h"

namespace hs {

class World;
class GameObject;

/// Step 3 of the frame: sends pointer press to the topmost touch area under
/// the primary pointer, a drag every frame while it is held (moving or not),
/// and the release to the object that got the press, wherever the finger is.
/// The UI layer, when one is set, sees the pointer first and may take it.
class PointerSystem {
public:
    enum class Phase { Press, Hold, Release };
    /// Returns true when the UI took the press (then no world object gets it).
    using UiLayer = std::function<bool(Phase, Vec2 px)>;
    /// The render order an object is drawn at (touch areas on top win).
    using OrderOf = std::function<int(const GameObject&)>;

    explicit PointerSystem(World& world) : world_(world) {}

    void dispatch();
    void setUiLayer(UiLayer layer) { ui_ = std::move(layer); }
    void setOrderOf(OrderOf fn) { orderOf_ = std::move(fn); }
    /// The topmost object whose touch area holds the window pixel, or nullptr.
    GameObject* hit(Vec2 px) const;
    /// The object that got the current press, while it is held.
    GameObject* pressed() const;
    /// The press is dropped (for example the app went to the background).
    void reset();

private:
    void send(GameObject& target, void (Component::*fn)(const PointerEvent&), Vec2 px);

    World& world_;
    UiLayer ui_;
    OrderOf orderOf_;
    ObjectId pressed_;
    bool uiHasPress_ = false;
};

}  // namespace hs

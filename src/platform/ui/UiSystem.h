// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ObjectId.h"
#include "platform/input/PointerSystem.h"
#include "platform/render/SpriteCatalog.h"

namespace hs {

class World;
class GameObject;
class Button;

/// The UI's part of the pointer. While it exists it is the world's UI layer:
/// a press on a button or a blocking UIImage goes to the UI, and no world
/// object hears of it; and touch areas rank by their Sprite's render order.
/// A click is a press and a release on the same interactable button.
///
/// Modal overlays (an interstitial ad, the parental gate) see the pointer and
/// the back key before any UI element and the world, highest rank first.
class UiSystem {
public:
    /// An overlay's input. `pointer` returns true to take a press; a modal
    /// that took the press gets its hold and release, whatever it returns
    /// then. `back` returns true to take the back key of this frame (then no
    /// component sees it). Either may be empty.
    struct Modal {
        std::function<bool(PointerSystem::Phase, Vec2 px)> pointer;
        std::function<bool()> back;
    };

    explicit UiSystem(World& world);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// The topmost UI element that takes a press at the window pixel (a
    /// button, or an image that blocks), or nullptr.
    GameObject* hit(Vec2 px);
    /// True when the object carries a UIImage, Button or Text.
    static bool isUiElement(const GameObject& object);
    /// The window pixel at a UI element's position (its object's, in canvas units).
    Vec2 screenPosition(const GameObject& object) const;
    /// The button being held, while it is.
    Button* pressedButton() const;

    /// Adds a modal overlay's input; returns its handle. Higher ranks go first.
    int addModal(int rank, Modal modal);
    void removeModal(int handle);

private:
    bool onPointer(PointerSystem::Phase phase, Vec2 px);
    bool onBack();
    Modal* modal(int handle);
    void search(GameObject& o, Vec2 canvas, GameObject*& best, int& bestOrder);
    /// Whether the canvas point lies on the element's area; its order in `order`.
    bool covers(GameObject& o, Vec2 canvas, int& order);

    World& world_;
    SpriteCatalog catalog_;
    std::string root_;
    ObjectId pressed_;

    struct Slot {
        int handle, rank;
        Modal modal;
    };
    std::vector<Slot> modals_;  // by rank, highest first
    int nextModal_ = 1;
    int modalPress_ = 0;  // the modal that took the current press, or 0
};

}  // namespace hs

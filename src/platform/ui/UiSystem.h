// SPDX-License-Identifier: MIT
#pragma once

#include <string>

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
class UiSystem {
  public:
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

  private:
    bool onPointer(PointerSystem::Phase phase, Vec2 px);
    void search(GameObject& o, Vec2 canvas, GameObject*& best, int& bestOrder);
    /// Whether the canvas point lies on the element's area; its order in `order`.
    bool covers(GameObject& o, Vec2 canvas, int& order);

    World& world_;
    SpriteCatalog catalog_;
    std::string root_;
    ObjectId pressed_;
};

}  // namespace hs

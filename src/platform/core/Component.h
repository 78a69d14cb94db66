// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace hs {

class GameObject;
class World;
class ComponentType;

/// Where the pointer is, handed to press / drag / release notifications.
struct PointerEvent {
    float screenX = 0, screenY = 0;  ///< pixels, top-left origin
    float worldX = 0, worldY = 0;    ///< world units through the main camera
};

/// The base of everything attached to a game object.
///
/// Lifecycle, in this order:
///  - awake():  at creation, once, when the object is created (after the scene
///              file filled its fields) or the component attached; deferred to
///              the first activation when the object is inactive.
///  - start():  once, before the component's first frame (also for components
///              attached at run time: they start in the next frame).
///  - update(): each frame while the component is enabled and its object active.
///  - pointer and contact notifications, as they arrive (see World's frame order).
/// A removed component, or one of a destroyed object, goes at the end of the
/// frame and receives nothing after the removal was asked for.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    World& world() const;
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// True until the component or its object is marked for removal.
    bool alive() const { return !removed_; }
    /// Enabled, not removed, and the object is active in the hierarchy.
    bool activeAndEnabled() const;

    /// Heavy reading before awake (decoding a picture) for the components of
    /// a scene being loaded, run on several threads at once: it touches only
    /// this component's own data and reads services without changing them.
    /// Faults are kept for awake() to report.
    virtual void prepare() {}
    virtual void awake() {}
    virtual void start() {}
    virtual void update(float dt) {}
    virtual void onEnable() {}
    virtual void onDisable() {}

    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}

    virtual void onContactBegin(GameObject& other) {}
    virtual void onContactStay(GameObject& other) {}

private:
    friend class GameObject;
    friend class World;
    GameObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool removed_ = false;
};

}  // namespace hs

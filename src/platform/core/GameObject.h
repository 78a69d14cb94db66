// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectId.h"

namespace hs {

class World;

/// A named node of the scene: tag, active flag, transform (local position,
/// Euler rotation in degrees, scale; parent and ordered children) and
/// components. Made and destroyed only through World.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectId id() const { return id_; }
    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    /// Path from the root, "Hand/Nail1/Polish", for messages.
    std::string path() const;

    // --- activity -------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every parent active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    /// Marked by World::destroy; gone at the end of the frame.
    bool destroyed() const { return destroyed_; }
    bool keptOnLoad() const { return keepOnLoad_; }

    // --- hierarchy ------------------------------------------------------
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    std::size_t childCount() const { return children_.size(); }
    /// A direct child by exact name (active or not), or nullptr.
    GameObject* findChild(std::string_view name) const;
    /// Moves under a new parent (nullptr: a root), at the end of its children.
    /// keepWorld: the object stays where it is on screen; otherwise its local
    /// placement is kept and it moves with the new parent.
    void setParent(GameObject* parent, bool keepWorld = true);
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);

    // --- transform (local) ------------------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    Vec3 localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Vec3 eulerDegrees);
    void setLocalScale(Vec3 s);

    // --- transform (world) ------------------------------------------------
    Vec3 position() const { return worldMatrix().t; }
    void setPosition(Vec3 worldPosition);
    /// World Euler angles: the sum of the chain's angles (exact for turns about z).
    Vec3 rotation() const;
    void setRotation(Vec3 worldEuler);
    /// World scale as the product of the chain's scales.
    Vec3 lossyScale() const;
    const Affine& worldMatrix() const;
    Vec3 toWorld(Vec3 local) const { return worldMatrix().apply(local); }
    Vec3 toLocal(Vec3 world) const { return worldMatrix().inverse().apply(world); }

    // --- components -----------------------------------------------------
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (!c->removed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    Component* get(const ComponentType& type) const;
    Component* get(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Attaches a component of a registered type; awake() runs at once when the
    /// object is active, start() before its first frame.
    template <class T>
    T& add() {
        return static_cast<T&>(add(T::type()));
    }
    Component& add(const ComponentType& type);
    /// Marks the first component of type T for removal at the end of the
    /// frame; does nothing when the object has none.
    template <class T>
    void remove() {
        if (T* c = get<T>()) remove(*c);
    }
    void remove(Component& c);

private:
    friend class World;
    GameObject(World& world, ObjectId id, std::string name);
    void markDirty();
    void refreshActive(bool parentActive);

    World* world_;
    ObjectId id_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool keepOnLoad_ = false;

    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;

    Vec3 localPosition_;
    Vec3 localRotation_;
    Vec3 localScale_{1, 1, 1};
    mutable Affine world_matrix_;
    mutable bool dirty_ = true;

    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::getInChildren(bool includeInactive) const {
    if (auto* t = get<T>()) return t;
    for (auto* c : children_)
        if (includeInactive || c->activeSelf())
            if (auto* t = c->getInChildren<T>(includeInactive)) return t;
    return nullptr;
}

}  // namespace hs

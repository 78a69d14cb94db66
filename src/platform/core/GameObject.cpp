// SPDX-License-Identifier: MIT
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/World.h"

namespace hs {

// Keeps one scene node's place in the tree, its cached world matrix and its active state. The
// transform setters store local values and mark the subtree dirty; worldMatrix() rebuilds on
// demand, up through the parents. Activity flows the other way: setActive and setParent call
// refreshActive, which walks down and runs the component callbacks. Components and objects are
// freed by World, so remove() here only marks.
GameObject::GameObject(World& world, ObjectId id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)) {}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

// A root counts as having an active parent. Turning on a child of an inactive parent changes
// activeSelf_ alone, and no callback runs.
void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // The children depend on this result, so an unchanged value ends the walk here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Components that have not awoken yet get awake() here, before the loop below gives them
    // onEnable().
    if (now) world_->activated(*this);
    for (auto& c : components_)
        if (!c->removed_ && c->enabled_ && c->awoken_) now ? c->onEnable() : c->onDisable();
    for (auto* child : children_) child->refreshActive(now);
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (auto* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_) {
        // Same parent: only the order changes (to the end), as a re-parent would.
        if (parent) setSiblingIndex(parent->children_.size() - 1);
        return;
    }
    for (auto* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a loop

    // Read through the old parent chain, so this must come before parent_ changes.
    const Vec3 worldPos = position();
    const Vec3 worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    auto& from = parent_ ? parent_->children_ : world_->roots_;
    from.erase(std::remove(from.begin(), from.end(), this), from.end());
    parent_ = parent;
    (parent ? parent->children_ : world_->roots_).push_back(this);

    if (keepWorld) {
        const Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        // With a world scale of 2 under a parent scale of 4 the local scale becomes 0.5. Under a
        // zero parent scale the world value is stored as it is.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                       safeDiv(worldScale.z, ps.z)};
        localRotation_ = parent ? worldRot - parent->rotation() : worldRot;
        markDirty();
        setPosition(worldPos);
    } else {
        // The cached matrix still contains the old parent's placement.
        markDirty();
    }
    refreshActive(parent ? parent->activeInHierarchy_ : true);
}

// Gives the list's size when the object is in neither list, as for World's limbo object.
std::size_t GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    return std::size_t(std::find(list.begin(), list.end(), this) - list.begin());
}

// The index counts after the object has been taken out: in A, B, C, moving A to 1 gives B, A, C.
// Larger values are clamped to the end.
void GameObject::setSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    index = std::min(index, list.size());
    list.insert(list.begin() + std::ptrdiff_t(index), this);
}

// Below a dirty node everything is dirty, because worldMatrix() cleans a node only after its
// ancestors. That is what permits the early return.
void GameObject::markDirty() {
    if (dirty_) return;  // children are dirty too, or were never computed
    dirty_ = true;
    for (auto* c : children_) c->markDirty();
}

void GameObject::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    dirty_ = false;  // force the walk: children must hear of it
    markDirty();
}

void GameObject::setLocalRotation(Vec3 e) {
    localRotation_ = e;
    dirty_ = false;
    markDirty();
}

void GameObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    dirty_ = false;
    markDirty();
}

const Affine& GameObject::worldMatrix() const {
    if (dirty_) {
        const Affine local = Affine::trs(localPosition_, localRotation_, localScale_);
        // The parent's matrix stands on the left, so a point goes through the local transform
        // first.
        world_matrix_ = parent_ ? parent_->worldMatrix() * local : local;
        dirty_ = false;
    }
    return world_matrix_;
}

void GameObject::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->worldMatrix().inverse().apply(p) : p);
}

Vec3 GameObject::rotation() const {
    return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

// Undoes the sum in rotation(): 90 under a parent at 30 stores 60. Angles are not wrapped to
// 0..360.
void GameObject::setRotation(Vec3 e) {
    setLocalRotation(parent_ ? e - parent_->rotation() : e);
}

Vec3 GameObject::lossyScale() const {
    if (!parent_) return localScale_;
    const Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

// Compares the type's address, so callers must pass the same ComponentType object that the
// component was attached with.
Component* GameObject::get(const ComponentType& type) const {
    for (const auto& c : components_)
        if (!c->removed_ && c->type_ == &type) return c.get();
    return nullptr;
}

Component* GameObject::get(std::string_view typeName) const {
    for (const auto& c : components_)
        if (!c->removed_ && c->type_->name() == typeName) return c.get();
    return nullptr;
}

Component& GameObject::add(const ComponentType& type) {
    auto c = type.create();
    // Taken before the pointer is moved away. The component itself stays where it is on the heap,
    // so the reference holds until the world frees it.
    Component& ref = *c;
    world_->attach(*this, std::move(c), type, true);
    return ref;
}

void GameObject::remove(Component& c) {
    if (c.object_ != this || c.removed_) return;
    world_->markRemoved(c);
}

}  // namespace hs

// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/core/ObjectId.h"

namespace hs {

class GameObject;
class World;

/// A reference from a component field to a scene object, resolved by name when
/// the scene loads. It does not keep the object alive: once the object is
/// destroyed, get() returns nullptr and -> reaches an inert stand-in object
/// (and reports the fault once on the trace) instead of crashing.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object);  // NOLINT: a reference is made from an object

    GameObject* get() const;
    GameObject* operator->() const;
    GameObject& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const GameObject* o) const { return get() == o; }
    ObjectId id() const { return id_; }

private:
    World* world_ = nullptr;
    ObjectId id_;
};

/// An image under assets/ ("sprites/hand.png"). The renderer caches the texture.
struct Image {
    std::string path;
    mutable int texture = -1;  ///< renderer's cache slot, -1 until first drawn
    bool empty() const { return path.empty(); }
    bool operator==(const Image& o) const { return path == o.path; }
};

/// A sound clip under assets/ ("sounds/click.ogg").
struct Sound {
    std::string path;
    mutable int clip = -1;  ///< audio backend's cache slot
    bool empty() const { return path.empty(); }
};

/// A bound operation, as a button holds it: "call scene1.DustBtn on the
/// object Scene1", with an optional int argument. The scene loader checks the
/// object, the component type, the operation and the argument's range.
struct Call {
    std::string target;     ///< object name or path
    std::string component;  ///< component type name, "scene1"
    std::string op;         ///< operation name, "DustBtn"
    bool hasArg = false;
    int arg = 0;
    ObjectRef object;  ///< resolved target
    bool empty() const { return op.empty(); }
};

/// Runs a bound operation now. Returns false (and reports on the trace) when
/// the object, its component or the operation is gone.
bool invoke(World& world, const Call& call);

}  // namespace hs

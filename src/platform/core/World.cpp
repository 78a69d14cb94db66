// SPDX-License-Identifier: MIT
#include "platform/core/World.h"

#include <chrono>

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/input/PointerSystem.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenSystem.h"

namespace hs {

// Owns the scene's objects in numbered slots and runs them frame by frame. Creating and attaching
// fill the slots, the root list and the frame lists at once, while destroy and markRemoved set
// flags and queue the work. The memory is released by sweep, which runs at the end of runFrame and
// inside clearScene, so pointers in the frame lists stay usable while callbacks run. A requested
// scene load also waits for the end of the frame.
World::World(const ComponentRegistry& registry) : World(registry, nullptr) {}

// A null services pointer gets the defaults. The subsystems receive *this while the world is still
// being built, so their constructors must not count on a finished world.
World::World(const ComponentRegistry& registry, std::unique_ptr<Services> services)
    : registry_(registry),
      services_(services ? std::move(services) : std::make_unique<Services>()),
      scheduler_(std::make_unique<Scheduler>(*this)),
      tweens_(std::make_unique<TweenSystem>(*this)),
      input_(std::make_unique<Input>()),
      pointer_(std::make_unique<PointerSystem>(*this)),
      loader_(std::make_unique<SceneLoader>(*this)) {
    slots_.reserve(256);
}

World::~World() {
    // Cleared while the objects are still allocated.
    scheduler_->clear();
    tweens_->clear();
    for (auto& s : slots_) {
        if (!s.object) continue;
        // All are flagged before the first one is freed, so a lookup made during teardown skips
        // them.
        for (auto& c : s.object->components_) c->removed_ = true;
    }
    // Frees the objects here, while the services and subsystems still exist; members are destroyed
    // after this body.
    slots_.clear();
}

Trace& World::trace() {
    return services_->trace;
}
Preferences& World::prefs() {
    return services_->prefs;
}

void World::log(std::string_view line) {
    services_->trace.line(line);
}

void World::error(std::string_view text) {
    std::string line = "@error ";
    line += text;
    services_->trace.line(line);
}

void World::setScreenSize(Vec2 px) {
    screenSize_ = px;
}

// --- objects -------------------------------------------------------------------

GameObject& World::create(std::string name, GameObject* parent) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        // A reused slot already has its new generation from destroyNow, so old handles do not
        // match the new object.
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = std::uint32_t(slots_.size());
        slots_.emplace_back();
    }
    // Taken after emplace_back, which may have moved the slots.
    Slot& slot = slots_[index];
    // The constructor is private and World is a friend, so make_unique could not call it.
    slot.object.reset(new GameObject(*this, ObjectId{index, slot.generation}, std::move(name)));
    GameObject& o = *slot.object;
    ++liveObjects_;
    if (parent) {
        // Linked directly and not through setParent, which would convert the placement to keep the
        // world position. The new object starts at the parent's origin.
        o.parent_ = parent;
        parent->children_.push_back(&o);
        o.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(&o);
    }
    return o;
}

// Handle {5, 1} stops resolving once slot 5 moves to generation 2. Objects marked by destroy
// already give nullptr, before they are freed.
GameObject* World::get(ObjectId id) const {
    if (!id.valid() || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    if (s.generation != id.generation || !s.object || s.object->destroyed_) return nullptr;
    return s.object.get();
}

void World::destroy(GameObject& object) {
    if (object.destroyed_ || &object == limbo_) return;
    // Only the top object is queued, since destroyNow takes its children along.
    destroyedObjects_.push_back(object.id_);
    // A std::function, because the lambda has to call itself.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.destroyed_ = true;
        for (auto& c : o.components_) c->removed_ = true;
        for (auto* ch : o.children_) mark(*ch);
    };
    mark(object);
}

namespace {
GameObject* findIn(const std::vector<GameObject*>& list, std::string_view name) {
    for (auto* o : list) {
        // An inactive object hides its whole subtree. Checking activeSelf is enough, as the
        // ancestors were checked on the way down.
        if (!o->activeSelf() || o->destroyed()) continue;
        if (o->name() == name) return o;
        if (auto* f = findIn(o->children(), name)) return f;
    }
    return nullptr;
}

// Visits parents before children, inactive objects included. The callback must not add to or
// remove from the lists being walked, as that would break the iteration.
void walk(const std::vector<GameObject*>& list, const std::function<void(GameObject&)>& fn) {
    for (auto* o : list) {
        if (o->destroyed()) continue;
        fn(*o);
        walk(o->children(), fn);
    }
}
}  // namespace

GameObject* World::find(std::string_view name) const {
    return findIn(roots_, name);
}

std::vector<GameObject*> World::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    walk(roots_, [&](GameObject& o) {
        if (o.activeInHierarchy() && o.tag() == tag) out.push_back(&o);
    });
    return out;
}

// A name without a slash matches any object; otherwise the full path from the root must match, so
// "Nail1/Polish" does not find "Hand/Nail1/Polish". The walk cannot stop early, so the test on
// found keeps the first match.
GameObject* World::findAny(std::string_view nameOrPath) const {
    GameObject* found = nullptr;
    if (nameOrPath.find('/') == std::string_view::npos) {
        walk(roots_, [&](GameObject& o) {
            if (!found && o.name() == nameOrPath) found = &o;
        });
        return found;
    }
    walk(roots_, [&](GameObject& o) {
        if (!found && o.path() == nameOrPath) found = &o;
    });
    return found;
}

void World::forEach(const std::function<void(GameObject&)>& fn) const {
    walk(roots_, fn);
}

void World::keepOnLoad(GameObject& object) {
    // clearScene looks at the keep flag of roots only, so the object must become one.
    if (object.parent_) object.setParent(nullptr, true);
    object.keepOnLoad_ = true;
}

GameObject& World::limbo() {
    if (!limbo_) {
        limbo_ = &create("(missing object)");
        roots_.erase(std::remove(roots_.begin(), roots_.end(), limbo_), roots_.end());
        limbo_->activeSelf_ = false;
        limbo_->activeInHierarchy_ = false;
    }
    return *limbo_;
}

// --- components ----------------------------------------------------------------

void World::attach(GameObject& object, std::unique_ptr<Component> c, const ComponentType& type,
                   bool runAwake) {
    // The raw pointer outlives the move below, since ownership passes to the object's list.
    Component* raw = c.get();
    raw->object_ = &object;
    raw->type_ = &type;
    object.components_.push_back(std::move(c));
    components_.push_back(raw);
    if (raw->type_->updates()) updaters_.push_back(raw);
    unstarted_.push_back(raw);
    // Otherwise awake() comes later, from awakeTree or from the first activation.
    if (runAwake && object.activeInHierarchy_ && !object.destroyed_) {
        // Set before the call, so that an activation triggered inside awake() does not run it
        // again.
        raw->awoken_ = true;
        raw->awake();
        // awake() may have disabled or removed its own component.
        if (raw->enabled_ && !raw->removed_) raw->onEnable();
    }
}

void World::awakeTree(GameObject& object) {
    if (!object.activeInHierarchy_ || object.destroyed_) return;
    // The count is fixed and the loop uses indexes because awake() may attach components and
    // reallocate the list.
    const std::size_t n = object.components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = object.components_[i].get();
        if (c->awoken_ || c->removed_) continue;
        c->awoken_ = true;
        c->awake();
        // Activity is tested again, as awake() may have switched the object off.
        if (c->enabled_ && !c->removed_ && object.activeInHierarchy_) c->onEnable();
    }
    // Copy: an awake may create objects under this one.
    const auto children = object.children_;
    for (auto* ch : children) awakeTree(*ch);
}

// Leaves out onEnable(), because refreshActive calls it right after this returns.
void World::activated(GameObject& object) {
    // First activation of an object that was inactive when it was made.
    const std::size_t n = object.components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = object.components_[i].get();
        if (c->awoken_ || c->removed_) continue;
        c->awoken_ = true;
        c->awake();
    }
}

void World::markRemoved(Component& c) {
    // Keeps a component from being queued twice, and skips those already flagged with a destroyed
    // object.
    if (c.removed_) return;
    c.removed_ = true;
    removedComponents_.push_back(&c);
}

// Runs start() ahead of the frame's start pass for a component that is needed early; that pass
// then skips it.
void World::ensureStarted(Component& c) {
    if (c.started_ || c.removed_ || !c.awoken_) return;
    c.started_ = true;
    c.start();
}

// --- frame -----------------------------------------------------------------------

void World::runFrame(float dt) {
    ++frame_;
    dt_ = dt;
    time_ += double(dt);

    // 1. Input gathered since the last frame becomes this frame's state.
    input_->latch();

    // 2. Fixed physics steps at 50 Hz, each followed by its contact calls.
    physicsClock_ += dt;
    // The remainder carries over: with a 0.02 s step, a frame of 0.05 s runs two steps and leaves
    // about 0.01. The clock is drained without a backend too, so one installed later has no
    // backlog to catch up.
    while (physicsClock_ >= Physics::kStep) {
        physicsClock_ -= Physics::kStep;
        if (services_->physics) services_->physics->step(*this);
    }

    // 3. Pointer press, drag and release on touch areas.
    pointer_->dispatch();

    // 4. Start, then update.
    startAndUpdate(dt);

    // 5. Delayed calls and routines that are due, then tweens.
    scheduler_->run();
    tweens_->advance(dt);

    // 6. Removals, destroys, and a requested scene load.
    endOfFrame();
}

void World::startAndUpdate(float dt) {
    if (!unstarted_.empty()) {
        // Components attached while this runs wait for the next frame.
        std::vector<Component*> pending;
        pending.swap(unstarted_);
        for (Component* c : pending) {
            if (c->removed_ || c->started_) continue;
            if (!c->awoken_ || !c->enabled_ || !c->object_->activeInHierarchy_) {
                unstarted_.push_back(c);  // starts when it first becomes active
                continue;
            }
            c->started_ = true;
            c->start();
        }
    }
    // Components attached by an update() are left out this frame, and indexes survive a
    // reallocation of the list.
    const std::size_t n = updaters_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        if (c->started_ && c->enabled_ && !c->removed_ && c->object_->activeInHierarchy_)
            c->update(dt);
    }
}

void World::endOfFrame() {
    sweep();
    if (sceneRequested_) {
        // Cleared before loading, so a loadScene call made during the load stays pending for the
        // next frame.
        sceneRequested_ = false;
        const std::string name = std::move(pendingScene_);
        if (auto err = loadSceneNow(name)) error(*err);
    }
}

void World::sweep() {
    if (removedComponents_.empty() && destroyedObjects_.empty()) return;

    // The frame lists drop every removed component first, while all of them
    // are still allocated.
    auto dead = [](Component* c) { return c->removed_; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), dead),
                      components_.end());
    updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), dead), updaters_.end());
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(), dead), unstarted_.end());

    // Components removed on their own (the object stays).
    std::vector<Component*> removed;
    // Swapped out, so marks made while this runs go to a fresh list.
    removed.swap(removedComponents_);
    for (Component* c : removed) {
        GameObject* o = c->object_;
        // Reading the object is still possible here, because destroyed objects are freed further
        // down.
        if (o->destroyed_) continue;  // goes with its object below
        // The scheduler, the tweens and the camera pointer must let go before the component is
        // freed.
        forget(*c);
        auto& list = o->components_;
        list.erase(
            std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
            list.end());
    }

    std::vector<ObjectId> gone;
    gone.swap(destroyedObjects_);
    for (ObjectId id : gone) {
        // Skip what was already freed with a destroyed parent earlier in this list.
        Slot& slot = slots_[id.index];
        if (slot.generation == id.generation && slot.object) destroyNow(*slot.object);
    }
}

void World::forget(Component& c) {
    scheduler_->cancelOwner(c);
    tweens_->forgetOwner(c);
    if (mainCamera_ && static_cast<Component*>(mainCamera_) == &c) mainCamera_ = nullptr;
}

void World::destroyNow(GameObject& object) {
    // Children first, then the object itself leaves its parent's list.
    while (!object.children_.empty()) {
        GameObject* ch = object.children_.back();
        // Covers a child that was put under this object after destroy had marked the subtree.
        ch->destroyed_ = true;
        // The call removes the child from children_, which is what ends the loop.
        destroyNow(*ch);
    }
    for (auto& c : object.components_) {
        c->removed_ = true;
        forget(*c);
    }
    tweens_->objectGone(object.id_);
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    list.erase(std::remove(list.begin(), list.end(), &object), list.end());

    // The component pointers must leave the frame lists before they are freed.
    auto mine = [&object](Component* c) { return c->object_ == &object; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), mine),
                      components_.end());
    updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), mine), updaters_.end());
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(), mine), unstarted_.end());
    // A leftover entry would make the next sweep follow a freed pointer.
    removedComponents_.erase(
        std::remove_if(removedComponents_.begin(), removedComponents_.end(), mine),
        removedComponents_.end());

    Slot& slot = slots_[object.id_.index];
    // From here on, existing handles to this slot no longer match.
    ++slot.generation;
    // Generation 0 means an invalid handle, so a counter that wraps round skips it.
    if (slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(object.id_.index);
    --liveObjects_;
    // Comes last, because the lines above still read object.id_; the reference is dead afterwards.
    slot.object.reset();
}

// --- scenes --------------------------------------------------------------------------

void World::loadScene(std::string name) {
    // With several requests in one frame, the last one wins.
    pendingScene_ = std::move(name);
    sceneRequested_ = true;
}

std::optional<std::string> World::loadSceneNow(const std::string& name) {
    const auto t0 = std::chrono::steady_clock::now();
    auto result = loader_->load(name);
    // Adds up over all loads, failed ones included.
    sceneLoadSeconds_ +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return result;
}

void World::clearScene() {
    // Everything but the survivors goes now (this runs at the end of a frame).
    const auto roots = roots_;
    // destroy only marks here. A kept root keeps its whole subtree, as children are not looked at.
    for (GameObject* o : roots)
        if (!o->keepOnLoad_) destroy(*o);
    sweep();
    pointer_->reset();
}

}  // namespace hs

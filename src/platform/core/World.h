// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectId.h"

namespace hs {

class Scheduler;
class TweenSystem;
class Input;
class PointerSystem;
class Trace;
class Preferences;
class Services;
class Camera;
class SceneLoader;
class ComponentRegistry;

/// The scene runtime: owns every game object, runs the frame, loads scenes.
///
/// One frame, always in this order (runFrame):
///  1. input: the events gathered since the last frame become this frame's state
///  2. fixed physics steps at 50 Hz (zero or more), then contact notifications
///  3. pointer press / drag / release on touch areas
///  4. start() for components that have not started, then update() for all
///  5. due delayed calls and timed routines, then tweens advance and complete
///  6. end of frame: removals and destroys take effect; a requested scene loads
///  7. (the caller draws: world sprites by render order, then UI, then ads)
/// Everything runs on the one game thread; nothing is locked.
class World {
public:
    explicit World(const ComponentRegistry& registry);
    World(const ComponentRegistry& registry, std::unique_ptr<Services> services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects ------------------------------------------------------------
    /// A new active object at the end of the parent's children (or the roots).
    GameObject& create(std::string name, GameObject* parent = nullptr);
    /// Marks the object and its subtree; they leave at the end of the frame and
    /// get no calls after this one.
    void destroy(GameObject& object);
    /// The object with this handle, or nullptr once it is destroyed.
    GameObject* get(ObjectId id) const;
    /// The first active object with exactly this name, in hierarchy order.
    GameObject* find(std::string_view name) const;
    /// Every active object with this tag, in hierarchy order.
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    /// Any object (active or not) by exact name or by path "Parent/Child".
    GameObject* findAny(std::string_view nameOrPath) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    /// Calls fn for every object in hierarchy order (depth first).
    void forEach(const std::function<void(GameObject&)>& fn) const;
    std::size_t objectCount() const { return liveObjects_; }
    /// The object outlives scene loads (it must be a root; a child is moved up).
    void keepOnLoad(GameObject& object);
    /// An inactive stand-in that a dead ObjectRef hands out instead of crashing.
    GameObject& limbo();

    // --- scenes ---------------------------------------------------------------
    /// Loads assets/scenes/NAME.json at the end of this frame. A name that
    /// does not load leaves the current scene running and reports @error.
    void loadScene(std::string name);
    const std::string& sceneName() const { return sceneName_; }
    /// How many scenes have loaded so far (the renderer reads ahead on a change).
    std::uint64_t sceneLoads() const { return sceneLoads_; }
    /// Wall time spent in loadSceneNow() so far (for the pace report).
    double sceneLoadSeconds() const { return sceneLoadSeconds_; }
    /// Replaces the scene now (used at start-up and by the loader's tests).
    /// Returns the loader's message on failure, leaving the old scene intact.
    std::optional<std::string> loadSceneNow(const std::string& name);

    // --- frame ----------------------------------------------------------------
    void runFrame(float dt);
    double time() const { return time_; }  ///< seconds of game time so far
    float deltaTime() const { return dt_; }
    std::uint64_t frameCount() const { return frame_; }

    // --- services ---------------------------------------------------------------
    Scheduler& scheduler() { return *scheduler_; }
    TweenSystem& tweens() { return *tweens_; }
    Input& input() { return *input_; }
    PointerSystem& pointer() { return *pointer_; }
    Services& services() { return *services_; }
    Trace& trace();
    /// One plain line on the debug log (and the trace).
    void log(std::string_view line);
    /// An "@error ..." line: a fault the game survived.
    void error(std::string_view text);
    Preferences& prefs();
    Camera* mainCamera() const { return mainCamera_; }
    void setMainCamera(Camera* camera) { mainCamera_ = camera; }
    const ComponentRegistry& registry() const { return registry_; }
    SceneLoader& loader() { return *loader_; }

    /// Runs start() now if the component has not started (a pointer or contact
    /// call may reach a component attached in the frame before its first update).
    void ensureStarted(Component& c);
    /// The window size in pixels (the whole window, bars included).
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 px);

    /// Every component that is alive, in attach order (for the renderer etc.).
    const std::vector<Component*>& components() const { return components_; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneLoader;
    friend struct SceneBuild;

    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 1;
    };

    void attach(GameObject& object, std::unique_ptr<Component> c, const ComponentType& type,
                bool runAwake);
    void forget(Component& c);
    void awakeTree(GameObject& object);
    void activated(GameObject& object);
    void startAndUpdate(float dt);
    void endOfFrame();
    void sweep();
    void destroyNow(GameObject& object);
    void clearScene();
    void markRemoved(Component& c);

    const ComponentRegistry& registry_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;
    std::vector<Component*> updaters_;
    std::vector<Component*> unstarted_;
    std::vector<Component*> removedComponents_;
    std::vector<ObjectId> destroyedObjects_;
    std::size_t liveObjects_ = 0;
    GameObject* limbo_ = nullptr;
    Camera* mainCamera_ = nullptr;

    std::string sceneName_;
    std::uint64_t sceneLoads_ = 0;
    double sceneLoadSeconds_ = 0;
    std::string pendingScene_;
    bool sceneRequested_ = false;

    Vec2 screenSize_{1350, 900};
    double time_ = 0;
    float dt_ = 0;
    float physicsClock_ = 0;
    std::uint64_t frame_ = 0;

    std::unique_ptr<Services> services_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<PointerSystem> pointer_;
    std::unique_ptr<SceneLoader> loader_;
};

}  // namespace hs

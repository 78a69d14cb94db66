// SPDX-License-Identifier: MIT
// Small fixtures shared by the runtime's tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"

namespace hs::test {

/// Every call a Recorder gets, as "object:call", in order.
inline std::vector<std::string>& journal() {
    // A function-local static in an inline function is one object for the whole program, so test
    // files that include this header share the list. It outlives a world: entries stay until
    // makeWorld() clears them.
    static std::vector<std::string> j;
    return j;
}

/// A component that writes each lifecycle, pointer and contact call to journal().
class Recorder : public Component {
public:
    static const ComponentType& type();
    int value = 0;
    std::vector<int> numbers;
    ObjectRef other;
    std::vector<Image> images;
    std::vector<Color> colors;
    Call onClick;
    // Stays -1 until pick() runs, so a test can tell "not called" from a call with index 0.
    int lastArg = -1;

    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update(float) override { note("update"); }
    void onPointerDown(const PointerEvent&) override { note("press"); }
    void onPointerDrag(const PointerEvent&) override { note("drag"); }
    void onPointerUp(const PointerEvent&) override { note("release"); }
    // The entry holds both sides: note() puts the own object in front and the other's name
    // follows, as in "A:begin B".
    void onContactBegin(GameObject& o) override { note("begin " + o.name()); }
    void onContactStay(GameObject& o) override { note("stay " + o.name()); }

    void ping() { note("ping"); }
    void pick(int i) {
        lastArg = i;
        note("pick " + std::to_string(i));
    }
    // Joins with a bare colon, so pick(2) on an object "A" gives "A:pick 2". Tests compare these
    // strings, and a change of format here breaks them.
    void note(const std::string& what) { journal().push_back(gameObject().name() + ":" + what); }
};

inline const ComponentType& Recorder::type() {
    // Built at the first call and shared afterwards. "pick" and "level" lead to the same method
    // and differ in how their argument is described, so a call through either sets lastArg and is
    // written down as "pick N".
    static const ComponentType t = ComponentType::make<Recorder>("Recorder")
                                       .field("value", &Recorder::value)
                                       .field("numbers", &Recorder::numbers)
                                       .field("other", &Recorder::other)
                                       .field("images", &Recorder::images)
                                       .field("colors", &Recorder::colors)
                                       .field("onClick", &Recorder::onClick)
                                       .op("ping", &Recorder::ping)
                                       .op("pick", &Recorder::pick, argIndexOf("numbers"))
                                       .op("level", &Recorder::pick, argFixed(1, 3));
    return t;
}

/// A component that finds objects by name at run time, as the levels' controllers do.
class Seeker : public Component {
public:
    static const ComponentType& type() {
        static const ComponentType t =
            ComponentType::make<Seeker>("Seeker").needs({"Click", "#Root"});
        return t;
    }
};

inline const ComponentRegistry& testRegistry() {
    // The lambda fills the registry once, platform components first and then the two test types;
    // later worlds get the same constant registry.
    static const ComponentRegistry r = [] {
        ComponentRegistry reg;
        registerPlatformComponents(reg);
        reg.add(Recorder::type());
        reg.add(Seeker::type());
        return reg;
    }();
    return r;
}

/// A world whose assets come from the source tree's assets/ and tests/data/.
inline std::unique_ptr<World> makeWorld(const std::string& assets = HANDSPA_TEST_DATA) {
    // The files must be set before the services are moved into the world. Clearing the journal
    // before the world is built keeps whatever its construction might write, but it also wipes the
    // entries of a world made earlier in the same test.
    auto services = std::make_unique<Services>();
    services->files = Files(assets);
    journal().clear();
    return std::make_unique<World>(testRegistry(), std::move(services));
}

}  // namespace hs::test

// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace hs {

class World;
class GameObject;

/// What a running script needs from the game binary: the world, one more
/// frame (input already queued, then the frame runs and is drawn), screenshots
/// and the parental gate. The app implements it; tests use a small fake.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual World& world() = 0;
    /// Runs one frame of 1/60 s (headless) and draws it.
    virtual void frame() = 0;
    /// Saves the last drawn frame as a PNG. Returns false on failure.
    virtual bool screenshot(const std::string& path) = 0;
    /// Answers the parental gate that is showing: false when none is showing.
    virtual bool answerGate(bool pass) = 0;
    /// Where a tool does its work, in world units: the centre of the trigger
    /// area on its children if it has one (a brush tip), else its position.
    virtual Vec3 workPoint(GameObject& tool) = 0;
    /// A window pixel for a world point (through the main camera).
    virtual Vec2 toScreen(Vec3 world) = 0;
    /// The window pixel at the centre of an object: through the main camera
    /// for a world object, through the UI layer for a UI element.
    virtual Vec2 objectScreen(GameObject& object) = 0;
    /// The run was asked to end (a signal): the script stops after this frame.
    virtual bool stopped() { return false; }
};

}  // namespace hs

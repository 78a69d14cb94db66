// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace hs {

class World;

/// Reads scene files (assets/scenes/NAME.json): a tree of objects with their
/// components and fields, prefabs with overrides. The whole file is checked
/// before anything is created; a scene that fails never half-loads, and the
/// message names the file, the object path and the field.
class SceneLoader {
public:
    explicit SceneLoader(World& world) : world_(world) {}

    /// Checks and builds scenes/NAME.json, replacing the current scene.
    /// On failure nothing changes and the message is returned.
    std::optional<std::string> load(const std::string& name);
    /// Checks and builds a scene from text (tests; file is the name used in messages).
    std::optional<std::string> loadText(const std::string& text, const std::string& file);
    /// Only checks a scene file; nothing is created.
    std::optional<std::string> check(const std::string& name);

private:
    World& world_;
};

}  // namespace hs

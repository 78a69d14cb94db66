// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace hs {

class World;

/// Reads scene files (assets/scenes/NAME.json):
///
///     {"include": ["prefabs/praise.json"],          prefab libraries (optional)
///      "prefabs": {"Arrow": {OBJECT}},               prefabs of this file (optional)
///      "objects": [OBJECT, ...]}
///     OBJECT = {"name": "Hand", "tag": "T", "active": true,
///               "position": [x, y, z], "rotation": z | [x, y, z], "scale": s | [x, y] | [x, y, z],
///               "components": [{"type": "Sprite", FIELD: VALUE, ...}],
///               "children": [OBJECT, ...]}
///     or an instance {"prefab": "Arrow", ...keys that replace or extend the prefab's...,
///                     "overrides": {"Child/Path": {...keys for that descendant...}}}
///
/// The whole file is checked before anything is created: every problem is
/// listed, each naming the file, the object path and the field. A scene that
/// fails never half-loads and the running scene stays as it was.
class SceneLoader {
public:
    explicit SceneLoader(World& world) : world_(world) {}

    /// Checks and builds scenes/NAME.json, replacing the current scene.
    std::optional<std::string> load(const std::string& name);
    /// The same from text; `file` is the name used in messages.
    std::optional<std::string> loadText(const std::string& text, const std::string& file,
                                        const std::string& sceneName);
    /// Only checks; nothing is created.
    std::optional<std::string> check(const std::string& name);
    std::optional<std::string> checkText(const std::string& text, const std::string& file);

private:
    World& world_;
};

}  // namespace hs

// SPDX-License-Identifier: MIT
#include "platform/scene/SceneLoader.h"

namespace hs {

std::optional<std::string> SceneLoader::load(const std::string& name) { return "not yet"; }
std::optional<std::string> SceneLoader::loadText(const std::string&, const std::string&) {
    return "not yet";
}
std::optional<std::string> SceneLoader::check(const std::string&) { return "not yet"; }

}  // namespace hs

// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/ComponentType.h"

namespace hs {

/// The component types that scene files and scripts may name. Filled
/// explicitly at start-up (registerPlatformComponents, then the game's own).
class ComponentRegistry {
public:
    void add(const ComponentType& type);
    const ComponentType* find(std::string_view name) const;
    const std::vector<const ComponentType*>& types() const { return types_; }

private:
    std::vector<const ComponentType*> types_;
};

/// Sprites, cameras, touch areas, UI and the other runtime components.
void registerPlatformComponents(ComponentRegistry& registry);

}  // namespace hs

// SPDX-License-Identifier: MIT
#include "platform/core/ComponentRegistry.h"

namespace hs {

// Keeps only the address, so the type must outlive the registry. A second type with a name already
// taken is dropped without a word.
void ComponentRegistry::add(const ComponentType& type) {
    if (!find(type.name())) types_.push_back(&type);
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    for (const auto* t : types_)
        if (t->name() == name) return t;
    return nullptr;
}

const FieldInfo* ComponentType::field(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

// Names must match exactly, case included; an unknown one gives nullptr.
const OpInfo* ComponentType::op(std::string_view name) const {
    for (const auto& o : ops_)
        if (o.name == name) return &o;
    return nullptr;
}

}  // namespace hs

// SPDX-License-Identifier: MIT
#include "platform/prefs/Preferences.h"

namespace hs {

Preferences::Preferences(std::string path) : path_(std::move(path)) {}

int Preferences::get(std::string_view key, int def) const {
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

bool Preferences::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::set(std::string_view key, int value) {
    values_[std::string(key)] = value;
    save();
    if (onWrite) onWrite(key, value);
}

void Preferences::load() {}
bool Preferences::save() const { return true; }
std::string Preferences::defaultPath() { return {}; }

}  // namespace hs

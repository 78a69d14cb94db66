// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

namespace hs {

/// A handle to a game object: a slot and the generation of that slot. A handle
/// of a destroyed object never resolves again, even when its slot is reused.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never a live generation
    constexpr bool valid() const { return generation != 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

}  // namespace hs

template <>
struct std::hash<hs::ObjectId> {
    std::size_t operator()(hs::ObjectId id) const noexcept {
        // Both halves in a 64-bit value, whatever size_t is (32 bits on wasm32
        // and 32-bit ARM, where shifting a size_t by 32 is undefined).
        return std::hash<std::uint64_t>{}(std::uint64_t(id.generation) << 32 | id.index);
    }
};

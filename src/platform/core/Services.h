// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/device/Device.h"
#include "platform/io/Files.h"
#include "platform/log/Trace.h"
#include "platform/prefs/Preferences.h"

namespace hs {

class Ads;
class Audio;
class ParentalGate;
class Physics;
class World;

/// The platform services a world runs with. Defaults: no trace sink, memory
/// preferences, assets under "assets", no physics backend, silent audio, ads
/// and a parental gate that trace but draw nothing (the app installs drawing), seed 1.
class Services {
public:
    Services();
    ~Services();

    Trace trace;
    Files files;
    Preferences prefs;
    Device device{trace};
    std::unique_ptr<Physics> physics;
    std::unique_ptr<Audio> audio;        ///< never null unless a caller resets it
    std::unique_ptr<Ads> ads;            ///< never null unless a caller resets it
    std::unique_ptr<ParentalGate> gate;  ///< never null unless a caller resets it
    /// Where every random sequence of a run starts (--seed), so a run replays exactly.
    unsigned seed = 1;

    /// The game's own state that lives as long as the world, across scene
    /// loads: one value of each type, made with its defaults on first use
    /// (the game shell's Session). A new world starts without any.
    template <class T>
    T& state() {
        for (const Slot& s : states_)
            if (s.type == typeid(T)) return *static_cast<T*>(s.value.get());
        states_.push_back({typeid(T), std::make_shared<T>()});
        return *static_cast<T*>(states_.back().value.get());
    }

private:
    struct Slot {
        std::type_index type;
        std::shared_ptr<void> value;  // deletes the T it was made with
    };
    std::vector<Slot> states_;
};

}  // namespace hs

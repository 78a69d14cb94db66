// SPDX-License-Identifier: MIT
#pragma once

namespace hs {
class World;
}

namespace shell {

/// What the game carries from scene to scene in one world: the player's
/// choices and the counters that run on over the whole game. It lives in the
/// world's services, so it outlives every scene load and a new world (a
/// restart, a test) starts from these values. It is never saved: across
/// restarts only the preferences survive.
struct Session {
    int hand = 0;       ///< the chosen hand: an index into each level's hand images
    int level = 0;      ///< the chosen level, 1 to 3
    int praiseSet = 1;  ///< the praise set played last, 1 to 7
    int placement = 0;  ///< the interstitial placement shown last: 0 before the first, then 1 to 5

    /// The next praise set: 2 first, then on to 7 and round to 1.
    int nextPraiseSet();
    /// The next interstitial placement: 1 first, then on to 5 and round to 1.
    int nextPlacement();
};

/// The session of a world.
Session& session(hs::World& world);

}  // namespace shell

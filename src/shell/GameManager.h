// SPDX-License-Identifier: MIT
#pragma once

namespace shell {

/// The player's choices, the level progress flags and the shared counters,
/// carried from scene to scene. Not a scene object: made on first use and
/// kept until the process ends; never saved. Every scene's controllers read
/// and write the fields directly. What the flags mean in each level:
///
///   flag  cleaning ("Scene1")            treatment ("Scene2")  decoration ("Scene3")
///   p1    the shower works                germ 1 popped         a nail design chosen
///   p2    the first press after the soap  germ 2 popped         a ring chosen
///         drop is awaited (with p3)
///   p3    the soap spreading is not yet   germ 3 popped         a tattoo chosen
///         closed
///   p4    -                               -                     a bracelet chosen
///   p5..  -                               -                     paint, texture, sticker,
///   p8                                                          gem chosen
///
/// Every level is entered as enterLevel() leaves them: p3 true, the rest false.
class GameManager {
public:
    /// The one instance, made with the initial values on the first call.
    static GameManager& Instance();

    /// The flags and the count as the level choice leaves them for every
    /// level: p1 to p8 false but p3 true, count 0. The level choice does this
    /// at its start and in every frame; tests start their levels from it.
    void enterLevel();

    int count = 0;                     ///< targets removed so far by the tool in use
    int lv = 0;                        ///< the chosen level, 1 to 3
    int ChoiceOnInitialSelection = 0;  ///< decoration: category in the hand view
    int ChoiceOnSecondSelection = 0;   ///< decoration: category in the finger close-up
    bool p1 = false, p2 = false, p3 = false, p4 = false;
    bool p5 = false, p6 = false, p7 = false, p8 = false;
    int counter = 0;        ///< treatment: tool steps finished
    int counting = 0;       ///< treatment: number of the current needle
    int snd = 1;            ///< the last praise set played, 1 to 7
    int HandSelection = 0;  ///< the chosen hand: index into each level's hand list

private:
    GameManager() = default;
};

}  // namespace shell

// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"
#include "platform/core/Refs.h"
#include "platform/time/Routine.h"
#include "shell/Level.h"

namespace cleaning {

struct Pour;

/// The cleaning level ("Scene1", the scene component "scene1"), on the object
/// "Scene1": nail dust, mixing game 1, the old polish, cutting, shining, hand
/// dust, two passes of cream washed off with the shower and dried with the
/// towel around mixing game 2, and the soap, in the order of its table of
/// steps (CleaningSteps.cpp). The table brings the tools in and out; here are
/// the steps a row cannot say: the pours of the mixing games
/// (CleaningMixing.cpp) and what the washing does to the hand's layers
/// (CleaningWashing.cpp). CleaningDrag and CleaningContact measure the
/// child's work and report each move done.
class CleaningLevel : public shell::Level {
public:
    static const hs::ComponentType& type();

    CleaningLevel();

    void update(float dt) override;
    /// The level's drag: a CleaningDrag.
    void attachDrag(hs::GameObject& object) override;

    /// The shower washes only between its arrival and its done button.
    bool showerWorks() const { return showerWorks_; }
    /// The end button: unlocks level 2, back to the level choice.
    void finish();

    // --- the steps of the table (CleaningSteps.cpp) ----------------------------------
    // Mixing games (CleaningMixing.cpp).
    void pour(const Pour& pour, shell::Then then);
    void pourRemover(shell::Then then);
    void flowersIntoMortar(shell::Then then);
    void grind(shell::Then then);
    // Washing (CleaningWashing.cpp).
    void dustRubbedOff();
    void firstCreamPainted();
    void secondCreamPainted();
    void showerWashes(std::string_view layer);
    void showerWashesSoap();
    void showerDone(std::string_view layer);
    void soapReady();
    void soapSpread();
    void showEnd();

private:
    void tipOver(hs::GameObject& object, float angle, hs::Vec3 to, shell::Then then);
    void carryOff(hs::GameObject& object, shell::Then then);
    void flowersHop(shell::Then then);
    hs::Routine grinding(float wait, shell::Then then);
    void creamPainted(std::string_view layer);
    void firstSoapTouch();

    bool showerWorks_ = false;
    bool awaitingSoapTouch_ = false;  // the soap drop is down: the first touch spreads it
    int showers_ = 0;                 // showers finished, for the log
};

}  // namespace cleaning

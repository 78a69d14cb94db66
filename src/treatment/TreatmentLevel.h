// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/ComponentType.h"
#include "platform/core/Refs.h"
#include "shell/Level.h"

namespace treatment {

/// The treatment level ("Scene2", the scene component "scene2"), one straight
/// road as its table of steps (TreatmentSteps.cpp) lists it: tweezers,
/// injection, blade and ice each remove three targets; three needles are
/// dropped on their places; the germs are tapped away; the bandage goes on
/// its place; the end button unlocks level 3. TreatmentContact counts the
/// removed targets here and reports a tool's step done at the third; the
/// drags and the germ buttons report theirs.
class TreatmentLevel : public shell::Level {
public:
    static const hs::ComponentType& type();

    /// Targets each tool removes.
    static constexpr int kTargetsPerTool = 3;

    TreatmentLevel();

    /// A tool gets a ToolDrag, a piece (a needle, the bandage) a PieceDrag.
    void attachDrag(hs::GameObject& object) override;

    /// A target of the tool in use is removed: how many are, with this one.
    int targetRemoved() { return ++removed_; }
    /// Targets removed by the tool in use so far.
    int targetsRemoved() const { return removed_; }
    /// A germ is tapped (1 to 3): it pops; the last one ends the germs' step.
    void popGerm(int germ);
    /// The end button: unlocks level 3, back to the level choice.
    void finish();

    // --- the steps of the table (TreatmentSteps.cpp) ----------------------------------
    void toolFinished();
    void needlesPlaced();
    void showGerms();
    void hideGerms();

private:
    int removed_ = 0;        // targets removed by the tool in use
    int toolsFinished_ = 0;  // for the log
};

}  // namespace treatment

// SPDX-License-Identifier: MIT
#include "treatment/TreatmentLevel.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UIImage.h"
#include "shell/LevelSteps.h"
#include "shell/ObjectHelpers.h"
#include "treatment/PieceDrag.h"
#include "treatment/ToolDrag.h"
#include "treatment/TreatmentSteps.h"

namespace treatment {

// Holds what the treatment level does beyond its table of steps, which it hands to the base Level:
// choosing drags, counting removed targets, running the germ board and leaving for the level
// choice. Buttons reach it through the ops in type(), and the drags and TreatmentContact through
// complete() and targetRemoved(). The count in removed_ is shared by the tools in turn, so it must
// be zeroed between them.
TreatmentLevel::TreatmentLevel() : Level(2, steps()) {}

void TreatmentLevel::attachDrag(hs::GameObject& object) {
    // Both drags derive from DragBase, so an object that has either one keeps it and never gets a
    // second.
    if (object.get<shell::DragBase>()) return;
    if (toolRule(object.name()))
        object.add<ToolDrag>();
    else
        object.add<PieceDrag>();
}

void TreatmentLevel::toolFinished() {
    world().log("before:" + std::to_string(removed_));
    // Without this the next tool's first target would count as 4, which passes the limit of 3 and
    // ends its step at once.
    removed_ = 0;
    world().log("After:" + std::to_string(removed_));
    toolsFinished_ += 1;
    world().log("value of counter : " + std::to_string(toolsFinished_));
}

void TreatmentLevel::needlesPlaced() {
    world().log("miniGame");
}

void TreatmentLevel::showGerms() {
    shell::setActive(world().findAny("Bg2"), true);
    for (const char* germ : {"Germ1", "Germ2", "Germ3"})
        shell::setAnimator(world().find(germ), true);
}

// The germs are gone: their board and the needles' places go.
void TreatmentLevel::hideGerms() {
    // The places carry the needle's name plus "a", as PieceDrag builds it: needle1a to needle3a.
    for (int i = 1; i <= 3; ++i) shell::hide(world().find("needle" + std::to_string(i) + "a"));
    shell::setActive(world().findAny("Bg2"), false);
}

// A germ on the board pops once; when none is left to tap, its step is done.
void TreatmentLevel::popGerm(int n) {
    hs::GameObject* germ = world().find("Germ" + std::to_string(n));
    if (!shell::takesTaps(germ)) return;
    // Must come before the loop below, which would otherwise find this germ still taking taps and
    // never reach complete(). It also makes a second tap on the same germ return early.
    shell::enableButton(germ, false);
    shell::setAnimator(germ, false);
    if (hs::GameObject* pop = germ->child(0))
        if (auto* image = pop->get<hs::UIImage>()) image->color = {1, 1, 1, 1};
    shell::chime(world(), germ->position());
    for (const char* other : {"Germ1", "Germ2", "Germ3"})
        if (shell::takesTaps(world().find(other))) return;
    complete("Bg2");
}

void TreatmentLevel::finish() {
    world().log("finalstep");
    // Writes only over a 0, so a level already unlocked keeps its stored value.
    if (world().prefs().get("level3_saves") == 0) world().prefs().set("level3_saves", 1);
    world().loadScene("SecondSelectionScene");
}

const hs::ComponentType& TreatmentLevel::type() {
    using L = TreatmentLevel;
    // Built once, on the first call. The three germ ops differ only in the number they give
    // popGerm, which becomes the end of the object's name.
    static const hs::ComponentType t =
        hs::ComponentType::make<TreatmentLevel>("scene2")
            .field("TotalNumberOfHands", &L::hands)
            .field("Hand", &L::hand)
            // The tool buttons open their rows.
            .op("CallOfTuser", [](L& l) { l.open("TuserBtn"); })
            .op("CallOfInjection", [](L& l) { l.open("InjectionBtn"); })
            .op("CallOfBlade", [](L& l) { l.open("BladeBtn"); })
            .op("CallOfBandage", [](L& l) { l.open("BandageBtn"); })
            .op("germkilled1", [](L& l) { l.popGerm(1); })
            .op("germkilled2", [](L& l) { l.popGerm(2); })
            .op("germkilled3", [](L& l) { l.popGerm(3); })
            .op("FinalStep", &L::finish)
            .needs(namesUsed());
    return t;
}

}  // namespace treatment

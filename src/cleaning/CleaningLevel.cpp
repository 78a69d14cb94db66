// SPDX-License-Identifier: MIT
// The cleaning level's controller: the hand, the end, and its operations
// by name. The mixing games are in CleaningMixing.cpp, the washing in
// CleaningWashing.cpp, the order of the steps in CleaningSteps.cpp.
#include "cleaning/CleaningLevel.h"

#include "cleaning/CleaningDrag.h"
#include "cleaning/CleaningSteps.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/Preferences.h"
#include "shell/ObjectHelpers.h"

namespace cleaning {

CleaningLevel::CleaningLevel() : Level(1, steps()) {}

void CleaningLevel::update(float dt) {
    Level::update(dt);
    if (awaitingSoapTouch_ && world().input().primaryPressed()) firstSoapTouch();
}

void CleaningLevel::attachDrag(hs::GameObject& object) {
    if (!object.get<CleaningDrag>()) object.add<CleaningDrag>();
}

void CleaningLevel::finish() {
    world().log("finalstep");
    hs::Preferences& prefs = world().prefs();
    if (prefs.get("level2_saves") == 0) prefs.set("level2_saves", 1);
    world().loadScene("SecondSelectionScene");
}

// --- the table of fields and operations --------------------------------------------------

const hs::ComponentType& CleaningLevel::type() {
    using L = CleaningLevel;
    static const hs::ComponentType t =
        hs::ComponentType::make<CleaningLevel>("scene1")
            .field("TotalNumberOfHands", &L::hands)
            .field("Hand", &L::hand)
            // The tool buttons open their rows.
            .op("DustBtn", [](L& l) { l.open("NailDustBtn"); })
            .op("CallForNailPolishRemverBtn", [](L& l) { l.open("NailPolishBtn"); })
            .op("CallOFNailCutter", [](L& l) { l.open("NailCutterBtn"); })
            .op("CallOfNailShiner", [](L& l) { l.open("NailShinerBtn"); })
            .op("CallForHairRemoveBtn", [](L& l) { l.open("BrushForHairRemoveBtn"); })
            .op("CallForWashingbyButton", [](L& l) { l.open("SoapBottleBtn"); })
            // The done button: a layer of the hand is finished.
            .op("ButtonToClearFaceActivity", [](L& l) { l.complete("PassButton"); })
            .op("FinalStep", &L::finish)
            .needs(namesUsed());
    return t;
}

}  // namespace cleaning

// SPDX-License-Identifier: MIT
// The washing steps of the cleaning level: hand dust, two passes of cream
// washed off with the shower and dried with the towel, and the soap pass.
// Their dirt is erase-mask layers; the player says a layer is done with
// PassButton, and each press closes the step that `counter` names.
#include <string>

#include "cleaning/scene1.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/EraseMask.h"
#include "platform/tween/TweenSystem.h"
#include "shell/GameManager.h"
#include "shell/ObjectHelpers.h"

namespace cleaning {

using hs::GameObject;

namespace {

// Carries the wash from one tool to the next through tween completions and button presses. Each
// press enters ButtonToClearFaceActivity, which advances `counter`, finishes the current mask
// layer and starts the next tool's entry. Two more counters steer the branches: counterFormasking
// tells whether the cream button brings the brush or opens the second mixing game, and
// counterForTowel tells step1 what follows each drying. All three only count up here, so every
// call must come once and in its turn.
void showDrops(hs::World& world) {
    if (GameObject* drops = world.find("Alldrops"))
        for (GameObject* d : drops->children()) shell::show(d);
}

}  // namespace

// The increment comes before the switch, so from a counter of 0 the first press runs case 1 and
// the seventh runs case 7. A later press still praises and hides the button, but closes nothing.
void scene1::ButtonToClearFaceActivity() {
    hs::World& w = world();
    shell::GameManager& gm = shell::GameManager::Instance();
    shell::hide(w.find("Arrow1"));
    shell::praise(world());
    // With the button gone, a second tap cannot advance `counter` again and close a step the
    // player has not yet done; it has to be shown anew for each step.
    if (PassButton) PassButton->setActive(false);
    counter = counter + 1;

    hs::EraseMask* firstCream = shell::layerOf(w.find("FirstCreamLayer"));
    hs::EraseMask* secondCream = shell::layerOf(SecondCreamLAyer.get());
    hs::EraseMask* soap = shell::layerOf(SoapLayer.get());
    switch (counter) {
        case 1:  // hand dust rubbed off
            // Dust the player missed is cleared too, and the layer stops taking touches, so later
            // strokes leave it alone.
            if (hs::EraseMask* dust = shell::layerOf(w.find("DustLayer"))) {
                dust->makeTransparent();
                dust->ignoreTouch = true;
            }
            shell::removeDrag(HandDustBrush.get());
            HandHairRemover();
            break;
        case 2:  // first cream painted: complete it, then it washes off
            if (firstCream) {
                firstCream->restore();
                // The same layer serves for painting and for washing: once it is whole, a paint
                // colour with zero alpha makes further strokes take cream off instead of putting
                // it on.
                firstCream->setPaintColor(0, 0, 0, 0);
                firstCream->ignoreTouch = false;
            }
            shell::removeDrag(BrushForHairRemove.get());
            HandHairRemoverWashing();
            break;
        case 3:  // first shower
            shell::stopSound(w.find("spray"));
            // showerIn raises p1 when the shower arrives, and closing the wash lowers it again.
            gm.p1 = false;
            shell::hide(w.find("Hairs"));
            if (Shower) shell::stopEffect(Shower->child(0));
            if (firstCream) firstCream->makeTransparent();
            shell::hide(w.find("Arrow1"));
            if (firstCream) firstCream->ignoreTouch = true;
            // Case 1 left the dust layer transparent but active; from here on it is switched off
            // altogether.
            if (GameObject* dust = w.find("DustLayer")) dust->setActive(false);
            shell::removeDrag(Shower.get());
            showDrops(w);
            CallForTowel();
            break;
        case 4:  // second cream painted
            if (secondCream) {
                secondCream->restore();
                secondCream->setPaintColor(0, 0, 0, 0);
                secondCream->ignoreTouch = false;
            }
            shell::removeDrag(BrushForHairRemove.get());
            HandHairRemoverWashing2nd();
            w.log("maskiing copplete");
            break;
        case 5:  // second shower
            shell::stopSound(w.find("spray"));
            gm.p1 = false;
            shell::hide(w.find("Hairs"));
            if (secondCream) secondCream->makeTransparent();
            shell::hide(w.find("Arrow1"));
            if (secondCream) secondCream->ignoreTouch = true;
            shell::removeDrag(Shower.get());
            showDrops(w);
            CallForTowel();
            break;
        case 6: {  // soap spread: complete it, the shower comes to wash it off
            // With p3 down, soapSpreadingCheck returns early until EndingOfSoapDrop raises its
            // flags again.
            gm.p3 = false;
            if (soap) soap->restore();
            shell::hide(w.find("Arrow1"));
            GameObject* shower = Shower.get();
            if (!shower) break;
            // This does not go through showerIn, because no brush has to leave first: the soap
            // bottle went away in EndingOfSoapDrop.
            w.tweens().move(*shower, kWashPoint, 0.5f).onComplete(*this, [this] {
                // The layer is looked up again rather than captured, since half a second passes
                // between the press and this completion.
                if (hs::EraseMask* soap = shell::layerOf(SoapLayer.get())) {
                    soap->restore();
                    soap->followObject = true;
                    // The soap follows the shower object itself, whereas the cream layers in
                    // showerIn follow its second child.
                    soap->objectToFollow = Shower;
                    soap->setPaintColor(255, 255, 255, 0);
                }
                idlePulse(Shower.get(), 1.05f);
                attachDrag(Shower.get());
                shell::GameManager::Instance().p1 = true;
            });
            break;
        }
        case 7:  // third shower
            shell::stopSound(w.find("spray"));
            gm.p1 = false;
            if (soap) soap->makeTransparent();
            shell::hide(w.find("Arrow1"));
            if (soap) soap->ignoreTouch = true;
            shell::removeDrag(Shower.get());
            showDrops(w);
            CallForTowel();
            break;
        default:
            break;
    }
}

void scene1::HandHairRemover() {
    sendAway(HandDustBrush.get(), [this] { switchTool(BrushForHairRemoveBtn, true); });
}

// One button serves two turns, told apart by the count before the increment: at 0 the cream brush
// comes in, at 1 the second mixing game starts, and later calls merely hide the button.
void scene1::CallForHairRemoveBtn() {
    switchTool(BrushForHairRemoveBtn, false);
    const int m = counterFormasking;
    counterFormasking = m + 1;
    if (m == 0) bringIn(BrushForHairRemove.get(), kWashPoint);
    if (m == 1) {
        if (bg3) bg3->setActive(true);
        if (bg1) bg1->setActive(false);
        secondminigame();
    }
}

// The cream brush leaves, the shower comes in and the cream layer follows
// the shower's spray point, erasing as the player washes.
void scene1::showerIn(hs::ObjectRef layer) {
    // The layer is captured as a reference by value and resolved only when the shower has arrived,
    // so one chain serves both creams and copes with a layer that is gone by then.
    sendAway(BrushForHairRemove.get(), [this, layer] {
        GameObject* shower = Shower.get();
        if (!shower) return;
        world().tweens().move(*shower, kWashPoint, 0.5f).onComplete(*this, [this, layer] {
            if (hs::EraseMask* l = shell::layerOf(layer.get()))
                l->objectToFollow = Shower ? Shower->child(1) : nullptr;
            shell::GameManager::Instance().p1 = true;
            idlePulse(Shower.get(), 1.05f);
            attachDrag(Shower.get());
        });
    });
}

void scene1::HandHairRemoverWashing() {
    showerIn(world().find("FirstCreamLayer"));
}

void scene1::HandHairRemoverWashing2nd() {
    showerIn(SecondCreamLAyer);
}

// The count goes up before the tools move, because step1 reads it when the drying is over. Values
// 1 to 3 match the three showers; a fourth call is logged and moves nothing.
void scene1::CallForTowel() {
    counterForTowel = counterForTowel + 1;
    world().log("callForTowel" + std::to_string(counterForTowel));
    if (counterForTowel < 1 || counterForTowel > 3) return;
    sendAway(Shower.get(), [this] {
        GameObject* towel = Towel.get();
        if (!towel) return;
        world().tweens().move(*towel, kWashPoint, 0.5f).onComplete(*this, [this] {
            idlePulse(Towel.get(), 0.35f);
            attachDrag(Towel.get());
        });
    });
}

// It reads counterForTowel without changing it: after towel 1 the cream button returns, after
// towel 2 the soap button, and after towel 3 Next appears. The second press of the cream button
// then leads to mixing game 2.
void scene1::step1() {
    switch (counterForTowel) {
        case 1:
            sendAway(Towel.get(), [this] { switchTool(BrushForHairRemoveBtn, true); });
            break;
        case 2:
            sendAway(Towel.get(), [this] { switchTool(SoapBottleBtn, true); });
            break;
        case 3:
            sendAway(Towel.get(), [this] {
                world().log("ends of scene");
                if (Next) Next->setActive(true);
            });
            break;
        default:
            break;
    }
}

// Called by grindingDone when the mortar has left. The second cream layer becomes active only as
// the brush arrives, so it cannot be painted before the tool is there.
void scene1::secondMasking() {
    GameObject* brush = BrushForHairRemove.get();
    if (!brush) return;
    world().tweens().move(*brush, kWashPoint, 0.5f).onComplete(*this, [this] {
        idlePulse(BrushForHairRemove.get(), 1.05f);
        if (SecondCreamLAyer) SecondCreamLAyer->setActive(true);
        attachDrag(BrushForHairRemove.get());
    });
}

void scene1::CallForWashingbyButton() {
    switchTool(SoapBottleBtn, false);
    bringIn(SoapBottle.get(), kWashPoint);
}

void scene1::EndingOfSoapDrop() {
    sendAway(SoapBottle.get(), [this] {
        shell::GameManager& gm = shell::GameManager::Instance();
        gm.p3 = true;
        gm.p2 = true;
        if (SoapLayer) SoapLayer->setActive(true);
        if (hs::EraseMask* soap = shell::layerOf(world().find("SoapLayer"))) {
            soap->ignoreTouch = false;
            soap->startTransparent = false;
        }
        if (GameObject* marker = world().find("Indication")) marker->setPosition(hs::Vec3{0, 0, 0});
        shell::show(world().find("Arrow1"));
    });
}

// Works once per soap step: the first press with both flags up shows PassButton and lowers p2, so
// later presses return at once. p3 stays up until case 6 closes the step.
void scene1::soapSpreadingCheck() {
    shell::GameManager& gm = shell::GameManager::Instance();
    if (!world().input().primaryPressed() || !gm.p3 || !gm.p2) return;
    gm.p2 = false;
    if (PassButton) PassButton->setActive(true);
    shell::hide(world().find("drop"));
}

}  // namespace cleaning

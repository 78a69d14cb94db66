// SPDX-License-Identifier: MIT
// The cleaning level's shared patterns, the nail steps and the end. The
// mixing games are in scene1Mixing.cpp, the washing steps in scene1Washing.cpp.
#include "cleaning/scene1.h"

#include "cleaning/CleaningSteps.h"
#include "cleaning/drag1.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenSystem.h"
#include "shell/GameManager.h"
#include "shell/ObjectHelpers.h"

namespace cleaning {

using hs::GameObject;
using hs::Vec3;

// Leads the player through the nail steps as a chain of short methods, each of which starts some
// movement and returns. A finished step sends its tool away and, once that move completes,
// switches on the next tool button. That button's operation switches it off again and flies the
// new tool in, which gets its drag1 on arrival. The contact rules then take the drag1 away and
// call the next method here, so the order lives in these calls and in the button states, with
// countingForDust telling the two dust steps apart.
void scene1::awake() {
    const int hand = shell::GameManager::Instance().HandSelection;
    hs::Sprite* s = shell::spriteOf(Hand.get());
    // Every index the hand choice can store has an image; anything else is a
    // fault of the scene data and leaves the scene's own hand image.
    if (s && hand >= 0 && hand < int(TotalNumberOfHands.size()))
        s->image = TotalNumberOfHands[hand];
    countingForDust = 0;
}

void scene1::start() {
    if (GameObject* cam = mycamera.get())
        if (auto* c = cam->get<hs::Camera>()) c->aspect = 1.5f;
    counter = 0;
    counterForTowel = 0;
}

std::optional<hs::NextMove> scene1::nextMove() {
    return shell::nextMove(world(), steps());
}

void scene1::update(float) {
    world().services().device.forceLandscapeLeft();
    // Polled every frame, unlike the steps that a button or a rule calls.
    soapSpreadingCheck();
}

// --- patterns -------------------------------------------------------------------------

void scene1::idlePulse(GameObject* tool, float size) {
    if (!tool) return;
    // The target is an absolute scale, not a factor on the current one. The loop has no end of its
    // own: drag1 pauses it on a press, restarts it on a release and kills it when a drag finishes.
    world().tweens().scaleTo(*tool, Vec3{size, size, 0}, 0.5f).loops(-1);
}

void scene1::attachDrag(GameObject* object) {
    // The check keeps an object that is offered twice from carrying two drag controllers.
    if (object && !object->get<drag1>()) object->add<drag1>();
}

void scene1::offer(GameObject* object) {
    // For an object that already stands where it is to be used; bringIn does the same after a
    // flight.
    idlePulse(object, 1.05f);
    attachDrag(object);
}

void scene1::bringIn(GameObject* tool, Vec3 to, float pulse) {
    if (!tool) return;
    // The completion runs half a second later, so it keeps the id and looks the object up again
    // instead of holding a pointer. Both helpers accept null if the lookup fails.
    const hs::ObjectId id = tool->id();
    world().tweens().move(*tool, to, 0.5f).onComplete(*this, [this, id, pulse] {
        GameObject* t = world().get(id);
        idlePulse(t, pulse);
        // Attached only on arrival, because a press through drag1 pauses all tweens of the object
        // and would stop the flight too.
        attachDrag(t);
    });
}

void scene1::sendAway(GameObject* tool, std::function<void()> then) {
    // Without a tool there is no move to complete, so `then` is not run either.
    if (!tool) return;
    world().tweens().move(*tool, kAwayPoint, 0.5f).onComplete(*this, std::move(then));
}

void scene1::switchTool(const hs::ObjectRef& button, bool on) {
    shell::setButton(button.get(), on);
    shell::setAnimator(button.get(), on);
}

// --- nail steps -----------------------------------------------------------------------

void scene1::DustBtn() {
    // Goes off before the brush flies in, so that one step takes one press and the count below
    // stays in line with the steps.
    switchTool(NailDustBtn, false);
    // One button serves two steps. The first press finds 0 and brings NailDustBrush; the second,
    // after HandDustRemoverFunc has switched the button on again, finds 1 and brings
    // HandDustBrush. From 2 on, a press only counts.
    const int n = countingForDust;
    countingForDust = n + 1;
    if (n == 0) bringIn(NailDustBrush.get(), kBrushPoint);
    if (n == 1) bringIn(HandDustBrush.get(), kBrushPoint);
}

void scene1::NailPolishRemoverBtn() {
    // The next button waits for the brush to be gone, so the player cannot call a new tool while
    // the old one is still leaving.
    sendAway(NailDustBrush.get(), [this] { switchTool(NailPolishBtn, true); });
}

void scene1::CallForNailPolishRemverBtn() {
    switchTool(NailPolishBtn, false);
    if (bg2) bg2->setActive(true);
    if (bg1) bg1->setActive(false);
    // Comes last, so the mixing game starts with its own view active and the hand view already put
    // away.
    minigame1call();
}

void scene1::PolishRemoverFunc() {
    // Activated before the lookup below, since find returns active objects only.
    if (PolishRemover) PolishRemover->setActive(true);
    GameObject* remover = world().find("remover");
    if (!remover) return;
    const hs::ObjectId id = remover->id();
    world().tweens().jump(*remover, kRemoverPoint, 1, 1, 0.5f).onComplete(*this, [this, id] {
        offer(world().get(id));
    });
}

void scene1::PolishRemoverFunc2() {
    // PolishRemover was already made active by PolishRemoverFunc, so it needs no flight, just the
    // pulse and the drag1.
    offer(PolishRemover.get());
}

void scene1::NailCutterBtnFunc() {
    sendAway(PolishRemover.get(), [this] { switchTool(NailCutterBtn, true); });
}

void scene1::CallOFNailCutter() {
    switchTool(NailCutterBtn, false);
    bringIn(NailCutter.get(), kCutterPoint);
}

void scene1::NailShinerBtnFunc() {
    sendAway(NailCutter.get(), [this] { switchTool(NailShinerBtn, true); });
}

void scene1::CallOfNailShiner() {
    switchTool(NailShinerBtn, false);
    // Shares the cutter's working point, which is free by now: this button goes on only after the
    // cutter has left. The pulse is 0.55 instead of the default 1.05 because idlePulse sets the
    // scale itself.
    bringIn(NailShiner.get(), kCutterPoint, 0.55f);
}

void scene1::HandDustRemoverFunc() {
    // Switches on the same button as the first dust step; countingForDust is what makes the next
    // press bring the other brush.
    sendAway(NailShiner.get(), [this] { switchTool(NailDustBtn, true); });
}

void scene1::FinalStep() {
    world().log("finalstep");
    hs::Preferences& prefs = world().prefs();
    // Written only while the stored value is 0, so finishing the level again leaves any other
    // value as it is.
    if (prefs.get("level2_saves") == 0) prefs.set("level2_saves", 1);
    world().loadScene("SecondSelectionScene");
}

// --- the table of fields and operations --------------------------------------------------

const hs::ComponentType& scene1::type() {
    // Built once, on the first call, and shared by later ones. Operations are registered under
    // their strings, so renaming a method does not change the name it is called by.
    static const hs::ComponentType t =
        hs::ComponentType::make<scene1>("scene1")
            .field("TotalNumberOfHands", &scene1::TotalNumberOfHands)
            .field("Hand", &scene1::Hand)
            .field("NailCutter", &scene1::NailCutter)
            .field("NailShiner", &scene1::NailShiner)
            .field("NailDustBtn", &scene1::NailDustBtn)
            .field("NailPolishBtn", &scene1::NailPolishBtn)
            .field("NailDustBrush", &scene1::NailDustBrush)
            .field("HandDustBrush", &scene1::HandDustBrush)
            .field("NailCutterBtn", &scene1::NailCutterBtn)
            .field("NailShinerBtn", &scene1::NailShinerBtn)
            .field("bg1", &scene1::bg1)
            .field("bg2", &scene1::bg2)
            .field("bg3", &scene1::bg3)
            .field("PassButton", &scene1::PassButton)
            .field("BrushForHairRemoveBtn", &scene1::BrushForHairRemoveBtn)
            .field("BrushForHairRemove", &scene1::BrushForHairRemove)
            .field("Shower", &scene1::Shower)
            .field("PolishRemover", &scene1::PolishRemover)
            .field("Towel", &scene1::Towel)
            .field("SecondCreamLAyer", &scene1::SecondCreamLAyer)
            .field("SoapBottle", &scene1::SoapBottle)
            .field("SoapBottleBtn", &scene1::SoapBottleBtn)
            .field("SoapLayer", &scene1::SoapLayer)
            .field("Next", &scene1::Next)
            .field("mycamera", &scene1::mycamera)
            // Buttons.
            .op("DustBtn", &scene1::DustBtn)
            .op("CallForNailPolishRemverBtn", &scene1::CallForNailPolishRemverBtn)
            .op("CallOFNailCutter", &scene1::CallOFNailCutter)
            .op("CallOfNailShiner", &scene1::CallOfNailShiner)
            .op("FinalStep", &scene1::FinalStep)
            .op("ButtonToClearFaceActivity", &scene1::ButtonToClearFaceActivity)
            .op("CallForHairRemoveBtn", &scene1::CallForHairRemoveBtn)
            .op("CallForWashingbyButton", &scene1::CallForWashingbyButton)
            // Called by the drag and contact rules.
            .op("NailPolishRemoverBtn", &scene1::NailPolishRemoverBtn)
            .op("PolishRemoverFunc", &scene1::PolishRemoverFunc)
            .op("PolishRemoverFunc2", &scene1::PolishRemoverFunc2)
            .op("NailCutterBtnFunc", &scene1::NailCutterBtnFunc)
            .op("NailShinerBtnFunc", &scene1::NailShinerBtnFunc)
            .op("HandDustRemoverFunc", &scene1::HandDustRemoverFunc)
            .op("step1", &scene1::step1)
            .op("secondMasking", &scene1::secondMasking)
            .op("EndingOfSoapDrop", &scene1::EndingOfSoapDrop)
            .op("botle1rotation", &scene1::botle1rotation)
            .op("botle2rotation", &scene1::botle2rotation)
            .op("sandbox1rotation", &scene1::sandbox1rotation)
            .op("sandbox2rotation", &scene1::sandbox2rotation)
            .op("botle3rotation", &scene1::botle3rotation)
            .op("botle4rotation", &scene1::botle4rotation)
            .op("bowlrotation", &scene1::bowlrotation)
            .op("AfterDragingSpoon", &scene1::AfterDragingSpoon)
            .op("secondminigame", &scene1::secondminigame)
            .op("HandHairRemover", &scene1::HandHairRemover)
            .op("HandHairRemoverWashing", &scene1::HandHairRemoverWashing)
            .op("HandHairRemoverWashing2nd", &scene1::HandHairRemoverWashing2nd)
            .op("CallForTowel", &scene1::CallForTowel)
            .needs(namesUsed());
    return t;
}

}  // namespace cleaning

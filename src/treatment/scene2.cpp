// SPDX-License-Identifier: MIT
#include "treatment/scene2.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "shell/GameManager.h"
#include "shell/ObjectHelpers.h"
#include "treatment/TreatmentSteps.h"
#include "treatment/drag2.h"
#include "treatment/drag2a.h"

namespace treatment {

namespace {

// Drives the treatment level as a chain of steps that hand over through the counters and flags in
// shell::GameManager and through delayed calls made by name. CallForButtonAfter raises counter,
// whose value decides which tool leaves and what comes next; pinscalling raises counting, whose
// value names the needle in play; the germ handlers set p1 to p3, which update watches. Whatever
// slides in gets its drag component only when its tween ends. start zeroes both counters before
// play, because the steps compare exact values.
std::string needleName(int n) {
    return "needle" + std::to_string(n);
}

}  // namespace

// The callers here pass z as 0: for an object whose z scale is 1, {1.05, 1.05, 0} is tweened as
// {1.05, 1.05, 1}.
void idlePulse(hs::GameObject& object, hs::Vec3 to) {
    // The pulse is flat in x and y; z keeps the object's own scale, since a
    // zero depth scale would leave its touch area without an inverse.
    to.z = object.localScale().z;
    object.world().tweens().scaleTo(object, to, scene2::kSeconds).loops(-1);
}

void scene2::awake() {
    const int hand = shell::GameManager::Instance().HandSelection;
    shell::setImage(Hand.get(), shell::entry(TotalNumberOfHands, hand));
    // The member starts as false, so update cannot schedule step3 before this line has armed it.
    check = true;
}

void scene2::start() {
    shell::setAspect(world());
    shell::GameManager& gm = shell::GameManager::Instance();
    // GameManager is shared, so values from an earlier play would carry over. With counter left at
    // 4, the first report would make it 5 and the injection button would stay off.
    gm.counting = 0;
    gm.counter = 0;
}

std::optional<hs::NextMove> scene2::nextMove() {
    return shell::nextMove(world(), steps());
}

void scene2::update(float) {
    world().services().device.forceLandscapeLeft();
    const shell::GameManager& gm = shell::GameManager::Instance();
    // The flags stay true after the last germ, so the first three terms hold on the following
    // frames too. check lets just the first such frame schedule step3.
    if (gm.p1 && gm.p2 && gm.p3 && check) {
        check = false;
        world().scheduler().invoke(*this, "step3", kSeconds);
    }
}

void scene2::bringIn(hs::GameObject* tool, hs::GameObject* button, bool pieceDrag) {
    // The button is retired before the tool is looked at, so a second press cannot start another
    // slide, and a missing tool still leaves the button off.
    shell::enableButton(button, false);
    shell::setAnimator(button, false);
    if (!tool) return;
    hs::GameObject* t = tool;
    // The drag component is added on arrival, not before, so a drag cannot compete with the tween
    // for the tool's position.
    world().tweens().move(*tool, kWorkPoint, kSeconds).onComplete(*this, [t, pieceDrag] {
        idlePulse(*t, {1.05f, 1.05f, 0});
        if (pieceDrag)
            t->add<drag2a>();
        else
            t->add<drag2>();
    });
}

void scene2::CallOfTuser() {
    bringIn(Tuser.get(), TuserBtn.get(), false);
}
void scene2::CallOfInjection() {
    bringIn(Injection.get(), InjectionBtn.get(), false);
}
void scene2::CallOfBlade() {
    bringIn(Blade.get(), BladeBtn.get(), false);
}
// The bandage is the one button piece that asks for drag2a, since it is dropped on a named place;
// the three tools above get drag2.
void scene2::CallOfBandage() {
    bringIn(Bandage.get(), BandageBtn.get(), true);
}

void scene2::sendAway(hs::GameObject* tool) {
    // Nothing waits for this tween: the next button is enabled, or the next object set moving,
    // while the old tool is still sliding out.
    if (tool) world().tweens().move(*tool, kAway, kSeconds);
}

void scene2::CallForButtonAfter() {
    shell::GameManager& gm = shell::GameManager::Instance();
    world().log("before:" + std::to_string(gm.count));
    gm.count = 0;
    world().log("After:" + std::to_string(gm.count));
    gm.counter += 1;
    world().log("value of counter : " + std::to_string(gm.counter));

    // counter now holds the number of reports since start. Reports 1 and 2 swap a tool for the
    // next button, report 3 brings the bucket in without a button, and report 4 clears the ice and
    // starts the needles. A value outside the cases changes only the counts and the log.
    switch (gm.counter) {
        case 1:
            sendAway(Tuser.get());
            shell::setAnimator(InjectionBtn.get(), true);
            shell::enableButton(InjectionBtn.get(), true);
            break;
        case 2:
            sendAway(Injection.get());
            shell::setAnimator(BladeBtn.get(), true);
            shell::enableButton(BladeBtn.get(), true);
            break;
        case 3:
            sendAway(Blade.get());
            if (hs::GameObject* bucket = IceBucket.get()) {
                // The reference is copied and resolved only when the bucket arrives; if it gives
                // null by then, the pulse and the drag are skipped.
                hs::ObjectRef ice = Ice;
                world().tweens().move(*bucket, kBucketPoint, kSeconds).onComplete(*this, [ice] {
                    if (hs::GameObject* i = ice.get()) {
                        idlePulse(*i, {1.05f, 1.05f, 0});
                        i->add<drag2>();
                    }
                });
            }
            break;
        case 4:
            if (hs::GameObject* ice = Ice.get()) ice->setActive(false);
            sendAway(IceBucket.get());
            // With counting still 0 from start, this brings in needle1; step1 calls for the other
            // two.
            pinscalling();
            break;
        case 5:
            sendAway(Blade.get());
            break;
        default:
            break;
    }
}

void scene2::pinscalling() {
    shell::GameManager& gm = shell::GameManager::Instance();
    // Raised before the lookup, so counting is the 1-based number of the needle in play, and it
    // advances even when no such object is found.
    gm.counting += 1;
    hs::GameObject* needle = world().find(needleName(gm.counting));
    if (!needle) return;
    // Reads only the shared state: one completion serves every needle.
    hs::World* w = &world();
    world().tweens().move(*needle, kBucketPoint, kSeconds).onComplete([w] {
        // The name is built when the tween ends, so counting must not change during the 0.5 s
        // slide. It holds because the needle can be placed, and step1 reported, only after drag2a
        // is added below.
        hs::GameObject* n = w->find(needleName(shell::GameManager::Instance().counting));
        if (!n) return;
        idlePulse(*n, {0.55f, 0.55f, 0});
        n->add<drag2a>();
    });
}

void scene2::step1() {
    shell::GameManager& gm = shell::GameManager::Instance();
    // Needles and bandage report here alike, and counting tells them apart. needle1 finds 1 and
    // needle2 finds 2, so each calls the next needle; needle3 finds 3, sets 4 and schedules the
    // germ step; the bandage then finds 4 and shows Next.
    if (gm.counting == 3) {
        gm.counting = 4;
        world().log("miniGame");
        world().scheduler().invoke(*this, "step2", kSeconds);
    } else if (gm.counting < 3) {
        pinscalling();
    } else if (hs::GameObject* next = Next.get()) {
        next->setActive(true);
    }
}

void scene2::step2() {
    // Three germs show, so all three must be popped: the level choice left p3
    // true, which would end the step after two and hide the third unpopped.
    shell::GameManager& gm = shell::GameManager::Instance();
    gm.p1 = gm.p2 = gm.p3 = false;
    shell::setActive(Bg2.get(), true);
    shell::setAnimator(Germ1.get(), true);
    shell::setAnimator(Germ2.get(), true);
    shell::setAnimator(Germ3.get(), true);
}

// flag refers straight to one of GameManager's p1 to p3, so update sees the change. It is set even
// for a null germ, so a missing object cannot hold the level up.
void scene2::germkilled(hs::GameObject* germ, bool& flag) {
    shell::enableButton(germ, false);
    shell::setAnimator(germ, false);
    if (germ)
        if (hs::GameObject* first = germ->child(0))
            if (auto* image = first->get<hs::UIImage>()) image->color = {1, 1, 1, 1};
    flag = true;
}

void scene2::germkilled1() {
    germkilled(Germ1.get(), shell::GameManager::Instance().p1);
}
void scene2::germkilled2() {
    germkilled(Germ2.get(), shell::GameManager::Instance().p2);
}
void scene2::germkilled3() {
    germkilled(Germ3.get(), shell::GameManager::Instance().p3);
}

void scene2::step3() {
    // Hides needle1a, needle2a and needle3a, the places on which the needles were dropped.
    for (int i = 1; i <= 3; ++i) shell::hide(world().find(needleName(i) + "a"));
    shell::setActive(Bg2.get(), false);
    shell::enableButton(BandageBtn.get(), true);
    shell::setAnimator(BandageBtn.get(), true);
}

void scene2::FinalStep() {
    world().log("finalstep");
    // Only a stored 0 is replaced, so another value already saved for level 3 survives a replay.
    if (world().prefs().get("level3_saves") == 0) world().prefs().set("level3_saves", 1);
    world().loadScene("SecondSelectionScene");
}

const hs::ComponentType& scene2::type() {
    // Built once, on the first call. The op names are also what the scheduler is given: "step2"
    // and "step3" must stay registered under exactly these strings.
    static const hs::ComponentType t = hs::ComponentType::make<scene2>("scene2")
                                           .field("TotalNumberOfHands", &scene2::TotalNumberOfHands)
                                           .field("Hand", &scene2::Hand)
                                           .field("Tuser", &scene2::Tuser)
                                           .field("TuserBtn", &scene2::TuserBtn)
                                           .field("Injection", &scene2::Injection)
                                           .field("InjectionBtn", &scene2::InjectionBtn)
                                           .field("Blade", &scene2::Blade)
                                           .field("BladeBtn", &scene2::BladeBtn)
                                           .field("IceBucket", &scene2::IceBucket)
                                           .field("Bandage", &scene2::Bandage)
                                           .field("BandageBtn", &scene2::BandageBtn)
                                           .field("Ice", &scene2::Ice)
                                           .field("Bg2", &scene2::Bg2)
                                           .field("Germ1", &scene2::Germ1)
                                           .field("Germ2", &scene2::Germ2)
                                           .field("Germ3", &scene2::Germ3)
                                           .field("Next", &scene2::Next)
                                           .op("CallOfTuser", &scene2::CallOfTuser)
                                           .op("CallOfInjection", &scene2::CallOfInjection)
                                           .op("CallOfBlade", &scene2::CallOfBlade)
                                           .op("CallOfBandage", &scene2::CallOfBandage)
                                           .op("CallForButtonAfter", &scene2::CallForButtonAfter)
                                           .op("pinscalling", &scene2::pinscalling)
                                           .op("step1", &scene2::step1)
                                           .op("step2", &scene2::step2)
                                           .op("germkilled1", &scene2::germkilled1)
                                           .op("germkilled2", &scene2::germkilled2)
                                           .op("germkilled3", &scene2::germkilled3)
                                           .op("step3", &scene2::step3)
                                           .op("FinalStep", &scene2::FinalStep)
                                           .needs(namesUsed());
    return t;
}

}  // namespace treatment

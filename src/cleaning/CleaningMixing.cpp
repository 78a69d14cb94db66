// SPDX-License-Identifier: MIT
// The pours of the cleaning level: a mixing object locked in over its bowl
// tips over, pours and leaves (its row of the table says which and where);
// the remover bottle pours onto the pad; the flowers hop into the mortar and
// are ground into a paste. Each calls `then` once it is over, and the table
// goes on with the next verb of its row.
#include <string>

#include "cleaning/CleaningLevel.h"
#include "cleaning/CleaningSteps.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenSystem.h"
#include "shell/ObjectHelpers.h"

namespace cleaning {

using hs::GameObject;
using hs::Vec3;

namespace {
constexpr float kFlowerTilt = 61.72f;
constexpr Vec3 kFlowerPour{1.59f, -0.53f, 0};
constexpr float kRemoverTilt = 86.22f;
constexpr Vec3 kOverPad{2.37f, -1.664f, 0};
constexpr Vec3 kCrusherDown{0, -0.57f, 0};
constexpr float kGrindWait = 0.0005f;  // shorter than a frame: one pass per frame
// Seconds: a child waits for each of these, so they are brisk.
constexpr float kTip = 0.8f;         // tipping over the bowl
constexpr float kStreamWait = 0.5f;  // the stream runs before the content grows
constexpr float kGrow = 1.5f;        // the bowl's content grows
constexpr float kCarryWait = 0.5f;   // it stands back up, then leaves
constexpr float kCarry = 0.8f;
constexpr float kRemoverPour = 1.5f;
constexpr float kPestleWait = 0.3f, kPestle = 0.8f;
}  // namespace

void CleaningLevel::tipOver(GameObject& object, float angle, Vec3 to, shell::Then then) {
    auto& tw = world().tweens();
    tw.rotateBy(object, Vec3{0, 0, angle}, kTip);
    tw.move(object, to, kTip).onComplete(*this, std::move(then));
}

void CleaningLevel::carryOff(GameObject& object, shell::Then then) {
    auto& tw = world().tweens();
    tw.rotateTo(object, Vec3{0, 0, 0}, 0.5f).delay(kCarryWait);
    tw.move(object, kOffRight, kCarry).delay(kCarryWait).onComplete(*this, std::move(then));
}

// It tips over, its stream starts, a sand box's sand empties, the bowl's
// content grows, the stream stops, it leaves.
void CleaningLevel::pour(const Pour& p, shell::Then then) {
    GameObject* o = world().find(p.object);
    if (!o) return then();
    const hs::ObjectId id = o->id();
    const Pour* row = &p;  // the table lives as long as the program
    tipOver(*o, p.tilt, p.at, [this, id, row, then] {
        GameObject* o = world().get(id);
        GameObject* layer = world().find(row->layer);
        if (!o || !layer) return then();
        shell::playEffect(o->child(0));
        sound("pouring", kStreamWait + kGrow);
        if (GameObject* sand = row->sand.empty() ? nullptr : world().find(row->sand))
            world().tweens().scaleTo(*sand, Vec3{0, 0, 0.5f}, kGrow).delay(kStreamWait * 0.8f);
        world()
            .tweens()
            .scaleTo(*layer, row->layerScale, kGrow)
            .delay(kStreamWait)
            .onComplete(*this, [this, id, then] {
                GameObject* o = world().get(id);
                if (!o) return then();
                shell::stopEffect(o->child(0));
                carryOff(*o, then);
            });
    });
}

// The bottle tips over the pad, pours for two seconds, stands up and leaves.
void CleaningLevel::pourRemover(shell::Then then) {
    GameObject* bottle = world().find("remover");
    if (!bottle) return then();
    const hs::ObjectId id = bottle->id();
    auto& tw = world().tweens();
    tw.rotateBy(*bottle, Vec3{0, 0, kRemoverTilt}, kTip);
    tw.move(*bottle, kOverPad, kTip).onComplete(*this, [this, id, then] {
        GameObject* b = world().get(id);
        if (!b) return then();
        shell::playEffect(b->child(0));
        sound("pouring", kRemoverPour);
        auto& tw = world().tweens();
        tw.rotateTo(*b, Vec3{0, 0, 0}, 0.5f).delay(kRemoverPour);
        tw.move(*b, kOffRight, kCarry).delay(kRemoverPour).onComplete(*this, then);
    });
}

// The flower bowl tips over the mortar, the flowers hop in, the bowl
// leaves and the pestle comes down.
void CleaningLevel::flowersIntoMortar(shell::Then then) {
    GameObject* bowl = world().find("bowlFlower");
    if (!bowl) return then();
    tipOver(*bowl, kFlowerTilt, kFlowerPour, [this, then] { flowersHop(then); });
}

// Their end points are in the bowl's own (tilted) space, so they land below its rim.
void CleaningLevel::flowersHop(shell::Then then) {
    struct Hop {
        const char* name;
        Vec3 to;
        float delay;
    };
    static constexpr Hop kHops[] = {{"flower1", {-2.26f, 1.17f, 0}, 0.2f},
                                    {"flower2", {-2.f, 0.8f, 0}, 0.3f},
                                    {"flower3", {-1.8f, 0.53f, 0}, 0.4f},
                                    {"flower4", {-1.66f, 0.27f, 0}, 0.5f}};
    for (const Hop& h : kHops) {
        GameObject* f = world().find(h.name);
        if (!f) continue;
        auto hop = world().tweens().jumpLocal(*f, h.to, 0.1f, 1, 0.5f).delay(h.delay);
        if (&h != &kHops[3]) continue;
        hop.onComplete(*this, [this, then] {
            shell::praise(world());
            for (int k = 1; k <= 4; ++k) {
                GameObject* f = world().find("flower" + std::to_string(k));
                if (!f) continue;
                f->setParent(nullptr, true);
                shell::setOrder(f, 2);
            }
            GameObject* bowl = world().find("bowlFlower");
            if (!bowl) return then();
            carryOff(*bowl, [this, then] {
                GameObject* crusher = world().find("crusher");
                if (!crusher) return then();
                world()
                    .tweens()
                    .move(*crusher, kCrusherDown, kPestle)
                    .delay(kPestleWait)
                    .onComplete(*this, then);
            });
        });
    }
}

// The pestle grinds the flowers into a paste.
void CleaningLevel::grind(shell::Then then) {
    shell::setAnimator(world().find("mortor"), true);
    shell::setAnimator(world().find("Layer4"), true);
    world().scheduler().start(*this, grinding(kGrindWait, std::move(then)));
}

// One pass of the grinding: the paste fades in by 0.01 while the liquid and
// the flowers fade out, then a fresh routine takes over for the next frame.
hs::Routine CleaningLevel::grinding(float wait, shell::Then then) {
    world().log("caling");
    GameObject* paste = world().find("Layer4");
    if (shell::alphaOf(paste) >= 1) {
        world().log("coroutnig");
        shell::setAnimator(world().find("mortor"), false);
        shell::setAnimator(paste, false);
        then();
        co_return;
    }
    for (const char* name : {"Layer3", "flower1", "flower2", "flower3", "flower4"}) {
        GameObject* o = world().find(name);
        if (o) shell::tintWhite(o, shell::alphaOf(o) - 0.01f);
    }
    shell::tintWhite(paste, shell::alphaOf(paste) + 0.01f);
    co_await hs::Wait{wait};
    world().scheduler().start(*this, grinding(wait, then));
}

}  // namespace cleaning

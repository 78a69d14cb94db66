// SPDX-License-Identifier: MIT
// The two colour-mixing games of the cleaning level: each a strict chain of
// tweens whose completions pour, grow the bowl's content, carry the object
// off and offer the next one, as the pours table (CleaningSteps.cpp) says;
// drag1 locks an object in over the bowl and calls its pour here.
#include <string>

#include "cleaning/CleaningSteps.h"
#include "cleaning/scene1.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenSystem.h"
#include "shell/ObjectHelpers.h"

namespace cleaning {

using hs::GameObject;
using hs::Vec3;

namespace {
constexpr Vec3 kSpoonRest{3.4f, -2.317f, 0};
constexpr Vec3 kCrusherDown{0, -0.57f, 0};
constexpr Vec3 kCrusherUp{0, 6.04f, 0};
constexpr float kGrindWait = 0.0005f;  // shorter than a frame: one pass per frame
}  // namespace

void scene1::tipOver(GameObject* object, float angle, Vec3 to, std::function<void()> then) {
    if (!object) return;
    auto& tw = world().tweens();
    tw.rotateBy(*object, Vec3{0, 0, angle}, 1);
    tw.move(*object, to, 1).onComplete(*this, std::move(then));
}

void scene1::carryOff(GameObject* object, std::function<void()> then) {
    if (!object) return;
    auto& tw = world().tweens();
    tw.rotateTo(*object, Vec3{0, 0, 0}, 0.5f).delay(1);
    tw.move(*object, kOffRight, 1).delay(1).onComplete(*this, std::move(then));
}

// A bottle or a sand box locked in over the bowl pours (its row of the pours
// table): it tips over, its stream starts, a sand box's sand empties, the
// bowl's content grows, the stream stops, it leaves; then the praise and the
// next object (the spoon comes to its rest first).
void scene1::pour(const Pour& p) {
    GameObject* o = world().find(p.object);
    if (!o) return;
    const hs::ObjectId id = o->id();
    const Pour* row = &p;  // the table lives as long as the program
    tipOver(o, p.tilt, p.at, [this, id, row] {
        GameObject* o = world().get(id);
        GameObject* layer = world().find(row->layer);
        if (!o || !layer) return;
        shell::playEffect(o->child(0));
        if (GameObject* sand = row->sand.empty() ? nullptr : world().find(row->sand))
            world().tweens().scaleTo(*sand, Vec3{0, 0, 0.5f}, 2).delay(0.5f);
        world()
            .tweens()
            .scaleTo(*layer, row->layerScale, 2)
            .delay(1)
            .onComplete(*this, [this, id, row] {
                GameObject* o = world().get(id);
                if (!o) return;
                shell::stopEffect(o->child(0));
                carryOff(o, [this, row] {
                    if (row->next == "Spoon") {
                        spoonIn();
                        return;
                    }
                    shell::praise(world());
                    offer(world().find(row->next));
                });
            });
    });
}

// The spoon comes to its rest beside the bowl, then the praise, and it pulses to be taken.
void scene1::spoonIn() {
    GameObject* spoon = world().find("Spoon");
    if (!spoon) return;
    const hs::ObjectId id = spoon->id();
    world().tweens().move(*spoon, kSpoonRest, 1).onComplete(*this, [this, id] {
        GameObject* spoon = world().get(id);
        shell::praise(world());
        if (!spoon) return;
        world().tweens().scaleTo(*spoon, Vec3{0.35f, 0.35f, 0}, 0.5f).loops(-1);
        attachDrag(spoon);
    });
}

// --- mixing game 1 ----------------------------------------------------------------------

void scene1::minigame1call() {
    offer(world().find("botle1"));
}
void scene1::botle1rotation() {
    pour(pourOf("botle1"));
}
void scene1::botle2rotation() {
    pour(pourOf("botle2"));
}
void scene1::sandbox1rotation() {
    pour(pourOf("sandbox1"));
}
void scene1::sandbox2rotation() {
    pour(pourOf("sandbox2"));
}

void scene1::AfterDragingSpoon() {
    GameObject* spoon = world().find("Spoon");
    if (!spoon) return;
    world().tweens().move(*spoon, kOffRight, 1).delay(1).onComplete(*this, [this] {
        shell::setActive(bg1.get(), true);
        shell::setActive(bg2.get(), false);
        PolishRemoverFunc();
    });
}

// --- mixing game 2 ----------------------------------------------------------------------

void scene1::secondminigame() {
    if (bg1) bg1->setActive(false);
    if (bg3) bg3->setActive(true);
    offer(world().find("botle3"));
}

void scene1::botle3rotation() {
    pour(pourOf("botle3"));
}
void scene1::botle4rotation() {
    pour(pourOf("botle4"));
}

void scene1::bowlrotation() {
    const Pour& p = pourOf("bowlFlower");
    tipOver(world().find(p.object), p.tilt, p.at, [this] { flowerJumps(); });
}

// The flowers hop out of the tilted bowl into the mortar; their end points
// are in the bowl's own (tilted) space, so they land below its rim.
void scene1::flowerJumps() {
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
        auto ref = world().tweens().jumpLocal(*f, h.to, 0.1f, 1, 0.5f).delay(h.delay);
        if (&h != &kHops[3]) continue;
        ref.onComplete(*this, [this] {
            shell::praise(world());
            for (int k = 1; k <= 4; ++k) {
                GameObject* f = world().find("flower" + std::to_string(k));
                if (!f) continue;
                f->setParent(nullptr, true);
                shell::setOrder(f, 2);
            }
            carryOff(world().find("bowlFlower"), [this] {
                GameObject* crusher = world().find("crusher");
                if (!crusher) return;
                world().tweens().move(*crusher, kCrusherDown, 1).delay(1).onComplete(*this, [this] {
                    shell::setAnimator(world().find("mortor"), true);
                    shell::setAnimator(world().find("Layer4"), true);
                    world().scheduler().start(*this, countdown(kGrindWait));
                });
            });
        });
    }
}

// One pass of the grinding: the paste fades in by 0.01 while the liquid and
// the flowers fade out, then a fresh routine takes over for the next frame.
hs::Routine scene1::countdown(float duration) {
    world().log("caling");
    GameObject* paste = world().find("Layer4");
    if (shell::alphaOf(paste) >= 1) {
        grindingDone();
        co_return;
    }
    for (const char* name : {"Layer3", "flower1", "flower2", "flower3", "flower4"}) {
        GameObject* o = world().find(name);
        if (o) shell::tintWhite(o, shell::alphaOf(o) - 0.01f);
    }
    shell::tintWhite(paste, shell::alphaOf(paste) + 0.01f);
    co_await hs::Wait{duration};
    world().scheduler().start(*this, countdown(kGrindWait));
}

void scene1::grindingDone() {
    world().log("coroutnig");
    shell::setAnimator(world().find("mortor"), false);
    shell::setAnimator(world().find("Layer4"), false);
    GameObject* crusher = world().find("crusher");
    if (!crusher) return;
    world().tweens().move(*crusher, kCrusherUp, 1).delay(1).onComplete(*this, [this] {
        if (bg1) bg1->setActive(true);
        if (bg3) bg3->setActive(false);
        secondMasking();
    });
}

}  // namespace cleaning

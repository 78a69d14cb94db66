// SPDX-License-Identifier: MIT
// The two colour-mixing games of the cleaning level: each a strict chain of
// tweens whose completions pour, grow the bowl's content, carry the object
// off and offer the next one; drag1 locks an object in over the bowl and
// calls its pour here.
#include <string>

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
constexpr float kBottleTilt = 86.47f;
constexpr Vec3 kBottlePour{0.85f, -0.86f, 0};
constexpr float kSandTilt = 49.55f;
constexpr Vec3 kSandPour{0.353f, -1.132f, 0};
constexpr float kFlowerTilt = 61.72f;
constexpr Vec3 kFlowerPour{1.59f, -0.53f, 0};
constexpr Vec3 kSpoonRest{3.4f, -2.317f, 0};
constexpr Vec3 kCrusherDown{0, -0.57f, 0};
constexpr Vec3 kCrusherUp{0, 6.04f, 0};
constexpr float kGrindWait = 0.0005f;  // shorter than a frame: one pass per frame
}  // namespace

void scene1::pour(GameObject* object, float angle, Vec3 to, std::function<void()> then) {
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

// A bottle pours into the bowl: the stream starts, the content grows to
// `scale`, the stream stops, the bottle leaves, then praise and the next object.
void scene1::bottleIntoBowl(const char* bottle, const char* layer, float scale, const char* next) {
    GameObject* b = world().find(bottle);
    if (!b) return;
    const hs::ObjectId id = b->id();
    const std::string layerName = layer, nextName = next;
    pour(b, kBottleTilt, kBottlePour, [this, id, layerName, scale, nextName] {
        GameObject* b = world().get(id);
        GameObject* l = world().find(layerName);
        if (!b || !l) return;
        shell::playEffect(b->child(0));
        world()
            .tweens()
            .scaleTo(*l, Vec3{scale, scale, scale}, 2)
            .delay(1)
            .onComplete(*this, [this, id, nextName] {
                GameObject* b = world().get(id);
                if (!b) return;
                shell::stopEffect(b->child(0));
                carryOff(b, [this, nextName] {
                    shell::praise(world());
                    offer(world().find(nextName));
                });
            });
    });
}

void scene1::sandIntoBowl(const char* box, const char* sand, Vec3 layerScale,
                          std::function<void()> then) {
    GameObject* b = world().find(box);
    if (!b) return;
    const hs::ObjectId id = b->id();
    const std::string sandName = sand;
    pour(b, kSandTilt, kSandPour, [this, id, sandName, layerScale, then = std::move(then)] {
        GameObject* b = world().get(id);
        GameObject* s = world().find(sandName);
        GameObject* l = world().find("Layer1");
        if (!b || !l) return;
        shell::playEffect(b->child(0));
        if (s) world().tweens().scaleTo(*s, Vec3{0, 0, 0.5f}, 2).delay(0.5f);
        world().tweens().scaleTo(*l, layerScale, 2).delay(1).onComplete(*this, [this, id, then] {
            GameObject* b = world().get(id);
            if (!b) return;
            shell::stopEffect(b->child(0));
            carryOff(b, then);
        });
    });
}

// --- mixing game 1 ----------------------------------------------------------------------

void scene1::minigame1call() {
    offer(world().find("botle1"));
}

void scene1::botle1rotation() {
    bottleIntoBowl("botle1", "Layer1", 0.1f, "botle2");
}

void scene1::botle2rotation() {
    bottleIntoBowl("botle2", "Layer1", 0.3f, "sandbox1");
}

void scene1::sandbox1rotation() {
    sandIntoBowl("sandbox1", "sand1", Vec3{0.6f, 0.6f, 0.5f}, [this] {
        shell::praise(world());
        offer(world().find("sandbox2"));
    });
}

void scene1::sandbox2rotation() {
    sandIntoBowl("sandbox2", "sand2", Vec3{1, 1, 1}, [this] {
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
    });
}

void scene1::AfterDragingSpoon() {
    GameObject* spoon = world().find("Spoon");
    if (!spoon) return;
    world().tweens().move(*spoon, kOffRight, 1).delay(1).onComplete(*this, [this] {
        if (bg1) bg1->setActive(true);
        if (bg2) bg2->setActive(false);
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
    bottleIntoBowl("botle3", "Layer3", 0.1f, "botle4");
}

void scene1::botle4rotation() {
    bottleIntoBowl("botle4", "Layer3", 0.3f, "bowlFlower");
}

void scene1::bowlrotation() {
    pour(world().find("bowlFlower"), kFlowerTilt, kFlowerPour, [this] { flowerJumps(); });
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

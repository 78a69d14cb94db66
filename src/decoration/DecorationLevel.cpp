// SPDX-License-Identifier: MIT
#include "decoration/DecorationLevel.h"

#include "decoration/DecorationSteps.h"

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/gate/ParentalGate.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UIImage.h"
#include "shell/ObjectHelpers.h"
#include "shell/Session.h"

namespace decoration {

DecorationLevel::DecorationLevel() : Level(3, steps(), shell::LevelRunner::Order::Free, views()) {}

const hs::ComponentType& DecorationLevel::type() {
    using L = DecorationLevel;
    static const hs::ComponentType t = hs::ComponentType::make<DecorationLevel>("scene3")
                                           .field("TotalNumberOfHands", &L::hands)
                                           .field("TotalNumberOfFinger", &L::fingers)
                                           .field("Hand", &L::hand)
                                           .field("Finger", &L::finger)
                                           .field("bg1", &L::handView)
                                           .field("bg2", &L::closeUp)
                                           .field("Nail1", &L::nail1)
                                           .field("Nail2", &L::nail2)
                                           .field("Nail3", &L::nail3)
                                           .field("Nail4", &L::nail4)
                                           .field("Nail5", &L::nail5)
                                           .field("Ring1", &L::ring1)
                                           .field("Ring2", &L::ring2)
                                           .field("Ring4", &L::ring4)
                                           .field("Ring3", &L::ring3)
                                           .field("Tatos", &L::tattoo)
                                           .field("Braclet", &L::bracelet)
                                           .field("NailGrid", &L::designGrid)
                                           .field("RingBtnGrid", &L::ringGrid)
                                           .field("TatosBtnGrid", &L::tattooGrid)
                                           .field("BracletBtnGrid", &L::braceletGrid)
                                           .field("NailPaintGrid", &L::paintGrid)
                                           .field("NailTextureGrid", &L::textureGrid)
                                           .field("NailStickers", &L::stickerGrid)
                                           .field("NailGems", &L::gemGrid)
                                           .field("FingerNailPaint", &L::closeUpPaint)
                                           .field("FingerNailStickers", &L::closeUpSticker)
                                           .field("FingerNailGems", &L::closeUpGem)
                                           .field("FingerNailTexture", &L::closeUpTexture)
                                           .field("FingerNailDesign", &L::closeUpDesign)
                                           .field("Colors", &L::paints)
                                           .field("ListOFNails", &L::designs)
                                           .field("CloseUpDesigns", &L::closeUpDesigns)
                                           .field("ListOFRings", &L::rings)
                                           .field("ListOFTatos", &L::tattoos)
                                           .field("ListOFBracelets", &L::bracelets)
                                           .field("ListOFNailColor", &L::swatches)
                                           .field("ListOFStickers", &L::stickers)
                                           .field("ListOFGems", &L::gems)
                                           .field("ListOFTexutres", &L::textures)
                                           .op("InitialChoice", &L::openHandCategory)
                                           .op("SecondSelection", &L::pickOnHand)
                                           .op("FingerSelectionFuntion", &L::openCloseUp)
                                           .op("HandBtn", &L::backToHand)
                                           .op("InitialChoiceOFFinger", &L::openNailCategory)
                                           .op("SecondSelectionForNail", &L::pickOnNail)
                                           .op("Rateus", &L::rate)
                                           .op("Replay", &L::replay)
                                           .op("Home", &L::home)
                                           .needs(namesUsed());
    return t;
}

namespace {

using shell::entry;
using shell::setActive;
using shell::setImage;
using shell::setTint;

// The children of a hand-view nail, by their place among its children.
constexpr std::size_t kSticker = 0;
constexpr std::size_t kGem = 1;
constexpr std::size_t kTexture = 2;

void setMaskShape(hs::GameObject* o, const hs::Image* image) {
    if (!o || !image) return;
    if (auto* m = o->get<hs::SpriteMask>()) m->image = *image;
}

// A category's first pick is its row done (and its button wears the tick):
// a chime, and its sparkle on what the pick put on the hand.
void used(shell::Level& level, const std::string_view (&buttons)[4], int category,
          const hs::GameObject* shown) {
    if (category < 1 || category > 4) return;
    if (level.complete(buttons[category - 1]) && shown)
        shell::chime(level.world(), shown->position());
}

// Activates a sprite object and gives it an image.
void showImage(hs::GameObject* o, const hs::Image* image) {
    setActive(o, true);
    setImage(o, image);
}

}  // namespace

void DecorationLevel::awake() {
    Level::awake();
    shell::setAspect(world());
    setImage(finger.get(), entry(fingers, shell::session(world()).hand));
}

void DecorationLevel::start() {
    if (hs::GameObject* txt = world().find("Txt")) {
        world()
            .tweens()
            .scaleTo(*txt, {1, 1, 1}, 1)
            .ease(hs::Ease::OutBounce)
            .onComplete(*this, [this] {
                if (hs::GameObject* again = world().find("Txt"))
                    world().tweens().scaleTo(*again, {0, 0, 0}, 0.5f).delay(3);
            });
    }
    Level::start();
}

void DecorationLevel::openHandCategory(int category) {
    handCategory_ = category;
    if (category < 1 || category > 4) return;  // no grid changes
    setActive(designGrid.get(), category == 1);
    setActive(ringGrid.get(), category == 2);
    setActive(tattooGrid.get(), category == 3);
    setActive(braceletGrid.get(), category == 4);
}

hs::GameObject* DecorationLevel::ringPlace(int ring) const {
    switch (ring) {
        case 2:
        case 14:
            return ring1.get();
        case 5:
        case 6:
        case 8:
        case 10:
            return ring2.get();
        case 1:
        case 4:
        case 7:
        case 9:
        case 11:
        case 12:
            return ring3.get();
        case 3:
        case 13:
        case 15:
            return ring4.get();
        default:
            return nullptr;
    }
}

void DecorationLevel::pickOnHand(int choice) {
    const hs::GameObject* shown = hand.get();
    switch (handCategory_) {
        case 1: {
            const hs::Image* design = entry(designs, choice);
            shown = nail3.get();
            for (const hs::ObjectRef* n : {&nail1, &nail2, &nail3, &nail4, &nail5})
                showImage(n->get(), design);
            // Nail5 keeps its mask shape (it has none to clip with).
            for (const hs::ObjectRef* n : {&nail1, &nail2, &nail3, &nail4})
                setMaskShape(n->get(), design);
            break;
        }
        case 2:
            // Even a number that selects no place counts.
            if (hs::GameObject* place = ringPlace(choice)) {
                showImage(place, entry(rings, choice));
                shown = place;
            }
            break;
        case 3:
            showImage(tattoo.get(), entry(tattoos, choice));
            shown = tattoo.get();
            break;
        case 4:
            showImage(bracelet.get(), entry(bracelets, choice));
            shown = bracelet.get();
            break;
        default:
            return;
    }
    used(*this, kHandCategories, handCategory_, shown);
}

void DecorationLevel::openCloseUp(int nail) {
    closeUpNail_ = nail;
    setActive(closeUp.get(), true);
    setActive(handView.get(), false);
    placeEndButtons();
    for (const hs::ObjectRef* o : {&paintGrid, &textureGrid, &stickerGrid, &gemGrid})
        setActive(o->get(), false);
    showHandNail(nail);
}

// The close-up is that nail seen near: each of its layers as the hand
// nail's (a zigzag on the hand is a zigzag here, not a bare pink nail).
void DecorationLevel::showHandNail(int k) {
    hs::GameObject* onHand = nail(k);
    const bool shown = onHand && onHand->activeSelf();  // nothing on it yet: inactive
    // A layer of the close-up as its counterpart on the hand: shown or not,
    // with the same picture.
    auto same = [shown](hs::GameObject* closeUpLayer, hs::GameObject* handLayer) {
        const bool on = shown && handLayer && handLayer->activeSelf();
        setActive(closeUpLayer, on);
        if (const hs::Sprite* s = on ? shell::spriteOf(handLayer) : nullptr)
            setImage(closeUpLayer, &s->image);
    };
    auto child = [onHand](std::size_t i) { return onHand ? onHand->child(i) : nullptr; };
    same(closeUpTexture.get(), child(kTexture));
    same(closeUpSticker.get(), child(kSticker));
    same(closeUpGem.get(), child(kGem));
    // The design: the hand nail's own picture, found among the designs and
    // drawn at the close-up's size.
    const hs::Image* design = nullptr;
    if (const hs::Sprite* s = shown ? shell::spriteOf(onHand) : nullptr)
        for (std::size_t i = 0; i < designs.size(); ++i)
            if (!s->image.empty() && designs[i] == s->image)
                design = entry(closeUpDesigns, static_cast<int>(i));
    setActive(closeUpDesign.get(), design != nullptr);
    setImage(closeUpDesign.get(), design);
    // The paint: the hand's clean colour layer over the design.
    hs::GameObject* paint = onHand ? onHand->findChild(onHand->name() + "Paint") : nullptr;
    const bool painted = shown && paint && paint->activeSelf();
    setActive(closeUpPaint.get(), painted);
    if (const hs::Sprite* s = painted ? shell::spriteOf(paint) : nullptr)
        setTint(closeUpPaint.get(), &s->color);
}

void DecorationLevel::backToHand() {
    setActive(closeUp.get(), false);
    setActive(handView.get(), true);
    placeEndButtons();
    shell::stopEffect(world().find("stars"));
}

void DecorationLevel::openNailCategory(int category) {
    nailCategory_ = category;
    if (category < 1 || category > 4) return;  // no grid changes
    setActive(paintGrid.get(), category == 1);
    setActive(textureGrid.get(), category == 2);
    setActive(stickerGrid.get(), category == 3);
    setActive(gemGrid.get(), category == 4);
    if (category != 1) return;
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        hs::GameObject* swatch = swatches[i].get();
        const hs::Color* color = entry(paints, static_cast<int>(i));
        if (!swatch || !color) continue;
        if (auto* image = swatch->get<hs::UIImage>()) image->color = *color;
    }
}

hs::GameObject* DecorationLevel::nail(int k) const {
    switch (k) {
        case 1:
            return nail1.get();
        case 2:
            return nail2.get();
        case 3:
            return nail3.get();
        case 4:
            return nail4.get();
        case 5:
            return nail5.get();
        default:
            return nullptr;
    }
}

void DecorationLevel::pickOnNail(int choice) {
    hs::GameObject* onHand = nail(closeUpNail_);
    auto child = [onHand](std::size_t i) { return onHand ? onHand->child(i) : nullptr; };
    switch (nailCategory_) {
        case 1: {
            const hs::Color* color = entry(paints, choice);
            setActive(closeUpPaint.get(), true);
            setTint(closeUpPaint.get(), color);
            setTint(onHand, color);
            // The tint alone would darken the design under it; the hand shows
            // the clean colour of the close-up, in a layer over the design.
            if (hs::GameObject* paint =
                    onHand ? onHand->findChild(onHand->name() + "Paint") : nullptr) {
                if (color) setActive(paint, true);
                setTint(paint, color);
            }
            break;
        }
        case 2: {
            const hs::Image* texture = entry(textures, choice);
            showImage(closeUpTexture.get(), texture);
            showImage(child(kTexture), texture);
            break;
        }
        case 3: {
            const hs::Image* sticker = entry(stickers, choice);
            showImage(closeUpSticker.get(), sticker);
            showImage(child(kSticker), sticker);
            break;
        }
        case 4: {
            const hs::Image* gem = entry(gems, choice);
            showImage(closeUpGem.get(), gem);
            showImage(child(kGem), gem);
            break;
        }
        default:
            return;
    }
    // The nails wait inactive for a design; what the close-up puts on nail k
    // shows on the hand whether a design came first or not.
    setActive(onHand, true);
    twinkle();
    used(*this, kNailCategories, nailCategory_, closeUpPaint.get());
}

// The close-up nail twinkles from its first pick until the child goes back.
void DecorationLevel::twinkle() {
    hs::GameObject* stars = world().find("stars");
    auto* effect = stars ? stars->get<hs::ParticleEffect>() : nullptr;
    if (effect && !effect->isEmitting()) effect->play();
}

namespace {
// The end buttons: where they stand on the hand view (the scene's places)
// and in the close-up, to the right of the nail and well below its back button.
struct EndButton {
    const char* name;
    hs::Vec2 closeUp;
};
constexpr EndButton kEndButtons[] = {
    {"ReplayBtn", {2.8f, 0.6f}}, {"RateUsBtn", {4.35f, 0.6f}}, {"HomeBtn", {3.575f, -0.85f}}};
}  // namespace

void DecorationLevel::showEnd() {
    ended_ = true;
    for (const EndButton& b : kEndButtons) setActive(world().findAny(b.name), true);
    placeEndButtons();
}

void DecorationLevel::placeEndButtons() {
    if (!ended_) return;
    const bool inCloseUp = closeUp && closeUp->activeSelf();
    for (const EndButton& b : kEndButtons) {
        hs::GameObject* o = world().findAny(b.name);
        if (!o) continue;
        if (handViewPlaces_.size() < std::size(kEndButtons))
            handViewPlaces_.push_back(o->position());
        const std::size_t i = std::size_t(&b - kEndButtons);
        o->setPosition(inCloseUp ? hs::Vec3{b.closeUp.x, b.closeUp.y, 0} : handViewPlaces_[i]);
    }
}

void DecorationLevel::rate() {
    // A way out of the game: only a grown-up may take it. Only the services
    // are held, since the gate may outlive this scene.
    hs::Services& services = world().services();
    services.gate->ask([&services] { services.device.openStorePage(services.files); });
}

void DecorationLevel::replay() {
    world().loadScene("FirstSelectionScene");
}

void DecorationLevel::home() {
    world().loadScene("MainMenu");
}

}  // namespace decoration

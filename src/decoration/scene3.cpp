// SPDX-License-Identifier: MIT
#include "decoration/scene3.h"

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
#include "shell/GameManager.h"
#include "shell/ObjectHelpers.h"
#include "shell/SecondSelectionScene.h"
#include "shell/ToolButton.h"

namespace decoration {

using shell::GameManager;

// Controls the decoration level in its two views, the hand and one nail's close-up. A pick takes
// two calls: InitialChoice or InitialChoiceOFFinger stores the category in GameManager and opens
// its tray, then SecondSelection or SecondSelectionForNail reads it back, raises one of the flags
// p1 to p8 and applies the image or colour. FingerSelectionFuntion has to come before the close-up
// picks, since its number decides which nail of the hand receives them too. update() watches the
// flags and runs the ending once.
const hs::ComponentType& scene3::type() {
    static const hs::ComponentType t =
        hs::ComponentType::make<scene3>("scene3")
            .field("TotalNumberOfHands", &scene3::TotalNumberOfHands)
            .field("TotalNumberOfFinger", &scene3::TotalNumberOfFinger)
            .field("Hand", &scene3::Hand)
            .field("Finger", &scene3::Finger)
            .field("bg1", &scene3::bg1)
            .field("bg2", &scene3::bg2)
            .field("Nail1", &scene3::Nail1)
            .field("Nail2", &scene3::Nail2)
            .field("Nail3", &scene3::Nail3)
            .field("Nail4", &scene3::Nail4)
            .field("Nail5", &scene3::Nail5)
            .field("Ring1", &scene3::Ring1)
            .field("Ring2", &scene3::Ring2)
            .field("Ring4", &scene3::Ring4)
            .field("Ring3", &scene3::Ring3)
            .field("Tatos", &scene3::Tatos)
            .field("Braclet", &scene3::Braclet)
            .field("NailGrid", &scene3::NailGrid)
            .field("RingBtnGrid", &scene3::RingBtnGrid)
            .field("TatosBtnGrid", &scene3::TatosBtnGrid)
            .field("BracletBtnGrid", &scene3::BracletBtnGrid)
            .field("NailPaintGrid", &scene3::NailPaintGrid)
            .field("NailTextureGrid", &scene3::NailTextureGrid)
            .field("NailStickers", &scene3::NailStickers)
            .field("NailGems", &scene3::NailGems)
            .field("FingerNailPaint", &scene3::FingerNailPaint)
            .field("FingerNailStickers", &scene3::FingerNailStickers)
            .field("FingerNailGems", &scene3::FingerNailGems)
            .field("FingerNailTexture", &scene3::FingerNailTexture)
            .field("Colors", &scene3::Colors)
            .field("RateUsBtn", &scene3::RateUsBtn)
            .field("ReplayBtn", &scene3::ReplayBtn)
            .field("HomeBtn", &scene3::HomeBtn)
            .field("ListOFNails", &scene3::ListOFNails)
            .field("ListOFRings", &scene3::ListOFRings)
            .field("ListOFTatos", &scene3::ListOFTatos)
            .field("ListOFBracelets", &scene3::ListOFBracelets)
            .field("ListOFNailColor", &scene3::ListOFNailColor)
            .field("ListOFStickers", &scene3::ListOFStickers)
            .field("ListOFGems", &scene3::ListOFGems)
            .field("ListOFTexutres", &scene3::ListOFTexutres)
            .op("InitialChoice", &scene3::InitialChoice)
            .op("SecondSelection", &scene3::SecondSelection)
            .op("FingerSelectionFuntion", &scene3::FingerSelectionFuntion)
            .op("HandBtn", &scene3::HandBtn)
            .op("InitialChoiceOFFinger", &scene3::InitialChoiceOFFinger)
            .op("SecondSelectionForNail", &scene3::SecondSelectionForNail)
            .op("Rateus", &scene3::Rateus)
            .op("Replay", &scene3::Replay)
            .op("Home", &scene3::Home)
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

// Without an image or a SpriteMask the old shape stays, unlike showImage, which activates its
// object whether or not there is an image.
void setMaskShape(hs::GameObject* o, const hs::Image* image) {
    if (!o || !image) return;
    if (auto* m = o->get<hs::SpriteMask>()) m->image = *image;
}

// A pick in a category puts the tick on its button (DecorationSteps.h).
void markUsed(hs::World& world, const std::string_view (&buttons)[4], int category) {
    // Categories count from 1 and the array from 0, so this guard keeps the index within the four
    // names.
    if (category < 1 || category > 4) return;
    if (hs::GameObject* b = world.find(buttons[category - 1]))
        if (auto* look = b->get<shell::ToolButton>()) look->markUsed();
}

// Activates a sprite object and gives it an image.
void showImage(hs::GameObject* o, const hs::Image* image) {
    setActive(o, true);
    setImage(o, image);
}

}  // namespace

// The same hand number picks from both lists, so the finger in the close-up belongs to the hand
// chosen earlier.
void scene3::awake() {
    shell::setAspect(world());
    const int hand = GameManager::Instance().HandSelection;
    setImage(Hand.get(), entry(TotalNumberOfHands, hand));
    setImage(Finger.get(), entry(TotalNumberOfFinger, hand));
}

void scene3::start() {
    // Arms the ending in update(). It stands before the early return, so a scene without Txt can
    // still finish.
    check = true;
    hs::GameObject* txt = world().find("Txt");
    if (!txt) return;
    // The text grows for 1 s, waits 3 s and shrinks in 0.5 s, so it is gone about 4.5 s after the
    // start.
    world()
        .tweens()
        .scaleTo(*txt, {1, 1, 1}, 1)
        .ease(hs::Ease::OutBounce)
        .onComplete(*this, [this] {
            // Found again by name, because the object may have gone while the first tween ran.
            if (hs::GameObject* again = world().find("Txt"))
                world().tweens().scaleTo(*again, {0, 0, 0}, 0.5f).delay(3);
        });
}

std::optional<hs::NextMove> scene3::nextMove() {
    return shell::nextMove(world(), steps());
}

void scene3::update(float) {
    // Stands before the early return, so the orientation is asked for on every update, before and
    // after the ending alike.
    world().services().device.forceLandscapeLeft();
    const GameManager& gm = GameManager::Instance();
    // All eight flags count here, p3 for the tattoo included, although the steps table has no row
    // for it. The flags live in the GameManager singleton and this class only raises them, so a
    // value set before the level was entered counts as well.
    if (!gm.p1 || !gm.p2 || !gm.p3 || !gm.p4 || !gm.p5 || !gm.p6 || !gm.p7 || !gm.p8 || !check)
        return;
    // Lowered before the ending runs; the flags stay up, so without this every later frame would
    // show the interstitial and the praise again.
    check = false;
    shell::showInterstitial(world(), shell::SecondSelectionScene::nextPlacement());
    setActive(ReplayBtn.get(), true);
    setActive(RateUsBtn.get(), true);
    setActive(HomeBtn.get(), true);
    // The hand is finished: the praise of every finished step.
    shell::praise(world());
}

void scene3::InitialChoice(int temp) {
    // Stored even when out of range: the open tray then stays as it is, and SecondSelection falls
    // to its default case and ignores the tap.
    GameManager::Instance().ChoiceOnInitialSelection = temp;
    if (temp < 1 || temp > 4) return;  // no grid changes
    // Every tray is set on each call, so opening one closes the other three.
    setActive(NailGrid.get(), temp == 1);
    setActive(RingBtnGrid.get(), temp == 2);
    setActive(TatosBtnGrid.get(), temp == 3);
    setActive(BracletBtnGrid.get(), temp == 4);
}

// Each ring number from 1 to 15 belongs to one fixed place: ring 6 goes to Ring2 and ring 13 to
// Ring4. Rings with different places can be worn together, while a second ring for the same place
// takes over the first one's image. Other numbers give null.
hs::GameObject* scene3::ringPlace(int temp) const {
    switch (temp) {
        case 2:
        case 14:
            return Ring1.get();
        case 5:
        case 6:
        case 8:
        case 10:
            return Ring2.get();
        case 1:
        case 4:
        case 7:
        case 9:
        case 11:
        case 12:
            return Ring3.get();
        case 3:
        case 13:
        case 15:
            return Ring4.get();
        default:
            return nullptr;
    }
}

// The number indexes the list of the category that InitialChoice stored last, so the same number
// means a design, a ring, a tattoo or a bracelet depending on that call.
void scene3::SecondSelection(int temp) {
    GameManager& gm = GameManager::Instance();
    switch (gm.ChoiceOnInitialSelection) {
        case 1: {
            // The flag records that the category has been used, not what was chosen, so picking
            // again just changes the look.
            gm.p1 = true;
            const hs::Image* design = entry(ListOFNails, temp);
            // One design dresses all five nails at once; showImage also activates them, as they
            // start out inactive.
            for (const hs::ObjectRef* n : {&Nail1, &Nail2, &Nail3, &Nail4, &Nail5})
                showImage(n->get(), design);
            // Nail5 keeps its mask shape (it has none to clip with).
            for (const hs::ObjectRef* n : {&Nail1, &Nail2, &Nail3, &Nail4})
                setMaskShape(n->get(), design);
            break;
        }
        case 2:
            gm.p2 = true;  // even a number that selects no place counts
            if (hs::GameObject* place = ringPlace(temp)) showImage(place, entry(ListOFRings, temp));
            break;
        case 3:
            gm.p3 = true;
            showImage(Tatos.get(), entry(ListOFTatos, temp));
            break;
        case 4:
            gm.p4 = true;
            showImage(Braclet.get(), entry(ListOFBracelets, temp));
            break;
        default:
            return;
    }
    // Reached by categories 1 to 4 only, because the default case has already returned.
    markUsed(world(), kHandCategories, gm.ChoiceOnInitialSelection);
}

// Opens the close-up with a plain nail and closed trays: the paint, texture, sticker and gem
// layers are hidden, while the nail on the hand keeps what it was given before. The flags are left
// alone, so p5 to p8 may be earned on different nails.
void scene3::FingerSelectionFuntion(int temp) {
    FingeSeletion = temp;
    setActive(bg2.get(), true);
    setActive(bg1.get(), false);
    for (const hs::ObjectRef* o :
         {&FingerNailGems, &FingerNailStickers, &FingerNailTexture, &FingerNailPaint,
          &NailPaintGrid, &NailTextureGrid, &NailStickers, &NailGems})
        setActive(o->get(), false);
}

void scene3::HandBtn() {
    setActive(bg2.get(), false);
    setActive(bg1.get(), true);
    shell::stopEffect(world().find("stars"));
}

// Works as InitialChoice does, with its own stored category; a number out of range is kept too and
// makes SecondSelectionForNail do nothing. Only the paint tray needs more than showing, since its
// swatches take their colours from the list.
void scene3::InitialChoiceOFFinger(int temp) {
    GameManager::Instance().ChoiceOnSecondSelection = temp;
    if (temp < 1 || temp > 4) return;  // no grid changes
    setActive(NailPaintGrid.get(), temp == 1);
    setActive(NailTextureGrid.get(), temp == 2);
    setActive(NailStickers.get(), temp == 3);
    setActive(NailGems.get(), temp == 4);
    if (temp != 1) return;
    // Swatch i shows Colors[i], the list that SecondSelectionForNail indexes with the picked
    // number, so the two lists have to stay in the same order.
    for (std::size_t i = 0; i < ListOFNailColor.size(); ++i) {
        hs::GameObject* swatch = ListOFNailColor[i].get();
        const hs::Color* color = entry(Colors, static_cast<int>(i));
        // The lists may differ in length: a swatch without a colour keeps the one it has.
        if (!swatch || !color) continue;
        if (auto* image = swatch->get<hs::UIImage>()) image->color = *color;
    }
}

// Nails count from 1 to 5. Any other number gives null, and the close-up picks then change the
// close-up alone.
hs::GameObject* scene3::nail(int k) const {
    switch (k) {
        case 1:
            return Nail1.get();
        case 2:
            return Nail2.get();
        case 3:
            return Nail3.get();
        case 4:
            return Nail4.get();
        case 5:
            return Nail5.get();
        default:
            return nullptr;
    }
}

// Applies each pick twice, to the large nail of the close-up and to the chosen nail of the hand,
// so the hand already matches when HandBtn brings it back.
void scene3::SecondSelectionForNail(int temp) {
    GameManager& gm = GameManager::Instance();
    hs::GameObject* onHand = nail(FingeSeletion);
    // Lets the cases below name a layer of the hand nail without testing for a missing nail each
    // time; null is passed on to the helpers.
    auto child = [onHand](std::size_t i) { return onHand ? onHand->child(i) : nullptr; };
    switch (gm.ChoiceOnSecondSelection) {
        case 1: {
            gm.p5 = true;
            const hs::Color* color = entry(Colors, temp);
            setActive(FingerNailPaint.get(), true);
            setTint(FingerNailPaint.get(), color);
            setTint(onHand, color);
            // The tint alone would darken the design under it; the hand shows
            // the clean colour of the close-up, in a layer over the design.
            if (hs::GameObject* paint =
                    onHand ? onHand->findChild(onHand->name() + "Paint") : nullptr) {
                // The layer is found by the nail's own name with "Paint" added. It is activated
                // only for a colour that exists, so a number outside the list does not bring up an
                // uncoloured layer over the design.
                if (color) setActive(paint, true);
                setTint(paint, color);
            }
            break;
        }
        case 2: {
            gm.p6 = true;
            const hs::Image* texture = entry(ListOFTexutres, temp);
            showImage(FingerNailTexture.get(), texture);
            // The texture, sticker and gem layers are reached by position, so the order of a
            // nail's children in the scene must match the constants above.
            showImage(child(kTexture), texture);
            break;
        }
        case 3: {
            gm.p7 = true;
            const hs::Image* sticker = entry(ListOFStickers, temp);
            showImage(FingerNailStickers.get(), sticker);
            showImage(child(kSticker), sticker);
            break;
        }
        case 4: {
            gm.p8 = true;
            const hs::Image* gem = entry(ListOFGems, temp);
            showImage(FingerNailGems.get(), gem);
            showImage(child(kGem), gem);
            break;
        }
        default:
            // An unknown category leaves here, before the nail is activated, a button ticked or
            // the stars started.
            return;
    }
    // The nails wait inactive for a design; what the close-up puts on nail k
    // shows on the hand whether a design came first or not.
    setActive(onHand, true);
    markUsed(world(), kNailCategories, gm.ChoiceOnSecondSelection);
    celebrate();
}

void scene3::celebrate() {
    // The close-up nail twinkles from its first pick until the player goes back.
    hs::GameObject* stars = world().find("stars");
    auto* effect = stars ? stars->get<hs::ParticleEffect>() : nullptr;
    // Each pick calls this, so an effect that is already running is left alone instead of being
    // started over.
    if (effect && !effect->isEmitting()) effect->play();
}

void scene3::Rateus() {
    // A way out of the game: only a grown-up may take it. Only the services
    // are held, since the gate may outlive this scene.
    hs::Services& services = world().services();
    services.gate->ask([&services] { services.device.openStorePage(services.files); });
}

void scene3::Replay() {
    world().loadScene("FirstSelectionScene");
}

void scene3::Home() {
    world().loadScene("MainMenu");
}

}  // namespace decoration

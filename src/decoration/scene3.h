// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "platform/automation/Guide.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"
#include "platform/core/Refs.h"

namespace decoration {

/// The decoration level ("Scene3"). The hand view puts nail designs, rings, a
/// tattoo and a bracelet on the hand; the close-up of one finger puts paint,
/// a texture, a sticker and a gem on that nail and on the same nail of the
/// hand. Each category sets one progress flag (p1..p8); in the first frame in
/// which all eight are set, an interstitial at the next placement and the
/// replay, rate and home buttons appear, once per visit.
class scene3 : public hs::Component, public hs::Guide {
public:
    static const hs::ComponentType& type();

    std::vector<hs::Image> TotalNumberOfHands;   ///< one per hand, by HandSelection
    std::vector<hs::Image> TotalNumberOfFinger;  ///< one close-up finger per hand
    hs::ObjectRef Hand;
    hs::ObjectRef Finger;
    hs::ObjectRef bg1;  ///< root of the hand view
    hs::ObjectRef bg2;  ///< root of the finger close-up
    /// The hand's nails; children: sticker (0), gem (1), texture (2), then
    /// the shine and the paint layer "NailKPaint" (the close-up's paint, clean,
    /// over the design). Nail1..Nail4 also carry a SpriteMask that clips
    /// their children. A nail shows no image of its own until a design.
    hs::ObjectRef Nail1, Nail2, Nail3, Nail4, Nail5;
    hs::ObjectRef Ring1, Ring2, Ring4, Ring3;  ///< the four ring places
    hs::ObjectRef Tatos;
    hs::ObjectRef Braclet;
    hs::ObjectRef NailGrid, RingBtnGrid, TatosBtnGrid, BracletBtnGrid;
    hs::ObjectRef NailPaintGrid, NailTextureGrid, NailStickers, NailGems;
    hs::ObjectRef FingerNailPaint, FingerNailStickers, FingerNailGems, FingerNailTexture;
    std::vector<hs::Color> Colors;  ///< the paint colours
    hs::ObjectRef RateUsBtn, ReplayBtn, HomeBtn;
    std::vector<hs::Image> ListOFNails;
    std::vector<hs::Image> ListOFRings;  ///< indexed by the ring number 1..15
    std::vector<hs::Image> ListOFTatos;
    std::vector<hs::Image> ListOFBracelets;
    std::vector<hs::ObjectRef> ListOFNailColor;  ///< the paint grid's swatches (UI images)
    std::vector<hs::Image> ListOFStickers;
    std::vector<hs::Image> ListOFGems;
    std::vector<hs::Image> ListOFTexutres;

    void awake() override;
    void start() override;
    void update(float dt) override;
    /// The next move toward the end (the table of steps in DecorationSteps.cpp).
    std::optional<hs::NextMove> nextMove() override;

    /// Hand-view category: 1 designs, 2 rings, 3 tattoos, 4 bracelets.
    void InitialChoice(int temp);
    /// A pick in the hand-view grid of the current category.
    void SecondSelection(int temp);
    /// Opens the close-up of nail temp (1..5) on a bare nail.
    void FingerSelectionFuntion(int temp);
    /// Back to the hand view.
    void HandBtn();
    /// Close-up category: 1 paint, 2 textures, 3 stickers, 4 gems.
    void InitialChoiceOFFinger(int temp);
    /// A pick in the close-up grid of the current category.
    void SecondSelectionForNail(int temp);
    /// The store page, once a grown-up has passed the parental gate.
    void Rateus();
    void Replay();
    void Home();

    /// The ring place that a ring number selects, or nullptr (below 1, above 15).
    hs::GameObject* ringPlace(int temp) const;
    /// Nail k of the hand view for FingeSeletion 1..5, else nullptr.
    hs::GameObject* nail(int k) const;

    /// The end has not been reached yet in this visit.
    bool checking() const { return check; }
    /// The nail shown in the close-up (0 before the first).
    int fingerSelection() const { return FingeSeletion; }

private:
    void celebrate();
    bool check = false;
    int FingeSeletion = 0;
};

}  // namespace decoration

// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"
#include "platform/core/Refs.h"
#include "shell/Level.h"

namespace decoration {

/// The decoration level ("Scene3", the scene component "scene3"). The hand
/// view puts nail designs, rings, a tattoo and a bracelet on the hand; the
/// close-up of one finger puts paint, a texture, a sticker and a gem on that
/// nail and on the same nail of the hand. The child takes the categories in
/// any order; each category's first pick is its row of the table of steps
/// (DecorationSteps.cpp) done, and once all but the tattoo are, the end row
/// brings an interstitial, the praise and the replay, rate and home
/// buttons, once per visit.
class DecorationLevel : public shell::Level {
public:
    static const hs::ComponentType& type();

    DecorationLevel();

    std::vector<hs::Image> fingers;  ///< one close-up finger per hand choice
    hs::ObjectRef finger;
    hs::ObjectRef handView;  ///< root of the hand view
    hs::ObjectRef closeUp;   ///< root of the finger close-up
    /// The hand's nails; children: sticker (0), gem (1), texture (2), then
    /// the shine and the paint layer "NailKPaint" (the close-up's paint, clean,
    /// over the design). Nail1..Nail4 also carry a SpriteMask that clips
    /// their children. A nail shows no image of its own until a design.
    hs::ObjectRef nail1, nail2, nail3, nail4, nail5;
    hs::ObjectRef ring1, ring2, ring3, ring4;  ///< the four ring places
    hs::ObjectRef tattoo;
    hs::ObjectRef bracelet;
    hs::ObjectRef designGrid, ringGrid, tattooGrid, braceletGrid;
    hs::ObjectRef paintGrid, textureGrid, stickerGrid, gemGrid;
    hs::ObjectRef closeUpPaint, closeUpSticker, closeUpGem, closeUpTexture;
    hs::ObjectRef closeUpDesign;  ///< the hand nail's design, at the close-up's size
    std::vector<hs::Color> paints;
    std::vector<hs::Image> designs;
    std::vector<hs::Image> closeUpDesigns;  ///< `designs` at the close-up's size, in their order
    std::vector<hs::Image> rings;           ///< indexed by the ring number 1..15
    std::vector<hs::Image> tattoos;
    std::vector<hs::Image> bracelets;
    std::vector<hs::ObjectRef> swatches;  ///< the paint grid's swatches (UI images)
    std::vector<hs::Image> stickers;
    std::vector<hs::Image> gems;
    std::vector<hs::Image> textures;

    void awake() override;
    void start() override;
    /// The level has no drag.
    void attachDrag(hs::GameObject&) override {}

    /// Hand-view category: 1 designs, 2 rings, 3 tattoos, 4 bracelets.
    void openHandCategory(int category);
    /// A pick in the hand-view grid of the open category.
    void pickOnHand(int choice);
    /// Opens the close-up of nail 1..5 as the hand shows that nail: its
    /// design, paint, texture, sticker and gem, the trays closed.
    void openCloseUp(int nail);
    /// Back to the hand view.
    void backToHand();
    /// Close-up category: 1 paint, 2 textures, 3 stickers, 4 gems.
    void openNailCategory(int category);
    /// A pick in the close-up grid of the open category.
    void pickOnNail(int choice);
    /// The end buttons show, in the view the child is in (the end row).
    void showEnd();
    /// The store page, once a grown-up has passed the parental gate.
    void rate();
    void replay();
    void home();

    /// The ring place that a ring number selects, or nullptr (below 1, above 15).
    hs::GameObject* ringPlace(int ring) const;
    /// Nail k (1..5) of the hand view, else nullptr.
    hs::GameObject* nail(int k) const;
    /// The nail shown in the close-up (0 before the first).
    int closeUpNail() const { return closeUpNail_; }
    /// The categories last opened (whatever their number; 0 before the first).
    int handCategory() const { return handCategory_; }
    int nailCategory() const { return nailCategory_; }

private:
    void twinkle();
    void placeEndButtons();
    void showHandNail(int nail);
    bool ended_ = false;                    // the end buttons show
    std::vector<hs::Vec3> handViewPlaces_;  // the end buttons' places on the hand view
    int handCategory_ = 0;                  // the hand view's open category, 0: none yet
    int nailCategory_ = 0;                  // the close-up's open category, 0: none yet
    int closeUpNail_ = 0;
};

}  // namespace decoration

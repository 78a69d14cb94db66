// SPDX-License-Identifier: MIT
#pragma once

#include "platform/ads/Ads.h"
#include "platform/core/Math.h"
#include "platform/core/Refs.h"
#include "platform/input/PointerSystem.h"

namespace hs {

class OverlayPainter;
class Renderer;
class UiSystem;
class World;

/// The desktop ads: our own house ads, clearly labelled "Ad", drawn over the
/// game through a renderer overlay (after the UI, before the parental gate).
///  - banner: a thin, semi-opaque strip (0.8 of the view's 7 units) at the
///    top of the view, centred (bannerArea); it takes no touches, so the game
///    under it plays on.
///  - interstitial: covers the view until the player taps its big pulsing
///    close button (top right, kCloseAt) or presses the back key, as on a
///    phone; meanwhile it takes every new press and the back key, so the game
///    under it hears none, but the game's frames run on.
///  - native areas: a framed card in the place of each active NativeAdArea
///    whose name is on.
/// With drawing off (--no-ads) it draws nothing and takes no touches; the
/// calls are traced all the same.
class HouseAds final : public Ads {
public:
    /// Canvas centre and size of the interstitial's close button. Scripts
    /// close an interstitial by tapping there (the default camera's world
    /// units are canvas units).
    static constexpr Vec2 kCloseAt{4.45f, 2.75f};
    static constexpr float kCloseSize = 1.3f;
    static constexpr float kBannerHeight = 0.8f;
    /// Where the banner of a placement shows, canvas units: 320 x 50 in shape,
    /// centred on the top edge for every placement. Scenes keep the hand, the
    /// tools, their work and every button out of it.
    struct Area {
        Vec2 centre, size;
    };
    static Area bannerArea(int placement);
    /// The UiSystem rank of its input: under the parental gate.
    static constexpr int kModalRank = 100;

    HouseAds(Trace& trace, bool drawing);

    /// Replaces world.services().ads with house ads, drawn through the
    /// renderer and taking input through the UI, for the life of both.
    /// Install before the first scene loads: the replaced service's native
    /// states are not carried over.
    static HouseAds& install(World& world, Renderer& renderer, UiSystem& ui, bool drawing);

    void draw(OverlayPainter& painter, const World& world);
    /// A pointer phase at a canvas point: takes every press while an
    /// interstitial shows; a press on the close button closes it.
    bool pointer(PointerSystem::Phase phase, Vec2 canvas);
    /// The back key: closes the interstitial that shows, as its close button
    /// does. True when it took the key (then nothing under it sees it).
    bool back();

    bool drawing() const { return drawing_; }
    bool interstitialShowing() const override { return interstitial_ >= 0; }
    /// The placement of the banner that shows, or -1.
    int bannerPlacement() const { return bannerPlacement_; }
    BannerHandle banner() const { return banner_; }

private:
    void onBanner(const AdRequest& r) override;
    void onInterstitial(const AdRequest& r) override;
    void drawBanner(OverlayPainter& g);
    void drawInterstitial(OverlayPainter& g, double now);
    void closeInterstitial();

    bool drawing_;
    int bannerPlacement_ = -1;
    BannerHandle banner_;
    int interstitial_ = -1;  // placement, -1: none
    Image star_{"sprites/ui/star.png"};
    Image heart_{"sprites/ui/heart.png"};
    Image close_{"sprites/ui/btn_close.png"};
};

}  // namespace hs

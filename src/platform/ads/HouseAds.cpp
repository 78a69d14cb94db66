// SPDX-License-Identifier: MIT
#include "platform/ads/HouseAds.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/NativeAdArea.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/render/OverlayPainter.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace hs {

namespace {
// The fourth component is the opacity: the banner strip at 0.82 and the cover at 0.93 let a little
// of the game show through.
const Color kStrip{1, 0.98f, 0.94f, 0.82f};
const Color kInk{0.35f, 0.2f, 0.27f, 1};
const Color kTag{1, 0.86f, 0.35f, 1};
const Color kCover{0.16f, 0.12f, 0.22f, 0.93f};
const Color kCard{0.72f, 0.93f, 0.85f, 1};
const Color kWhite{1, 1, 1, 1};

// The "Ad" tag every house ad carries, its centre at `at`.
void tag(OverlayPainter& g, Vec2 at, float height) {
    // All sizes follow from the height, so one shape serves every ad: at height 0.5 the plate is
    // 0.75 wide and the letters 0.375 high.
    g.fillRect(at, {height * 1.5f, height}, kTag, height * 0.3f);
    g.text("Ad", at, height * 0.75f, kInk);
}
}  // namespace

// With `drawing` false the hooks below record nothing, so no banner or interstitial appears, while
// the base class still traces each request.
HouseAds::HouseAds(Trace& trace, bool drawing) : Ads(trace), drawing_(drawing) {}

// The world's services own the new object; the returned reference is good only until that service
// is replaced. The hooks hold the world by reference, so it must outlive their use by the renderer
// and the UI.
HouseAds& HouseAds::install(World& world, Renderer& renderer, UiSystem& ui, bool drawing) {
    auto ads = std::make_unique<HouseAds>(world.trace(), drawing);
    HouseAds& out = *ads;
    world.services().ads = std::move(ads);
    // The hooks look the service up each time: it may be replaced later.
    renderer.addOverlay([&world](OverlayPainter& g) {
        // The cast gives null both for an empty service and for another backend, and then nothing
        // is drawn.
        if (auto* ads = dynamic_cast<HouseAds*>(world.services().ads.get())) ads->draw(g, world);
    });
    UiSystem::Modal modal;
    modal.pointer = [&world](PointerSystem::Phase phase, Vec2 px) {
        auto* ads = dynamic_cast<HouseAds*>(world.services().ads.get());
        // Presses arrive in screen pixels, while the close button is placed in canvas units; the
        // view is read at each event, so a resized window still maps correctly.
        return ads && ads->pointer(phase, Canvas::fromScreen(px, world.input().view()));
    };
    modal.back = [&world] {
        auto* ads = dynamic_cast<HouseAds*>(world.services().ads.get());
        return ads && ads->back();
    };
    ui.addModal(kModalRank, std::move(modal));
    return out;
}

void HouseAds::onBanner(const AdRequest& r) {
    if (!drawing_) return;
    banner_ = r.banner;
    bannerPlacement_ = r.placement;
}

void HouseAds::onInterstitial(const AdRequest& r) {
    if (!drawing_) return;
    // Zero or more is a placement; closeInterstitial() puts back -1 for none.
    interstitial_ = r.placement;  // a new one replaces the one showing
}

bool HouseAds::pointer(PointerSystem::Phase phase, Vec2 p) {
    if (phase != PointerSystem::Phase::Press) return interstitialShowing();
    if (!interstitialShowing()) return false;
    // Generous: the whole square around the round button.
    if (std::abs(p.x - kCloseAt.x) <= kCloseSize * 0.5f &&
        std::abs(p.y - kCloseAt.y) <= kCloseSize * 0.5f)
        closeInterstitial();
    // A press beside the button is consumed as well, so it can't reach the game under the ad.
    return true;
}

bool HouseAds::back() {
    if (!interstitialShowing()) return false;
    closeInterstitial();
    return true;
}

void HouseAds::closeInterstitial() {
    interstitial_ = -1;
    log("ads: interstitial closed");
}

void HouseAds::draw(OverlayPainter& g, const World& world) {
    // Native areas may be switched on before init(), so their state alone isn't enough to draw
    // them.
    if (!drawing_ || !initialised()) return;
    for (Component* c : world.components()) {
        // Compares the exact type, which is what makes the static_cast below valid.
        if (&c->type() != &NativeAdArea::type() || !c->activeAndEnabled()) continue;
        const auto* area = static_cast<const NativeAdArea*>(c);
        const GameObject& o = area->gameObject();
        if (!nativeOn(o.name())) continue;
        const Vec3 p = o.position(), s = o.lossyScale();
        // A mirrored object has a negative scale; the absolute value keeps the card's size
        // positive.
        const Vec2 at{p.x, p.y}, size{area->size.x * std::abs(s.x), area->size.y * std::abs(s.y)};
        const float edge = std::min(size.x, size.y);
        g.fillRect(at, size, kInk, edge * 0.12f);
        // The smaller card over the ink one leaves a border of 0.04 of the short edge on each
        // side.
        g.fillRect(at, {size.x - edge * 0.08f, size.y - edge * 0.08f}, kCard, edge * 0.1f);
        g.image(star_, {at.x - size.x * 0.25f, at.y}, {edge * 0.5f, edge * 0.5f});
        // The label fills the card's right half at most (a bold letter is
        // about 0.6 of the line height wide).
        const float room = size.x * 0.5f;
        // At least one letter, so an empty label doesn't divide by zero.
        const float letters = std::max<float>(1, float(area->label.size()));
        // For a 4 x 2 area the height is capped at 0.4; ten letters get 2 / 6 = 0.33, five stay at
        // the cap.
        g.text(area->label, {at.x + size.x * 0.2f, at.y},
               std::min(edge * 0.2f, room / (0.6f * letters)), kInk);
        tag(g, {at.x - size.x * 0.5f + edge * 0.2f, at.y + size.y * 0.5f - edge * 0.14f},
            edge * 0.16f);
    }
    if (bannerPlacement_ >= 0) drawBanner(g);
    // Last, so that the cover lies over the banner and the native cards.
    if (interstitialShowing()) drawInterstitial(g, world.time());
}

HouseAds::Area HouseAds::bannerArea(int) {
    // 320 x 50, the common banner shape, centred on the top edge: it covers as
    // little as it can, where no scene plays (the tools rest and work low).
    const float h = kBannerHeight, w = h * 6.4f;
    // The strip's top edge stays 0.04 units below the top of the canvas.
    return {{0, Canvas::kHalfHeight - h * 0.5f - 0.04f}, {w, h}};
}

void HouseAds::drawBanner(OverlayPainter& g) {
    const Area area = bannerArea(bannerPlacement_);
    const float h = area.size.y, w = area.size.x, y = area.centre.y;
    g.fillRect({0, y}, {w, h}, kStrip, h * 0.25f);
    tag(g, {-w * 0.5f + 0.4f, y}, h * 0.45f);
    g.image(star_, {-w * 0.5f + 1.05f, y}, {h * 0.75f, h * 0.75f});
    g.text("More spa fun soon!", {0.3f, y}, h * 0.34f, kInk);
    g.image(heart_, {w * 0.5f - 0.5f, y}, {h * 0.7f, h * 0.65f});
}

void HouseAds::drawInterstitial(OverlayPainter& g, double now) {
    g.fillRect({0, 0}, {2 * Canvas::kHalfWidth, 2 * Canvas::kHalfHeight}, kCover);
    g.fillRect({0, -0.1f}, {7.4f, 5.4f}, kCard, 0.45f);
    tag(g, {-Canvas::kHalfWidth + 0.55f, Canvas::kHalfHeight - 0.4f}, 0.5f);
    g.image(star_, {-1.6f, 0.5f}, {2.2f, 2.1f});
    g.image(heart_, {1.6f, 0.5f}, {2.0f, 1.85f});
    g.text("Hand Spa", {0, -1.5f}, 0.8f, kInk);
    g.text("more fun is on its way", {0, -2.25f}, 0.42f, kInk);
    // A gentle pulse, so that a grown-up finds the way out at once.
    const float k = 1 + 0.06f * float(std::sin(now * 2 * 3.14159265 * 1.2));
    // The disc swings between 0.94 and 1.06 of its size, but the square that pointer() tests stays
    // fixed.
    g.fillRect(kCloseAt, {kCloseSize * k, kCloseSize * k}, kWhite, kCloseSize * k * 0.5f);
    g.image(close_, kCloseAt, {kCloseSize * 0.92f * k, kCloseSize * 0.92f * k});
}

}  // namespace hs

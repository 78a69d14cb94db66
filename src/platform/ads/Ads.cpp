// SPDX-License-Identifier: MIT
#include "platform/ads/Ads.h"

#include "platform/log/Trace.h"

namespace hs {

// Traces ad calls and passes them to virtual hooks that a backend overrides. init() sets the
// shared state: banners and interstitials stop at the trace until it has run, and request() stamps
// the current consent on each one. Native areas are a state per name and need no init().
void Ads::log(const std::string& line) {
    trace_.line(line);
}

AdRequest Ads::request(int placement) const {
    AdRequest r;
    r.placement = placement;
    r.personalised = consent_;
    return r;
}

void Ads::init(bool consent) {
    log(consent ? "@ad init consent=true" : "@ad init consent=false");
    if (!initialised_) log("ads: child-directed requests");
    // Both fields are set before onInit(), so a hook that requests an ad there already gets the
    // new consent.
    initialised_ = true;
    consent_ = consent;
    onInit(consent);
}

void Ads::showBanner(BannerHandle handle, int placement) {
    log("@ad banner " + std::to_string(placement));
    if (!initialised_) {
        log("ads: not initialised, banner not shown");
        return;
    }
    AdRequest r = request(placement);
    r.banner = handle;
    onBanner(r);
}

void Ads::showInterstitial(int placement) {
    log("@ad interstitial " + std::to_string(placement));
    if (!initialised_) {
        log("ads: not initialised, interstitial not shown");
        return;
    }
    onInterstitial(request(placement));
}

void Ads::setNative(const std::string& name, bool on) {
    // A new name starts as off, so a first call with off neither traces nor reaches the hook.
    auto it = native_.try_emplace(name, false).first;
    if (it->second == on) return;
    it->second = on;
    log("@ad native " + name + (on ? " on" : " off"));
    onNative(name, on);
}

bool Ads::nativeOn(const std::string& name) const {
    auto it = native_.find(name);
    return it != native_.end() && it->second;
}

}  // namespace hs

// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>

namespace hs {

class Trace;

/// A banner's handle: a cheap value, a fresh one for each banner request.
struct BannerHandle {
    int id = 0;
    bool operator==(const BannerHandle&) const = default;
};

/// One request as a backend receives it. Every request is child-directed;
/// `personalised` is the player's consent from init().
struct AdRequest {
    int placement = 0;
    bool childDirected = true;
    bool personalised = false;
    BannerHandle banner;  ///< banners only
};

/// The ad-mediation service as the game calls it. Fire and forget: the game
/// never waits for an ad nor asks whether one is available. Every call is
/// traced ("@ad init consent=false", "@ad banner 0", "@ad interstitial 3",
/// "@ad native nativeAd on"), whether or not anything is drawn.
///
/// Until init() nothing shows: a banner or interstitial asked for before it
/// is traced and dropped (the game only asks after init). Native areas are a
/// state per name, kept before init too, shown once initialised.
///
/// This base class only traces; a backend (HouseAds) overrides the hooks.
class Ads {
public:
    explicit Ads(Trace& trace) : trace_(trace) {}
    virtual ~Ads() = default;
    Ads(const Ads&) = delete;
    Ads& operator=(const Ads&) = delete;

    /// Starts the service, or changes the consent when called again.
    void init(bool consent);
    BannerHandle newBanner() { return {++lastBanner_}; }
    /// Shows the banner at a placement (0: the game's banner, at the top of
    /// the view) under the handle; it replaces the banner shown before and
    /// stays until replaced.
    void showBanner(BannerHandle handle, int placement);
    /// A full-view ad that the player closes with one tap; a new one replaces it.
    void showInterstitial(int placement);
    /// The native-ad area of this name is shown or not. A state, not an event:
    /// the trace line comes only when it changes, so the area's component
    /// (NativeAdArea) and game code may both set it without a double line.
    void setNative(const std::string& name, bool on);

    bool initialised() const { return initialised_; }
    /// A full-view ad covers the game now (the backend knows; none here).
    virtual bool interstitialShowing() const { return false; }
    bool consent() const { return consent_; }
    bool nativeOn(const std::string& name) const;

protected:
    /// Called after the request was traced, and only once initialised.
    virtual void onBanner(const AdRequest&) {}
    virtual void onInterstitial(const AdRequest&) {}
    /// Called on every change of a native area, initialised or not.
    virtual void onNative(const std::string& name, bool on) {}
    virtual void onInit(bool consent) {}
    AdRequest request(int placement) const;
    void log(const std::string& line);

private:
    Trace& trace_;
    bool initialised_ = false;
    bool consent_ = false;
    int lastBanner_ = 0;
    std::map<std::string, bool> native_;
};

}  // namespace hs

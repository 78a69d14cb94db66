// SPDX-License-Identifier: MIT
#pragma once

#include "platform/ads/Ads.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Refs.h"

namespace shell {

/// The main menu ("MainMenu", the scene component "mainmenu"). On the very
/// first start it waits for the grown-up's answer in the consent panel and
/// stores it ("InitailScene": 1 accepted, 2 closed); the tick that allows
/// personalised ads asks the parental gate first, the cross needs none.
/// Later starts set the ads up from the stored answer; the ads are
/// child-directed whatever the answer. Play leads to the hand choice, rate to the
/// store page (behind the parental gate), the privacy button shows the panel
/// again, and the back key opens the quit box.
class MainMenu : public hs::Component {
public:
    static const hs::ComponentType& type();

    static constexpr const char* kConsentKey = "InitailScene";

    hs::ObjectRef quitBox;
    hs::ObjectRef consentPanel;
    hs::ObjectRef consentButtons;
    hs::ObjectRef playButton;
    hs::ObjectRef rateButton;
    hs::ObjectRef quitYes;
    hs::ObjectRef quitNo;
    hs::ObjectRef quitBoxAd;  ///< the native-ad area inside the quit box

    void start() override;
    void update(float dt) override;

    void play();
    void rate();
    void showConsent();
    /// The tick: personalised ads, once a grown-up has passed the gate.
    void accept();
    /// The cross: non-personalised ads, at once.
    void close();
    void quit();
    void stay();

private:
    void answer(bool consent, int stored);
    void showBanner();
    void setMenu(bool on);
    bool menuOpen_ = false;  // the menu takes the back key: no panel, no quit box
    hs::BannerHandle banner_{};
};

}  // namespace shell

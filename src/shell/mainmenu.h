// SPDX-License-Identifier: MIT
#pragma once

#include "platform/ads/Ads.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Refs.h"

namespace shell {

/// The main menu ("MainMenu"). On the very first start it waits for the
/// grown-up's answer in the consent panel and stores it ("InitailScene": 1
/// accepted, 2 closed); later starts set the ads up from the stored answer.
/// Play leads to the hand choice, rate to the store page (behind the parental
/// gate), the privacy button shows the panel again, and the back key opens
/// the quit box.
class mainmenu : public hs::Component {
public:
    static const hs::ComponentType& type();

    static constexpr const char* kConsentKey = "InitailScene";

    hs::ObjectRef box;        ///< the quit box
    hs::ObjectRef Policy;     ///< the consent panel
    hs::ObjectRef CloseBtns;  ///< the consent panel's buttons
    hs::ObjectRef play;
    hs::ObjectRef rate;
    hs::ObjectRef Yes;
    hs::ObjectRef No;
    hs::ObjectRef nativeAd;  ///< the native-ad area inside the quit box

    /// The handle under which the banner shows; a fresh one per request.
    static hs::BannerHandle cab;

    void start() override;
    void update(float dt) override;

    void loadscene();
    void rate_us();
    void PrivacyPolicy();
    void AcceptBtn();
    void CloseBtn();
    void Yess();
    void Noo();

private:
    void answer(bool consent, int stored);
    void banner();
    void setMenu(bool on);
    bool check = false;
};

}  // namespace shell

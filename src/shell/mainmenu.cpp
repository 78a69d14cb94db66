// SPDX-License-Identifier: MIT
#include "shell/mainmenu.h"

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/gate/ParentalGate.h"
#include "platform/input/Input.h"
#include "shell/ObjectHelpers.h"

namespace shell {

// Runs the menu around one flag, `check`, which decides whether the back key may open the quit
// box. At the start a stored answer sets up the ads, or the consent panel is left waiting; both
// consent buttons end in answer(). The privacy panel and the quit box switch the menu's buttons
// off when they open and on again when they close. In start() and answer() the ads are initialised
// before a banner is asked for.
hs::BannerHandle mainmenu::cab{};

const hs::ComponentType& mainmenu::type() {
    static const hs::ComponentType t = hs::ComponentType::make<mainmenu>("mainmenu")
                                           .field("box", &mainmenu::box)
                                           .field("Policy", &mainmenu::Policy)
                                           .field("CloseBtns", &mainmenu::CloseBtns)
                                           .field("play", &mainmenu::play)
                                           .field("rate", &mainmenu::rate)
                                           .field("Yes", &mainmenu::Yes)
                                           .field("No", &mainmenu::No)
                                           .field("nativeAd", &mainmenu::nativeAd)
                                           .op("loadscene", &mainmenu::loadscene)
                                           .op("rate_us", &mainmenu::rate_us)
                                           .op("PrivacyPolicy", &mainmenu::PrivacyPolicy)
                                           .op("AcceptBtn", &mainmenu::AcceptBtn)
                                           .op("CloseBtn", &mainmenu::CloseBtn)
                                           .op("Yess", &mainmenu::Yess)
                                           .op("Noo", &mainmenu::Noo);
    return t;
}

void mainmenu::banner() {
    hs::Ads& ads = *world().services().ads;
    cab = ads.newBanner();
    ads.showBanner(cab, 0);
}

// Play and rate change together, button and animator, so that neither reacts nor moves under the
// privacy panel or the quit box.
void mainmenu::setMenu(bool on) {
    setButton(play.get(), on);
    setButton(rate.get(), on);
    setAnimator(play.get(), on);
    setAnimator(rate.get(), on);
}

// A stored 1 or 2 hides the panel, initialises the ads with true or false and asks for the banner.
// With 0 the early return skips all of that and leaves `check` false, so the back key does nothing
// until answer() has run.
void mainmenu::start() {
    setAspect(world());
    const int answered = world().prefs().get(kConsentKey);
    hs::Ads& ads = *world().services().ads;
    if (answered == 1) {
        world().log("true");
        setActive(Policy.get(), false);
        check = true;
        ads.init(true);
    } else if (answered == 2) {
        check = true;
        setActive(Policy.get(), false);
        world().log("False");
        ads.init(false);
    } else {
        return;  // not answered yet (or a value we do not know): the panel waits
    }
    banner();
}

void mainmenu::answer(bool consent, int stored) {
    setActive(Policy.get(), false);
    setActive(CloseBtns.get(), false);
    world().services().ads->init(consent);
    // Must be read before the new value is stored. A first answer finds 0 and asks for the banner;
    // changing a stored 1 to 2 later only initialises the ads again.
    if (world().prefs().get(kConsentKey) == 0) banner();
    world().prefs().set(kConsentKey, stored);
    setMenu(true);
    setButton(world().find("PrivacyPolicies"), true);
    check = true;
}

void mainmenu::AcceptBtn() {
    answer(true, 1);
}

void mainmenu::CloseBtn() {
    answer(false, 2);
}

void mainmenu::PrivacyPolicy() {
    setActive(Policy.get(), true);
    setActive(CloseBtns.get(), true);
    // Keeps the back key from opening the quit box over the panel; answer() sets it again.
    check = false;
    setMenu(false);
    setButton(world().find("PrivacyPolicies"), false);
}

void mainmenu::loadscene() {
    setButton(play.get(), false);
    world().log("loadscene");
    setButton(rate.get(), false);
    banner();
    world().loadScene("FirstSelectionScene");
}

void mainmenu::rate_us() {
    world().log("rate");
    // The store page is a way out of the game: only a grown-up may take it.
    hs::World* w = &world();
    // The lambda holds the world and not `this`, so an answer that comes late does not depend on
    // this component still being there.
    world().services().gate->ask([w] { w->services().device.openStorePage(w->services().files); });
}

void mainmenu::update(float) {
    // Opening the box clears `check`, so further back releases are ignored until Noo() sets it
    // again.
    if (world().input().backReleasedThisFrame() && check) {
        check = false;
        setActive(box.get(), true);
        showInterstitial(world(), 1);
        setActive(nativeAd.get(), true);
        setMenu(false);
        setAnimator(Yes.get(), true);
        setAnimator(No.get(), true);
        setButton(world().find("PrivacyPolicies"), false);
    }
    world().services().device.forceLandscapeLeft();
}

// Reverses what update() did to open the box, except for the Yes and No animators, which are left
// switched on.
void mainmenu::Noo() {
    setActive(box.get(), false);
    world().log("no");
    check = true;
    setMenu(true);
    setButton(world().find("PrivacyPolicies"), true);
    setActive(nativeAd.get(), false);
}

void mainmenu::Yess() {
    world().log("yes");
    world().services().device.quit();
}

}  // namespace shell

// SPDX-License-Identifier: MIT
#include "shell/MainMenu.h"

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/gate/ParentalGate.h"
#include "platform/input/Input.h"
#include "shell/ObjectHelpers.h"

namespace shell {

// The strings are the registered names and often differ from the members: "Yess" runs quit(),
// "Noo" runs stay(), "loadscene" runs play(). A member can be renamed freely, but a changed string
// no longer matches whatever refers to it.
const hs::ComponentType& MainMenu::type() {
    static const hs::ComponentType t = hs::ComponentType::make<MainMenu>("mainmenu")
                                           .field("box", &MainMenu::quitBox)
                                           .field("Policy", &MainMenu::consentPanel)
                                           .field("CloseBtns", &MainMenu::consentButtons)
                                           .field("play", &MainMenu::playButton)
                                           .field("rate", &MainMenu::rateButton)
                                           .field("Yes", &MainMenu::quitYes)
                                           .field("No", &MainMenu::quitNo)
                                           .field("nativeAd", &MainMenu::quitBoxAd)
                                           .op("loadscene", &MainMenu::play)
                                           .op("rate_us", &MainMenu::rate)
                                           .op("PrivacyPolicy", &MainMenu::showConsent)
                                           .op("AcceptBtn", &MainMenu::accept)
                                           .op("CloseBtn", &MainMenu::close)
                                           .op("Yess", &MainMenu::quit)
                                           .op("Noo", &MainMenu::stay);
    return t;
}

// start() and answer() both call ads.init() before they come here; keep that order. Each call asks
// for a new banner and banner_ holds the latest handle.
void MainMenu::showBanner() {
    hs::Ads& ads = *world().services().ads;
    banner_ = ads.newBanner();
    ads.showBanner(banner_, 0);
}

// Button and animator go together, so a menu that takes no taps does not move either. The privacy
// button is not part of this and is switched by the callers.
void MainMenu::setMenu(bool on) {
    setButton(playButton.get(), on);
    setButton(rateButton.get(), on);
    setAnimator(playButton.get(), on);
    setAnimator(rateButton.get(), on);
}

void MainMenu::start() {
    setAspect(world());
    // 1 and 2 are the values answer() stores, from accept() and close().
    const int answered = world().prefs().get(kConsentKey);
    hs::Ads& ads = *world().services().ads;
    if (answered == 1) {
        world().log("true");
        setActive(consentPanel.get(), false);
        menuOpen_ = true;
        ads.init(true);
    } else if (answered == 2) {
        menuOpen_ = true;
        setActive(consentPanel.get(), false);
        world().log("False");
        ads.init(false);
    } else {
        // Leaving here skips the banner as well as ads.init(), and menuOpen_ stays false, so the
        // back key does nothing until answer() has run.
        return;  // not answered yet (or a value we do not know): the panel waits
    }
    showBanner();
}

// The common end of accept() and close(). It undoes what showConsent() does, so it serves both the
// first start and a later change of mind.
void MainMenu::answer(bool consent, int stored) {
    setActive(consentPanel.get(), false);
    setActive(consentButtons.get(), false);
    world().services().ads->init(consent);
    // This must read the key before the next line stores the answer. 0 means no answer yet, so
    // start() has shown no banner; with 1 or 2 stored it has, and a changed answer adds none.
    // Stored first, the key would never be 0 and the first run would have no banner.
    if (world().prefs().get(kConsentKey) == 0) showBanner();
    world().prefs().set(kConsentKey, stored);
    setMenu(true);
    setButton(world().find("PrivacyPolicies"), true);
    menuOpen_ = true;
}

void MainMenu::accept() {
    // Personalised ads are a grown-up's answer, and a child taps the big
    // tick: it asks the parental gate first. A cancelled gate leaves the
    // panel as it is. The gate outlives scenes: the menu is held by reference.
    hs::ObjectRef menu(&gameObject());
    // The callback may run after the menu's scene is gone. Then the reference gives null and no
    // answer is stored.
    world().services().gate->ask([menu] {
        if (hs::GameObject* o = menu.get())
            if (auto* m = o->get<MainMenu>()) m->answer(true, 1);
    });
}

void MainMenu::close() {
    answer(false, 2);
}

// Clearing menuOpen_ keeps the back key from opening the quit box over the panel; answer() sets it
// again.
void MainMenu::showConsent() {
    setActive(consentPanel.get(), true);
    setActive(consentButtons.get(), true);
    menuOpen_ = false;
    setMenu(false);
    setButton(world().find("PrivacyPolicies"), false);
}

void MainMenu::play() {
    // Both buttons go off before the load, so a further tap cannot ask for it twice.
    setButton(playButton.get(), false);
    world().log("loadscene");
    setButton(rateButton.get(), false);
    showBanner();
    world().loadScene("FirstSelectionScene");
}

void MainMenu::rate() {
    world().log("rate");
    // The store page is a way out of the game: only a grown-up may take it.
    hs::World* w = &world();
    // Only the world is needed, so the callback holds that and not the menu, which may be gone by
    // the time the gate is passed.
    world().services().gate->ask([w] { w->services().device.openStorePage(w->services().files); });
}

void MainMenu::update(float) {
    // The first release clears menuOpen_, so pressing back again while the quit box is open
    // neither reopens it nor shows another ad. stay() sets the flag again.
    if (world().input().backReleasedThisFrame() && menuOpen_) {
        menuOpen_ = false;
        setActive(quitBox.get(), true);
        // The placement is fixed at 1 here; the session's counter is not asked and does not move
        // on.
        showInterstitial(world(), 1);
        setActive(quitBoxAd.get(), true);
        setMenu(false);
        setAnimator(quitYes.get(), true);
        setAnimator(quitNo.get(), true);
        setButton(world().find("PrivacyPolicies"), false);
    }
    world().services().device.forceLandscapeLeft();
}

// Reverses the back-key branch of update(): box and native ad go, menu and privacy button come
// back, and the back key works again.
void MainMenu::stay() {
    setActive(quitBox.get(), false);
    world().log("no");
    menuOpen_ = true;
    setMenu(true);
    setButton(world().find("PrivacyPolicies"), true);
    setActive(quitBoxAd.get(), false);
}

void MainMenu::quit() {
    world().log("yes");
    world().services().device.quit();
}

}  // namespace shell

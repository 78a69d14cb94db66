// SPDX-License-Identifier: MIT
// What the washing steps of the cleaning level do to the hand's layers: the
// hand dust, two passes of cream washed off with the shower, and the soap.
// The dirt is erase-mask layers; the child says a layer is done with the
// done button ("PassButton"), which closes the row the table is at.
#include <string>

#include "cleaning/CleaningLevel.h"
#include "cleaning/CleaningSteps.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/EraseMask.h"
#include "shell/ObjectHelpers.h"

namespace cleaning {

using hs::GameObject;

namespace {

void showDrops(hs::World& world) {
    if (GameObject* drops = world.find("Alldrops"))
        for (GameObject* d : drops->children()) shell::show(d);
}

}  // namespace

void CleaningLevel::dustRubbedOff() {
    if (hs::EraseMask* dust = shell::layerOf(world().find("DustLayer"))) {
        dust->makeTransparent();
        dust->ignoreTouch = true;
    }
}

// A cream layer painted: it is completed, and from now on the shower erases it.
void CleaningLevel::creamPainted(std::string_view layer) {
    if (hs::EraseMask* cream = shell::layerOf(world().find(layer))) {
        cream->restore();
        cream->setPaintColor(0, 0, 0, 0);
        cream->ignoreTouch = false;
    }
}

void CleaningLevel::firstCreamPainted() {
    creamPainted("FirstCreamLayer");
}

void CleaningLevel::secondCreamPainted() {
    creamPainted("SecondCreamLAyer");
    world().log("maskiing copplete");
}

// The shower has come: the cream layer follows its spray point, erasing as
// the child washes.
void CleaningLevel::showerWashes(std::string_view layer) {
    GameObject* shower = world().find("Shower");
    if (hs::EraseMask* l = shell::layerOf(world().find(layer)))
        l->objectToFollow = shower ? shower->child(1) : nullptr;
    showerWorks_ = true;
}

// The soap is completed and the shower, come to wash it off, erases it
// where its spray goes, as the cream.
void CleaningLevel::showerWashesSoap() {
    GameObject* shower = world().find("Shower");
    if (hs::EraseMask* soap = shell::layerOf(world().find("SoapLayer"))) {
        soap->restore();
        soap->followObject = true;
        soap->objectToFollow = shower ? shower->child(1) : nullptr;
        soap->setPaintColor(255, 255, 255, 0);
    }
    showerWorks_ = true;
}

// The layer is washed off: the spray stops, the hairs are gone, the layer
// goes and the hand is left wet for the towel.
void CleaningLevel::showerDone(std::string_view layer) {
    hs::World& w = world();
    shell::stopSound(w.find("spray"));
    showerWorks_ = false;
    shell::hide(w.find("Hairs"));
    if (GameObject* shower = w.find("Shower")) shell::stopEffect(shower->child(0));
    if (hs::EraseMask* l = shell::layerOf(w.find(layer))) {
        l->makeTransparent();
        l->ignoreTouch = true;
    }
    if (GameObject* dust = w.find("DustLayer")) dust->setActive(false);
    showDrops(w);
    showers_ = showers_ + 1;
    w.log("callForTowel" + std::to_string(showers_));
}

// The soap drop is down: the soap layer waits for the finger, and the
// first touch anywhere spreads it (the done button shows, the drop goes).
void CleaningLevel::soapReady() {
    awaitingSoapTouch_ = true;
    GameObject* soapLayer = world().findAny("SoapLayer");
    shell::setActive(soapLayer, true);
    if (hs::EraseMask* soap = shell::layerOf(soapLayer)) {
        soap->ignoreTouch = false;
        soap->startTransparent = false;
    }
    if (GameObject* marker = world().find("Indication")) marker->setPosition(hs::Vec3{0, 0, 0});
    shell::show(world().find("Arrow1"));
}

void CleaningLevel::firstSoapTouch() {
    awaitingSoapTouch_ = false;
    shell::setActive(world().findAny("PassButton"), true);
    shell::hide(world().find("drop"));
}

void CleaningLevel::soapSpread() {
    awaitingSoapTouch_ = false;
    if (hs::EraseMask* soap = shell::layerOf(world().find("SoapLayer"))) soap->restore();
}

void CleaningLevel::showEnd() {
    world().log("ends of scene");
    shell::setActive(world().findAny("Next"), true);
}

}  // namespace cleaning

// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/automation/Guide.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"
#include "platform/core/Refs.h"
#include "platform/time/Routine.h"

namespace cleaning {

struct Pour;

/// The cleaning level ("Scene1"), on the object "Scene1": leads the player
/// through nineteen care steps in one fixed order (nail dust, mixing game 1,
/// remover bottle, polish, cutter, shiner, hand dust, two cream, shower and
/// towel passes around mixing game 2, soap, end), as the table of steps in
/// CleaningSteps.cpp lists them. It only choreographs: tools fly in and out,
/// get a drag1 to become draggable, tool buttons switch on and off. The
/// contact rules (colider1) and the drag rules (drag1) measure the work and
/// call the next step here; where the level stands lives in the tool buttons,
/// the drag1s, the objects' activity and the counters below.
class scene1 : public hs::Component, public hs::Guide {
public:
    static const hs::ComponentType& type();

    // Working points of the tools, and where a tool goes when its step is done.
    static constexpr hs::Vec3 kBrushPoint{1.87f, -2.74f, 0};
    static constexpr hs::Vec3 kCutterPoint{2.3f, -2.f, 0};
    static constexpr hs::Vec3 kRemoverPoint{2.89f, -1.89f, 0};
    static constexpr hs::Vec3 kWashPoint{2.39f, -1.38f, 0};
    static constexpr hs::Vec3 kAwayPoint{1.82f, -6.11f, 0};
    /// Where a mixing-game object leaves to, off the right edge.
    static constexpr hs::Vec3 kOffRight{6.85f, -0.86f, 0};

    std::vector<hs::Image> TotalNumberOfHands;  ///< one per selectable hand
    hs::ObjectRef Hand;
    hs::ObjectRef NailCutter;
    hs::ObjectRef NailShiner;
    hs::ObjectRef NailDustBtn;
    hs::ObjectRef NailPolishBtn;
    hs::ObjectRef NailDustBrush;
    hs::ObjectRef HandDustBrush;
    hs::ObjectRef NailCutterBtn;
    hs::ObjectRef NailShinerBtn;
    hs::ObjectRef bg1;  ///< the hand view
    hs::ObjectRef bg2;  ///< mixing game 1
    hs::ObjectRef bg3;  ///< mixing game 2
    hs::ObjectRef PassButton;
    hs::ObjectRef BrushForHairRemoveBtn;
    hs::ObjectRef BrushForHairRemove;
    hs::ObjectRef Shower;
    hs::ObjectRef PolishRemover;
    hs::ObjectRef Towel;
    hs::ObjectRef SecondCreamLAyer;
    hs::ObjectRef SoapBottle;
    hs::ObjectRef SoapBottleBtn;
    hs::ObjectRef SoapLayer;
    hs::ObjectRef Next;
    hs::ObjectRef mycamera;

    void awake() override;
    void start() override;
    void update(float dt) override;
    /// The next move of the live step of the table (CleaningSteps.cpp).
    std::optional<hs::NextMove> nextMove() override;

    // --- nail steps and the end -------------------------------------------------
    void DustBtn();
    void NailPolishRemoverBtn();
    void CallForNailPolishRemverBtn();
    void PolishRemoverFunc();
    void PolishRemoverFunc2();
    void NailCutterBtnFunc();
    void CallOFNailCutter();
    void NailShinerBtnFunc();
    void CallOfNailShiner();
    void HandDustRemoverFunc();
    void FinalStep();

    // --- mixing games ---------------------------------------------------------------
    void botle1rotation();
    void botle2rotation();
    void sandbox1rotation();
    void sandbox2rotation();
    void botle3rotation();
    void botle4rotation();
    void bowlrotation();
    void AfterDragingSpoon();
    void secondminigame();

    // --- washing steps ----------------------------------------------------------------
    void ButtonToClearFaceActivity();
    void HandHairRemover();
    void HandHairRemoverWashing();
    void HandHairRemoverWashing2nd();
    void CallForTowel();
    void step1();
    void CallForHairRemoveBtn();
    void secondMasking();
    void CallForWashingbyButton();
    void EndingOfSoapDrop();

    /// The counters, for tests.
    int countingForDustValue() const { return countingForDust; }
    int counterValue() const { return counter; }

private:
    // Patterns every step shares.
    void bringIn(hs::GameObject* tool, hs::Vec3 to, float pulse = 1.05f);
    void idlePulse(hs::GameObject* tool, float size);
    void sendAway(hs::GameObject* tool, std::function<void()> then);
    void offer(hs::GameObject* object);
    void attachDrag(hs::GameObject* object);
    void switchTool(const hs::ObjectRef& button, bool on);

    // Mixing-game building blocks.
    void minigame1call();
    void tipOver(hs::GameObject* object, float angle, hs::Vec3 to, std::function<void()> then);
    void carryOff(hs::GameObject* object, std::function<void()> then);
    void pour(const Pour& p);
    void spoonIn();
    void flowerJumps();
    hs::Routine countdown(float duration);
    void grindingDone();

    void showerIn(hs::ObjectRef layer);
    void soapSpreadingCheck();

    int countingForDust = 0;
    int counter = 0;
    int counterForTowel = 0;
    int counterFormasking = 0;
};

}  // namespace cleaning

// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"

namespace cleaning {

/// The drag controller of the cleaning level, attached at run time to the
/// object the player is to use next. The object follows the finger; what a
/// press shows, what dragging changes and how a release puts it back depend
/// on the object's name. Shower, towel, bottles, sand boxes, flower bowl and
/// spoon succeed here while the finger is still down: the drag1 then removes
/// itself (the pending release is not handled) and calls the next step of
/// scene1. Needs a Sprite and a TouchArea on its object.
class drag1 : public hs::Component {
public:
    static const hs::ComponentType& type();
    using Callback = std::function<void()>;

    hs::Vec3 pos;       ///< home: the world position when this drag1 started
    int sortOrder = 0;  ///< the render order when this drag1 started

    void start() override;
    void onPointerDown(const hs::PointerEvent& e) override;
    void onPointerDrag(const hs::PointerEvent& e) override;
    void onPointerUp(const hs::PointerEvent& e) override;

    /// Press, move and release hooks, raised at the end of each handler.
    /// Subscribing returns a token for unsubscribing.
    int subscribeDown(Callback fn) { return subscribe(ActionDownEvent, std::move(fn)); }
    int subscribeMove(Callback fn) { return subscribe(ActionMoveEvent, std::move(fn)); }
    int subscribeUp(Callback fn) { return subscribe(ActionUpEvent, std::move(fn)); }
    void unsubscribeDown(int token) { unsubscribe(ActionDownEvent, token); }
    void unsubscribeMove(int token) { unsubscribe(ActionMoveEvent, token); }
    void unsubscribeUp(int token) { unsubscribe(ActionUpEvent, token); }

    /// The shower and towel work inside this box over the hand; borders are outside.
    static bool inWashingArea(hs::Vec3 p);
    /// The middle of the washing area, where the hint sends the shower and the towel.
    static constexpr hs::Vec3 kWashingCentre{0.2f, -0.63f, 0};
    /// Mixing-game objects lock in inside this box over the bowl; borders are outside.
    static bool inMixingArea(hs::Vec3 p);
    /// The spoon's strip across the bowl.
    static hs::Vec3 clampSpoon(hs::Vec3 p);

private:
    using Event = std::vector<std::pair<int, Callback>>;
    int subscribe(Event& e, Callback fn);
    void unsubscribe(Event& e, int token);
    void raise(const Event& e);

    void pickUp(int order);
    /// Places the hint marker "indication" just left of the target, `lift` above it.
    void hintAt(const char* target, float lift);
    void hintAt(hs::Vec3 target, float lift);
    void lidFlyOff(const char* lid);
    void lockIn();
    void finish();
    void spoonCompletion();
    void towelCompletion();
    void putBack(int order);

    hs::Vec3 screenPoint;  // never assigned: its z (0) is the depth of the pointer's world point
    hs::Vec3 offset;       // object minus pointer at the press
    Event ActionDownEvent;
    Event ActionMoveEvent;
    Event ActionUpEvent;
    int nextToken_ = 1;
};

}  // namespace cleaning

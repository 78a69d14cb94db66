// SPDX-License-Identifier: MIT
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace hs {

// Routes pointer phases and the back key to modals first, then to UI elements. The constructor
// installs callbacks in the world's pointer and input systems, and the destructor takes them out.
// A press that no modal takes goes through hit(), which walks the object tree with search() and
// tests areas with covers(); the button found is remembered by id in `pressed_` until release. A
// modal that takes a press is remembered in `modalPress_` instead, and holds and the release
// follow whichever was set.
UiSystem::UiSystem(World& world)
    : world_(world), catalog_(world.services().files), root_(world.services().files.assetRoot()) {
    world_.pointer().setUiLayer(
        [this](PointerSystem::Phase p, Vec2 px) { return onPointer(p, px); });
    world_.pointer().setOrderOf([](const GameObject& o) {
        const Sprite* s = o.get<Sprite>();
        return s ? s->order : 0;
    });
    world_.input().setBackFilter([this] { return onBack(); });
}

// Two of these callbacks capture `this`, so they must not outlive the object.
UiSystem::~UiSystem() {
    world_.pointer().setUiLayer(nullptr);
    world_.pointer().setOrderOf(nullptr);
    world_.input().setBackFilter(nullptr);
}

// Inserts before the first slot of lower rank, which keeps the list sorted and puts equal ranks in
// order of arrival: with ranks 5, 3, 3, a new 4 lands second and a new 3 lands last.
int UiSystem::addModal(int rank, Modal m) {
    const int handle = nextModal_++;
    auto at = std::find_if(modals_.begin(), modals_.end(),
                           [rank](const Slot& s) { return s.rank < rank; });
    modals_.insert(at, Slot{handle, rank, std::move(m)});
    return handle;
}

void UiSystem::removeModal(int handle) {
    modals_.erase(std::remove_if(modals_.begin(), modals_.end(),
                                 [handle](const Slot& s) { return s.handle == handle; }),
                  modals_.end());
    // If the modal goes in mid-press, the rest of that press falls through to the button handling,
    // where `pressed_` was emptied when the modal took it, so nothing is clicked.
    if (modalPress_ == handle) modalPress_ = 0;
}

UiSystem::Modal* UiSystem::modal(int handle) {
    for (auto& s : modals_)
        if (s.handle == handle) return &s.modal;
    return nullptr;
}

bool UiSystem::onBack() {
    // A modal's call may add or remove modals: walk a copy of the handles.
    std::vector<int> handles;
    for (const auto& s : modals_) handles.push_back(s.handle);
    for (int h : handles) {
        Modal* m = modal(h);
        // The lookup by handle skips a modal that an earlier callback removed; one added during
        // the walk is not asked until the next back key.
        if (m && m->back && m->back()) return true;
    }
    return false;
}

bool UiSystem::isUiElement(const GameObject& o) {
    return o.get<UIImage>() || o.get<Button>() || o.get<Text>();
}

Vec2 UiSystem::screenPosition(const GameObject& o) const {
    const Vec3 p = o.position();
    return Canvas::toScreen({p.x, p.y}, world_.input().view());
}

// Resolves the stored id anew on each call, so callers must expect nullptr.
Button* UiSystem::pressedButton() const {
    GameObject* o = world_.get(pressed_);
    return o ? o->get<Button>() : nullptr;
}

bool UiSystem::covers(GameObject& o, Vec2 canvas, int& order) {
    const Button* button = o.get<Button>();
    const UIImage* image = o.get<UIImage>();
    if (button && !button->enabled()) button = nullptr;
    // A non-blocking image still counts when an enabled button shares its object, because it can
    // supply that button's area and order.
    if (image && (!image->enabled() || (!image->blocks && !button))) image = nullptr;
    if (!button && !image) return false;
    order = image ? image->order : 0;

    // The area in the object's own units: the button's size (centred), else
    // the image's rectangle around its pivot.
    float x0, y0, x1, y1;
    if (button && button->size.x > 0 && button->size.y > 0) {
        x0 = -button->size.x * 0.5f, x1 = -x0;
        y0 = -button->size.y * 0.5f, y1 = -y0;
    } else if (image) {
        Vec2 size = image->size;
        Vec2 pivot{0.5f, 0.5f};
        if (!image->image.empty()) {
            const SpriteInfo& info = catalog_.info(image->image.path);
            if (size.x <= 0) size.x = info.units().x;
            if (size.y <= 0) size.y = info.units().y;
            pivot = info.pivot;
        }
        // The pivot is a fraction from the left and from the top, while y grows upwards. Size 2 by
        // 4 with pivot (0.5, 0.25) gives x from -1 to 1 and y from -3 to 1.
        x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
        y0 = -(1 - pivot.y) * size.y, y1 = pivot.y * size.y;
    } else {
        return false;  // a button with neither a size nor an image has no area
    }
    // Testing in local space lets the object's own transform apply to the area without
    // transforming the rectangle.
    const Vec3 p = o.toLocal({canvas.x, canvas.y, 0});
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

// An inactive or destroyed object hides its whole subtree, but children are searched even when the
// point misses their parent. The `!best` test lets an element of negative order win when it is the
// first one found, although `bestOrder` starts at 0.
void UiSystem::search(GameObject& o, Vec2 canvas, GameObject*& best, int& bestOrder) {
    if (!o.activeSelf() || o.destroyed()) return;
    int order = 0;
    // Later in the hierarchy is drawn later: on a tie it is on top.
    if (covers(o, canvas, order) && (!best || order >= bestOrder)) {
        best = &o;
        bestOrder = order;
    }
    for (GameObject* child : o.children()) search(*child, canvas, best, bestOrder);
}

GameObject* UiSystem::hit(Vec2 px) {
    // The app may point the world at another asset folder after this was made.
    const Files& files = world_.services().files;
    if (files.assetRoot() != root_) {
        root_ = files.assetRoot();
        catalog_.rebind(files);
    }
    const Vec2 canvas = Canvas::fromScreen(px, world_.input().view());
    GameObject* best = nullptr;
    int bestOrder = 0;
    for (GameObject* root : world_.roots()) search(*root, canvas, best, bestOrder);
    return best;
}

bool UiSystem::onPointer(PointerSystem::Phase phase, Vec2 px) {
    using Phase = PointerSystem::Phase;
    if (phase == Phase::Press) {
        modalPress_ = 0;
        std::vector<int> handles;
        for (const auto& s : modals_) handles.push_back(s.handle);
        for (int h : handles) {
            Modal* m = modal(h);
            if (m && m->pointer && m->pointer(phase, px)) {
                // A modal taking the press drops a button still held from before, so it can't stay
                // drawn as held or be clicked by this press's release.
                if (Button* old = pressedButton()) old->held_ = false;
                pressed_ = {};
                modalPress_ = h;
                return true;
            }
        }
    } else if (modalPress_) {
        // The handle is copied first because the release clears `modalPress_` before the modal is
        // called.
        const int h = modalPress_;
        if (phase == Phase::Release) modalPress_ = 0;
        if (Modal* m = modal(h); m && m->pointer) m->pointer(phase, px);
        return true;
    }
    switch (phase) {
        case Phase::Press: {
            if (Button* old = pressedButton()) old->held_ = false;
            pressed_ = {};
            GameObject* target = hit(px);
            if (!target) return false;
            Button* b = target->get<Button>();
            if (b && b->enabled() && b->interactable) {
                pressed_ = target->id();
                b->held_ = true;
            }
            return true;  // a disabled button or an image still takes the press
        }
        case Phase::Hold:
            // `pressed_` stays set while the finger slides off, so sliding back holds the button
            // again. Another element on top at that point also ends the hold, since hit() returns
            // only the topmost one.
            if (Button* b = pressedButton())
                b->held_ = b->interactable && hit(px) == &b->gameObject();
            return true;
        case Phase::Release: {
            Button* b = pressedButton();
            // Cleared before click(), so code run by the click finds no pressed button.
            pressed_ = {};
            if (!b) return true;
            b->held_ = false;
            if (b->interactable && b->activeAndEnabled() && hit(px) == &b->gameObject()) b->click();
            return true;
        }
    }
    return false;
}

}  // namespace hs

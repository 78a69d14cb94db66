// SPDX-License-Identifier: MIT
#include "platform/render/EraseMask.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/LayerSourceCache.h"
#include "platform/render/PictureBudget.h"
#include "platform/render/SpriteCatalog.h"

namespace hs {

namespace {

// Keeps an image in a pixel layer and paints strokes on it under the pointer or a followed object.
// The image is read either ahead of time by prepare() or on first use by load(), which awake(),
// update(), makeTransparent() and restore() call before touching the layer. update() converts the
// world position to layer pixels with the pivot and scale that readLayer() stored, then joins it
// to the previous point while a stroke lasts.
std::uint32_t channel(float v) {
    // Clamping keeps a value within its byte when paintArgb() shifts it; 0.5 gives 127.5, rounded
    // to 128.
    return std::uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void EraseMask::awake() {
    load();
    if (startTransparent) layer_.makeTransparent();
}

bool EraseMask::readLayer(const std::string& path) {
    const Files& files = world().services().files;
    // Set before the check so that load() has a reason to report after the early return.
    why_ = "not found";
    if (!files.assetExists(path)) return false;
    const std::string file = files.assetPath(path);
    // Decoded once for every layer and visit that shows this file; the layer
    // holds a copy of its own, counted with the scene's pictures.
    PictureBudget& budget = world().services().state<PictureBudget>();
    auto source = LayerSourceCache::shared().get(
        file, &why_, [&](int w, int h, std::string& why) { return budget.take(file, w, h, why); });
    if (!source) {
        why_ = Files::bareReason(why_);
        return false;
    }
    layer_.load(std::move(source));
    // The same placement the renderer's catalog gives a Sprite of this image.
    SpriteCatalog catalog(files);
    const SpriteInfo& info = catalog.info(path);
    pivot_ = info.pivot;
    // A zero scale would collapse every point onto the pivot and the brush to nothing.
    ppu_ = info.ppu > 0 ? info.ppu : 128;
    return true;
}

void EraseMask::prepare() {
    // Once load() has run, reading again would wipe what was painted. A failure here stays silent
    // until load() reports it.
    if (image.empty() || tried_) return;
    layer_.clear();
    preparedOk_ = readLayer(image.path);
    prepared_ = image.path;
}

bool EraseMask::load() {
    // A failed path counts as tried too, so it is reported once and not every frame; a changed
    // path reads anew.
    if (tried_ && loaded_ == image.path) return layer_.width() > 0;
    tried_ = true;
    loaded_ = image.path;
    // What prepare() read while the scene loaded, if it is still the image.
    const bool ready = !prepared_.empty() && prepared_ == image.path;
    // Good for one use: after a switch to another image and back, the layer no longer holds what
    // was prepared.
    prepared_.clear();
    bool ok = ready && preparedOk_;
    if (!ready) {
        layer_.clear();
        if (image.empty()) return false;
        ok = readLayer(image.path);
    }
    if (!ok) {
        layer_.clear();
        world().error("EraseMask on " + gameObject().path() + ": image " + image.path +
                      " cannot be read: " + why_);
        return false;
    }
    return true;
}

void EraseMask::makeTransparent() {
    load();
    layer_.makeTransparent();
}

void EraseMask::restore() {
    load();
    layer_.restore();
}

void EraseMask::setPaintColor(int r, int g, int b, int a) {
    auto unit = [](int v) { return float(std::clamp(v, 0, 255)) / 255.0f; };
    paintColor = {unit(r), unit(g), unit(b), unit(a)};
}

std::uint32_t EraseMask::paintArgb() const {
    return channel(paintColor.a) << 24 | channel(paintColor.r) << 16 | channel(paintColor.g) << 8 |
           channel(paintColor.b);
}

Vec2 EraseMask::worldToPixel(Vec3 p) const {
    const Vec3 local = gameObject().toLocal({p.x, p.y, gameObject().position().z});
    // Local y points up and layer rows run down. With a 200x100 layer, pivot (0.5, 0.5) and 100
    // pixels per unit, local (0.5, 0.25) lands at (150, 25).
    return {pivot_.x * float(layer_.width()) + local.x * ppu_,
            pivot_.y * float(layer_.height()) - local.y * ppu_};
}

std::optional<Vec2> EraseMask::paintPoint() const {
    if (followObject) {
        // Through an orthographic camera an object's screen position is its
        // own x and y.
        const GameObject* o = objectToFollow.get();
        if (!o) return std::nullopt;
        return worldToPixel(o->position());
    }
    const Camera* cam = world().mainCamera();
    if (!cam) return std::nullopt;
    Input& in = world().input();
    return worldToPixel(cam->screenToWorld(in.primaryPosition(), in.view()));
}

void EraseMask::update(float) {
    load();
    const Input& in = world().input();
    // A followed object also paints only while the primary input is held.
    const std::optional<Vec2> at =
        !ignoreTouch && in.primaryHeld() && layer_.width() > 0 ? paintPoint() : std::nullopt;
    if (!at) {
        stroking_ = false;
        return;
    }
    // The brush is round in the world: a scaled object sees it as an ellipse.
    const Affine& m = gameObject().worldMatrix();
    // The column lengths are the scales along local x and y. With sx 2, sy 1 and r 50, the ellipse
    // has radii 25 and 50.
    const float sx = std::hypot(m.m[0][0], m.m[1][0]), sy = std::hypot(m.m[0][1], m.m[1][1]);
    if (sx > 1e-6f && sy > 1e-6f) {
        const float r = std::max(brushSize, 0.0f) * 0.5f * ppu_;
        // A new press starts at its own point, even if no update saw the release, so separate
        // strokes are not joined.
        const Vec2 from = stroking_ && !in.primaryPressed() ? last_ : *at;
        layer_.stroke(from, *at, r / sx, r / sy, paintArgb(), paintInsideOnly);
    }
    last_ = *at;
    stroking_ = true;
}

const ComponentType& EraseMask::type() {
    static const ComponentType t = ComponentType::make<EraseMask>("EraseMask")
                                       .field("image", &EraseMask::image)
                                       .field("order", &EraseMask::order)
                                       .field("ignoreTouch", &EraseMask::ignoreTouch)
                                       .field("followObject", &EraseMask::followObject)
                                       .field("objectToFollow", &EraseMask::objectToFollow)
                                       .field("startTransparent", &EraseMask::startTransparent)
                                       .field("paintColor", &EraseMask::paintColor)
                                       .field("brushSize", &EraseMask::brushSize)
                                       .field("paintInsideOnly", &EraseMask::paintInsideOnly)
                                       .op("makeTransparent", &EraseMask::makeTransparent)
                                       .op("restore", &EraseMask::restore);
    return t;
}

}  // namespace hs

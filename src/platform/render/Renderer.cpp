// SPDX-License-Identifier: MIT
#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/EraseMask.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace hs {

// Draws a frame by flattening the world's object tree into lists of items. draw() first fixes the
// view rectangle and paints bars and background, then collect() walks the tree and files each
// drawable component under world, masked or UI items. The lists are sorted by order and drawn
// through ctx_, the world ones placed by worldXform() and the UI ones by uiXform(). The world
// transforms read view_, cameraAt_, kx_ and ky_, so draw() must set these before any world item is
// drawn.
Renderer::Renderer(int width, int height, SDL_Renderer* device)
    : ctx_(width, height, device),
      sprite_(&Sprite::type()),
      particles_(&ParticleEffect::type()),
      mask_(&SpriteMask::type()),
      uiImage_(&UIImage::type()),
      text_(&Text::type()),
      button_(&Button::type()),
      eraseMask_(&EraseMask::type()) {
    world_.reserve(256);
    masked_.reserve(32);
    ui_.reserve(64);
}

Renderer::~Renderer() = default;

void Renderer::resize(int width, int height) {
    ctx_.resize(width, height);
}

void Renderer::reset() {
    ctx_.reset();
    lastScene_ = ~std::uint64_t(0);  // preload the scene's images again
}

// Compares the window's shape with the wanted one and centres the result. At aspect 1.5, a 1600 x
// 900 window is too wide: the view is 1350 wide, starting at x = 125. A 1350 x 1000 window is too
// tall: the view is 900 high, starting at y = 50. A size or aspect that is not positive gives an
// empty rectangle.
PixelRect Renderer::letterbox(float w, float h, float aspect) {
    if (w <= 0 || h <= 0 || aspect <= 0) return {0, 0, 0, 0};
    if (w / h > aspect) {
        const float vw = h * aspect;
        return {(w - vw) * 0.5f, 0, vw, h};
    }
    const float vh = w / aspect;
    return {0, (h - vh) * 0.5f, w, vh};
}

// Handles only count up from 1, so a removed hook's handle is not given out again.
int Renderer::addOverlay(Overlay overlay) {
    overlays_.push_back({nextHandle_, std::move(overlay)});
    return nextHandle_++;
}

void Renderer::removeOverlay(int handle) {
    overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(),
                                   [handle](const Hook& h) { return h.handle == handle; }),
                    overlays_.end());
}

bool Renderer::savePng(const std::string& path) const {
    if (ctx_.savePng(path)) return true;
    SDL_Log("screenshot %s: %s", path.c_str(), SDL_GetError());
    return false;
}

// An inactive or destroyed object ends the walk here, so its whole subtree is left out. `pressed`
// is passed by value: a held button found here affects this object and its descendants, not its
// siblings. It is looked for in a loop of its own because the button may come after the image it
// shrinks in the component list.
void Renderer::collect(GameObject& o, const GameObject* pressed) {
    if (!o.activeSelf() || o.destroyed()) return;
    for (const auto& owned : o.components()) {
        const Component* c = owned.get();
        if (&c->type() == button_ && c->enabled() && c->alive() &&
            static_cast<const Button*>(c)->held())
            pressed = &o;
    }
    // Images before texts on one object, so that a label sits on its button.
    const std::uint32_t seq = seq_;
    // Two numbers per object, taken before its children are visited: the root gets 0 and 1, its
    // first child 2 and 3. At equal order a parent therefore draws before its children.
    seq_ += 2;
    const Sprite* own = nullptr;
    Component* mask = nullptr;
    for (const auto& owned : o.components()) {
        Component* c = owned.get();
        if (!c->enabled() || !c->alive()) continue;
        const ComponentType* t = &c->type();
        if (t == sprite_) {
            auto* s = static_cast<Sprite*>(c);
            // The first enabled sprite lends its order to a mask layer on the same object. The
            // sprite itself still goes to the current list, so the object's own mask does not cut
            // it.
            if (!own) own = s;
            worldOut_->push_back({s->order, seq, Kind::Sprite, c, nullptr});
        } else if (t == particles_) {
            worldOut_->push_back(
                {static_cast<ParticleEffect*>(c)->order, seq, Kind::Particles, c, nullptr});
        } else if (t == mask_) {
            if (!mask) mask = c;
        } else if (t == uiImage_) {
            // UI items skip worldOut_, so a mask above them has no effect on them.
            ui_.push_back({static_cast<UIImage*>(c)->order, seq, Kind::UIImage, c, pressed});
        } else if (t == text_) {
            ui_.push_back({static_cast<Text*>(c)->order, seq + 1, Kind::Text, c, pressed});
        } else if (t == eraseMask_) {
            worldOut_->push_back(
                {static_cast<EraseMask*>(c)->order, seq, Kind::EraseMask, c, nullptr});
        }
    }
    // A mask inside a masked subtree is ignored: its sprites stay in the outer layer.
    if (!mask || worldOut_ != &world_) {
        for (GameObject* child : o.children()) collect(*child, pressed);
        return;
    }
    const std::size_t begin = masked_.size();
    // While the children are walked, their world items go to masked_. Nested masks do not redirect
    // again, so everything added from `begin` on is one unbroken range belonging to this layer.
    // The target must be set back before the next sibling is visited.
    worldOut_ = &masked_;
    for (GameObject* child : o.children()) collect(*child, pressed);
    worldOut_ = &world_;
    if (masked_.size() == begin) return;
    int order = 0;
    if (own) {
        order = own->order;
    } else {
        // Without a sprite of its own, the layer takes the lowest order found inside it: contents
        // at 5, 3 and 8 place it at 3.
        order = masked_[begin].order;
        for (std::size_t i = begin; i < masked_.size(); ++i)
            order = std::min(order, masked_[i].order);
    }
    // The range is kept as indices because masked_ may move in memory as it grows.
    layers_.push_back({begin, masked_.size()});
    // Just after the object's own sprite, before its children's order ties.
    world_.push_back({order, seq + 1, Kind::Masked, mask, nullptr, int(layers_.size() - 1)});
}

void Renderer::drawWorldItem(const Item& it) {
    if (it.kind == Kind::Particles) {
        drawParticles(*it.component);
        return;
    }
    if (it.kind == Kind::EraseMask) {
        auto& m = *static_cast<EraseMask*>(it.component);
        ctx_.layer(m.layer(), m.pivot(), m.pixelsPerUnit(), worldXform(m.gameObject()));
        return;
    }
    const auto& s = *static_cast<const Sprite*>(it.component);
    ScreenXform xf = worldXform(s.gameObject());
    // Negating an axis mirrors the picture about the object's origin and leaves its position
    // alone.
    if (s.flipX) xf.ax = xf.ax * -1.0f;
    if (s.flipY) xf.ay = xf.ay * -1.0f;
    ctx_.image(s.image, s.size, xf, s.color, s.sliced, &s.border);
}

void Renderer::drawParticles(const Component& c) {
    const auto& e = static_cast<const ParticleEffect&>(c);
    if (e.particles().empty()) return;
    const Vec2 centre{view_.x + view_.w * 0.5f, view_.y + view_.h * 0.5f};
    const bool local = e.localSpace;
    const Affine& m = e.gameObject().worldMatrix();
    for (const ParticleEffect::Particle& p : e.particles()) {
        // A colour index past the end of the palette uses the last entry: index 7 of three colours
        // becomes 2. The alpha is then replaced by the particle's own.
        Color color = e.colors.empty()
                          ? Color{}
                          : e.colors[std::min<std::size_t>(p.color, e.colors.size() - 1)];
        color.a = e.alphaOf(p);
        const float size = e.sizeOf(p);
        // Skips particles that would not show: an alpha under half of one 8-bit step, or no size.
        if (color.a * 255.0f < 0.5f || size <= 0) continue;
        const float turn = p.angle * kDegToRad;
        // The particle's two axes are perpendicular and `size` long, so one pair of vectors
        // carries both turn and scale.
        const float cs = std::cos(turn) * size, sn = std::sin(turn) * size;
        Vec3 pos{p.pos.x, p.pos.y, 0}, ux{cs, sn, 0}, uy{-sn, cs, 0};
        // Local particles move, turn and scale with their object; the others are already in world
        // coordinates.
        if (local) {
            pos = m.apply(pos);
            ux = m.applyVector(ux);
            uy = m.applyVector(uy);
        }
        const ScreenXform xf{
            {centre.x + (pos.x - cameraAt_.x) * kx_, centre.y - (pos.y - cameraAt_.y) * ky_},
            {ux.x * kx_, -ux.y * ky_},
            {uy.x * kx_, -uy.y * ky_}};
        ctx_.particle(e.image, xf, color);
    }
}

// World y points up and window y down, hence the minus signs. With a 1350 x 900 view at the
// window's corner, the camera at the origin and 90 pixels per unit, the point (2, 1) lands at
// (855, 360).
ScreenXform Renderer::worldXform(const GameObject& o) const {
    const Affine& m = o.worldMatrix();
    const Vec2 centre{view_.x + view_.w * 0.5f, view_.y + view_.h * 0.5f};
    return {{centre.x + (m.t.x - cameraAt_.x) * kx_, centre.y - (m.t.y - cameraAt_.y) * ky_},
            {m.m[0][0] * kx_, -m.m[1][0] * ky_},
            {m.m[0][1] * kx_, -m.m[1][1] * ky_}};
}

ScreenXform Renderer::uiXform(const Item& item) const {
    Affine m = item.component->gameObject().worldMatrix();
    if (item.pressed) {
        // Shrink about the held button's own position.
        const float s = Button::kPressedScale;
        const Vec3 c = item.pressed->position();
        // Scaling by s and then moving by c * (1 - s) keeps the point c in place. Were s 0.9 and
        // the button at x = 100, then 100 would stay at 100 and 120 would move to 118. Applied
        // after the object's own matrix, it also draws labels below the button towards its centre.
        Affine press;
        press.m[0][0] = press.m[1][1] = s;
        press.t = {c.x * (1 - s), c.y * (1 - s), 0};
        m = press * m;
    }
    const float k = Canvas::pixelsPerUnit(view_);
    return {Canvas::toScreen({m.t.x, m.t.y}, view_),
            {m.m[0][0] * k, -m.m[1][0] * k},
            {m.m[0][1] * k, -m.m[1][1] * k}};
}

void Renderer::draw(World& world) {
    const float w = float(width()), h = float(height());
    world.setScreenSize({w, h});
    ctx_.bind(world.services().files, &world);
    // Runs on the first draw and whenever the load count changes, not on ordinary frames. Only
    // components active at that moment are listed.
    if (world.sceneLoads() != lastScene_) {
        lastScene_ = world.sceneLoads();
        std::vector<std::string> images;
        for (Component* c : world.components()) {
            if (!c->activeAndEnabled()) continue;
            const ComponentType* t = &c->type();
            if (t == sprite_)
                images.push_back(static_cast<Sprite*>(c)->image.path);
            else if (t == uiImage_)
                images.push_back(static_cast<UIImage*>(c)->image.path);
        }
        ctx_.preload(images);
    }

    const Camera* cam = world.mainCamera();
    PixelRect v = cam ? cam->viewport(w, h) : letterbox(w, h, 1.5f);
    // Whole pixels, so that the bars, the clip and the input agree exactly.
    const float x0 = std::round(v.x), y0 = std::round(v.y);
    // The edges are rounded, not the width: x = 10.4 and w = 100.2 give edges 10 and 111, so a
    // width of 101.
    view_ = {x0, y0, std::round(v.x + v.w) - x0, std::round(v.y + v.h) - y0};
    world.input().setView(view_);

    // Each pixel is filled once: the bars black, the view with the background.
    // A GPU clears its whole target far faster than it fills a quad: there
    // the background goes everywhere first and the bars over it.
    ctx_.clip(nullptr);
    const Color black{0, 0, 0, 1};
    if (ctx_.onDevice()) ctx_.clear(cam ? cam->background : black);
    if (view_.x > 0) ctx_.fillRect({0, 0, view_.x, h}, black);
    if (view_.x + view_.w < w)
        ctx_.fillRect({view_.x + view_.w, 0, w - view_.x - view_.w, h}, black);
    if (view_.y > 0) ctx_.fillRect({0, 0, w, view_.y}, black);
    if (view_.y + view_.h < h)
        ctx_.fillRect({0, view_.y + view_.h, w, h - view_.y - view_.h}, black);
    ctx_.clip(&view_);
    if (!ctx_.onDevice()) ctx_.fillRect(view_, cam ? cam->background : black);

    // Items hold plain pointers into the world and indices into these lists, so all of them are
    // rebuilt together each frame.
    world_.clear();
    ui_.clear();
    masked_.clear();
    layers_.clear();
    seq_ = 0;
    for (GameObject* root : world.roots()) collect(*root, nullptr);
    auto byOrder = [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    };
    std::sort(world_.begin(), world_.end(), byOrder);
    std::sort(ui_.begin(), ui_.end(), byOrder);
    // Each layer is sorted within its own range, so the begin and end stored for it stay true.
    for (const Layer& l : layers_)
        std::sort(masked_.begin() + std::ptrdiff_t(l.begin),
                  masked_.begin() + std::ptrdiff_t(l.end), byOrder);

    // Without a camera the world items are not drawn, but the UI and overlays still are.
    if (cam) {
        const float hh = cam->halfHeight();
        const float hw = hh * (cam->aspect > 0 ? cam->aspect : 1.5f);
        const Vec3 at = cam->gameObject().position();
        cameraAt_ = {at.x, at.y};
        // Half the view's extent in world units gives the scale: a half height of 5 in a 900-pixel
        // view is 90 pixels per unit. An extent of zero falls back to 1 instead of dividing by it.
        kx_ = hw > 0 ? view_.w / (2 * hw) : 1;
        ky_ = hh > 0 ? view_.h / (2 * hh) : 1;
        for (const Item& it : world_) {
            if (it.kind != Kind::Masked) {
                drawWorldItem(it);
                continue;
            }
            const auto& mask = *static_cast<const SpriteMask*>(it.component);
            // When the mask cannot begin, its whole layer is skipped, and endMask() is called only
            // after a successful start.
            if (!ctx_.beginMask(mask.image, mask.size, worldXform(mask.gameObject()))) continue;
            const Layer& l = layers_[std::size_t(it.layer)];
            for (std::size_t i = l.begin; i < l.end; ++i) drawWorldItem(masked_[i]);
            ctx_.endMask();
        }
    }

    const float ppu = Canvas::pixelsPerUnit(view_);
    for (const Item& it : ui_) {
        const ScreenXform xf = uiXform(it);
        if (it.kind == Kind::UIImage) {
            const auto& img = *static_cast<const UIImage*>(it.component);
            ctx_.image(img.image, img.size, xf, img.color, img.sliced, &img.border);
        } else {
            const auto& t = *static_cast<const Text*>(it.component);
            // Any value other than "left" or "right" is centred.
            const TextAlign align = t.align == "left"    ? TextAlign::Left
                                    : t.align == "right" ? TextAlign::Right
                                                         : TextAlign::Center;
            ctx_.text(t.text, t.font.empty() ? Text::kDefaultFont : t.font, t.size, ppu, align, xf,
                      t.color);
        }
    }

    if (!overlays_.empty()) {
        OverlayPainter painter(ctx_, view_);
        // A hook may add or remove hooks: walk by index over those present now.
        const std::size_t n = overlays_.size();
        for (std::size_t i = 0; i < n && i < overlays_.size(); ++i) overlays_[i].draw(painter);
    }
    ctx_.clip(nullptr);
    ctx_.endFrame();
}

}  // namespace hs

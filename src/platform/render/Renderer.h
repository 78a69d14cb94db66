// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/render/DrawContext.h"
#include "platform/render/OverlayPainter.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace hs {

class World;
class Component;
class GameObject;
class ComponentType;

/// Draws a world into a software surface of the window's size, or with a
/// window's accelerated renderer into its output (see DrawContext): black bars,
/// the main camera's letterboxed view and background, world sprites and
/// particle effects by render order then hierarchy order (a SpriteMask's
/// subtree as one layer at its order), the UI layer by order, then the overlay hooks.
/// The same pixels reach the window (Window::present) and screenshots.
class Renderer {
public:
    /// `device`: the window's accelerated renderer (not owned); nullptr: software.
    Renderer(int width = 1350, int height = 900, SDL_Renderer* device = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Pixels of the whole window; cached textures are reloaded after a change.
    void resize(int width, int height);
    /// The drawing device was reset: every cached texture and text is
    /// dropped, and the next draw reads the scene's images again from their files.
    void reset();
    int width() const { return ctx_.width(); }
    int height() const { return ctx_.height(); }

    /// Draws one frame. Also hands the view to world.input() (touches in the
    /// bars are dropped) and the window size to the world.
    void draw(World& world);
    /// The game view of the last frame in window pixels.
    const PixelRect& view() const { return view_; }

    using Overlay = std::function<void(OverlayPainter&)>;
    /// A hook drawn after the UI each frame, in the order added. Returns its handle.
    int addOverlay(Overlay overlay);
    void removeOverlay(int handle);

    /// Whether a device draws (else software).
    bool onDevice() const { return ctx_.onDevice(); }
    /// With a device, reads the frame just drawn back for savePng(), pixel()
    /// and surface(), before it is presented; in software they read the frame itself.
    bool capture() { return ctx_.capture(); }
    /// The last frame as a PNG file. False (with SDL's reason on the log) on failure.
    bool savePng(const std::string& path) const;
    /// 0xAARRGGBB of a pixel of the last frame.
    std::uint32_t pixel(int x, int y) const { return ctx_.pixel(x, y); }
    /// The frame's pixels (ARGB8888), for presenting in software.
    SDL_Surface* surface() const { return ctx_.surface(); }

    /// The letterboxed part of a w x h window for a view of this aspect.
    static PixelRect letterbox(float w, float h, float aspect);

private:
    enum class Kind : std::uint8_t { Sprite, Particles, Masked, EraseMask, UIImage, Text };
    struct Item {
        int order;
        std::uint32_t seq;  // hierarchy order: ties keep it, as a stable sort would
        Kind kind;
        Component* component;
        const GameObject* pressed;  // a held button above it, drawn smaller, or nullptr
        int layer = -1;             // Masked: index into layers_
    };
    /// A masked subtree: its sprites are masked_[begin, end).
    struct Layer {
        std::size_t begin, end;
    };

    void collect(GameObject& object, const GameObject* pressed);
    void drawWorldItem(const Item& item);
    void drawParticles(const Component& effect);
    ScreenXform worldXform(const GameObject& o) const;
    ScreenXform uiXform(const Item& item) const;

    DrawContext ctx_;
    PixelRect view_;
    std::vector<Item> world_, ui_;  // reused each frame
    std::vector<Item> masked_;      // sprites of masked subtrees, by layer
    std::vector<Layer> layers_;
    std::vector<Item>* worldOut_ = &world_;  // where collect() puts world sprites
    std::uint32_t seq_ = 0;
    std::uint64_t lastScene_ = ~std::uint64_t(0);
    Vec2 cameraAt_;
    float kx_ = 1, ky_ = 1;  // window pixels per world unit
    const ComponentType* sprite_;
    const ComponentType* particles_;
    const ComponentType* mask_;
    const ComponentType* uiImage_;
    const ComponentType* text_;
    const ComponentType* button_;
    const ComponentType* eraseMask_;

    struct Hook {
        int handle;
        Overlay draw;
    };
    std::vector<Hook> overlays_;
    int nextHandle_ = 1;
};

}  // namespace hs

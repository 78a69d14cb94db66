// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/app/Window.h"
#include "platform/render/Renderer.h"

namespace hs {
namespace {

TEST(Window, OpensPresentsAndFollowsItsSize) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Window w;
    ASSERT_TRUE(w.open()) << w.error();
    EXPECT_EQ(w.size(), (Vec2{1350, 900}));
    // SDL's dummy video has no accelerated renderer: the window falls back
    // to presenting the software surface, and says why.
    EXPECT_EQ(w.device(), nullptr);
    EXPECT_EQ(w.rendererName(), "software");
    EXPECT_FALSE(w.fallback().empty());
    Renderer r(10, 10);
    w.fit(r);
    EXPECT_EQ(r.width(), 1350);
    EXPECT_EQ(r.height(), 900);
    w.present(r);
    w.toggleFullscreen();
    w.toggleFullscreen();
    EXPECT_FALSE(w.fullscreen());
    w.close();
    EXPECT_FALSE(w.isOpen());
    EXPECT_EQ(w.size(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace hs

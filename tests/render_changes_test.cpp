// The window's renderer draws a frame only when it would look different from
// the last one drawn: a still screen costs nothing, and any change shows at once.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render.h"
#include "support/headless.h"

namespace {

// Draws with SDL's software renderer into a surface in memory, so no window is needed. At 384 x
// 568 it is half the content size each way.
struct RenderChanges : pwtest::Headless {
  void SetUp() override {
    Headless::SetUp();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 384, 568, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    drawer = std::make_unique<eng::Renderer>(renderer, e->images, e->fonts);
  }
  void TearDown() override {
    // Taken down in the reverse order of making: the drawer uses the SDL renderer, and the
    // renderer draws into the surface, so each must go before what it relies on.
    drawer.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    Headless::TearDown();
  }
  // Runs one engine frame, then tells whether the drawer found anything new to draw.
  bool frame() {
    e->frame();
    return drawer->drawIfChanged(e->stage, eng::fitContent(384, 568), &e->native);
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<eng::Renderer> drawer;
};

TEST_F(RenderChanges, OnlyAFrameThatLooksDifferentIsDrawn) {
  auto* coin = e->top->add<eng::Image>(e->images, "assets/images/vending/coin.png");
  auto* label = e->top->add<eng::Text>(e->fonts, "Hello", "system", 30);
  EXPECT_TRUE(frame()) << "the first frame";
  EXPECT_FALSE(frame()) << "nothing changed";
  EXPECT_FALSE(frame());
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"moved", [&] { coin->x += 1; }},
      {"faded", [&] { coin->alpha = 0.5f; }},
      {"turned", [&] { coin->rotation = 10; }},
      {"tinted", [&] { coin->tint = {1, 0, 0, 1}; }},
      {"hidden", [&] { coin->isVisible = false; }},
      {"another text", [&] { label->setText("Goodbye"); }},
      {"a new rectangle", [&] { e->top->add<eng::Rect>(10, 10); }},
      {"the rectangle gone", [&] { e->top->child(e->top->numChildren() - 1)->removeSelf(); }},
  };
  for (const auto& c : cases) {
    c.change();
    EXPECT_TRUE(frame()) << c.what;
    EXPECT_FALSE(frame()) << c.what << ", then still";
  }
  drawer->invalidate();
  EXPECT_TRUE(frame()) << "after the window was exposed";
  // The shot's path is not affected: it always draws.
  EXPECT_TRUE(e->shot(docs() + "/still.png"));
}

// A screen coming in shows pictures not decoded yet: the window keeps its
// last drawing for a few frames while the decode pool works on them, rather
// than waiting for them inside one frame, and then shows them.
TEST_F(RenderChanges, NewPicturesAreWaitedForOverAFewDrawingsNotInsideOne) {
  EXPECT_TRUE(frame()) << "the first frame";
  auto* bg = e->top->add<eng::Image>(e->images, "assets/images/background/1.png", 768.f, 1136.f);
  bg->x = 384;
  bg->y = 568;
  int held = 0;
  while (!frame() && held < 10) ++held;
  EXPECT_GE(held, 1) << "drawn at once: its pictures were waited for inside the frame";
  EXPECT_LE(held, 3) << "held back longer than a few drawings";
  const auto* px = static_cast<const uint8_t*>(surface->pixels) + 284 * surface->pitch + 192 * 4;
  EXPECT_GT(int(px[0]) + px[1] + px[2], 0) << "the picture is not on the window";
  EXPECT_FALSE(frame()) << "then still";
}

}  // namespace

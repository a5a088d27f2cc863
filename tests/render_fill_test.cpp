// A picture moved inside its box by its texture fill still draws the part
// that stays in the box, and leaves the rest of the box empty; a big picture
// turned a little is drawn where it is, not from somewhere else in memory.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/png.h"
#include "support/headless.h"

namespace {

struct RenderFill : pwtest::Headless {
  // The alpha-weighted red of the shot at a content point (the stage behind is black).
  int redAt(const std::string& png, int x, int y) {
    SDL_Surface* s = IMG_Load(png.c_str());
    EXPECT_NE(s, nullptr) << png;
    if (!s) return -1;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    const float kx = rgba->w / 768.f, ky = rgba->h / 1136.f;
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + static_cast<int>(y * ky) * rgba->pitch + static_cast<int>(x * kx) * 4;
    const int red = p[0] * p[3] / 255;
    SDL_FreeSurface(rgba);
    return red;
  }
};

TEST_F(RenderFill, APictureSlidDownHalfItsBoxShowsInTheLowerHalfOnly) {
  auto* coin = e->top->add<eng::Image>(e->images, "assets/images/vending/coin.png");
  ASSERT_FALSE(coin->missing);
  coin->width = coin->height = 200;
  coin->x = 384;
  coin->y = 568;
  coin->fillY = 0.5f;  // the picture's centre moves half a box down
  e->frame();
  const std::string png = docs() + "/fill.png";
  ASSERT_TRUE(e->shot(png));
  EXPECT_GT(redAt(png, 384, 568 + 90), 150) << "the coin's middle, now near the box's bottom edge";
  EXPECT_LT(redAt(png, 384, 568 - 60), 20) << "the top of the box is left empty";
}

TEST_F(RenderFill, AScreenSizedPictureTurnedALittleIsDrawnFromItsOwnPixels) {
  // Red on the left, blue on the right, as big as the screen.
  const int w = 768, h = 1136;
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = x < w / 2 ? 0xffff0000u : 0xff0000ffu;
  const std::string halves = docs() + "/halves.png";
  ASSERT_TRUE(eng::writeShotPng(px.data(), w, h, w * 4, halves));
  auto* big = e->top->add<eng::Image>(e->images, halves, w, h);
  ASSERT_FALSE(big->missing);
  big->x = w / 2;
  big->y = h / 2;
  big->rotation = 2;
  e->frame();
  const std::string png = docs() + "/turned.png";
  ASSERT_TRUE(e->shot(png));
  for (int y : {100, 568, 1036}) {
    EXPECT_GT(redAt(png, 200, y), 200) << "left half at y " << y;
    EXPECT_LT(redAt(png, 568, y), 20) << "right half at y " << y;
  }
}

}  // namespace

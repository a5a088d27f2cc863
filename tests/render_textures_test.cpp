// A picture's texture is made no larger than the picture is drawn (times the
// window's scale), averaged down from the file; it grows when the picture is
// drawn larger, goes once no object shows the picture (the window keeps a
// screen or two that left, within a budget), and the textures kept stay
// within a budget. Forgetting one picture drops only its texture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/png.h"
#include "engine/render.h"
#include "support/headless.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kToy = "assets/images/toys/toy18.png";  // 976 x 1187

// A software renderer on a surface of the content's size, as shots draw.
struct RenderTextures : pwtest::Headless {
  void SetUp() override {
    Headless::SetUp();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 768, 1136, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    fresh();
  }
  void TearDown() override {
    // The pictures go before the engine whose pictures they show.
    while (root.numChildren() > 0) root.detach(root.child(0));
    root.sweepRemoved();
    drawer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
    Headless::TearDown();
  }
  // Keeping nothing of what left, as shots do, unless told.
  void fresh(size_t keepLeft = 0) {
    drawer.reset();
    drawer = std::make_unique<eng::Renderer>(sdl, e->images, e->fonts, keepLeft);
  }
  eng::Image* picture(const std::string& path) {
    auto* img = root.add<eng::Image>(e->images, path);
    img->x = 384;
    img->y = 568;
    return img;
  }
  void draw(float windowW = 768, float windowH = 1136) {
    root.sweepRemoved();
    drawer->draw(root, eng::fitContent(windowW, windowH), nullptr);
  }
  std::pair<int, int> size(const std::string& path) {
    int w = 0, h = 0;
    if (!drawer->textureSize(path, w, h)) return {0, 0};
    return {w, h};
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<eng::Renderer> drawer;
  eng::Group root;
};

TEST_F(RenderTextures, ATextureIsNoLargerThanItsPictureIsDrawn) {
  struct Case {
    const char* what;
    float scale, rotation, fill, windowW, windowH;
    int w, h;
  } cases[] = {
      {"at its own size", 1, 0, 1, 768, 1136, 976, 1187},
      {"an eighth of it", 0.125f, 0, 1, 768, 1136, 122, 149},
      {"turned a quarter, its sides kept", 0.5f, 90, 1, 768, 1136, 488, 594},
      {"in a window half the content's size", 1, 0, 1, 384, 568, 488, 594},
      {"in a window twice its size, never more than the file", 1, 0, 1, 1536, 2272, 976, 1187},
      {"filling its box at twice its size", 0.25f, 0, 2, 768, 1136, 488, 594},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    eng::Image* toy = picture(kToy);
    toy->xScale = toy->yScale = c.scale;
    toy->rotation = c.rotation;
    toy->fillScaleX = toy->fillScaleY = c.fill;
    draw(c.windowW, c.windowH);
    EXPECT_EQ(size(kToy), std::make_pair(c.w, c.h));
    toy->removeSelf();
  }
}

// Drawn larger, a shot's texture is made again at once at the new size;
// drawn smaller again, it stays.
TEST_F(RenderTextures, ATextureGrowsWhenItsPictureIsDrawnLarger) {
  eng::Image* toy = picture(kToy);
  toy->xScale = toy->yScale = 0.125f;
  draw();
  EXPECT_EQ(size(kToy), std::make_pair(122, 149));
  toy->xScale = toy->yScale = 0.5f;
  draw();
  EXPECT_EQ(size(kToy), std::make_pair(488, 594));
  toy->xScale = toy->yScale = 0.25f;
  draw();
  EXPECT_EQ(size(kToy), std::make_pair(488, 594));
}

// A picture averaged down: each pixel the mean of those it covers, a clear
// pixel's colour not counted.
TEST_F(RenderTextures, APictureIsAveragedDownWithItsClearPixelsColourLeftOut) {
  struct Case {
    const char* what;
    std::vector<uint32_t> argb;  // 2 x 2
    uint32_t mean;               // ABGR bytes in memory: R, G, B, A
  } cases[] = {
      {"four opaque colours", {0xff000000, 0xffff0000, 0xff00ff00, 0xff0000ff}, 0xff404040},
      {"a clear black pixel beside red", {0xffff0000, 0x00000000, 0xffff0000, 0x00000000}, 0x800000ff},
      {"half-clear white over clear", {0x80ffffff, 0x00000000, 0x00000000, 0x00000000}, 0x20ffffff},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = docs() + "/mean" + std::to_string(n++) + ".png";
    ASSERT_TRUE(eng::writeShotPng(c.argb.data(), 2, 2, 8, file));
    ASSERT_TRUE(e->images.get(file)->ok);
    SDL_Surface* s = e->images.take(file, 1, 1);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, 1);
    const auto* px = static_cast<const uint8_t*>(s->pixels);
    const uint32_t got = uint32_t(px[0]) | uint32_t(px[1]) << 8 | uint32_t(px[2]) << 16 | uint32_t(px[3]) << 24;
    EXPECT_EQ(got, c.mean) << std::hex << got;
    SDL_FreeSurface(s);
  }
}

TEST_F(RenderTextures, TheTexturesOfPicturesNoObjectShowsGo) {
  eng::Image* toy = picture(kToy);
  eng::Image* coin = picture("assets/images/vending/coin.png");
  toy->xScale = toy->yScale = 0.5f;
  draw();
  const size_t both = drawer->textureBytes();
  ASSERT_NE(size(kToy).first, 0);
  toy->removeSelf();  // as a left screen's objects go
  draw();
  EXPECT_EQ(size(kToy).first, 0);
  EXPECT_NE(size(coin->path).first, 0);
  EXPECT_EQ(drawer->textureBytes(), both - 488 * 594 * 4);
  // One still there but hidden keeps its texture (it may be shown again).
  coin->isVisible = false;
  draw();
  EXPECT_NE(size(coin->path).first, 0);
}

// The window keeps a screen or two that left: pictures removed in turn keep
// their textures while those left hold no more than the budget given, the
// longest gone first.
TEST_F(RenderTextures, TheTexturesOfAScreenThatLeftAreKeptWithinABudget) {
  const size_t keep = 12u << 20;
  fresh(keep);
  const char* kScreen = "assets/images/photo/card_bg.png";  // 768 x 1136, 3.5 MB
  std::vector<std::string> left;
  for (const auto& f : fs::directory_iterator(std::string(PENNY_RESOURCES_DIR) + "/assets/images/toys")) {
    const std::string path = f.path().lexically_relative(PENNY_RESOURCES_DIR).string();
    picture(kScreen);
    picture(path)->xScale = 0.5f;
    draw();
    for (int i = root.numChildren(); i-- > 0;) root.child(i)->removeSelf();  // the screen leaves
    draw();
    left.push_back(path);
    EXPECT_LE(drawer->textureBytes(), keep) << path;
    EXPECT_NE(size(path).first, 0) << path << ": the last to leave is kept";
  }
  ASSERT_GT(left.size(), 8u);
  EXPECT_EQ(size(left.front()).first, 0) << "the first to leave went";
}

// Many big pictures, each shown alone in turn and kept hidden after: the
// textures kept never go beyond the budget, those drawn longest ago going first.
TEST_F(RenderTextures, TheTexturesKeptStayWithinTheirBudget) {
  std::vector<std::pair<uintmax_t, std::string>> big;
  for (const auto& f : fs::recursive_directory_iterator(std::string(PENNY_RESOURCES_DIR) + "/assets/images"))
    if (f.path().extension() == ".png") big.emplace_back(f.file_size(), f.path().lexically_relative(PENNY_RESOURCES_DIR).string());
  std::sort(big.rbegin(), big.rend());
  big.resize(std::min<size_t>(big.size(), 40));
  size_t made = 0;
  std::vector<eng::Image*> shown;
  for (const auto& [bytes, path] : big) {
    for (eng::Image* s : shown) s->isVisible = false;
    eng::Image* img = picture(path);
    shown.push_back(img);
    draw();
    made += size_t(img->naturalWidth) * img->naturalHeight * 4;
    EXPECT_LE(drawer->textureBytes(), eng::Renderer::kTextureBudget) << path;
    EXPECT_NE(size(path).first, 0) << path << ": the one drawn now is kept";
  }
  ASSERT_GT(made, 2 * eng::Renderer::kTextureBudget) << "enough pictures to go beyond it";
  EXPECT_EQ(size(big.front().second).first, 0) << "the first drawn went";
}

// A picture reaching past an edge of a shot is drawn in pieces cut to the
// view (SDL would scale it whole first): every pixel of it that shows does,
// to the edge, whichever edges it crosses, at whole or fractional places.
TEST_F(RenderTextures, APictureReachingPastTheEdgeOfAShotShowsToTheEdge) {
  const std::vector<uint32_t> red(40 * 40, 0xffff0000);
  const std::string file = docs() + "/red.png";
  ASSERT_TRUE(eng::writeShotPng(red.data(), 40, 40, 160, file));
  struct Case {
    const char* what;
    float x, y;
  } cases[] = {
      {"past the left edge", 10, 300.3f},  {"past the top edge", 300.6f, 20},   {"past the right edge", 760, 500},
      {"past the bottom edge", 200.4f, 1130}, {"past a corner", 12.5f, 8.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Group root;
    auto* img = root.add<eng::Image>(e->images, file);
    img->width = img->height = 100;  // scaled up
    img->x = c.x;
    img->y = c.y;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(e->renderPixels(root, rgb));
    auto redAt = [&](float px, float py) {
      const int x = std::clamp(int(px), 0, 767), y = std::clamp(int(py), 0, 1135);
      const uint8_t* p = &rgb[(size_t(y) * 768 + x) * 3];
      return p[0] == 255 && p[1] == 0 && p[2] == 0;
    };
    EXPECT_TRUE(redAt(c.x, c.y)) << "its middle";
    EXPECT_TRUE(redAt(c.x - 48, c.y - 48)) << "towards one corner, to the edge";
    EXPECT_TRUE(redAt(c.x + 48, c.y + 48)) << "towards the other";
  }
}

// A replaced picture is forgotten alone: the others keep their textures and
// are not read again (which here would find a file gone and say so).
TEST_F(RenderTextures, ForgettingAPictureDropsOnlyItsOwnTexture) {
  const std::string a = docs() + "/a.png", b = docs() + "/b.png";
  fs::copy_file(std::string(PENNY_RESOURCES_DIR) + "/" + kToy, a);
  fs::copy_file(std::string(PENNY_RESOURCES_DIR) + "/assets/images/vending/coin.png", b);
  for (const std::string& p : {a, b}) {
    auto* img = e->top->add<eng::Image>(e->images, p);
    img->x = 384;
    img->y = 568;
  }
  e->frame();
  ASSERT_TRUE(e->shot(docs() + "/both.png"));
  fs::remove(b);
  fs::copy_file(std::string(PENNY_RESOURCES_DIR) + "/assets/images/vending/coin.png", a, fs::copy_options::overwrite_existing);
  e->images.forget(a);
  e->frame();
  ASSERT_TRUE(e->shot(docs() + "/again.png"));
}

}  // namespace

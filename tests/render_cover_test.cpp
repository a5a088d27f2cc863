// What an opaque picture hides wholly (a screen sliding in behind a background
// wider than itself) is neither drawn nor decoded; a cover that leaves any of
// the view showing, or lets it show through, hides nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/engine.h"
#include "support/headless.h"

namespace {

constexpr const char* kOpaque = "assets/images/photo/card_bg.png";  // 768 x 1136, RGB

struct RenderCover : pwtest::Headless {
  // A copy of a shipped picture with a byte of its pixels changed: it is found
  // broken only when decoded.
  std::string brokenInside() {
    std::ifstream in(std::string(PENNY_RESOURCES_DIR) + "/assets/images/vending/coin.png", std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    png[png.find("IDAT") + 40] ^= 0x40;
    const std::string path = docs() + "/hidden.png";
    pwtest::writeText(path, png);
    return path;
  }
};

TEST_F(RenderCover, APictureHiddenUnderAnOpaqueOneIsNotDecoded) {
  const std::string hidden = brokenInside();
  auto* under = e->top->add<eng::Image>(e->images, hidden, 100, 100);
  under->x = 384;
  under->y = 568;
  auto* cover = e->top->add<eng::Image>(e->images, kOpaque, 768, 1136);
  ASSERT_FALSE(cover->missing);
  cover->x = 384;
  cover->y = 568;
  e->frame();
  ASSERT_TRUE(e->shot(docs() + "/covered.png"));
  EXPECT_TRUE(e->images.get(hidden)->ok) << "the picture beneath was decoded";

  struct Case {
    const char* what;
    void (*change)(eng::Image&);
  };
  const Case cases[] = {
      {"moved a pixel right", [](eng::Image& c) { c.x += 1; }},
      {"turned", [](eng::Image& c) { c.rotation = 1; }},
      {"see-through", [](eng::Image& c) { c.alpha = 0.99f; }},
      {"tinted see-through", [](eng::Image& c) { c.tint.a = 0.5f; }},
  };
  expectConsole("broken picture: " + hidden);
  for (const Case& k : cases) {
    e->images.forget(hidden);  // broken again, for this case
    cover->x = 384;
    cover->rotation = 0;
    cover->alpha = 1;
    cover->tint = {};
    k.change(*cover);
    e->frame();
    ASSERT_TRUE(e->shot(docs() + "/shown.png"));
    EXPECT_FALSE(e->images.get(hidden)->ok) << k.what << ": the picture beneath was drawn";
  }
}

}  // namespace

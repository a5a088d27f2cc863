// Pictures decoded ahead on worker threads are the pictures decoded on the
// spot; a broken or missing one still says so once, when it is asked for; a
// renderer's released pixels are read again for the next one that asks.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "support/headless.h"

namespace {

const char* kCoin = "assets/images/vending/coin.png";

struct EngineImages : pwtest::Headless {};

TEST_F(EngineImages, APictureDecodedAheadIsThePictureDecodedOnTheSpot) {
  eng::Images fresh(PENNY_RESOURCES_DIR);
  const eng::ImageInfo* direct = fresh.get(kCoin);
  ASSERT_TRUE(direct->ok);
  e->images.prefetch({kCoin, kCoin});  // twice: decoded once
  const eng::ImageInfo* ahead = e->images.get(kCoin);
  ASSERT_TRUE(ahead->ok);
  EXPECT_EQ(ahead->width, direct->width);
  EXPECT_EQ(ahead->height, direct->height);
  SDL_Surface* a = e->images.pixels(kCoin);
  SDL_Surface* b = fresh.pixels(kCoin);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(0, std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * a->h));
  // Released (a texture has them), then read again for another renderer.
  e->images.release(kCoin);
  EXPECT_EQ(e->images.get(kCoin)->surface, nullptr);
  EXPECT_EQ(e->images.get(kCoin)->width, direct->width);
  SDL_Surface* again = e->images.pixels(kCoin);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(0, std::memcmp(again->pixels, b->pixels, static_cast<size_t>(b->pitch) * b->h));
}

TEST_F(EngineImages, ABrokenOrMissingPictureDecodedAheadSaysSoOnceWhenAskedFor) {
  const std::string broken = docs() + "/broken.png";
  std::ofstream(broken) << "\x89PNG\r\n\x1a\n not really";
  const std::string missing = docs() + "/none.png";
  e->images.prefetch({broken, missing});
  EXPECT_TRUE(eng::log::consoleLines().empty()) << "nothing is said from the workers";
  expectConsole("not a PNG picture: " + broken);
  expectConsole("missing image: " + missing);
  EXPECT_FALSE(e->images.get(broken)->ok);
  EXPECT_FALSE(e->images.get(missing)->ok);
  EXPECT_FALSE(e->images.get(missing)->ok);  // asked again: said once
  EXPECT_EQ(e->images.pixels(missing), nullptr);
}

}  // namespace

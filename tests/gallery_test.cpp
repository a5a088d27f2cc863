// The gallery: pictures found by name in the documents folder, a grid of
// thumbnails, enlarging and shrinking, deleting for good.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render.h"
#include "main.h"
#include "support/headless.h"

namespace fs = std::filesystem;

namespace {

struct Gallery : pwtest::Headless {
  void SetUp() override {}  // start() builds, once a test has put its pictures in place
  // A real full-screen picture saved under the gallery's name for it.
  void savePicture(int n) {
    fs::copy_file(std::string(PENNY_RESOURCES_DIR) + "/assets/images/menu/menu_bg.png",
                  docs() + "/" + std::to_string(n) + ".png", fs::copy_options::overwrite_existing);
  }
  void start() {
    build();
    eng::log::clear();
    // The shipped settings name no ad ids: each network says it is not started.
    allowConsole("the network is not started");
    startGame(*e);
    e->frames(5);
  }
  void open() {
    changeScene(*e, "scene_gallery");
    e->frames(4);  // past the navigation lock
    ASSERT_EQ(e->scenes.currentName(), "scene_gallery");
  }
  eng::DisplayObject* picture(int n) { return e->scenes.current()->view->find("picture_" + std::to_string(n) + ".png"); }
};

TEST_F(Gallery, AFirstVisitMakesTheCountFileAndShowsAnEmptyGrid) {
  start();
  open();
  std::string count;
  ASSERT_TRUE(eng::readFile(docs() + "/imagesSaved.txt", count));
  EXPECT_EQ(count, "0");
  EXPECT_EQ(picture(1), nullptr);
  play("expect visible homebutton\nexpect hidden closebutton");
  for (auto& line : eng::log::consoleLines()) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

TEST_F(Gallery, PicturesFillTheGridInOrderWithoutGaps) {
  eng::atomicWrite(docs() + "/imagesSaved.txt", "7");
  for (int n : {2, 5, 17}) savePicture(n);
  start();
  open();
  struct Place {
    int n;
    float x, y;
  };
  for (Place p : {Place{2, 85, 130}, Place{5, 235, 130}}) {
    SCOPED_TRACE(p.n);
    eng::DisplayObject* pic = picture(p.n);
    ASSERT_NE(pic, nullptr);
    EXPECT_FLOAT_EQ(pic->x, p.x);
    EXPECT_FLOAT_EQ(pic->y, p.y);
    EXPECT_FLOAT_EQ(pic->xScale, 0.2f);
    EXPECT_FLOAT_EQ(pic->contentBounds().width(), 153.6f);
  }
  EXPECT_EQ(picture(17), nullptr);
  std::string count;
  eng::readFile(docs() + "/imagesSaved.txt", count);
  EXPECT_EQ(count, "2") << "the count file says what is there, 17.png no place of the gallery";
}

TEST_F(Gallery, ATouchEnlargesAnotherShrinksAndOneDuringTheTweenOnlyRaises) {
  for (int n : {1, 2, 3}) savePicture(n);
  start();
  open();
  eng::DisplayObject* pic = picture(2);
  play("tap @picture_2.png\nwait 70");  // the 200 ms tween is under way
  EXPECT_TRUE(e->scenes.current()->view->find("closebutton")->isVisible);
  ASSERT_GT(pic->xScale, 0.3f);
  ASSERT_LT(pic->xScale, 0.9f);
  play("tap 384 568");  // during its own tween: only brought to the top
  EXPECT_LT(pic->xScale, 1.f);
  play("wait 200");
  EXPECT_FLOAT_EQ(pic->xScale, 1.f);
  EXPECT_FLOAT_EQ(pic->x, 384.f);
  play("expect visible closebutton\ntap 384 700\nwait 250\nexpect hidden closebutton");
  EXPECT_FLOAT_EQ(pic->xScale, 0.2f);
  EXPECT_FLOAT_EQ(pic->x, 235.f);
  EXPECT_FLOAT_EQ(pic->y, 130.f);
}

TEST_F(Gallery, DeletingIsForGoodAndTheGridPacksOnTheNextVisit) {
  for (int n : {1, 2, 3}) savePicture(n);
  start();
  open();
  play("tap @picture_1.png\nwait 250\ntap @closebutton\nexpect trace delete 1.png\nexpect hidden closebutton");
  EXPECT_FALSE(fs::exists(docs() + "/1.png"));
  EXPECT_EQ(picture(1), nullptr);
  EXPECT_FLOAT_EQ(picture(2)->x, 235.f) << "the others stay where they are";

  play("tap @homebutton\nwait 150\nexpect scene scene_menu");
  changeScene(*e, "scene_gallery");
  e->frames(4);
  EXPECT_EQ(picture(1), nullptr);
  EXPECT_FLOAT_EQ(picture(2)->x, 85.f);
  EXPECT_FLOAT_EQ(picture(3)->x, 235.f);
}

// The fourth row reaches down over the home button: the button is drawn
// above the thumbnails and takes a tap where the two meet, also after a
// picture was enlarged and shrunk back.
TEST_F(Gallery, TheHomeButtonStaysAboveAFullFourthRow) {
  for (int n = 1; n <= 16; ++n) savePicture(n);
  start();
  open();
  allowConsole("The gallery is full");
  auto homeOnTop = [&] {
    const auto hits = e->input.hitTest(100, 900);  // the home button's top, under picture 13's bottom
    return !hits.empty() && hits.front()->name == "homebutton";
  };
  EXPECT_TRUE(homeOnTop());
  play("tap @picture_13.png\nwait 250\ntap 384 568\nwait 250");
  EXPECT_FLOAT_EQ(picture(13)->xScale, 0.2f);
  EXPECT_TRUE(homeOnTop());
  play("tap 100 900\nwait 150\nexpect scene scene_menu");
}

// Sixteen thumbnails, each decoded at the size it is drawn (a fifth of the
// screen), not at the screen's; an enlarged one at its own size, the others
// left as they were.
TEST_F(Gallery, ThumbnailsAreDecodedAtTheSizeTheyAreDrawn) {
  for (int n = 1; n <= 16; ++n) savePicture(n);
  start();
  open();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 768, 1136, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ASSERT_NE(sdl, nullptr);
  {
    eng::Renderer drawer(sdl, e->images, e->fonts);
    auto sizes = [&] {
      std::vector<std::pair<int, int>> out;
      for (int n = 1; n <= 16; ++n) {
        int w = 0, h = 0;
        drawer.textureSize(docs() + "/" + std::to_string(n) + ".png", w, h);
        out.emplace_back(w, h);
      }
      return out;
    };
    drawer.draw(e->stage, eng::fitContent(768, 1136), nullptr);
    const std::vector<std::pair<int, int>> thumbnails(16, {154, 228});  // 153.6 x 227.2
    EXPECT_EQ(sizes(), thumbnails);
    play("tap @picture_5.png\nwait 250");
    drawer.draw(e->stage, eng::fitContent(768, 1136), nullptr);
    std::vector<std::pair<int, int>> oneEnlarged = thumbnails;
    oneEnlarged[4] = {768, 1136};
    EXPECT_EQ(sizes(), oneEnlarged);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

// Only a PNG's header: enough to be refused from it, never decoded.
std::string pngHeader(uint32_t w, uint32_t h) {
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
  return s + std::string("\x08\x06\0\0\0", 5) + std::string(20000, '\0');
}

// A picture too large is refused from its header; one larger than the screen
// is shrunk as it loads; a file that is no PNG is not decoded at all.
TEST_F(Gallery, PictureSizesAreCheckedBeforeDecoding) {
  expectConsole("picture too large: " + docs() + "/1.png (16000 x 16000; at most 4096 on a side): not shown");
  expectConsole("picture too large: " + docs() + "/2.png (24000 x 10; at most 4096 on a side): not shown");
  expectConsole("not a PNG picture: " + docs() + "/4.png");
  expectConsole("broken picture: " + docs() + "/5.png");
  pwtest::writeText(docs() + "/1.png", pngHeader(16000, 16000));
  pwtest::writeText(docs() + "/2.png", pngHeader(24000, 10));
  SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 1536, 2272, 32, SDL_PIXELFORMAT_ABGR8888);
  ASSERT_NE(big, nullptr);
  SDL_FillRect(big, nullptr, 0xff3366ff);
  ASSERT_EQ(IMG_SavePNG(big, (docs() + "/3.png").c_str()), 0);
  SDL_FreeSurface(big);
  pwtest::writeText(docs() + "/4.png", "GIF89a not a png at all");
  start();
  open();
  const eng::ImageInfo* shrunk = e->images.get(docs() + "/3.png");
  ASSERT_TRUE(shrunk->ok);
  EXPECT_EQ(shrunk->width, 768);
  EXPECT_EQ(shrunk->height, 1136);
  EXPECT_FALSE(e->images.get(docs() + "/1.png")->ok);
  ASSERT_NE(picture(3), nullptr);
  EXPECT_FLOAT_EQ(picture(3)->contentBounds().width(), 153.6f) << "drawn as a whole screen all the same";
  play("tap @picture_1.png\nwait 250\ntap 384 700\nwait 250");
  // Cut off inside a chunk (found by the picture fuzzer): SDL_image alone
  // reads its last bytes again for ever.
  const std::string cutHex =
      "89504e470d0a1a0a0000000d49484452000000280000003c0803000000236708d20000000467414d410000b18f"
      "0bfc6105000000206348524d00007a26000080840000fa00000080e8000075300089504e470d0a1a0a00ea00";
  std::string cut;
  for (size_t i = 0; i < cutHex.size(); i += 2) cut += static_cast<char>(std::stoi(cutHex.substr(i, 2), nullptr, 16));
  pwtest::writeText(docs() + "/5.png", cut);
  EXPECT_FALSE(e->images.get(docs() + "/5.png")->ok);
  // Shipped pictures are PNGs within the limit and keep their own size.
  EXPECT_EQ(e->images.get("assets/images/vending/vending4.png")->height, 2731);
}

}  // namespace

// Prize photos: a claw win and a vending take each save a card into the
// gallery's lowest free place, through a temporary file, without the win
// waiting for it; the gallery then shows it.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "config.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/png.h"
#include "main.h"
#include "prizePhoto.h"
#include "support/binary.h"
#include "support/headless.h"

namespace fs = std::filesystem;
using pwtest::count;

namespace {

// The robot's way to a prize: the crane (a headless run's first grab
// succeeds) and the drinks machine's 503. Each ends as the prize reaches the
// middle of the screen, the moment the photo is taken.
const char* kClawWin =
    "tap @button_play\nwait 600\ntap @button_claw\nwait 800\n"
    "down @claw_stick_area\nmove 262 915\nwait 500\nup 262 915\nwait 100\ntap @claw_drop\nwait 5200\n"
    "expect trace console RANDOMED\nexpect trace bus win_sound\nwait 550\n";
const char* kVendingTake =
    "tap @button_play\nwait 600\ntap @button_vending\nwait 800\ntap 384 568\nwait 1600\n"
    "tap @coin_button\nwait 2100\ntap @keypad_opener_1\nwait 100\n"
    "tap @key_5\ntap @key_0\ntap @key_3\ntap @key_okay\nwait 1100\n"
    "expect visible vending_product\ntap @vending_product\nwait 550\n";

struct Photo : pwtest::Headless {
  void SetUp() override {}  // start() builds, once a test has laid out its files
  void start() {
    build();
    eng::log::clear();
    allowConsole("the network is not started");
    allowConsole("OPEN");
    allowConsole("CLOSE");
    allowConsole("REST");
    allowConsole("RANDOMED");
    allowConsole("CHOSE MACHINE");
    allowConsole("CURRENT CODE");
    allowConsole("BRING OAD");
    startGame(*e);
    e->frames(5);
  }
  std::string doc(const std::string& name) const { return docs() + "/" + name; }
  void putPicture(int n) {
    fs::copy_file(std::string(PENNY_RESOURCES_DIR) + "/assets/images/menu/menu_bg.png", doc(std::to_string(n) + ".png"));
  }
  std::string text(const std::string& name) { return pwtest::readText(doc(name)); }
  // Trace lines of the kind "photo" (a photo written).
  static int photosWritten() {
    int n = 0;
    for (const std::string& line : eng::log::lines()) n += line.compare(line.find(' ') + 1, 6, "photo ") == 0;
    return n;
  }
  std::vector<std::string> files() {
    std::vector<std::string> out;
    if (fs::exists(docs()))
      for (auto& f : fs::directory_iterator(docs())) out.push_back(f.path().filename().string());
    return out;
  }
};

struct Prize {
  const char* where;
  const char* script;
  const char* name;
};

TEST_F(Photo, AWinAndATakeEachSaveIntoTheLowestFreePlace) {
  for (const Prize& p : {Prize{"claw", kClawWin, "\"Baby Chick\""}, Prize{"vending", kVendingTake, "\"Melon Fizz\""}}) {
    SCOPED_TRACE(p.where);
    for (auto& f : files()) fs::remove(doc(f));
    putPicture(2);
    start();
    play(p.script);
    EXPECT_EQ(count("bus photo_sound"), 1);
    EXPECT_EQ(count("sound assets/sound/camera_shutter.wav"), 1) << "the shutter";
    EXPECT_FALSE(fs::exists(doc("1.png"))) << "written only once it is whole, some frames on";
    waitMs(1000);
    EXPECT_EQ(count("photo 1.png " + std::string(p.name)), 1);
    EXPECT_EQ(prizePhoto::pending(), 0);
    // A real picture of the whole screen.
    SDL_Surface* s = IMG_Load(doc("1.png").c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 768);
    EXPECT_EQ(s->h, 1136);
    SDL_FreeSurface(s);
    EXPECT_EQ(text("imagesSaved.txt"), "2");
    EXPECT_EQ(fs::file_size(doc("2.png")), fs::file_size(std::string(PENNY_RESOURCES_DIR) + "/assets/images/menu/menu_bg.png"));
  }
}

// A folder named "1.png" holds no photo and takes the place all the same:
// the photo goes to the next free one, and the count is of photos only.
TEST_F(Photo, AFolderNamedLikeAPhotoIsNoFreePlace) {
  fs::create_directory(doc("1.png"));
  start();
  play(kClawWin);
  waitMs(1000);
  EXPECT_EQ(count("photo 2.png"), 1);
  EXPECT_TRUE(fs::is_regular_file(doc("2.png")));
  EXPECT_TRUE(fs::is_directory(doc("1.png")));
  EXPECT_EQ(text("imagesSaved.txt"), "1");
}

TEST_F(Photo, WithSixteenPicturesNoPhotoIsTakenAndTheWinPlaysOn) {
  for (int n = 1; n <= 16; ++n) putPicture(n);
  start();
  expectConsole("all 16 places of the gallery are taken; no photo saved. To make room, open the gallery");
  play(kClawWin);
  play("expect hidden photo_flash\nwait 1000\nexpect hidden claw_win_dark\nexpect hidden claw_prize");
  EXPECT_EQ(count("bus photo_sound"), 0);
  EXPECT_EQ(photosWritten(), 0);
  EXPECT_EQ(files().size(), 17u);  // the sixteen and the save record
}

// A full gallery is not a silent one: the child hears and reads that it is
// full, and the gallery shows the grown-up how to make room.
TEST_F(Photo, AFullGalleryIsSaidAndShownAndTheGalleryTellsHowToMakeRoom) {
  const struct {
    const char* where;
    const char* script;
    const char* said;
    const char* leave;
  } prizes[] = {
      {"claw", kClawWin, "sound voice/baby_chick+the_gallery_is_full+ask_a_grown_up_to_make_room", "tap @claw_home"},
      {"vending", kVendingTake, "sound voice/melon_fizz+the_gallery_is_full+ask_a_grown_up_to_make_room",
       "tap @vending_home"},
  };
  for (const auto& p : prizes) {
    SCOPED_TRACE(p.where);
    for (auto& f : files()) fs::remove(doc(f));
    for (int n = 1; n <= 16; ++n) putPicture(n);
    start();
    expectConsole("all 16 places of the gallery are taken");
    play(p.script);
    EXPECT_EQ(count(p.said), 1);
    play("expect visible gallery_full\nwait 1100\nexpect hidden gallery_full\nwait 200");
    play(std::string(p.leave) + "\nwait 600\ntap @gallery_hit\nwait 600\nexpect scene scene_gallery");
    play("expect visible gallery_full_hint");
    // The hint's way: a photo, then its close button; the next visit has room.
    play("tap @picture_16.png\nwait 300\ntap @closebutton\nwait 100\ntap @homebutton\nwait 600");
    play("tap @gallery_hit\nwait 600\nexpect hidden gallery_full_hint");
  }
}

TEST_F(Photo, WithRoomInTheGalleryNothingIsSaidOfIt) {
  for (int n = 1; n <= 15; ++n) putPicture(n);
  start();
  play(kClawWin);
  EXPECT_EQ(count("the_gallery_is_full"), 0);
  play("expect hidden gallery_full\nwait 1000");
  EXPECT_EQ(photosWritten(), 1);
}

TEST_F(Photo, TwoPrizesInARowTakeTwoPlaces) {
  start();
  // Both reserved before either is written: they must not share a number.
  EXPECT_TRUE(
      prizePhoto::take(*e, {"assets/images/toys/toy18.png", "Teddy Bear", "assets/images/photo/claw_machine.png"}));
  EXPECT_TRUE(prizePhoto::take(*e, {"assets/images/toys/toy3.png", "Penguin", "assets/images/photo/claw_machine.png"}));
  EXPECT_EQ(prizePhoto::pending(), 2);
  waitMs(2000);
  EXPECT_EQ(count("photo 1.png \"Teddy Bear\""), 1);
  EXPECT_EQ(count("photo 2.png \"Penguin\""), 1);
  EXPECT_EQ(text("imagesSaved.txt"), "2");
}

// A game closed while a photo's card is being drawn: the card goes with that
// engine's pictures, and the next game starts with nothing of it.
TEST_F(Photo, AGameClosedWhileACardIsDrawnLeavesNothingBehind) {
  start();
  ASSERT_TRUE(
      prizePhoto::take(*e, {"assets/images/toys/toy18.png", "Teddy Bear", "assets/images/photo/claw_machine.png"}));
  e->frames(2);  // the card built, its first band drawn
  e.reset();
  start();
  EXPECT_EQ(prizePhoto::pending(), 0);
  EXPECT_EQ(photosWritten(), 0);
}

// A write that fails leaves nothing the gallery could show; the win goes on.
TEST_F(Photo, AFailedWriteLeavesNoPictureAndTheWinCompletes) {
  struct Case {
    const char* what;
    bool folderGone;
  };
  for (const Case c : {Case{"the documents folder is gone", true}, Case{"stopped before the rename", false}}) {
    SCOPED_TRACE(c.what);
    start();
    if (c.folderGone) {
      expectConsole("cannot save 1.png");
    } else {
      eng::setBeforeRenameHook([](const std::string& temp) { return temp.find("1.png") == std::string::npos; });
    }
    play(kClawWin);
    if (c.folderGone) fs::remove_all(docs());
    waitMs(1000);
    play("expect hidden claw_win_dark");
    eng::setBeforeRenameHook(nullptr);
    EXPECT_FALSE(fs::exists(doc("1.png")));
    EXPECT_EQ(photosWritten(), 0);
    EXPECT_EQ(prizePhoto::pending(), 0);
    if (!c.folderGone) {
      for (auto& f : files()) fs::remove(doc(f));  // the interrupted temp file
      fs::create_directories(docs());
    }
  }
}

TEST_F(Photo, TheGalleryShowsTheNewPhotoOnTheNextVisit) {
  start();
  play(kClawWin);
  play("wait 1000\ntap @claw_home\nwait 600\ntap @button_gallery\nwait 800\nexpect scene scene_gallery\n"
       "expect visible picture_1.png");
}

TEST(PrizeNames, EveryToyAndProductHasAName) {
  std::vector<const eng::Json*> entries;
  const eng::Json toys = makeToysData(), machines = makeMachinesData();
  for (const eng::Json& t : toys) entries.push_back(&t);
  for (const eng::Json& m : machines[0])
    for (const eng::Json& item : m["items"]) entries.push_back(&item);
  EXPECT_EQ(entries.size(), 20u + 35 + 26 + 25 + 35);
  for (const eng::Json* e : entries) {
    const std::string name = e->value("name", std::string());
    EXPECT_FALSE(name.empty()) << e->value("image", std::string());
    EXPECT_LE(name.size(), 18u) << name << ": a word or two an early reader can read";
  }
}

TEST(PngStream, DeflatedInStepsItDecodesToTheSamePixels) {
  const int w = 37, h = 23;
  std::vector<uint8_t> rgb(w * h * 3);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7 + i / 97);
  eng::PngStream png(w, h, rgb);
  EXPECT_TRUE(png.bytes().empty()) << "nothing before it is whole";
  int steps = 0;
  while (!png.done()) ASSERT_TRUE(png.step(5)) << ++steps;
  const std::string bytes = png.bytes();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* s = IMG_LoadPNG_RW(rw);
  SDL_RWclose(rw);
  ASSERT_NE(s, nullptr) << IMG_GetError();
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->w, w);
  ASSERT_EQ(c->h, h);
  for (int y = 0; y < h; ++y)
    ASSERT_EQ(0, std::memcmp(static_cast<uint8_t*>(c->pixels) + y * c->pitch, rgb.data() + y * w * 3, w * 3)) << y;
  SDL_FreeSurface(c);
  SDL_FreeSurface(s);
}

// A shot's PNG reads back as the very pixels:
// flat runs longer than a match can be, a smooth shade, noise, an odd size,
// opaque (written as RGB) or with a see-through pixel (RGBA).
TEST(ShotPng, DecodesToTheSamePixels) {
  const pwtest::TempDir tmp("shot_png");
  const int w = 301, h = 157;
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  uint32_t noise = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      noise = noise * 1103515245u + 12345u;
      const uint32_t c = y < 40 ? 0x3366cc : y < 80 ? static_cast<uint32_t>(x) * 0x010203u : y < 120 ? noise >> 8 : 0xffee00;
      px[static_cast<size_t>(y) * w + x] = 0xff000000u | (c & 0xffffff);
    }
  for (bool seeThrough : {false, true}) {
    if (seeThrough) px[static_cast<size_t>(w) * 100 + 7] = 0x80102030u;
    const std::string file = tmp.path() + (seeThrough ? "/rgba.png" : "/rgb.png");
    ASSERT_TRUE(eng::writeShotPng(px.data(), w, h, w * 4, file));
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->format->BytesPerPixel, seeThrough ? 4 : 3);
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->w, w);
    ASSERT_EQ(c->h, h);
    for (int y = 0; y < h; ++y)
      ASSERT_EQ(0, std::memcmp(static_cast<uint8_t*>(c->pixels) + y * c->pitch, px.data() + y * w, w * 4)) << y;
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
  }
}

// The robot player wins a toy and buys a drink, then finds both photos in
// the gallery.
TEST(PhotoScript, TheRobotWinsBuysAndFindsBothPhotos) {
  const pwtest::TempDir tmp("photo_script");
  const pwtest::Ran r = pwtest::playScript("photos.txt", tmp.path());
  ASSERT_EQ(r.status, 0) << r.output;
  for (const char* f : {"1.png", "2.png"}) EXPECT_TRUE(fs::exists(tmp.path() + "/" + f)) << f;
}

}  // namespace

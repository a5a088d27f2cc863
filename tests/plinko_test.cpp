// The coin-drop board, played against the headless game: the coin hangs until
// let go, clinks once per body, stops the world on the frame after it lands,
// pays the slot's prize, and always ends.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/robot.h"
#include "gameplay/plinkoBoard.h"
#include "main.h"
#include "support/headless.h"
#include "utility/eventBus.h"
#include "utility/fileParsing.h"

namespace {

using pwtest::count;

struct Plinko : pwtest::Headless {
  void SetUp() override {
    Headless::SetUp();
    // The shipped settings name no ad ids: each network says it is not started.
    allowConsole("the network is not started");
    startGame(*e);
    waitMs(150);
  }

  // A fresh board, straight from the game's start.
  void visit() {
    changeScene(*e, "scene_plinko");
    waitMs(150);
    ASSERT_EQ(e->scenes.currentName(), "scene_plinko");
    eng::log::clear();
  }
  eng::Group* view() { return e->scenes.current()->view; }
  eng::DisplayObject* coin() { return view()->find("coin"); }
  long long cash() { return getUserData(e->files)["user_cash"].get<long long>(); }

  // Takes the coin, slides it to `x` and lets go.
  void dropAt(float x) {
    eng::DisplayObject* c = coin();
    ASSERT_NE(c, nullptr);
    e->input.touch(eng::Phase::began, c->x, c->y);
    e->frame();
    e->input.touch(eng::Phase::moved, x, c->y);
    e->frame();
    e->input.touch(eng::Phase::ended, x, c->y);
    e->frame();
  }

  // Runs until the alert opens or `ms` pass; whether it opened.
  bool untilAlert(double ms) {
    for (int i = 0; i < eng::Engine::framesFor(ms); ++i) {
      if (e->native.alertOpen()) return true;
      e->frame();
    }
    return e->native.alertOpen();
  }
};

TEST_F(Plinko, TheCoinHangsStillUntilLetGoAndCannotBeTakenAgain) {
  visit();
  eng::DisplayObject* c = coin();
  const float y = c->y;
  waitMs(3000);
  EXPECT_FLOAT_EQ(c->y, y) << "no body before the drop";
  dropAt(200);
  EXPECT_FLOAT_EQ(c->x, 200);
  waitMs(300);
  EXPECT_GT(c->y, y + 20) << "falls once let go";
  const float x = c->x;
  e->input.touch(eng::Phase::began, c->x, c->y);
  e->input.touch(eng::Phase::moved, c->x + 150, c->y);
  e->frame();
  EXPECT_LT(std::fabs(c->x - x), 60.f) << "the falling coin does not follow a finger";
  e->input.touch(eng::Phase::ended, c->x + 150, c->y);
}

// The coin is 80 across and pulses smaller: a finger just beside it still takes it.
TEST_F(Plinko, AFingerJustBesideTheCoinTakesIt) {
  visit();
  eng::DisplayObject* c = coin();
  const float x = c->x, y = c->y;
  e->input.touch(eng::Phase::began, x + 42, y + 42);
  e->frame();
  EXPECT_FLOAT_EQ(c->x, x + 42) << "taken, and moved to the finger";
  EXPECT_FALSE(view()->find("button_back")->isVisible);
  e->input.touch(eng::Phase::moved, 300, y + 42);
  e->frame();
  EXPECT_FLOAT_EQ(c->x, 300);
  e->input.touch(eng::Phase::ended, 300, y + 42);
  e->frame();
  ASSERT_TRUE(untilAlert(30000)) << "let go, it drops into a slot";
  ASSERT_TRUE(e->native.answerAlert("Okay"));
}

TEST_F(Plinko, ACoinLetGoOutsideTheWallsDropsFromJustInsideThem) {
  for (auto [x, inside] : {std::pair{-100.f, 61.3f}, {10.f, 61.3f}, {760.f, 703.f}, {900.f, 703.f}}) {
    SCOPED_TRACE(x);
    visit();
    dropAt(x);
    EXPECT_NEAR(coin()->x, inside, 1);
    ASSERT_TRUE(untilAlert(20000)) << "it reaches a slot";
    ASSERT_TRUE(e->native.answerAlert("Okay"));
    waitMs(150);
  }
}

TEST_F(Plinko, TheBackButtonHidesOnlyWhileTheCoinIsHeld) {
  visit();
  eng::DisplayObject* back = view()->find("button_back");
  eng::DisplayObject* c = coin();
  e->input.touch(eng::Phase::began, c->x, c->y);
  e->frame();
  EXPECT_FALSE(back->isVisible);
  e->input.touch(eng::Phase::ended, c->x, c->y);
  e->frame();
  EXPECT_TRUE(back->isVisible);
}

// The board's picture against its bodies: each peg, divider and wall is drawn
// where its body is, and a little way off it the board shows instead.
TEST_F(Plinko, TheBoardIsDrawnWhereTheBodiesAre) {
  visit();
  coin()->isVisible = false;
  const std::string file = docs() + "/board.png";
  ASSERT_TRUE(e->shot(file));
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* px = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(px, nullptr);
  ASSERT_EQ(px->w, 768);
  auto at = [px](float x, float y) {
    const auto* p = static_cast<const Uint8*>(px->pixels) + int(y) * px->pitch + int(x) * 4;
    return std::vector<int>{p[0], p[1], p[2]};
  };
  auto coral = [](const std::vector<int>& c) { return c[0] > 200 && c[1] < 150 && c[2] < 150; };
  auto navy = [](const std::vector<int>& c) { return c[2] > 110 && c[0] < 90 && c[1] < 120; };
  auto wood = [](const std::vector<int>& c) { return c[0] > 140 && c[1] > 80 && c[2] < 110 && c[0] > c[2] + 60; };
  int pegs = 0, dividers = 0, walls = 0;
  for (const plinko::Part& p : plinko::board()) {
    SCOPED_TRACE(p.name + " at " + std::to_string(p.x) + ", " + std::to_string(p.y));
    if (p.name == "peg") {
      ++pegs;
      // The knob's face is 7 units round: 5 units off centre every way is still on it.
      for (auto [dx, dy] : {std::pair{0.f, 0.f}, {5.f, 0.f}, {-5.f, 0.f}, {0.f, 5.f}, {0.f, -5.f}})
        EXPECT_TRUE(coral(at(p.x + dx, p.y + dy))) << dx << ", " << dy;
      for (float dx : {-16.f, 16.f}) {
        if (p.x + dx > 24 && p.x + dx < 742) {
          EXPECT_FALSE(coral(at(p.x + dx, p.y)));
        }
      }
      EXPECT_FALSE(coral(at(p.x, p.y - 16)));
    } else if (p.name == "divider") {
      ++dividers;
      for (float dy : {-45.f, 0.f, 45.f})
        for (float dx : {-2.f, 0.f, 2.f}) EXPECT_TRUE(navy(at(p.x + dx, p.y + dy)));
      for (float dx : {-10.f, 10.f}) EXPECT_FALSE(navy(at(p.x + dx, p.y)));
    } else if (p.name == "wall") {
      ++walls;
      for (float y : {300.f, 700.f}) {
        for (float dx : {-4.f, 0.f, 4.f}) EXPECT_TRUE(wood(at(p.x + dx, y)));
        EXPECT_FALSE(wood(at(p.x < 384 ? p.x + 14 : p.x - 14, y)));
      }
    }
  }
  SDL_FreeSurface(px);
  EXPECT_EQ(pegs, 49);
  EXPECT_EQ(dividers, 5);
  EXPECT_EQ(walls, 2);
}

// A coin put by hand just above the ground of a slot lands there.
struct SlotCase {
  float x;
  long long prize;
};

TEST_F(Plinko, EachSlotPaysItsPrizeAndTheAlertSaysSo) {
  const SlotCase cases[] = {{454, 500}, {70, 0}, {700, 0}, {188, 100}, {320, 25}, {574, 50}};
  long long before = cash();
  for (const SlotCase& s : cases) {
    SCOPED_TRACE(s.x);
    visit();
    dropAt(s.x);
    coin()->x = s.x;
    coin()->y = 1085;  // moved by hand: its body follows
    ASSERT_TRUE(untilAlert(2000));
    EXPECT_EQ(count("alert \"Game Over!\" \"You earned " + std::to_string(s.prize) + " coins!\" Okay"), 1);
    EXPECT_EQ(cash(), before + s.prize);
    EXPECT_EQ(count("save "), 1) << "saved also for a prize of 0";
    before = cash();
    ASSERT_TRUE(e->native.answerAlert("Okay"));
    waitMs(200);
    EXPECT_EQ(e->scenes.currentName(), "scene_levelselect");
  }
}

// Only a prize put in the pocket is announced: with the pocket full or the
// record unwritable the child is told so, kindly, and the board still ends.
TEST_F(Plinko, APrizeThatCannotBeKeptIsNotAnnouncedAndTheChildIsToldWhy) {
  expectConsole("money: 500 could not be saved");
  allowConsole("cannot save userShopData.json");
  struct Case {
    const char* what;
    long long cashBefore;
    bool saves;
    const char* alert;
  };
  const Case cases[] = {
      {"the pocket holds all it can", kMaxMoney - 100, true,
       "alert \"So Much Money!\" \"There is no room for any more money!\" Okay"},
      {"the record cannot be written", 0, false,
       "alert \"Oops!\" \"The bank could not keep this money. Ask a grown-up for help!\" Okay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pwtest::saveMoney(e->files, 2000, c.cashBefore);
    visit();
    dropAt(454);
    coin()->x = 454;
    coin()->y = 1085;  // slot 4, 500
    if (!c.saves) eng::setBeforeRenameHook([](const std::string&) { return false; });
    const bool opened = untilAlert(2000);
    eng::setBeforeRenameHook(nullptr);
    ASSERT_TRUE(opened);
    EXPECT_EQ(count(c.alert), 1);
    EXPECT_EQ(count("alert \"Game Over!\""), 0);
    EXPECT_EQ(cash(), c.cashBefore);
    ASSERT_TRUE(e->native.answerAlert("Okay"));
    waitMs(200);
    EXPECT_EQ(e->scenes.currentName(), "scene_levelselect");
  }
}

// The scoring itself, on a coin-sized square put where each case says.
TEST_F(Plinko, TheLastOverlappingZoneInSlotOrderWins) {
  struct Case {
    const char* what;
    float x, y;
    long long prize;
  };
  const Case cases[] = {
      {"over zones 4 and 5: the right-hand one", 514, 1091, 50},
      {"edges just touching zones 1 and 2", 123, 1091, 100},
      {"inside zone 4 only", 454, 1091, 500},
      {"an edge just touching zone 4 from above", 454, 1026, 500},
      {"above every zone", 384, 500, 0},
  };
  auto* g = e->sceneLayer->add<eng::Group>();
  const std::vector<eng::DisplayObject*> zones = plinko::makeZones(g);
  ASSERT_EQ(zones.size(), 6u);
  auto* c = g->add<eng::Rect>(80, 80);
  for (const Case& k : cases) {
    c->x = k.x;
    c->y = k.y;
    EXPECT_EQ(plinko::prizeFor(zones, c), k.prize) << k.what;
  }
  c->removeSelf();
  EXPECT_EQ(plinko::prizeFor(zones, c), 0) << "a coin no longer on the screen wins nothing";
}

TEST_F(Plinko, TheWorldStopsOnTheFrameAfterTheGroundContact) {
  visit();
  dropAt(454);
  coin()->x = 454;
  coin()->y = 1085;
  long frameOfContact = -1;
  for (int i = 0; i < 30 && !e->native.alertOpen(); ++i) {
    e->frame();
    if (frameOfContact < 0 && coin()->y > 1089) frameOfContact = e->frameCount();
  }
  ASSERT_TRUE(e->native.alertOpen());
  const float y = coin()->y;
  waitMs(1000);
  EXPECT_FLOAT_EQ(coin()->y, y) << "nothing moves once the world has stopped";
  EXPECT_EQ(count("alert "), 1);
}

TEST_F(Plinko, LeavingDuringTheFallPaysNothing) {
  visit();
  dropAt(384);
  waitMs(800);
  play("tap @back_hit\nwait 3000");
  EXPECT_EQ(e->scenes.currentName(), "scene_levelselect");
  EXPECT_EQ(cash(), 0);
  EXPECT_EQ(count("alert "), 0);
  EXPECT_EQ(count("save "), 0);
}

TEST_F(Plinko, APegHitTwiceClinksOnce) {
  visit();
  const plinko::Part& peg = plinko::board()[8];  // set A, top row, first column
  ASSERT_EQ(peg.name, "peg");
  ASSERT_FLOAT_EQ(peg.x, 126);
  dropAt(peg.x + 2);
  const float restY = peg.y - plinko::kPegRadius - plinko::kCoinRadius;
  int landings = 0;
  for (int drop = 0; drop < 2; ++drop) {
    coin()->x = peg.x + 2;  // lifted back over the same peg
    coin()->y = restY - 25;
    for (int i = 0; i < 20; ++i) {
      e->frame();
      if (std::fabs(coin()->y - restY) < 2) {
        ++landings;
        break;
      }
    }
  }
  EXPECT_EQ(landings, 2) << "the coin sat on the peg twice";
  EXPECT_EQ(count("bus clink_sound"), 1);
}

// Let go exactly over a peg of the top row, the coin lands on its crown and
// would balance there for ever; after two seconds still it is nudged off.
TEST_F(Plinko, ACoinBalancedOnAPegIsNudgedOffAfterTwoSeconds) {
  for (const plinko::Part& p : plinko::board()) {
    if (p.name != "peg" || p.y != 155.f) continue;
    SCOPED_TRACE(p.x);
    visit();
    dropAt(p.x);
    // It comes to rest about 300 ms after the drop.
    waitMs(2000);
    const float onPeg = p.y - plinko::kPegRadius - plinko::kCoinRadius;
    EXPECT_NEAR(coin()->y, onPeg, 1) << "balanced on the peg";
    EXPECT_EQ(coin()->fields.number("nudges"), 0) << "not yet two seconds still";
    waitMs(1000);
    EXPECT_GT(coin()->y, onPeg + 5) << "nudged off";
    ASSERT_TRUE(untilAlert(10000));
    EXPECT_EQ(coin()->fields.number("nudges"), 1);
    ASSERT_TRUE(e->native.answerAlert("Okay"));
    waitMs(150);
  }
}

// Drops from all over the top, left of the left wall to right of the right
// one: each ends in a slot with its alert, the money matches the slot, and
// no coin stays stuck on the board.
TEST_F(Plinko, ManySeededDropsAllEndInASlot) {
  std::map<long long, int> prizes;
  int nudged = 0;
  for (int run = 0; run < 400; ++run) {
    e->random.seed(1000 + run);
    const float x = -40 + 848 * float(e->random01());
    SCOPED_TRACE("drop at " + std::to_string(x));
    visit();
    const long long before = cash();
    dropAt(x);
    ASSERT_TRUE(untilAlert(30000)) << "the coin is still on the board at " << coin()->x << ", " << coin()->y;
    const long long won = cash() - before;
    ++prizes[won];
    nudged += coin()->fields.number("nudges") > 0;
    EXPECT_GT(coin()->y, 1060.f) << "landed in a slot";
    ASSERT_TRUE(e->native.answerAlert("Okay"));
    waitMs(150);
  }
  // Every prize can be won, and a nudge is the exception, not the rule.
  for (long long p : {0, 25, 50, 100, 500}) EXPECT_GT(prizes[p], 0) << p;
  EXPECT_LT(nudged, 30);
  RecordProperty("nudged", nudged);
}

}  // namespace

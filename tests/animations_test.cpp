// The tween presets on the frame clock: where the object is at each moment,
// when the loops come round again, and that cancelling the tag ends them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "gameplay/animations.h"
#include "support/headless.h"

namespace {

struct Animations : pwtest::Headless {
  void SetUp() override {
    Headless::SetUp();
    obj = e->sceneLayer->add<eng::Rect>(100.f, 100.f);
    obj->x = 200;
    obj->y = 300;
    obj->isVisible = false;
    obj->alpha = 0;
  }
  // Runs frames up to the first one at or after `ms`.
  void at(double ms) {
    while (e->now() < ms - 1e-6) e->frame();
  }
  eng::Rect* obj = nullptr;
};

struct Sample {
  double ms;
  float value;
};

// pop, d = 1000: 400 growing, 400 at 1.2, 200 shrinking, 1000 at rest; again every 2000.
TEST_F(Animations, PopRepeatsEveryTwoSeconds) {
  animations::pop(e->scheduler, {.image = obj, .tag = "menu", .delay = 1000});
  EXPECT_TRUE(obj->isVisible);
  EXPECT_FLOAT_EQ(obj->alpha, 1);
  const std::vector<Sample> samples = {{200, 1.1f},  {400, 1.2f},  {800, 1.2f},  {900, 1.1f},  {1000, 1},
                                       {1500, 1},    {2000, 1},    {2200, 1.1f}, {2400, 1.2f}, {2800, 1.2f},
                                       {3000, 1},    {6400, 1.2f}, {6800, 1.2f}, {7000, 1}};
  for (auto& s : samples) {
    at(s.ms);
    EXPECT_NEAR(obj->xScale, s.value, 1e-4) << "at " << s.ms << " ms";
    EXPECT_FLOAT_EQ(obj->yScale, obj->xScale);
  }
}

// float, d = 2500: 1000 down 30, 1500 back up, 100 still; again every 2600.
TEST_F(Animations, FloatBobsWithinThirtyUnitsAndRepeatsEvery2600) {
  animations::float_(e->scheduler, {.image = obj, .tag = "menu", .delay = 2500});
  const std::vector<Sample> samples = {{500, 315}, {1000, 330}, {1500, 320}, {2500, 300}, {2600, 300},
                                       {3600, 330}, {5100, 300}, {5200, 300}, {6200, 330}};
  float lo = obj->y, hi = obj->y;
  for (auto& s : samples) {
    while (e->now() < s.ms - 1e-6) {
      e->frame();
      lo = std::min(lo, obj->y);
      hi = std::max(hi, obj->y);
    }
    EXPECT_NEAR(obj->y, s.value, 1e-3) << "at " << s.ms << " ms";
  }
  EXPECT_NEAR(lo, 300, 1e-3);
  EXPECT_NEAR(hi, 330, 1e-3);
}

TEST_F(Animations, BloopBurstsInAndSettles) {
  animations::bloop(e->scheduler, {.image = obj, .tag = "menu", .delay = 500});
  EXPECT_FLOAT_EQ(obj->xScale, 0.05f);
  at(350);
  EXPECT_NEAR(obj->xScale, 1.2, 1e-4);
  at(500);
  EXPECT_NEAR(obj->xScale, 1, 1e-4);
  EXPECT_FLOAT_EQ(obj->yScale, obj->xScale);
  EXPECT_EQ(e->scheduler.pendingWithTag("menu"), 0) << "bloop ends after one run";
}

TEST_F(Animations, SpinEnlargeAnnouncesItsEndAt1100) {
  animations::spinEnlarge(e->scheduler,
                          {.image = obj, .tag = "newcard", .delay = 1000, .dispatch = "card_apply_finish"});
  EXPECT_FLOAT_EQ(obj->xScale, 0.05f);
  at(900);
  EXPECT_NEAR(obj->rotation, 1440, 1e-3);
  EXPECT_NEAR(obj->xScale, 1.2, 1e-4);
  at(1100);
  EXPECT_NEAR(obj->xScale, 0.9, 1e-4);
  EXPECT_FLOAT_EQ(obj->yScale, obj->xScale);
  EXPECT_NEAR(obj->rotation, 1440, 1e-3);
  std::vector<std::string> sent;
  for (auto& l : eng::log::lines())
    if (l.find(" bus ") != std::string::npos) sent.push_back(l);
  EXPECT_EQ(sent, std::vector<std::string>{"1100 bus card_apply_finish"});
  EXPECT_EQ(e->scheduler.pendingWithTag("newcard"), 0);
}

TEST_F(Animations, CancellingTheTagInFloatsPauseStopsItForGood) {
  animations::float_(e->scheduler, {.image = obj, .tag = "menu", .delay = 2500});
  at(2550);  // inside the 100 ms pause
  EXPECT_NEAR(obj->y, 300, 1e-3);
  EXPECT_GT(e->scheduler.pendingWithTag("menu"), 0) << "the pause is a tagged wait";
  e->scheduler.cancelTag("menu");
  EXPECT_EQ(e->scheduler.pendingCount(), 0);
  e->frames(200);
  EXPECT_NEAR(obj->y, 300, 1e-3);
  EXPECT_EQ(e->scheduler.pendingCount(), 0);
}

TEST_F(Animations, RemovingTheObjectInAPauseEndsThePreset) {
  animations::float_(e->scheduler, {.image = obj, .tag = "menu", .delay = 2500});
  at(2550);  // inside the 100 ms pause
  obj->removeSelf();
  e->frames(200);
  EXPECT_EQ(e->scheduler.pendingCount(), 0);
  EXPECT_TRUE(eng::log::consoleLines().empty());
}

TEST_F(Animations, EveryStepCarriesTheTag) {
  // Cancel at every frame of a pop cycle: nothing may be left behind untagged.
  for (int stop = 1; stop <= 60; stop += 3) {
    SCOPED_TRACE(stop);
    animations::pop(e->scheduler, {.image = obj, .tag = "menu", .delay = 1000});
    e->frames(stop);
    e->scheduler.cancelTag("menu");
    EXPECT_EQ(e->scheduler.pendingCount(), 0);
  }
  EXPECT_TRUE(eng::log::consoleLines().empty());
}

TEST_F(Animations, NoObjectIsAConsoleLineNotACrash) {
  expectConsole("animation pop was given no object");
  animations::pop(e->scheduler, {.image = nullptr, .tag = "menu", .delay = 1000});
  EXPECT_EQ(eng::log::consoleLines().size(), 1u);
  EXPECT_EQ(e->scheduler.pendingCount(), 0);
}

// pulse: down by `by` from the scale it had, back, again; stopping it mid-way
// gives the object its own scale back (the hub's button at 1.5 stays 1.5).
TEST_F(Animations, PulseBreathesAroundTheObjectsOwnScaleAndStopsCleanly) {
  obj->xScale = obj->yScale = 1.5f;
  animations::pulse(e->scheduler, obj, "hub", 0.1f);
  for (auto [ms, value] : std::vector<Sample>{{300, 1.45f}, {600, 1.4f}, {900, 1.45f}, {1200, 1.5f}, {1800, 1.4f}}) {
    at(ms);
    EXPECT_NEAR(obj->xScale, value, 0.006) << ms;
    EXPECT_FLOAT_EQ(obj->yScale, obj->xScale);
  }
  at(2100);
  animations::stopPulse(e->scheduler, obj);
  EXPECT_FLOAT_EQ(obj->xScale, 1.5f);
  EXPECT_EQ(e->scheduler.pendingWithTag("hub"), 0);
  at(3000);
  EXPECT_FLOAT_EQ(obj->xScale, 1.5f);
}

}  // namespace


// The claw crane: steering, the drop and its frame counts, the grab rule, the
// win display, refilling the pit, the home button and a clean exit.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>
#include <vector>

#include "config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "main.h"
#include "support/binary.h"
#include "support/headless.h"
#include "engine/files.h"

namespace {

using eng::Phase;
using pwtest::count;

// Touch points in the crane's scene. The drop button and the joystick share one row, but the stick
// is touched 40 units above it, at 915.32.
constexpr float kDropX = 548, kControlRow = 955.32f;
constexpr float kStickX = 242, kStickY = kControlRow - 40;
// The height of the claw body at rest; y grows downwards, so a descent raises it.
constexpr double kBaseY = 285.26;

struct Claw : pwtest::Headless {
  void SetUp() override {
    pwtest::Headless::SetUp();
    // The shipped settings name no ad ids: each network says it is not started.
    allowConsole("the network is not started");
    // The crane's own lines as the claw opens, closes and rests, and for a grab won or lost.
    for (const char* line : {"OPEN", "CLOSE", "REST", "RANDOMED", "???"}) allowConsole(line);
    startGame(*e);
    e->frames(5);
    changeScene(*e, "clawPrizeScene");
    e->frames(4);
    ASSERT_EQ(e->scenes.currentName(), "clawPrizeScene");
  }
  eng::Group* view() { return e->scenes.current()->view; }
  eng::DisplayObject* find(const std::string& name) { return view()->find(name); }
  eng::DisplayObject* carriage() { return find("carriage"); }
  eng::DisplayObject* body() { return find("claw_body"); }
  std::string state() { return carriage()->fields.text("state"); }
  std::string phase() { return carriage()->fields.text("phase"); }
  // The toys in the pit, in the order they were added.
  std::vector<eng::DisplayObject*> pit() {
    std::vector<eng::DisplayObject*> out;
    auto* claw = static_cast<eng::Group*>(find("claw"));
    for (int i = 0; i < claw->numChildren(); ++i)
      if (claw->child(i)->name == "toy") out.push_back(claw->child(i));
    return out;
  }
  // Every toy far from the claw but `keep`, which goes `dx` units to its side.
  void onlyUnderClaw(eng::DisplayObject* keep, float dx) {
    for (auto* t : pit()) t->x = t == keep ? carriage()->x + dx : carriage()->x + 300;
  }
  void press(float x, float y, int finger = 1) { e->input.touch(Phase::began, x, y, finger); }
  void release(float x, float y, int finger = 1) { e->input.touch(Phase::ended, x, y, finger); }
  void drop() {
    press(kDropX, kControlRow);
    release(kDropX, kControlRow);
  }
  // Runs frames until the carriage is at rest again; how many it took.
  int untilRest(int most = 400) {
    int n = 0;
    while (state() != "inactive" && n < most) {
      e->frame();
      ++n;
    }
    return n;
  }
  // Seeds the game's random numbers so the next grab roll succeeds, or fails.
  void nextGrab(bool succeeds) {
    for (uint32_t s = 1;; ++s) {
      e->random.seed(s);
      if ((e->randomInt(1, 100) < 70) == succeeds) {
        e->random.seed(s);
        return;
      }
    }
  }
  // A sure win of `toy`: under the claw, a lucky roll, the drop and the win display.
  void win(eng::DisplayObject* toy) {
    toy->x = carriage()->x;
    nextGrab(true);
    drop();
    untilRest();
    waitMs(1600);
  }
};

TEST_F(Claw, AWholeDropRunsItsPhasesForExactlyTheirFrames) {
  drop();
  struct Run {
    std::string phase;
    int frames;
  };
  std::vector<Run> runs;
  while (state() == "active") {
    // A new run begins only when the phase changes, so the two waits, before the descent and at
    // the bottom, are counted apart.
    if (runs.empty() || runs.back().phase != phase()) runs.push_back({phase(), 0});
    ++runs.back().frames;
    e->frame();
    if (phase() == "up") {
      // On its way up the body may overshoot its rest height by 12 units at most, to y 273.26.
      EXPECT_GE(body()->y, kBaseY - 12);
    }
  }
  // Together 1 + 31 + 31 + 60 + 32 = 155 frames. Other tests count on these lengths, such as the
  // 63 frames to the grab.
  const std::vector<std::pair<std::string, int>> want = {{"start", 1}, {"wait", 31}, {"down", 31}, {"wait", 60}, {"up", 32}};
  ASSERT_EQ(runs.size(), want.size());
  int total = 0;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(runs[i].phase, want[i].first) << i;
    EXPECT_EQ(runs[i].frames, want[i].second) << runs[i].phase;
    total += runs[i].frames;
  }
  EXPECT_EQ(total, 155);
  EXPECT_FLOAT_EQ(body()->y, kBaseY);
}

TEST_F(Claw, ADropWhileADropIsUnderWayStartsNothing) {
  drop();
  e->frames(50);
  drop();
  EXPECT_EQ(phase(), "down");
  // Fifty of the 155 frames have passed, which leaves 105; a restarted drop would need the full
  // length again.
  EXPECT_EQ(untilRest(), 105) << "the first drop ends on its own time";
  // A second drop that had merely been queued would start within these frames and show as active.
  e->frames(30);
  EXPECT_EQ(state(), "inactive");
  EXPECT_EQ(count("console OPEN"), 1);
}

TEST_F(Claw, TheDropButtonLooksPressedWhileHeldAndAgainReleasedWhenTheFingerSlidesOff) {
  auto* button = find("claw_drop");
  auto* pressed = find("claw_drop_pressed");
  press(kDropX, kControlRow);
  EXPECT_EQ(button->alpha, 0);
  EXPECT_TRUE(pressed->isVisible);
  EXPECT_FLOAT_EQ(pressed->y, kControlRow + 10);
  e->input.touch(Phase::moved, kDropX, 700);
  EXPECT_EQ(button->alpha, 1);
  EXPECT_FALSE(pressed->isVisible);
  EXPECT_EQ(count("sound assets/sound/button.wav"), 1);
}

TEST_F(Claw, TheJoystickSteersAndLetsGo) {
  auto* stick = static_cast<eng::Image*>(find("claw_stick"));
  const float x0 = carriage()->x;
  press(kStickX, kStickY);
  EXPECT_FLOAT_EQ(stick->tint.r, 0.7f);
  e->input.touch(Phase::moved, 600, 200);  // far off: the area keeps the finger
  // The stick follows the finger only 19.2 units to the side, however far off the finger is.
  EXPECT_FLOAT_EQ(stick->x, kStickX + 19.2f);
  e->frames(10);
  EXPECT_FLOAT_EQ(carriage()->x, x0 + 60);
  EXPECT_FLOAT_EQ(body()->x, carriage()->x);
  e->input.touch(Phase::moved, kStickX - 5, kStickY);
  e->frames(5);
  // Five units to the left already give full speed: five frames at 6 units take 30 off the 60
  // gained before.
  EXPECT_FLOAT_EQ(carriage()->x, x0 + 30);
  release(kStickX - 5, kStickY);
  EXPECT_FLOAT_EQ(stick->x, kStickX);
  EXPECT_FLOAT_EQ(stick->tint.r, 1);
  e->frames(5);
  EXPECT_FLOAT_EQ(carriage()->x, x0 + 30);
}

// The glass runs from 34 to 734: the claw's body, 72 wide, stops 4 inside it,
// where it is still seen rather than behind the frame's posts.
TEST_F(Claw, TheClawStopsOnTheGlassAtEitherSide) {
  struct Case {
    float touchX, stop;
  };
  for (Case c : {Case{0, 74}, Case{768, 694}}) {
    SCOPED_TRACE(c.stop);
    press(kStickX, kStickY);
    e->input.touch(Phase::moved, c.touchX, kStickY);
    e->frames(130);
    EXPECT_FLOAT_EQ(carriage()->x, c.stop);
    EXPECT_FLOAT_EQ(body()->x, c.stop);
    release(c.touchX, kStickY);
  }
}

// A finger on the base drawn under the stick steers as one on the stick does.
TEST_F(Claw, TheWholeJoystickAsDrawnTakesTheFinger) {
  const float x0 = carriage()->x;
  press(kStickX + 60, kControlRow + 55);  // on the base, right of centre, near its bottom edge
  EXPECT_FLOAT_EQ(static_cast<eng::Image*>(find("claw_stick"))->tint.r, 0.7f);
  e->frames(5);
  EXPECT_FLOAT_EQ(carriage()->x, x0 + 30);
  release(kStickX + 60, kControlRow + 55);
}

TEST_F(Claw, AStickHeldThroughADropMovesNothingUntilTheClawIsBackAtRest) {
  drop();
  e->frames(3);
  const float x0 = carriage()->x;
  press(kStickX, kStickY);
  e->input.touch(Phase::moved, kStickX + 50, kStickY);
  // The stick is held all the while, but its velocity must not reach the carriage before the drop
  // is over.
  untilRest();
  EXPECT_FLOAT_EQ(carriage()->x, x0);
  e->frame();
  EXPECT_FLOAT_EQ(carriage()->x, x0 + 6) << "the held velocity carries on at once";
}

TEST_F(Claw, OnlyAToyStrictlyWithinFortyUnitsCanBeGrabbed) {
  for (float dx : {40.f, -40.f, 39.f, -39.f}) {
    SCOPED_TRACE(dx);
    eng::log::clear();
    // Looked up anew in each round, because the two wins at 39 take their toys out of the pit.
    auto* toy = pit()[3];
    onlyUnderClaw(toy, dx);
    nextGrab(true);
    drop();
    untilRest();
    const bool grabbed = std::fabs(dx) < 40;
    EXPECT_EQ(count("console RANDOMED"), grabbed ? 1 : 0);
    // A toy out of range is never rolled for, so it leaves neither the winning nor the losing
    // line.
    EXPECT_EQ(count("console ???"), 0);
    EXPECT_EQ(find("claw_prize") == toy, grabbed);
    waitMs(1600);
  }
}

TEST_F(Claw, TheClawFollowsTheCarriageWithItsSidesMirrored) {
  press(kStickX, kStickY);
  e->input.touch(Phase::moved, 0, kStickY);
  e->frames(7);
  release(0, kStickY);
  e->frames(20);  // past the rest pose's tweens
  const float x = carriage()->x;
  // Seven frames at 6 units to the left make 42. The start at 384 is fixed here because the
  // mirrored places below are measured from x.
  ASSERT_FLOAT_EQ(x, 384 - 42);
  EXPECT_FLOAT_EQ(body()->x, x);
  EXPECT_FLOAT_EQ(find("claw_cable")->x, x - 0.25f);
  auto* armL = find("claw_arm_left");
  auto* armR = find("claw_arm_right");
  auto* fingerL = find("claw_finger_left");
  auto* fingerR = find("claw_finger_right");
  EXPECT_FLOAT_EQ(armL->x, x - 36);
  EXPECT_FLOAT_EQ(armR->x, x + 36);
  EXPECT_FLOAT_EQ(armL->y, kBaseY - 5);
  EXPECT_NEAR(x - armL->contentBounds().xMin, armR->contentBounds().xMax - x, 1e-3);
  EXPECT_NEAR(fingerL->x, armL->contentBounds().xMin, 1e-3);
  EXPECT_NEAR(fingerR->x, armR->contentBounds().xMax, 1e-3);
  // The finger hangs from the arm's turned end: cos 40 degrees * 99 is about 75.84, less 47 gives
  // 28.84, so it sits near y 309.10 with the arm at 280.26.
  EXPECT_NEAR(fingerL->y, armL->y + std::cos(40 * M_PI / 180) * 99 - 47, 1e-3);
  EXPECT_NEAR(fingerL->y, fingerR->y, 1e-3);
  EXPECT_NEAR(x - fingerL->contentBounds().centerX(), fingerR->contentBounds().centerX() - x, 1e-3);
}

TEST_F(Claw, TheNearestToyIsTriedAndOnATieTheEarlierOne) {
  auto toys = pit();
  onlyUnderClaw(nullptr, 0);
  // Toys 5 and 2 are both 10 units away, on opposite sides, and toy 7 is further off. Toy 2 wins
  // the tie because it comes first in the pit.
  toys[5]->x = carriage()->x + 10;
  toys[2]->x = carriage()->x - 10;
  toys[7]->x = carriage()->x + 20;
  nextGrab(true);
  drop();
  untilRest();
  EXPECT_EQ(find("claw_prize"), toys[2]);
}

TEST_F(Claw, WithNoToyUnderTheClawItOpensDescendsClosesAndRisesEmpty) {
  onlyUnderClaw(nullptr, 0);
  eng::log::clear();
  for (const char* line : {"OPEN", "CLOSE", "REST"}) expectConsole(line);
  drop();
  untilRest();
  waitMs(2000);
  std::vector<std::string> lines;
  for (auto& l : eng::log::consoleLines()) lines.push_back(l);
  EXPECT_EQ(lines, (std::vector<std::string>{"OPEN", "CLOSE", "REST"}));
  EXPECT_EQ(count("prize_caught"), 0);
  EXPECT_EQ(count("prize_fell"), 0);
  EXPECT_EQ(count("Fireworks"), 0);
  EXPECT_EQ(pit().size(), 10u);
}

TEST_F(Claw, AFailedGrabLeavesTheToyWhereItWasTwentyDegreesFurtherClockwise) {
  auto* toy = pit()[4];
  onlyUnderClaw(toy, 12);
  const float x = toy->x, y = toy->y, r = toy->rotation;
  nextGrab(false);
  drop();
  untilRest();
  EXPECT_EQ(count("console ???"), 1);
  EXPECT_EQ(count("sound assets/sound/prize_fell.mp3"), 1) << "a miss is heard";
  EXPECT_EQ(count("prize_caught"), 0);
  EXPECT_FLOAT_EQ(toy->x, x);
  EXPECT_FLOAT_EQ(toy->y, y);
  EXPECT_FLOAT_EQ(toy->rotation, r + 20);
  EXPECT_EQ(pit().size(), 10u);
}

TEST_F(Claw, AWonToyIsCarriedUpThenShownLargeOverADarknessThatSwallowsTouches) {
  auto* toy = pit()[0];
  toy->x = carriage()->x;
  nextGrab(true);
  drop();
  e->frames(1 + 31 + 31);  // to the bottom: the grab
  EXPECT_EQ(count("console RANDOMED"), 1);
  EXPECT_EQ(count("sound assets/sound/prize_caught.mp3"), 1) << "the catch, not the vending machine's thank-you";
  EXPECT_EQ(count("end_customer"), 0);
  untilRest();
  EXPECT_EQ(count("sound SFX/Fireworks.mp3"), 1);
  EXPECT_EQ(toy->parent(), view()) << "above the darkness, out of the pit";
  EXPECT_EQ(pit().size(), 9u);
  auto* dark = find("claw_win_dark");
  ASSERT_NE(dark, nullptr);
  waitMs(500);
  EXPECT_NEAR(dark->alpha, 0.7, 1e-4);
  EXPECT_FLOAT_EQ(toy->x, 384);
  EXPECT_FLOAT_EQ(toy->y, 568);
  // As large as a vending product is when taken: 360 units on its larger side.
  EXPECT_FLOAT_EQ(std::max(toy->width, toy->height) * toy->xScale, 360);
  drop();  // swallowed: nothing under the darkness answers
  e->frame();
  EXPECT_EQ(state(), "inactive");
  waitMs(1000);
  EXPECT_EQ(find("claw_win_dark"), nullptr) << "gone 1.5 s after the win";
  EXPECT_EQ(find("claw_prize"), nullptr);
  drop();
  EXPECT_EQ(state(), "active");
}

TEST_F(Claw, TheTenthWinRefillsFiveToysAtTheRefillPlacesAndOnlyThen) {
  // Nine wins leave one toy and must not refill the pit; only taking the last one brings the five
  // new toys.
  for (int n = 0; n < 9; ++n) win(pit()[0]);
  ASSERT_EQ(pit().size(), 1u);
  win(pit()[0]);
  auto toys = pit();
  ASSERT_EQ(toys.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(toys[i]->x, 40 + 60 * i);
    EXPECT_NEAR(toys[i]->y, 705.4, 1e-3) << "risen into place";
  }
  // The new toys can be won like the first ones, and four remaining toys bring no refill.
  win(toys[2]);
  EXPECT_EQ(pit().size(), 4u);
}

TEST_F(Claw, SlidingOffTheHomeButtonGoesHome) {
  auto* home = find("claw_home");
  press(home->x, home->y);
  EXPECT_FLOAT_EQ(home->xScale, 0.9f);
  // Sliding off ends the press like a release would: the button goes home and does not cancel.
  e->input.touch(Phase::moved, 400, 400);
  e->frames(3);
  EXPECT_EQ(e->scenes.currentName(), "scene_menu");
}

TEST_F(Claw, LeavingMidDropOrMidWinEndsEverything) {
  struct Case {
    const char* name;
    int framesAfterDrop;
    bool viaHome;  // the win display swallows touches: only leaving the app ends it
  };
  for (Case c : {Case{"mid-drop", 40, true}, Case{"mid-win", 160, false}}) {
    SCOPED_TRACE(c.name);
    if (e->scenes.currentName() != "clawPrizeScene") changeScene(*e, "clawPrizeScene");
    e->frames(5);
    auto* toy = pit()[0];
    toy->x = carriage()->x;
    nextGrab(true);
    drop();
    e->frames(c.framesAfterDrop);
    e->audio.play("assets/sound/clink.mp3", 30, -1);  // every channel stops, not only the claw's
    if (c.viaHome) {
      auto* home = find("claw_home");
      press(home->x, home->y);
      release(home->x, home->y);
      e->frame();  // the screen has gone; the click is 83 ms long
      ASSERT_EQ(e->scenes.currentName(), "scene_menu");
      int clicks = 0;
      for (int ch = 1; ch <= eng::Audio::kChannels; ++ch) clicks += e->audio.playingPath(ch) == "assets/sound/button.wav";
      EXPECT_EQ(clicks, 1) << "the home button's click is heard";
    } else {
      ASSERT_NE(find("claw_win_dark"), nullptr);
      changeScene(*e, "scene_menu");
    }
    e->frames(3);
    ASSERT_EQ(e->scenes.currentName(), "scene_menu");
    EXPECT_FALSE(e->audio.isPlaying(30));
    EXPECT_FALSE(e->audio.loaded("SFX/end_customer.mp3"));
    EXPECT_FALSE(e->audio.loaded("SFX/Fireworks.mp3"));
    EXPECT_EQ(e->scheduler.pendingWithTag("claw"), 0);
    const size_t lines = eng::log::lines().size();
    e->frames(200);
    for (size_t i = lines; i < eng::log::lines().size(); ++i) {
      const std::string& l = eng::log::lines()[i];
      for (const char* claw : {"console", "SFX/", "machine.wav", "claw_", "win"}) EXPECT_EQ(l.find(claw), std::string::npos) << l;
    }
    waitMs(200);  // past the navigation lock for the next case
  }
}

TEST_F(Claw, OverManyDropsAboutSixtyNineGrabsInAHundredSucceed) {
  allowConsole("all 16 places of the gallery are taken");  // some hundred prizes fill the gallery
  e->random.seed(2026);
  int won = 0, lost = 0;
  for (int n = 0; n < 200; ++n) {
    // Puts the first toy of the pit in reach each time. Wins empty the pit again and again, and
    // the refill keeps a first toy available.
    onlyUnderClaw(pit()[0], 0);
    drop();
    untilRest();
    waitMs(1600);
  }
  won = count("console RANDOMED");
  lost = count("console ???");
  // Each drop must end in exactly one of the two lines; a drop without a roll would make the sum
  // too small.
  EXPECT_EQ(won + lost, 200);
  // A roll of 1 to 69 wins, hence 0.69. The margin allows 124 to 152 wins in 200, and the fixed
  // seed makes the count repeat.
  EXPECT_NEAR(won / 200.0, 0.69, 0.07) << won;
}

// The same run in little address space, where a thread that cannot start
// (each wants a stack and a heap of its own) once ended the game at the drop:
// the decode pool's few workers fit, what does not runs on the game's thread,
// and the run goes to its end, its photo written. The sanitizers need far
// more address space than the limit leaves.
TEST(ClawScript, InLittleAddressSpaceTheRunGoesOnAndItsPhotoIsWritten) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's shadow memory needs more address space than the limit";
#else
  const pwtest::TempDir tmp("claw_no_threads");
  const std::string cmd = std::string("ulimit -v 163840 && exec \"") + PENNY_BINARY + "\" --headless --script \"" +
                          PENNY_SOURCE_DIR + "/tests/scripts/claw.txt\" --documents \"" + tmp.path() + "\" --shots \"" +
                          tmp.path() + "\" >/dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_TRUE(eng::fileExists(tmp.path() + "/1.png"));
#endif
}

// The robot player's run: steer, drop, win. The grab sound plays as the claw
// closes (62 frames after it opens), the win sound as it is back at rest
// (154 frames after), and the script checks the darkness lasts 1.5 s.
TEST(ClawScript, TheRobotSteersDropsAndWinsAToy) {
  const pwtest::TempDir tmp("claw_script");
  const pwtest::Ran r = pwtest::playScript("claw.txt", tmp.path());
  ASSERT_EQ(r.status, 0) << r.output;
  auto at = [&](const std::string& what) {  // the first line's time
    for (const std::string& line : r.trace)
      if (line.find(" " + what) != std::string::npos) return std::stod(line);
    return -1.0;
  };
  const double open = at("console OPEN");
  ASSERT_GE(open, 0);
  EXPECT_NEAR(at("sound assets/sound/prize_caught.mp3") - open, 62 * 1000.0 / 30, 1);
  EXPECT_NEAR(at("sound SFX/Fireworks.mp3") - open, 154 * 1000.0 / 30, 1);
  EXPECT_NEAR(at("console REST") - open, 154 * 1000.0 / 30, 1);
}

}  // namespace

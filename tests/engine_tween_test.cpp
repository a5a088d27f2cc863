// Tweens and timers on the frame clock: when they end, in what order, and
// that a cancelled one never completes, whoever cancels it and from where.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "support/headless.h"

namespace {

struct EngineTween : pwtest::Headless {
  eng::Rect* box() { return e->sceneLayer->add<eng::Rect>(10, 10); }
  std::function<void()> note(const std::string& what) {
    return [this, what] { got.push_back(what + "@" + std::to_string(e->frameCount())); };
  }
  eng::Handle tweenX(eng::DisplayObject* o, double ms, float to, const std::string& label, const std::string& tag = "") {
    eng::TweenDef d;
    d.time = ms;
    d.x = to;
    d.tag = tag;
    d.onComplete = note(label);
    return e->scheduler.tween(o, d);
  }

  std::vector<std::string> got;
};

TEST_F(EngineTween, EndsOnTheFirstFrameAtOrAfterItsTime) {
  struct Case {
    int startFrame;
    double delay, ms;
    int endFrame;
  };
  const Case cases[] = {
      {0, 0, 300, 9},         // 300 ms is exactly frame 9
      {1, 0, 300, 10},        // started at 33.3 ms
      {8, 0, 500, 23},        // sums that land a hair off the frame time
      {0, 0, 34, 2},          // just past frame 1
      {0, 0, 0, 1},           // no time: the next frame
      {0, 100, 200, 9},       // a delay adds to the time
      {3, 1000, 0, 33},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("start frame " + std::to_string(c.startFrame) + ", " + std::to_string(c.delay) + " + " +
                 std::to_string(c.ms) + " ms");
    e->frames(c.startFrame - static_cast<int>(e->frameCount()));
    auto* o = box();
    eng::TweenDef d;
    d.time = c.ms;
    d.delay = c.delay;
    d.x = 300;
    d.easing = eng::Easing::outQuad;
    d.onComplete = note("done");
    e->scheduler.tween(o, d);
    got.clear();
    e->frames(c.endFrame - 1 - c.startFrame);
    EXPECT_TRUE(got.empty());
    if (c.endFrame - 1 > c.startFrame) {
      EXPECT_LT(o->x, 300);
    }
    e->frame();
    EXPECT_EQ(got, std::vector<std::string>{"done@" + std::to_string(c.endFrame)});
    EXPECT_EQ(o->x, 300);  // exactly the end value, not a step short
    o->removeSelf();
    // A fresh engine for the next start frame.
    TearDown();
    SetUp();
  }
}

// Completions due on one frame run in the order they were started, whatever
// their end times; tweens and timers share that order.
TEST_F(EngineTween, CompletionsOfOneFrameRunInStartOrder) {
  auto* a = box();
  auto* b = box();
  e->scheduler.after(60, note("early timer"));  // frame 2
  tweenX(a, 100, 50, "tween 100");              // frame 3
  e->scheduler.after(90, note("timer 90"));     // frame 3
  tweenX(b, 95, 50, "tween 95");                // frame 3
  e->scheduler.after(100, [this, a] { got.push_back("timer sees x=" + std::to_string(std::lround(a->x))); });
  e->frames(4);
  EXPECT_EQ(got, (std::vector<std::string>{"early timer@2", "tween 100@3", "timer 90@3", "tween 95@3",
                                           "timer sees x=50"}));
}

TEST_F(EngineTween, ATimerAndATweenEndingOnTheSameFrame) {
  for (bool timerFirst : {true, false}) {
    SCOPED_TRACE(timerFirst ? "timer started first" : "tween started first");
    got.clear();
    auto* o = box();
    o->x = 0;
    auto timer = [&] {
      e->scheduler.after(300, [this, o] { got.push_back("timer x=" + std::to_string(std::lround(o->x))); });
    };
    if (timerFirst) timer();
    tweenX(o, 300, 90, "tween");
    if (!timerFirst) timer();
    const long start = e->frameCount();
    e->frames(9);
    const std::string at = "@" + std::to_string(start + 9);
    // The tween sets its end value before its completion; a timer that runs
    // before it on that frame still sees the last in-between value.
    if (timerFirst)
      EXPECT_EQ(got, (std::vector<std::string>{"timer x=80", "tween" + at}));
    else
      EXPECT_EQ(got, (std::vector<std::string>{"tween" + at, "timer x=90"}));
  }
}

TEST_F(EngineTween, CancellingByTagFromInsideACompletion) {
  auto* o = box();
  tweenX(o, 100, 10, "x before the canceller", "x");
  e->scheduler.after(100, [this] {
    got.push_back("canceller@" + std::to_string(e->frameCount()));
    e->scheduler.cancelTag("x");
    // Started here, with the tag: cancelled only by a later cancel.
    e->scheduler.after(10, note("x started after the cancel"), "x");
  });
  tweenX(box(), 100, 10, "x after the canceller, same frame", "x");
  e->scheduler.after(200, note("x later"), "x");
  e->scheduler.after(100, note("other tag"), "y");
  eng::Handle moving = tweenX(box(), 300, 300, "x still moving", "x");
  EXPECT_EQ(e->scheduler.pendingWithTag("x"), 4);
  e->frames(12);
  EXPECT_EQ(got, (std::vector<std::string>{"x before the canceller@3", "canceller@3", "other tag@3",
                                           "x started after the cancel@4"}));
  EXPECT_FALSE(e->scheduler.pending(moving));
  EXPECT_EQ(e->scheduler.pendingWithTag("x"), 0);
}

TEST_F(EngineTween, CancellingByObjectStopsOnlyThatObject) {
  auto* a = box();
  auto* b = box();
  auto* c = box();
  tweenX(a, 300, 300, "a");
  tweenX(b, 300, 300, "b");
  eng::TweenDef fade;
  fade.time = 300;
  fade.alpha = 0;
  fade.onComplete = note("a fade");
  e->scheduler.tween(a, fade);
  tweenX(c, 300, 300, "c");
  e->scheduler.after(300, note("timer"));
  e->frames(3);
  e->scheduler.cancelObject(a);
  c->removeSelf();  // removing an object stops its tweens too
  const float frozen = a->x;
  e->frames(12);
  EXPECT_EQ(got, (std::vector<std::string>{"b@9", "timer@9"}));
  EXPECT_EQ(a->x, frozen);
  EXPECT_GT(a->alpha, 0);
  EXPECT_EQ(b->x, 300);
}

TEST_F(EngineTween, AStaleHandleCancelsNothing) {
  eng::Handle old = e->scheduler.after(30, note("old"));
  e->frame();
  EXPECT_FALSE(e->scheduler.pending(old));
  eng::Handle fresh = e->scheduler.after(30, note("fresh"));
  e->scheduler.cancel(old);
  e->scheduler.cancel(eng::Handle{});
  EXPECT_TRUE(e->scheduler.pending(fresh));
  e->frame();
  EXPECT_EQ(got, (std::vector<std::string>{"old@1", "fresh@2"}));

  // Cancelling by handle from inside another completion of the same frame.
  eng::Handle victim;
  e->scheduler.after(30, [&] { e->scheduler.cancel(victim); });
  victim = e->scheduler.after(30, note("victim"));
  e->frame();
  EXPECT_EQ(got.size(), 2u);
}

TEST_F(EngineTween, PerFrameCallbacksRunAfterTheTweensUntilRemoved) {
  auto* o = box();
  tweenX(o, 100, 30, "t");
  std::vector<long> seen;
  eng::Handle h = e->scheduler.onFrame([&] { seen.push_back(std::lround(o->x)); });
  e->frames(3);
  e->scheduler.removeFrame(h);
  e->frames(2);
  EXPECT_EQ(seen, (std::vector<long>{10, 20, 30}));

  // Removed from inside itself and from inside another callback of the same frame.
  int a = 0, b = 0;
  eng::Handle hb;
  eng::Handle ha = e->scheduler.onFrame([&] {
    ++a;
    e->scheduler.removeFrame(ha);
    e->scheduler.removeFrame(hb);
  });
  hb = e->scheduler.onFrame([&] { ++b; });
  e->frames(3);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
}

// A sequence plays as nested completions would: each step from the frame the
// one before ended, after that one's `then`; a cancel or a gone object ends it.
TEST_F(EngineTween, ASequencePlaysItsStepsOneAfterAnother) {
  auto* a = box();
  auto* b = box();
  e->scheduler.sequence({{a, {.time = 300, .x = 50}, note("a")},
                         {nullptr, {.time = 100}, note("pause")},
                         {b, {.time = 34, .y = 20}, note("b")}},
                        "seq");
  e->frames(30);
  // 300 ms ends on frame 9; 100 ms from there on 12; 34 ms from there on 14.
  EXPECT_EQ(got, (std::vector<std::string>{"a@9", "pause@12", "b@14"}));
  EXPECT_FLOAT_EQ(a->x, 50);
  EXPECT_FLOAT_EQ(b->y, 20);

  got.clear();
  e->scheduler.sequence({{a, {.time = 100, .x = 0}, note("a")}, {b, {.time = 100, .x = 0}, note("b")}}, "seq");
  e->frames(4);  // from frame 30: a ends on 33, b runs
  e->scheduler.cancelTag("seq");
  e->frames(10);
  EXPECT_EQ(got, std::vector<std::string>{"a@33"});

  got.clear();
  e->scheduler.sequence({{nullptr, {.time = 100}, note("pause")}, {b, {.time = 100, .x = 5}, note("b")}});
  b->removeSelf();  // gone before its turn: nothing touches it
  e->frames(10);
  EXPECT_EQ(got.size(), 1u);
}

}  // namespace

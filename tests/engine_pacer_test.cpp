// The window's clock: 30 logic steps a second of wall time whether the
// drawings come fast (a 60 or 120 Hz page), slow (a busy computer) or
// after a stall, and a sleep that ends when the next step is due.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/pacer.h"

namespace {

constexpr double kStep = 1000.0 / 30;
constexpr int kCatchUp = 5;

TEST(Pacer, SaysWhichStepsAreDueAndHowLongToSleep) {
  struct Call {
    double at;     // wall ms
    int steps;     // due then
    double sleep;  // until the next step
  };
  struct Case {
    const char* what;
    std::vector<Call> calls;
  } cases[] = {
      {"on time, from any origin", {{500, 1, kStep}, {500 + kStep, 1, kStep}, {500 + 2 * kStep, 1, kStep}}},
      {"woken early: nothing yet", {{0, 1, kStep}, {30, 0, kStep - 30}, {kStep, 1, kStep}}},
      {"one drawing late by half a step: one step, the next on time",
       {{0, 1, kStep}, {1.5 * kStep, 1, 0.5 * kStep}, {2 * kStep, 1, kStep}}},
      {"late by two and a half steps: the three missed",
       {{0, 1, kStep}, {3.5 * kStep, 3, 0.5 * kStep}, {4 * kStep, 1, kStep}}},
      {"just short of the cap: all of them", {{0, 1, kStep}, {5.9 * kStep, 5, 0.1 * kStep}}},
      {"beyond the cap: five, then on from now", {{0, 1, kStep}, {10000, 5, 0}, {10001, 1, kStep - 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Pacer pacer(kStep, kCatchUp);
    for (const Call& call : c.calls) {
      SCOPED_TRACE("at " + std::to_string(call.at) + " ms");
      EXPECT_EQ(pacer.due(call.at), call.steps);
      EXPECT_NEAR(pacer.untilNext(call.at), call.sleep, 1e-6);
    }
  }
}

// A loop as the window runs it: the steps due, a drawing that takes
// `drawMs`, a sleep until the next step (or none when already late).
TEST(Pacer, KeepsThirtyStepsASecondWhateverTheDrawingsCost) {
  struct Case {
    const char* what;
    double drawMs;     // the wall time one drawing takes, steps included
    double everyMs;    // the display's own rate (0: none, as on the desktop)
    double perSecond;  // steps a second of wall time
    int most;          // the most steps given one drawing
  } cases[] = {
      {"an idle computer", 5, 0, 30, 1},
      {"30 drawings a second, just", kStep, 0, 30, 1},
      {"20 drawings a second (a busy core)", 50, 0, 30, 2},
      {"14 drawings a second", 71, 0, 30, 3},
      {"7.5 drawings a second", 133, 0, 30, 4},
      {"6 drawings a second: five steps each", 160, 0, 30, 5},
      {"5 drawings a second: beyond the cap, slow but on", 200, 0, 25, 5},
      {"a 60 Hz page", 2, 1000.0 / 60, 30, 1},
      {"a 120 Hz page", 2, 1000.0 / 120, 30, 1},
      {"a 60 Hz page on a busy computer (every third frame)", 40, 1000.0 / 60, 30, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Pacer pacer(kStep, kCatchUp);
    double now = 0;
    long steps = 0;
    int most = 0;
    const double seconds = 60;
    while (now < seconds * 1000) {
      const int n = pacer.due(now);
      steps += n;
      most = std::max(most, n);
      if (n) now += c.drawMs;
      if (c.everyMs > 0) {
        now = std::ceil(now / c.everyMs + 1e-9) * c.everyMs;  // the page's next animation frame
      } else {
        now += pacer.untilNext(now);
      }
    }
    EXPECT_NEAR(steps / seconds, c.perSecond, 0.1);
    EXPECT_EQ(most, c.most);
  }
}

}  // namespace

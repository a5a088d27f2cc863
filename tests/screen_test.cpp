// The Screen base: what a screen asks for once it has been left (a wait, a
// tween, a per-frame callback, a listener) is refused, so nothing it starts
// late, from whatever code of it still runs while it slides out, outlives it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "scenes/screen.h"
#include "support/headless.h"
#include "utility/eventBus.h"
#include "utility/eventManager.h"

namespace {

class Probe : public Screen {
 public:
  Probe() : Screen("probe") {}
  // Made before the screen it replaces has left, which may be another probe.
  void create(const eng::Params&) override {
    after(100, [this] { ++madeWaits; });
    listen("probe_made", [this](eng::Event&) { ++madeHeard; });
  }
  int madeWaits = 0, madeHeard = 0;
  // What a handler of the screen would do.
  void startEverything(int& acted) {
    eng::Rect* r = view->add<eng::Rect>(10, 10);
    after(100, [&acted] { ++acted; });
    eng::TweenDef fade;
    fade.time = 100;
    fade.alpha = 0;
    fade.onComplete = [&acted] { ++acted; };
    tween(r, fade);
    tween(nullptr, fade);  // a wait made as a tween
    everyFrame([&acted] { ++acted; });
    listen("probe_hit", [&acted](eng::Event&) { ++acted; });
  }
  // An alert whose answer, and what the money model does once it is read,
  // touch the screen itself.
  void ask() {
    alert("Probe", "Are you there?", {"Okay"}, [this](int, const std::string&) { ++answers; });
    later = untilLeft([this] { ++answers; });
  }
  int answers = 0;
  std::function<void()> later;
};

struct ScreenBase : pwtest::Headless {
  void SetUp() override {
    Headless::SetUp();
    eventManager::initialize();
    e->scenes.registerScene("probe", [] { return std::make_unique<Probe>(); });
    e->scenes.registerScene("other", [] { return std::make_unique<eng::Scene>(); });
  }
};

TEST_F(ScreenBase, WhatALeftScreenAsksForIsRefused) {
  for (eng::Effect effect : {eng::Effect::slideLeft, eng::Effect::none}) {
    SCOPED_TRACE(effect == eng::Effect::none ? "no slide" : "sliding out");
    e->scenes.gotoScene("probe");
    auto* probe = static_cast<Probe*>(e->scenes.current());
    int before = 0;
    probe->startEverything(before);  // while shown, all of it works
    EventBus.send("probe_hit");
    e->frames(4);
    EXPECT_EQ(before, 1 + 1 + 1 + 4 + 1);

    e->scenes.gotoScene("other", effect);
    int after = 0;
    // Its code may still run: the scene is freed at the frame's end, its view
    // slides out first or goes at once.
    probe->startEverything(after);
    EventBus.send("probe_hit");
    e->frames(2);
    EXPECT_EQ(e->scheduler.pendingWithTag("probe"), 0);
    e->frames(20);
    EXPECT_EQ(after, 0);
    EventBus.send("probe_hit");
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(eventManager::entries().empty());
    TearDown();
    SetUp();
  }
}

// The screen left exits after the new one is made: a change to the same
// screen must not cancel what the new one did as it was made.
TEST_F(ScreenBase, AChangeToTheSameScreenKeepsTheNewOnesWork) {
  e->scenes.gotoScene("probe");
  for (eng::Effect effect : {eng::Effect::none, eng::Effect::slideLeft, eng::Effect::none}) {
    const std::string oldTag = e->scenes.current()->tag;
    e->scenes.gotoScene("probe", effect);
    auto* probe = static_cast<Probe*>(e->scenes.current());
    EXPECT_NE(probe->tag, oldTag);
    e->frames(eng::Engine::framesFor(500));
    EventBus.send("probe_made");
    EXPECT_EQ(probe->madeWaits, 1);
    EXPECT_EQ(probe->madeHeard, 1);
  }
  EXPECT_EQ(e->scenes.current()->tag, "probe#2") << "the tags take turns";
}

// Alerts stay open over the next screen; the answer of one a left screen
// opened must not reach it, freed or not (the sanitizer build tells).
TEST_F(ScreenBase, ALeftScreensAlertAnswersNothing) {
  for (bool freed : {false, true}) {
    SCOPED_TRACE(freed ? "the screen freed" : "the screen sliding out");
    e->scenes.gotoScene("probe");
    auto* probe = static_cast<Probe*>(e->scenes.current());
    probe->ask();
    std::function<void()> later = probe->later;
    probe->ask();  // answered while shown: both work
    probe->later();
    ASSERT_TRUE(e->native.answerAlert("Okay"));
    EXPECT_EQ(probe->answers, 2);

    e->scenes.gotoScene("other", freed ? eng::Effect::none : eng::Effect::slideLeft);
    if (freed) e->frames(2);
    EXPECT_TRUE(e->native.answerAlert("Okay"));
    later();
    if (!freed) {
      EXPECT_EQ(probe->answers, 2);
    }
    TearDown();
    SetUp();
  }
}

}  // namespace

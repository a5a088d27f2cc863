// The scene manager: the order of a change's phases, with and without a
// slide, a name it does not know, and a change asked for from inside the
// scene that is being left.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "support/headless.h"

namespace {

using pwtest::count;

std::vector<std::string>* journal = nullptr;
// Runs after a scene notes a phase ("B.create"): a test asks for a change there.
std::function<void(eng::Scene&, const std::string&)> onPhase;

class Recording : public eng::Scene {
 public:
  void create(const eng::Params& p) override {
    note("create" + (p.contains("n") ? " n=" + p["n"].dump() : ""));
    auto* button = view->add<eng::Rect>(100, 100);
    button->name = "button_" + sceneName;
    button->x = 100;
    button->y = 100;
    button->addEventListener("tap", eng::makeHandler([this](eng::Event&) {
      note("tap");
      engine->scenes.gotoScene(next, effect);
      // Still running inside the scene that was just left and destroyed.
      note("tap handler goes on, view in tree=" + std::string(view->inTree() ? "yes" : "no"));
      return true;
    }));
  }
  void willEnter(const eng::Params&) override { note("willEnter"); }
  void enter(const eng::Params&) override { note("enter"); }
  void exit() override { note("exit"); }
  void didExit() override { note("didExit"); }
  void destroy() override { note("destroy"); }

  std::string next = "B";
  eng::Effect effect = eng::Effect::none;

 private:
  void note(const std::string& what) {
    journal->push_back(sceneName + "." + what + "@" + std::to_string(engine->frameCount()));
    if (onPhase) onPhase(*this, sceneName + "." + what);
  }
};

struct EngineScene : pwtest::Headless {
  void SetUp() override {
    Headless::SetUp();
    got.clear();
    journal = &got;
    for (const char* name : {"A", "B", "C"})
      e->scenes.registerScene(name, [this, name] {
        auto s = std::make_unique<Recording>();
        s->next = std::string(name) == "A" ? "B" : "C";
        s->effect = nextEffect;
        return s;
      });
  }
  void TearDown() override {
    Headless::TearDown();
    journal = nullptr;
    onPhase = nullptr;
  }
  int sceneTraces() const {
    int n = 0;
    for (auto& l : eng::log::lines()) {
      const size_t kind = l.find(' ') + 1;
      n += l.compare(kind, 6, "scene ") == 0;
    }
    return n;
  }

  std::vector<std::string> got;
  eng::Effect nextEffect = eng::Effect::none;
};

TEST_F(EngineScene, PhasesOfAChangeWithAndWithoutASlide) {
  struct Case {
    eng::Effect effect;
    float startX;  // where the new view starts
    int endFrame;
  };
  for (Case c : {Case{eng::Effect::none, 0, 1}, Case{eng::Effect::slideLeft, 768, 13},
                 Case{eng::Effect::slideRight, -768, 13}}) {
    SCOPED_TRACE("effect " + std::to_string(static_cast<int>(c.effect)));
    e->frame();
    ASSERT_TRUE(e->scenes.gotoScene("A", eng::Effect::slideLeft, {{"n", 1}}));
    // The first scene has nobody to slide against.
    EXPECT_EQ(got, (std::vector<std::string>{"A.create n=1@1", "A.willEnter@1", "A.enter@1"}));
    got.clear();
    auto* a = e->scenes.current();
    ASSERT_TRUE(e->scenes.gotoScene("B", c.effect));
    auto* b = e->scenes.current();
    EXPECT_EQ(e->scenes.currentName(), "B");  // from the moment the change starts
    EXPECT_EQ(b->view->x, c.startX);
    EXPECT_EQ(e->scenes.inTransition(), c.effect != eng::Effect::none);
    if (c.effect != eng::Effect::none) {
      e->frames(6);  // half way
      EXPECT_GT(std::abs(b->view->x), 0);
      EXPECT_LT(std::abs(b->view->x), 768);
      EXPECT_NEAR(a->view->x, -(c.startX - b->view->x), 1e-3);  // both views move together
      e->frames(5);
      EXPECT_EQ(got.size(), 3u);
      e->frame();  // 400 ms after frame 1
    }
    const std::string at = "@" + std::to_string(c.endFrame);
    EXPECT_EQ(got, (std::vector<std::string>{"B.create@1", "A.exit@1", "B.willEnter@1", "A.didExit" + at,
                                             "B.enter" + at, "A.destroy" + at}));
    EXPECT_EQ(b->view->x, 0);
    EXPECT_EQ(e->sceneLayer->numChildren(), 1);
    EXPECT_EQ(e->sceneLayer->child(0), b->view);
    EXPECT_EQ(sceneTraces(), 2);
    TearDown();
    SetUp();
  }
}

TEST_F(EngineScene, AnUnknownNameChangesNothing) {
  expectConsole("no scene named \"scene_nowhere\"");
  e->scenes.gotoScene("A");
  got.clear();
  eng::log::clear();
  EXPECT_FALSE(e->scenes.gotoScene("scene_nowhere", eng::Effect::slideLeft));
  e->frames(15);
  EXPECT_EQ(e->scenes.currentName(), "A");
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(eng::log::consoleLines(), std::vector<std::string>{"no scene named \"scene_nowhere\""});
  EXPECT_EQ(sceneTraces(), 0);
  EXPECT_EQ(e->sceneLayer->numChildren(), 1);
}

// A button of the old scene asks for the change; its handler goes on running
// after the scene was told to destroy itself, and nothing is freed under it.
TEST_F(EngineScene, ChangingFromInsideAHandlerOfTheOldScene) {
  for (eng::Effect effect : {eng::Effect::none, eng::Effect::slideLeft}) {
    SCOPED_TRACE(effect == eng::Effect::none ? "no effect" : "slide");
    nextEffect = effect;
    e->scenes.gotoScene("A");
    got.clear();
    e->input.touch(eng::Phase::began, 100, 100);
    e->input.touch(eng::Phase::ended, 100, 100);
    if (effect == eng::Effect::none) {
      EXPECT_EQ(got, (std::vector<std::string>{"A.tap@0", "B.create@0", "A.exit@0", "B.willEnter@0", "A.didExit@0",
                                               "B.enter@0", "A.destroy@0",
                                               "A.tap handler goes on, view in tree=no@0"}));
    } else {
      EXPECT_EQ(got, (std::vector<std::string>{"A.tap@0", "B.create@0", "A.exit@0", "B.willEnter@0",
                                               "A.tap handler goes on, view in tree=yes@0"}));
    }
    const size_t before = got.size();
    e->frames(13);
    EXPECT_EQ(e->scenes.currentName(), "B");
    if (effect == eng::Effect::none) {
      EXPECT_EQ(got.size(), before);
    } else {
      EXPECT_EQ(got, (std::vector<std::string>{"A.tap@0", "B.create@0", "A.exit@0", "B.willEnter@0",
                                               "A.tap handler goes on, view in tree=yes@0", "A.didExit@12",
                                               "B.enter@12", "A.destroy@12"}));
    }
    TearDown();
    SetUp();
  }
}

TEST_F(EngineScene, AChangeDuringASlideFinishesTheSlideFirst) {
  e->scenes.gotoScene("A");
  e->scenes.gotoScene("B", eng::Effect::slideLeft);
  e->frames(4);
  got.clear();
  e->scenes.gotoScene("C", eng::Effect::slideRight);
  EXPECT_EQ(got, (std::vector<std::string>{"A.didExit@4", "B.enter@4", "A.destroy@4", "C.create@4", "B.exit@4",
                                           "C.willEnter@4"}));
  e->frames(12);
  EXPECT_EQ(got.back(), "B.destroy@16");
  EXPECT_EQ(e->sceneLayer->numChildren(), 1);
  EXPECT_EQ(e->scenes.current()->view->x, 0);
}

// From its exit on, a scene sliding out is there to be seen only: a touch
// on it, a finger it holds and a tween of anything in it (with a tag or
// without, started before exit or after) reach nothing, while it still
// slides away beside the new one.
TEST_F(EngineScene, ALeavingSceneTakesNoTouchesAndItsTweensDoNothing) {
  e->scenes.gotoScene("A");
  eng::Group* a = e->scenes.current()->view;
  std::vector<std::string> heard;
  auto pad = [&](const std::string& name, float x, bool holds) {
    auto* r = a->add<eng::Rect>(100, 100);
    r->name = name;
    r->x = x;
    r->y = 500;
    r->addEventListener("touch", eng::makeHandler([&, r, name, holds](eng::Event& ev) {
      heard.push_back(name + " " + ev.fields.text("phase"));
      if (holds && ev.fields.text("phase") == "began") e->input.setFocus(r, 2);
      return true;
    }));
    r->addEventListener("tap", eng::makeHandler([&, name](eng::Event&) {
      heard.push_back(name + " tap");
      return true;
    }));
    return r;
  };
  eng::Rect* free = pad("free", 200, false);
  pad("held", 500, true);
  e->input.touch(eng::Phase::began, 500, 500, 2);
  ASSERT_EQ(heard, std::vector<std::string>{"held began"});
  std::vector<std::string> ended;
  auto fade = [&](const std::string& what, const std::string& tag) {
    eng::TweenDef def;
    def.time = 100;
    def.alpha = 0;
    def.tag = tag;
    def.onComplete = [&, what] { ended.push_back(what); };
    e->scheduler.tween(free, def);
  };
  fade("tagged, before exit", "other");
  fade("untagged, before exit", "");
  heard.clear();

  e->scenes.gotoScene("B", eng::Effect::slideLeft);
  ASSERT_TRUE(a->inert);
  fade("untagged, after exit", "");
  e->input.touch(eng::Phase::began, 200, 500);  // on the leaving view, which has not moved yet
  e->input.touch(eng::Phase::ended, 200, 500);
  e->input.touch(eng::Phase::moved, 520, 500, 2);
  e->input.touch(eng::Phase::ended, 520, 500, 2);
  e->frames(6);
  EXPECT_LT(a->x, -100) << "the leaving view still slides away";
  EXPECT_TRUE(heard.empty()) << heard.front();
  e->frames(10);
  EXPECT_TRUE(ended.empty()) << ended.front();
  EXPECT_EQ(e->scheduler.pendingCount(), 0);
  EXPECT_EQ(e->scenes.currentName(), "B");
  EXPECT_FALSE(e->scenes.inTransition());
}

// A change asked for while another is under way (from one of its phases, or
// from a wait or tween that ends during it) waits for that one to finish: no
// scene is skipped, freed unannounced or entered twice, and only the last
// one's view stays.
TEST_F(EngineScene, AChangeAskedForDuringAChangeWaitsForIt) {
  const char* phases[] = {"B.create", "A.exit", "B.willEnter", "A.didExit", "B.enter", "A.destroy",
                          "B.wait ends", "B.tween ends"};
  for (eng::Effect effect : {eng::Effect::none, eng::Effect::slideLeft}) {
    for (const std::string phase : phases) {
      SCOPED_TRACE(phase + (effect == eng::Effect::none ? "" : ", sliding"));
      e->scenes.gotoScene("A");
      got.clear();
      bool asked = false;
      auto ask = [&] {
        if (asked) return;
        asked = true;
        e->scenes.gotoScene("C");
      };
      onPhase = [&](eng::Scene& s, const std::string& what) {
        if (what == phase) ask();
        // Started on entering, ending during the slide (or on the next frame).
        if (what == "B.create" && phase == "B.wait ends") e->scheduler.after(100, ask);
        if (what == "B.create" && phase == "B.tween ends") {
          eng::TweenDef fade;
          fade.time = 100;
          fade.alpha = 0.5f;
          fade.onComplete = ask;
          e->scheduler.tween(s.view, fade);
        }
      };
      e->scenes.gotoScene("B", effect);
      e->frames(20);
      std::vector<std::string> order;
      for (auto& g : got) order.push_back(g.substr(0, g.find('@')));
      EXPECT_EQ(order, (std::vector<std::string>{"B.create", "A.exit", "B.willEnter", "A.didExit", "B.enter",
                                                 "A.destroy", "C.create", "B.exit", "C.willEnter", "B.didExit",
                                                 "C.enter", "B.destroy"}));
      EXPECT_EQ(e->scenes.currentName(), "C");
      EXPECT_EQ(e->sceneLayer->numChildren(), 1);
      if (e->sceneLayer->numChildren() > 0) {
        EXPECT_EQ(e->sceneLayer->child(0), e->scenes.current()->view);
      }
      EXPECT_EQ(e->scenes.current()->sceneName, "C");
      onPhase = nullptr;
      TearDown();
      SetUp();
    }
  }
}

// Where a queued change starts: after the frame's waits, tweens and per-frame
// callbacks, in that same frame; one asked for by a phase of a change started
// between frames waits for the next frame.
TEST_F(EngineScene, AQueuedChangeStartsAtTheFramesSafePoint) {
  e->scenes.gotoScene("A");
  std::vector<std::string> seen;
  e->scheduler.onFrame([&] { seen.push_back(e->scenes.currentName() + "@" + std::to_string(e->frameCount())); });
  e->scheduler.after(100, [&] {
    e->scenes.gotoScene("B");
    EXPECT_EQ(e->scenes.currentName(), "A");
    EXPECT_TRUE(e->scenes.changePending());
  });
  got.clear();
  e->frames(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"A@1", "A@2", "A@3"}));
  EXPECT_EQ(e->scenes.currentName(), "B");
  EXPECT_EQ(got.front(), "B.create@3");
  EXPECT_EQ(count("100 scene B"), 1);

  onPhase = [&](eng::Scene&, const std::string& what) {
    if (what == "C.enter") e->scenes.gotoScene("A");
  };
  got.clear();
  e->scenes.gotoScene("C");
  EXPECT_EQ(e->scenes.currentName(), "C");
  EXPECT_TRUE(e->scenes.changePending());
  e->frame();
  EXPECT_EQ(e->scenes.currentName(), "A");
  EXPECT_EQ(got, (std::vector<std::string>{"C.create@3", "B.exit@3", "C.willEnter@3", "B.didExit@3", "C.enter@3",
                                           "B.destroy@3", "A.create@4", "C.exit@4", "A.willEnter@4", "C.didExit@4",
                                           "A.enter@4", "C.destroy@4"}));
}

}  // namespace

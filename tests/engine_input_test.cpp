// Touch dispatch: who is hit, in what order the event travels, who stops it,
// focus per finger, and objects that vanish while their own handler runs.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "support/headless.h"

namespace {

using eng::Phase;

struct EngineInput : pwtest::Headless {

  eng::Rect* rect(eng::Group* g, const std::string& name, float x, float y, float w = 100, float h = 100) {
    auto* r = g->add<eng::Rect>(w, h);
    r->name = name;
    r->x = x;
    r->y = y;
    return r;
  }
  // Records "<label> <event> <phase>" and checks the event names the object it reaches.
  void listen(eng::DisplayObject* o, const std::string& event, const std::string& label, bool swallow) {
    o->addEventListener(event, eng::makeHandler([this, o, event, label, swallow](eng::Event& ev) {
      EXPECT_EQ(ev.fields.object("target"), o) << label;
      got.push_back(label + " " + event + (event == "touch" ? " " + ev.fields.text("phase") : ""));
      return swallow;
    }));
  }
  void press(float x, float y, int finger = 1) {
    e->input.touch(Phase::began, x, y, finger);
    e->input.touch(Phase::ended, x, y, finger);
  }

  std::vector<std::string> got;
};

// Two overlapping rectangles in one group: the event goes to the upper one,
// then up to the group, then to the one beneath, until someone swallows it.
TEST_F(EngineInput, TravelsUpThroughGroupsThenBeneathUntilSwallowed) {
  struct Case {
    std::string event, swallower;
    std::vector<std::string> order;
  };
  const std::vector<Case> cases = {
      {"touch", "", {"upper", "group", "lower"}},
      {"touch", "upper", {"upper"}},
      {"touch", "group", {"upper", "group"}},
      {"touch", "lower", {"upper", "group", "lower"}},
      {"tap", "", {"upper", "group", "lower"}},
      {"tap", "upper", {"upper"}},
      {"tap", "group", {"upper", "group"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event + " swallowed by " + (c.swallower.empty() ? "nobody" : c.swallower));
    auto* g = e->sceneLayer->add<eng::Group>();
    auto* lower = rect(g, "lower", 200, 200);
    auto* upper = rect(g, "upper", 240, 240);
    listen(upper, c.event, "upper", c.swallower == "upper");
    listen(g, c.event, "group", c.swallower == "group");
    listen(lower, c.event, "lower", c.swallower == "lower");
    got.clear();
    press(230, 230);
    std::vector<std::string> want;
    for (auto& who : c.order) want.push_back(who + " " + c.event + (c.event == "touch" ? " began" : ""));
    if (c.event == "touch")
      for (auto& who : c.order) want.push_back(who + " touch ended");
    EXPECT_EQ(got, want);
    g->removeSelf();
    e->frame();
  }
}

// Which objects a finger can hit; a missed object lets the touch through to
// the one beneath it.
TEST_F(EngineInput, HiddenAndInvisibleObjectsLetTouchesThrough) {
  struct Case {
    const char* what;
    bool visible, groupVisible;
    float alpha;
    bool hitTestable, hit;
  };
  const Case cases[] = {
      {"plain", true, true, 1, false, true},
      {"hidden", false, true, 1, false, false},
      {"hidden but hit-testable", false, true, 1, true, false},
      {"in a hidden group", true, false, 1, true, false},
      {"alpha 0", true, true, 0, false, false},
      {"alpha 0, hit-testable", true, true, 0, true, true},
      {"alpha 0.01", true, true, 0.01f, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* floor = rect(e->sceneLayer, "floor", 300, 300, 400, 400);
    auto* g = e->sceneLayer->add<eng::Group>();
    auto* zone = rect(g, "zone", 300, 300);
    zone->isVisible = c.visible;
    g->isVisible = c.groupVisible;
    zone->alpha = c.alpha;
    zone->isHitTestable = c.hitTestable;
    listen(zone, "tap", "zone", true);
    listen(floor, "tap", "floor", true);
    got.clear();
    press(300, 300);
    EXPECT_EQ(got, std::vector<std::string>{c.hit ? "zone tap" : "floor tap"});
    auto hits = e->input.hitTest(300, 300);
    EXPECT_EQ(!hits.empty() && hits.front() == zone, c.hit);
    floor->removeSelf();
    g->removeSelf();
    e->frame();
  }
}

// A rectangle takes the focus of the finger that went down on it; that
// finger's later phases reach it only, wherever they are, while the other
// finger's go to its own object. Lifting the finger releases the focus.
TEST_F(EngineInput, FocusHoldsEachFingerToItsObject) {
  auto* g = e->sceneLayer->add<eng::Group>();
  auto* left = rect(g, "left", 100, 100);
  auto* right = rect(g, "right", 400, 100);
  listen(g, "touch", "group", false);
  for (auto* o : {left, right}) {
    o->addEventListener("touch", eng::makeHandler([this, o](eng::Event& ev) {
      const int finger = static_cast<int>(ev.fields.number("id"));
      got.push_back(o->name + " " + ev.fields.text("phase") + " " + std::to_string(finger));
      if (ev.fields.text("phase") == "began") e->input.setFocus(o, finger);
      return false;  // not swallowed: only the focus keeps the group out
    }));
  }
  e->input.touch(Phase::began, 100, 100, 1);
  e->input.touch(Phase::began, 400, 100, 2);
  got.clear();
  e->input.touch(Phase::moved, 400, 100, 1);  // finger 1 over the right one
  e->input.touch(Phase::moved, 100, 100, 2);  // finger 2 over the left one
  e->input.touch(Phase::ended, 400, 100, 1);
  EXPECT_EQ(got, (std::vector<std::string>{"left moved 1", "right moved 2", "left ended 1"}));
  EXPECT_EQ(e->input.focus(1), nullptr);
  EXPECT_EQ(e->input.focus(2), right);

  got.clear();
  e->input.touch(Phase::began, 400, 100, 1);  // released: finger 1 hits what is under it again
  EXPECT_EQ(got, (std::vector<std::string>{"right began 1", "group touch began"}));

  e->input.setFocus(nullptr, 2);
  got.clear();
  e->input.touch(Phase::moved, 100, 100, 2);
  EXPECT_EQ(got, (std::vector<std::string>{"left moved 2", "group touch moved"}));
}

TEST_F(EngineInput, RemovingObjectsInsideTheirOwnHandlersIsSafe) {
  auto* g = e->sceneLayer->add<eng::Group>();
  auto* lower = rect(g, "lower", 200, 200);
  auto* self = rect(g, "self", 200, 200);
  listen(g, "touch", "group", false);
  listen(lower, "touch", "lower", false);
  self->addEventListener("touch", eng::makeHandler([this, self](eng::Event&) {
    got.push_back("self");
    e->input.setFocus(self);
    self->removeSelf();
    return false;
  }));
  e->input.touch(Phase::began, 200, 200);
  // It took the focus and left: the rest of the event still travels on.
  EXPECT_EQ(got, (std::vector<std::string>{"self", "group touch began", "lower touch began"}));
  EXPECT_EQ(e->input.focus(1), nullptr);
  e->frame();  // frees it
  got.clear();
  e->input.touch(Phase::moved, 205, 200);
  e->input.touch(Phase::ended, 205, 200);
  EXPECT_EQ(got, (std::vector<std::string>{"lower touch moved", "group touch moved", "lower touch ended",
                                           "group touch ended"}));

  // A tap handler that removes its whole group: the object beneath in that
  // group is gone too and is not told.
  auto* scene = e->sceneLayer->add<eng::Group>();
  auto* under = rect(scene, "under", 500, 500);
  auto* over = rect(scene, "over", 500, 500);
  listen(under, "tap", "under", false);
  over->addEventListener("tap", eng::makeHandler([this, scene](eng::Event&) {
    got.push_back("over");
    scene->removeSelf();
    return false;
  }));
  got.clear();
  press(500, 500);
  e->frame();
  EXPECT_EQ(got, std::vector<std::string>{"over"});
  press(500, 500);
  EXPECT_EQ(got, std::vector<std::string>{"over"});
}

TEST_F(EngineInput, AFingerThatWandersMakesNoTap) {
  auto* r = rect(e->sceneLayer, "button", 300, 300, 200, 200);
  listen(r, "tap", "button", true);
  struct Case {
    float dx;
    bool tap;
  };
  for (Case c : {Case{0, true}, Case{eng::Input::kTapSlop - 1, true}, Case{eng::Input::kTapSlop + 5, false}}) {
    got.clear();
    e->input.touch(Phase::began, 300, 300);
    e->input.touch(Phase::moved, 300 + c.dx, 300);
    e->input.touch(Phase::moved, 300, 300);  // coming back does not undo the wander
    e->input.touch(Phase::ended, 300, 300);
    EXPECT_EQ(got.size(), c.tap ? 1u : 0u) << "moved " << c.dx;
  }
}

TEST_F(EngineInput, ATapGoesToWhatWasUnderTheFingerWhenItLifted) {
  // A button that changes the screen on release: the screen put in its place
  // must not take the tap of the finger that left the old one.
  auto* oldScreen = e->sceneLayer->add<eng::Group>();
  auto* button = rect(oldScreen, "home", 300, 300);
  eng::Rect* toggle = nullptr;
  button->addEventListener("touch", eng::makeHandler([&](eng::Event& ev) {
    if (ev.fields.text("phase") != "ended") return true;
    oldScreen->removeSelf();
    toggle = rect(e->sceneLayer, "toggle", 300, 300);
    listen(toggle, "tap", "toggle", true);
    return true;
  }));
  got.clear();
  press(300, 300);
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(got.empty()) << got.front();
  press(300, 300);
  EXPECT_EQ(got, std::vector<std::string>{"toggle tap"});
}

// What is not drawn is not touched: a rectangle in faded, clipped, nested and
// turned groups takes a touch exactly where a shot of the frame shows it. Only
// a rectangle marked hit-testable takes touches at its own alpha 0, and never
// inside a faded group.
TEST_F(EngineInput, WhatIsNotDrawnIsNotTouched) {
  struct Probe {
    float x, y;
    bool hit;
  };
  struct Case {
    const char* what;
    // Builds into `scene` and returns the rectangle that is probed.
    std::function<eng::Rect*(eng::Group* scene)> build;
    std::vector<Probe> probes;
    bool drawnWhereTouched = true;
  };
  auto group = [](eng::Group* in, float x, float y, float alpha = 1) {
    auto* g = in->add<eng::Group>();
    g->x = x;
    g->y = y;
    g->alpha = alpha;
    return g;
  };
  auto clip = [&](eng::Group* in, float x, float y, float w, float h) {
    auto* g = group(in, x, y);
    g->clip = true;
    g->width = w;
    g->height = h;
    return g;
  };
  const std::vector<Case> cases = {
      {"in a group faded to 0",
       [&](eng::Group* s) { return rect(group(s, 0, 0, 0), "r", 300, 300, 200, 200); },
       {{300, 300, false}}},
      {"in a group at half alpha inside one at 0",
       [&](eng::Group* s) { return rect(group(group(s, 0, 0, 0), 0, 0, 0.5f), "r", 300, 300, 200, 200); },
       {{300, 300, false}}},
      {"at half alpha in a group at a third",
       [&](eng::Group* s) {
         auto* r = rect(group(s, 0, 0, 0.34f), "r", 300, 300, 200, 200);
         r->alpha = 0.5f;
         return r;
       },
       {{300, 300, true}}},
      {"beyond the edge of its clipping group",
       [&](eng::Group* s) { return rect(clip(s, 300, 300, 200, 200), "r", 100, 0, 400, 100); },
       {{350, 300, true}, {450, 300, false}, {150, 300, false}}},
      {"in a clipping group inside a smaller clipping group",
       [&](eng::Group* s) { return rect(clip(clip(s, 300, 300, 200, 200), 100, 0, 300, 300), "r", 0, 0, 600, 100); },
       {{330, 300, true}, {370, 300, true}, {430, 300, false}, {200, 300, false}}},
      {"in a turned clipping group: clipped to its upright bounds",
       [&](eng::Group* s) {
         auto* c = clip(s, 400, 400, 200, 200);
         c->rotation = 45;
         auto* r = rect(c, "r", 0, 0, 600, 600);
         r->rotation = -45;  // upright again, so it fills the clip's bounds
         return r;
       },
       // Corners of the turned box (about 141 from the centre) are inside its
       // bounds but outside the box itself.
       {{400, 400, true}, {520, 520, true}, {280, 290, true}, {560, 400, false}, {400, 250, false}}},
      {"in a scaled clipping group inside a moved one",
       [&](eng::Group* s) {
         auto* c = clip(group(s, 100, 50), 300, 350, 100, 100);
         c->xScale = 2;
         return rect(c, "r", 0, 0, 300, 300);
       },
       {{400, 400, true}, {490, 400, true}, {520, 400, false}, {400, 460, false}}},
      {"hit-testable at alpha 0", [&](eng::Group* s) {
         auto* r = rect(s, "r", 300, 300, 200, 200);
         r->alpha = 0;
         r->isHitTestable = true;
         return r;
       },
       {{300, 300, true}}, false},
      {"hit-testable in a group faded to 0", [&](eng::Group* s) {
         auto* r = rect(group(s, 0, 0, 0), "r", 300, 300, 200, 200);
         r->isHitTestable = true;
         return r;
       },
       {{300, 300, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* scene = e->sceneLayer->add<eng::Group>();
    eng::Rect* target = c.build(scene);
    target->fill = {1, 0, 0, 1};
    const std::string path = docs() + "/hit.png";
    ASSERT_TRUE(e->shot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    for (const Probe& p : c.probes) {
      auto hits = e->input.hitTest(p.x, p.y);
      const bool hit = !hits.empty() && hits.front() == target;
      EXPECT_EQ(hit, p.hit) << "at " << p.x << "," << p.y;
      const auto* px = static_cast<const Uint8*>(shot->pixels) + static_cast<int>(p.y) * shot->pitch +
                       static_cast<int>(p.x) * 4;
      if (c.drawnWhereTouched) {
        EXPECT_EQ(px[0] > 8, p.hit) << "drawn at " << p.x << "," << p.y;
      }
    }
    SDL_FreeSurface(shot);
    scene->removeSelf();
    e->frame();
  }
}

}  // namespace

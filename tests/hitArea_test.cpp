// The touch areas of small controls drawn close together: at least 88 x 88
// on screen, the room between neighbours shared out to the nearer one; as
// zones a screen sizes itself, and as cells laid over a screen's keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/headless.h"
#include "utility/hitArea.h"

namespace {

struct HitArea : pwtest::Headless {
  // A zone for a control drawn w x h at (x, y) in `g`; a touch on it that it owns is recorded.
  eng::Rect* key(eng::Group* g, const std::string& name, float x, float y, float w, float h) {
    auto* r = g->add<eng::Rect>(w, h);
    r->name = name;
    r->x = x;
    r->y = y;
    r->alpha = 0.01f;
    r->addEventListener("tap", eng::makeHandler([this, r](eng::Event& ev) -> bool {
      if (!cells.owns(r, ev.fields.number("x"), ev.fields.number("y"))) return false;
      tapped.push_back(r->name);
      return true;
    }));
    cells.add(r, w, h);
    return r;
  }
  std::string tapAt(float x, float y) {
    tapped.clear();
    e->input.touch(eng::Phase::began, x, y);
    e->input.touch(eng::Phase::ended, x, y);
    return tapped.empty() ? "nothing" : tapped.front();
  }
  hitArea::Cells cells;
  std::vector<std::string> tapped;
};

TEST_F(HitArea, ASmallKeyAloneTakesTapsInEightyEightSquare) {
  auto* k = key(e->sceneLayer, "k", 200, 200, 30, 30);
  cells.spread();
  EXPECT_FLOAT_EQ(k->width, 88);
  EXPECT_FLOAT_EQ(k->height, 88);
  EXPECT_EQ(tapAt(200 + 43, 200 - 43), "k");
  EXPECT_EQ(tapAt(200 + 45, 200), "nothing");
  auto* big = key(e->sceneLayer, "big", 500, 500, 130, 100);
  cells.spread();
  EXPECT_FLOAT_EQ(big->width, 130) << "a control drawn larger keeps its own size";
  EXPECT_FLOAT_EQ(big->height, 100);
}

TEST_F(HitArea, TheRoomBetweenKeysBelongsToTheNearerOne) {
  // Three keys drawn 60 wide, 100 apart in a row, and one 100 below the middle.
  key(e->sceneLayer, "a", 100, 300, 60, 60);
  auto* b = key(e->sceneLayer, "b", 200, 300, 60, 60);
  key(e->sceneLayer, "c", 300, 300, 60, 60);
  key(e->sceneLayer, "d", 200, 400, 60, 60);
  cells.spread();
  EXPECT_FLOAT_EQ(b->width, 100) << "out to halfway to each neighbour";
  EXPECT_FLOAT_EQ(b->height, 44 + 50) << "halfway down to d, 44 up where nothing is";
  struct Case {
    float x, y;
    const char* owner;
  };
  const Case cases[] = {
      {200, 300, "b"}, {149, 300, "a"}, {151, 300, "b"}, {249, 300, "b"}, {251, 300, "c"},
      {200, 349, "b"}, {200, 351, "d"}, {200, 257, "b"}, {200, 255, "nothing"}, {356, 300, "nothing"},
  };
  for (const Case& c : cases) EXPECT_EQ(tapAt(c.x, c.y), c.owner) << c.x << ", " << c.y;
}

TEST_F(HitArea, KeysFarApartLeaveTheRoomBetweenThemToWhatLiesBeneath) {
  auto* a = key(e->sceneLayer, "a", 100, 300, 60, 60);
  key(e->sceneLayer, "b", 300, 300, 60, 60);  // a gap of 140: wider than a finger's 88
  cells.spread();
  EXPECT_FLOAT_EQ(a->width, 88);
  EXPECT_EQ(tapAt(200, 300), "nothing");
}

TEST_F(HitArea, InARingTheOverlapGoesToTheNearestHole) {
  // Two holes 60 across whose 88 squares overlap on a slant.
  key(e->sceneLayer, "one", 300, 300, 60, 60);
  key(e->sceneLayer, "two", 370, 350, 60, 60);
  cells.spread();
  EXPECT_EQ(tapAt(333, 322), "one");
  EXPECT_EQ(tapAt(340, 330), "two");
  EXPECT_EQ(tapAt(334, 312), "one") << "drawn nearer one, though both areas lie under it";
}

TEST_F(HitArea, AKeyInAGroupShownAtHalfSizeGrowsToEightyEightOnScreen) {
  auto* g = e->sceneLayer->add<eng::Group>();
  g->xScale = g->yScale = 0.5f;
  g->x = 100;
  g->y = 100;
  auto* k = key(g, "k", 200, 200, 60, 60);  // drawn 30 x 30 on screen at (200, 200)
  cells.spread();
  EXPECT_FLOAT_EQ(k->width, 176);
  EXPECT_EQ(tapAt(200 + 43, 200 + 43), "k");
  k->isVisible = false;
  EXPECT_EQ(tapAt(200, 200), "nothing");
}

// ---- cells laid over keys ----

struct Point {
  float x, y;
  const char* owner;
};

// Each case's keys are rects named "a", "b", ... that hear their own taps.
TEST_F(HitArea, CellsOverKeysTakeTheirTapsForTheNearerKey) {
  struct Case {
    const char* what;
    std::vector<std::vector<float>> keys;  // x, y, w, h
    std::vector<Point> taps;
  };
  const Case cases[] = {
      {"a lone small key grows to 88 x 88 round its centre",
       {{100, 200, 40, 30}},
       {{143, 243, "a"}, {145, 200, "nothing"}, {100, 157, "a"}, {100, 155, "nothing"}}},
      {"a key drawn bigger keeps what it draws", {{100, 200, 132, 66}}, {{165, 200, "a"}, {167, 200, "nothing"}, {100, 243, "a"}}},
      {"two keys side by side, 60 apart, meet halfway",
       {{100, 100, 40, 40}, {160, 100, 40, 40}},
       {{129, 100, "a"}, {131, 100, "b"}, {57, 100, "a"}, {55, 100, "nothing"}, {203, 100, "b"}}},
      {"keys in a column, 42 apart (the ATM's rows), meet halfway",
       {{100, 100, 91, 39}, {100, 142, 91, 39}},
       {{100, 120, "a"}, {100, 122, "b"}, {100, 57, "a"}, {100, 55, "nothing"}, {100, 185, "b"}, {100, 187, "nothing"}}},
      {"the gap between two keys' pictures goes halfway to each",
       {{100, 100, 91, 39}, {200, 100, 91, 39}},
       {{149, 100, "a"}, {151, 100, "b"}, {55, 100, "a"}, {54, 100, "nothing"}}},
      {"keys a whole cell apart keep their own cells",
       {{100, 100, 40, 40}, {276, 100, 40, 40}},
       {{143, 100, "a"}, {146, 100, "nothing"}, {188, 100, "nothing"}, {233, 100, "b"}}},
      {"keys one above the other but far to the side are not neighbours",
       {{100, 100, 40, 40}, {300, 150, 40, 40}},
       {{143, 100, "a"}, {100, 143, "a"}, {257, 150, "b"}}},
      {"a neighbour half a row lower: where both cells lie, the nearer picture takes it",
       {{100, 100, 40, 40}, {160, 130, 40, 40}},
       {{128, 115, "a"}, {132, 125, "b"}, {125, 140, "b"}, {125, 65, "a"}}},
      // The ATM's 0, alone under its 8: it reaches halfway to the 7 and the 9 too.
      {"a key alone in the last row reaches as far sideways as the row above",
       {{220, 716, 91, 39}, {320, 716, 91, 39}, {420, 716, 91, 39}, {320, 758, 91, 39}},
       {{272, 770, "d"}, {368, 790, "d"}, {272, 730, "b"}, {268, 770, "nothing"}}},
      // A dial's holes: the third one round is no neighbour of the first.
      {"a key standing between two keeps them apart",
       {{0, 0, 72, 72}, {-85, 20, 72, 72}, {-150, 80, 72, 72}},
       {{-60, -30, "nothing"}, {-30, -30, "a"}, {-100, 40, "b"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* pad = e->sceneLayer->add<eng::Group>();
    std::vector<eng::DisplayObject*> keys;
    for (const std::vector<float>& k : c.keys) {
      auto* r = pad->add<eng::Rect>(k[2], k[3]);
      r->name = std::string(1, static_cast<char>('a' + keys.size()));
      r->x = k[0];
      r->y = k[1];
      r->addEventListener("tap", eng::makeHandler([this, r](eng::Event&) {
        tapped.push_back(r->name);
        return true;
      }));
      keys.push_back(r);
    }
    hitArea::cover(e->input, keys);
    for (const Point& p : c.taps) EXPECT_EQ(tapAt(p.x, p.y), p.owner) << p.x << ", " << p.y;
    pad->removeSelf();
    e->frame();
  }
}

// The cell hands the key its touches and taps; a hidden key takes none.
TEST_F(HitArea, ACellTellsItsKeyAndAHiddenKeyTakesNothing) {
  auto* pad = e->sceneLayer->add<eng::Group>();
  std::vector<std::string> heard;
  std::vector<eng::DisplayObject*> keys;
  for (const char* name : {"left", "right"}) {
    auto* k = pad->add<eng::Rect>(40.f, 30.f);
    k->name = name;
    k->y = 300;
    k->x = keys.empty() ? 300 : 360;
    for (const char* kind : {"touch", "tap"})
      k->addEventListener(kind, eng::makeHandler([&heard, k, kind](eng::Event& ev) {
        EXPECT_EQ(ev.fields.object("target"), k);
        heard.push_back(k->name + " " + kind + (ev.name == "touch" ? " " + ev.fields.text("phase") : ""));
        return true;
      }));
    keys.push_back(k);
  }
  hitArea::cover(e->input, keys);
  auto tap = [this](float x, float y) {
    e->input.touch(eng::Phase::began, x, y);
    e->frame();
    e->input.touch(eng::Phase::ended, x, y);
  };
  tap(300 - 36, 300 + 40);  // outside the left key's picture, inside its cell
  tap(331, 300);            // just past halfway: the right key's
  EXPECT_EQ(heard, (std::vector<std::string>{"left touch began", "left touch ended", "left tap", "right touch began",
                                             "right touch ended", "right tap"}));
  heard.clear();
  keys[0]->isVisible = false;
  tap(290, 300);
  EXPECT_TRUE(heard.empty());
  tap(318, 300);  // in both cells, nearer the hidden key: the shown one takes it
  EXPECT_EQ(heard, (std::vector<std::string>{"right touch began", "right touch ended", "right tap"}));
  heard.clear();

  // The key goes (its screen is left) while a finger is down on its cell.
  e->input.touch(eng::Phase::began, 380, 300);
  keys[1]->removeSelf();
  e->frame();
  e->input.touch(eng::Phase::moved, 385, 300);
  e->input.touch(eng::Phase::ended, 385, 300);
  EXPECT_EQ(heard, std::vector<std::string>{"right touch began"});
}

}  // namespace

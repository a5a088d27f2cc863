// The touch areas of small controls drawn close together: at least 88 x 88
// on screen, the room between neighbours shared out to the nearer one.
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

}  // namespace

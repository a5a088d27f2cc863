// The overlap test of two objects' on-screen boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "support/headless.h"
#include "utility/collision.h"

namespace {

// Builds pairs of boxes in a headless engine's scene layer and checks the yes or no that
// isColliding gives for each pair. The helper adds a rectangle to whichever group it is handed, so
// a test can place a box directly in the layer or inside a group of its own. No frame is run
// between moving an object and asking, so the answer must follow the positions as they stand at
// the call.
struct Collision : pwtest::Headless {
  eng::Rect* box(eng::Group* g, float x, float y, float w, float h) {
    auto* r = g->add<eng::Rect>(w, h);
    r->x = x;
    r->y = y;
    return r;
  }
};

TEST_F(Collision, BoxesOverlapWhenTheyShareAnyPointEdgesIncluded) {
  struct Case {
    const char* what;
    float x, y, w, h;  // the second box; the first is 100 x 100 centred on (200, 200)
    bool overlaps;
  };
  // The first box spans 150 to 250 on both axes. A second one at x 300 starts at 250 and shares
  // that edge; at 300.5 it starts at 250.5 and misses.
  const std::vector<Case> cases = {
      {"same place", 200, 200, 100, 100, true},
      {"partly over", 260, 230, 100, 100, true},
      {"inside", 200, 200, 10, 10, true},
      {"around", 200, 200, 500, 500, true},
      {"touching right edge", 300, 200, 100, 100, true},
      {"touching bottom edge", 200, 300, 100, 100, true},
      {"touching a corner", 300, 300, 100, 100, true},
      {"just right of it", 300.5f, 200, 100, 100, false},
      {"just below it", 200, 300.5f, 100, 100, false},
      {"level but far left", 20, 200, 100, 100, false},
      {"column but far above", 200, 20, 100, 100, false},
      {"diagonal, apart", 320, 320, 100, 100, false},
  };
  auto* a = box(e->sceneLayer, 200, 200, 100, 100);
  for (const Case& c : cases) {
    auto* b = box(e->sceneLayer, c.x, c.y, c.w, c.h);
    EXPECT_EQ(isColliding(a, b), c.overlaps) << c.what;
    EXPECT_EQ(isColliding(b, a), c.overlaps) << c.what << " (the other way round)";
    b->removeSelf();
  }
}

TEST_F(Collision, OnScreenBoundsCountNotLocalPositions) {
  auto* a = box(e->sceneLayer, 200, 200, 100, 100);
  auto* g = e->sceneLayer->add<eng::Group>();
  auto* b = box(g, 0, 0, 40, 40);
  EXPECT_FALSE(isColliding(a, b));
  // b keeps its local (0, 0) throughout; moving the group makes it span 230 to 270, over a's
  // corner at 250.
  g->x = 250;
  g->y = 250;
  EXPECT_TRUE(isColliding(a, b));
  EXPECT_TRUE(isColliding(a, g)) << "a group's box is its children's";
  // Both changes are needed: at full size, b at x 270 would still start at 250 and touch a.
  g->xScale = g->yScale = 0.1f;
  g->x = 270;  // b is now 4 x 4 around (270, 250)
  EXPECT_FALSE(isColliding(a, b));
}

TEST_F(Collision, MissingOrRemovedObjectsNeverCollide) {
  auto* a = box(e->sceneLayer, 200, 200, 100, 100);
  // Same place and size as a, so only the removal can turn the last answer false.
  auto* b = box(e->sceneLayer, 200, 200, 100, 100);
  EXPECT_FALSE(isColliding(a, nullptr));
  EXPECT_FALSE(isColliding(nullptr, a));
  b->removeSelf();  // still allocated until the end of the frame, but off the display
  EXPECT_FALSE(isColliding(a, b));
  EXPECT_TRUE(eng::log::consoleLines().empty());
}

}  // namespace

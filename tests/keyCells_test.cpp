// The cells small keys take a finger in: at least 88 x 88, what the key
// draws if that is more, the space between two neighbours split between them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/headless.h"
#include "utility/keyCells.h"

namespace {

using keyCells::Box;

void expectBox(const Box& got, const Box& want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.w, want.w);
  EXPECT_FLOAT_EQ(got.h, want.h);
}

TEST(KeyCells, SmallKeysGrowToTheLeastAndNeighboursSplitWhatLiesBetween) {
  struct Case {
    const char* what;
    std::vector<Box> keys, cells;
  };
  const Case cases[] = {
      {"a lone small key grows to 88 x 88 round its centre", {{100, 200, 40, 30}}, {{100, 200, 88, 88}}},
      {"a key drawn bigger keeps what it draws", {{100, 200, 132, 66}}, {{100, 200, 132, 88}}},
      {"two keys side by side, 60 apart, meet halfway",
       {{100, 100, 40, 40}, {160, 100, 40, 40}},
       {{93, 100, 74, 88}, {167, 100, 74, 88}}},
      {"keys in a column, 42 apart (the ATM's rows), meet halfway",
       {{100, 100, 91, 39}, {100, 142, 91, 39}},
       {{100, 88.5f, 91, 65}, {100, 153.5f, 91, 65}}},
      {"the gap between two keys' pictures goes halfway to each",
       {{100, 100, 91, 39}, {200, 100, 91, 39}},
       {{102.25f, 100, 95.5f, 88}, {197.75f, 100, 95.5f, 88}}},
      {"keys a whole cell apart keep their own cells",
       {{100, 100, 40, 40}, {276, 100, 40, 40}},
       {{100, 100, 88, 88}, {276, 100, 88, 88}}},
      {"keys one above the other but far to the side are not neighbours",
       {{100, 100, 40, 40}, {300, 150, 40, 40}},
       {{100, 100, 88, 88}, {300, 150, 88, 88}}},
      // A diagonal neighbour lies apart mostly across: the split runs up and down.
      {"a diagonal neighbour splits across the way they lie furthest apart",
       {{100, 100, 40, 40}, {160, 130, 40, 40}},
       {{93, 100, 74, 88}, {167, 130, 74, 88}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Box> got = keyCells::cells(c.keys);
    ASSERT_EQ(got.size(), c.cells.size());
    for (size_t i = 0; i < got.size(); ++i) expectBox(got[i], c.cells[i]);
  }
}

struct KeyCellsOnScreen : pwtest::Headless {};

// The cell hands the key its touches and taps; a hidden key takes none.
TEST_F(KeyCellsOnScreen, ACellTellsItsKeyAndAHiddenKeyTakesNothing) {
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
  keyCells::cover(keys);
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

  // The key goes (its screen is left) while a finger is down on its cell.
  e->input.touch(eng::Phase::began, 380, 300);
  keys[1]->removeSelf();
  e->frame();
  e->input.touch(eng::Phase::moved, 385, 300);
  e->input.touch(eng::Phase::ended, 385, 300);
  EXPECT_EQ(heard, std::vector<std::string>{"right touch began"});
}

}  // namespace

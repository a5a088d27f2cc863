// Money amounts drawn as rows of digit images: which picture goes where.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "support/headless.h"
#include "utility/factory.h"

namespace {

// Builds rows with forgeDigitsFromString and reads the resulting group back as plain text and
// positions, so an expected amount can be written as "$2,000". Each test forges a group, pieces()
// turns its children into characters sorted by x, and reading() joins them. Tests that count
// console lines also rely on the shared log, which must be cleared between rows. kFolder holds the
// digit pictures, and the "$" and comma are expected from it even when the digits come from
// elsewhere.
const char* kFolder = "assets/images/numbers/";

struct Numbers : pwtest::Headless {};

struct Piece {
  std::string ch;
  float x, y;
};

// The row as it reads left to right: "$" for $.png, "," for comma.png, a digit
// for its picture, the letter of a text.
std::vector<Piece> pieces(const eng::Group& g) {
  // Child order need not be reading order, so each child is noted with its position and the row is
  // sorted by x at the end. The size and missing-picture checks run here for every image, which
  // means a caller that expects missing pictures cannot use this helper.
  std::vector<Piece> out;
  for (int i = 0; i < g.numChildren(); ++i) {
    const eng::DisplayObject* c = g.child(i);
    std::string ch;
    if (auto* img = dynamic_cast<const eng::Image*>(c)) {
      std::string file = std::filesystem::path(img->path).stem().string();
      ch = file == "comma" ? "," : file;
      EXPECT_FLOAT_EQ(img->width, 40);
      EXPECT_FLOAT_EQ(img->height, 70);
      EXPECT_FALSE(img->missing) << img->path;
    } else if (auto* t = dynamic_cast<const eng::Text*>(c)) {
      ch = t->text();
    }
    out.push_back({ch, c->x, c->y});
  }
  // The sort is stable, so pieces at the same x keep their child order and the reading stays
  // repeatable.
  std::stable_sort(out.begin(), out.end(), [](const Piece& a, const Piece& b) { return a.x < b.x; });
  return out;
}

std::string reading(const std::vector<Piece>& ps) {
  std::string s;
  for (auto& p : ps) s += p.ch;
  return s;
}

TEST_F(Numbers, RowsReadAsAmounts) {
  expectConsole("number \"\": nothing to draw");  // the empty value
  struct Case {
    std::string value;
    float spacing;
    bool dollar;
    std::string reads;
    std::vector<float> xs;  // left to right; empty: not checked
  };
  // The last character sits at x 0 and the others step left by the spacing. A comma takes no step
  // of its own but lies 15 to the right of the digit before it: in "2000" at spacing 30 the 2 is
  // at -90 and the comma at -75. Thirteen digits still get three commas, which leaves four digits
  // in front.
  const std::vector<Case> cases = {
      {"2000", 30, true, "$2,000", {-120, -90, -75, -60, -30, 0}},
      {"999", 30, true, "$999", {-90, -60, -30, 0}},
      {"1000000", 32, true, "$1,000,000", {-224, -192, -177, -160, -128, -96, -81, -64, -32, 0}},
      {"12m", 32, true, "$12m", {-96, -64, -32, 0}},
      {"123m", 32, true, "$123m", {}},
      {"1234t", 32, true, "$1,234t", {-160, -128, -113, -96, -64, -32, 0}},
      {"1234567890123", 30, true, "$1234,567,890,123", {}},
      {"7", 30, false, "7", {0}},
      {"", 30, false, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("value \"" + c.value + "\"");
    auto g = forgeDigitsFromString(kFolder, c.value, c.spacing, 1, 1, c.dollar);
    auto ps = pieces(*g);
    EXPECT_EQ(reading(ps), c.reads);
    if (!c.xs.empty()) {
      // The sizes must match before the loop indexes both vectors.
      ASSERT_EQ(ps.size(), c.xs.size());
      for (size_t i = 0; i < ps.size(); ++i) EXPECT_FLOAT_EQ(ps[i].x, c.xs[i]) << "piece " << i << " " << ps[i].ch;
    }
  }
}

TEST_F(Numbers, SuffixIsLowBlueArialAndEveryPictureSitsOnTheLine) {
  auto g = forgeDigitsFromString(kFolder, "12m", 32, 1, 1, true);
  int texts = 0;
  for (int i = 0; i < g->numChildren(); ++i) {
    if (auto* t = dynamic_cast<eng::Text*>(g->child(i))) {
      ++texts;
      EXPECT_EQ(t->text(), "m");
      EXPECT_EQ(t->font, "Arial");
      EXPECT_FLOAT_EQ(t->size, 48);
      EXPECT_FLOAT_EQ(t->color.r, 0);
      EXPECT_FLOAT_EQ(t->color.g, 0);
      EXPECT_FLOAT_EQ(t->color.b, 1);
      EXPECT_FLOAT_EQ(t->y, 5);
    } else {
      EXPECT_FLOAT_EQ(g->child(i)->y, 0);
    }
  }
  // Without this count the test would pass on a row with no text child, since the checks above
  // would never run.
  EXPECT_EQ(texts, 1);
  EXPECT_TRUE(eng::log::consoleLines().empty());
}

TEST_F(Numbers, WholeNumbersScalesAndFolders) {
  expectConsole("missing image: assets/images/elsewhere/");  // a folder with no digits
  auto g = forgeDigitsFromString(kFolder, 2000LL, 32, 0.75f, 0.75f, true);
  // The 40 by 70 checks in pieces() hold here too, so the scale must sit on the group and leave
  // the pictures' own size alone.
  EXPECT_EQ(reading(pieces(*g)), "$2,000");
  EXPECT_FLOAT_EQ(g->xScale, 0.75f);
  EXPECT_FLOAT_EQ(g->yScale, 0.75f);
  EXPECT_EQ(g->fields.text("type"), "displayGroup");

  // "$" and the comma come from the shared folder whatever folder the digits use.
  auto other = forgeDigitsFromString("assets/images/elsewhere/", "1000", 30, 1, 1, true);
  // This walks the children directly because pieces() would fail on the pictures missing from this
  // folder.
  for (int i = 0; i < other->numChildren(); ++i) {
    auto* img = static_cast<eng::Image*>(other->child(i));
    std::string stem = std::filesystem::path(img->path).stem().string();
    // Calling rfind with position 0 can match only at the start, so a result of 0 means the path
    // begins with that folder.
    if (stem == "$" || stem == "comma") EXPECT_EQ(img->path.rfind(kFolder, 0), 0u) << img->path;
    else EXPECT_EQ(img->path.rfind("assets/images/elsewhere/", 0), 0u) << img->path;
  }
}

// Characters that have no picture are left out rather than drawn as a stand-in.
TEST_F(Numbers, OtherCharactersAreSkippedWithAConsoleLine) {
  expectConsole("no picture for '");
  struct Case {
    std::string value, reads;
  };
  // A letter counts as a suffix at the end only: "12m" keeps its m, while the e in "1e3" and the m
  // in "m12" are dropped. Each value has one such character, hence one console line.
  for (const Case& c : std::vector<Case>{{"-5", "$5"}, {"1.5", "$15"}, {"1e3", "$13"}, {"m12", "$12"}}) {
    SCOPED_TRACE(c.value);
    eng::log::clear();
    auto g = forgeDigitsFromString(kFolder, c.value, 30, 1, 1, true);
    EXPECT_EQ(reading(pieces(*g)), c.reads);
    EXPECT_EQ(eng::log::consoleLines().size(), 1u);
  }
  eng::log::clear();
  auto g = forgeDigitsFromString(kFolder, -42LL, 30, 1, 1, false);
  EXPECT_EQ(reading(pieces(*g)), "42");
  EXPECT_EQ(eng::log::consoleLines().size(), 1u);
}

}  // namespace

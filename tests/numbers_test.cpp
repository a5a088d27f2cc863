// Money amounts drawn as rows of digit images: which picture goes where.
#include <SDL.h>
#include <SDL_image.h>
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
  std::vector<Piece> out;
  for (int i = 0; i < g.numChildren(); ++i) {
    const eng::DisplayObject* c = g.child(i);
    std::string ch;
    if (auto* img = dynamic_cast<const eng::Image*>(c)) {
      std::string file = std::filesystem::path(img->path).stem().string();
      ch = file == "comma" ? "," : file;
      EXPECT_FLOAT_EQ(img->width, ch == "m" ? 64 : 40);
      EXPECT_FLOAT_EQ(img->height, 70);
      EXPECT_FALSE(img->missing) << img->path;
    } else if (auto* t = dynamic_cast<const eng::Text*>(c)) {
      ch = t->text();
    }
    out.push_back({ch, c->x, c->y});
  }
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
  const std::vector<Case> cases = {
      // A comma has 24 units of room of its own, in the middle of it.
      {"2000", 30, true, "$2,000", {-144, -114, -87, -60, -30, 0}},
      {"999", 30, true, "$999", {-90, -60, -30, 0}},
      {"1000000", 32, true, "$1,000,000", {-272, -240, -212, -184, -152, -120, -92, -64, -32, 0}},
      // The "m" is wider: its neighbour stands 16 further off.
      {"12m", 32, true, "$12m", {-112, -80, -48, 0}},
      {"123m", 32, true, "$123m", {}},
      {"1234t", 32, true, "$1,234t", {-184, -152, -124, -96, -64, -32, 0}},
      {"1234567890123", 30, true, "$1234,567,890,123", {}},
      {"7", 30, false, "7", {0}},
      {"", 30, false, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("value \"" + c.value + "\"");
    auto g = forgeDigitsFromString(e->images, kFolder, c.value, c.spacing, 1, 1, c.dollar);
    auto ps = pieces(*g);
    EXPECT_EQ(reading(ps), c.reads);
    if (!c.xs.empty()) {
      ASSERT_EQ(ps.size(), c.xs.size());
      for (size_t i = 0; i < ps.size(); ++i) EXPECT_FLOAT_EQ(ps[i].x, c.xs[i]) << "piece " << i << " " << ps[i].ch;
    }
  }
}

TEST_F(Numbers, SuffixIsAPictureOnTheLineLikeTheDigits) {
  for (const char* value : {"12m", "4b", "999t"}) {
    SCOPED_TRACE(value);
    auto g = forgeDigitsFromString(e->images, kFolder, value, 32, 1, 1, true);
    const std::string letter(1, std::string(value).back());
    int letters = 0;
    for (int i = 0; i < g->numChildren(); ++i) {
      auto* img = dynamic_cast<eng::Image*>(g->child(i));
      ASSERT_NE(img, nullptr) << "every piece is a picture";
      EXPECT_FLOAT_EQ(img->y, 0);
      if (img->path == std::string(kFolder) + letter + ".png") {
        ++letters;
        EXPECT_FLOAT_EQ(img->x, 0) << "the last character";
      }
    }
    EXPECT_EQ(letters, 1);
  }
  EXPECT_TRUE(eng::log::consoleLines().empty());
}

// Where a picture's ink lies across, in units from its centre.
struct Ink {
  float left, right;
};
Ink inkOf(const eng::Image& img) {
  SDL_Surface* loaded = IMG_Load((std::string(PENNY_RESOURCES_DIR) + "/" + img.path).c_str());
  EXPECT_NE(loaded, nullptr) << img.path;
  if (!loaded) return {0, 0};
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  int first = s->w, last = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3] > 12) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  const float unit = img.width / static_cast<float>(s->w);
  const Ink ink{(first - s->w / 2.f) * unit, (last + 1 - s->w / 2.f) * unit};
  SDL_FreeSurface(s);
  return ink;
}

// Characters of a digit's width may touch, as handwriting does; a comma, or
// the wide "m", never lies on the character beside it.
TEST_F(Numbers, CommasAndLettersKeepClearOfTheDigits) {
  struct Case {
    const char* value;
    float spacing;  // the ATM's 30 and the hub's 32
  };
  for (const Case c : {Case{"1,888,808", 30}, Case{"$8,008", 32}, Case{"$888m", 32}, Case{"$8,888b", 32},
                       Case{"$8t", 32}}) {
    SCOPED_TRACE(c.value);
    std::string digits;
    for (const char* p = c.value; *p; ++p)
      if (*p != '$' && *p != ',') digits += *p;
    auto g = forgeDigitsFromString(e->images, kFolder, digits, c.spacing, 1, 1, c.value[0] == '$');
    std::vector<std::pair<float, eng::Image*>> row;
    for (int i = 0; i < g->numChildren(); ++i) {
      auto* img = static_cast<eng::Image*>(g->child(i));
      row.push_back({img->x, img});
    }
    std::sort(row.begin(), row.end(), [](auto& a, auto& b) { return a.first < b.first; });
    ASSERT_EQ(reading(pieces(*g)), c.value);
    for (size_t i = 0; i + 1 < row.size(); ++i) {
      auto keepsClear = [](const eng::Image* img) {
        const std::string stem = std::filesystem::path(img->path).stem().string();
        return stem == "comma" || stem == "m";
      };
      if (!keepsClear(row[i].second) && !keepsClear(row[i + 1].second)) continue;
      const float rightEdge = row[i].first + inkOf(*row[i].second).right;
      const float leftEdge = row[i + 1].first + inkOf(*row[i + 1].second).left;
      EXPECT_LE(rightEdge, leftEdge) << row[i].second->path << " reaches into " << row[i + 1].second->path;
    }
  }
}

TEST_F(Numbers, WholeNumbersScalesAndFolders) {
  expectConsole("missing image: assets/images/elsewhere/");  // a folder with no digits
  auto g = forgeDigitsFromString(e->images, kFolder, 2000LL, 32, 0.75f, 0.75f, true);
  EXPECT_EQ(reading(pieces(*g)), "$2,000");
  EXPECT_FLOAT_EQ(g->xScale, 0.75f);
  EXPECT_FLOAT_EQ(g->yScale, 0.75f);
  EXPECT_EQ(g->fields.text("type"), "displayGroup");

  // "$" and the comma come from the shared folder whatever folder the digits use.
  auto other = forgeDigitsFromString(e->images, "assets/images/elsewhere/", "1000", 30, 1, 1, true);
  for (int i = 0; i < other->numChildren(); ++i) {
    auto* img = static_cast<eng::Image*>(other->child(i));
    std::string stem = std::filesystem::path(img->path).stem().string();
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
  for (const Case& c : std::vector<Case>{{"-5", "$5"}, {"1.5", "$15"}, {"1e3", "$13"}, {"m12", "$12"}}) {
    SCOPED_TRACE(c.value);
    eng::log::clear();
    auto g = forgeDigitsFromString(e->images, kFolder, c.value, 30, 1, 1, true);
    EXPECT_EQ(reading(pieces(*g)), c.reads);
    EXPECT_EQ(eng::log::consoleLines().size(), 1u);
  }
  eng::log::clear();
  auto g = forgeDigitsFromString(e->images, kFolder, -42LL, 30, 1, 1, false);
  EXPECT_EQ(reading(pieces(*g)), "42");
  EXPECT_EQ(eng::log::consoleLines().size(), 1u);
}

}  // namespace

// The content size and the display face each have one owner: the engine owns
// the size (it draws in it), the game's config owns the face's name. A second
// copy of either in the game's code would drift apart from it unnoticed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "config.h"
#include "engine/engine.h"
#include "support/headless.h"
#include "utility/factory.h"

namespace fs = std::filesystem;

namespace {

// Code lines of `file` that match `pattern`, comments left out.
std::vector<std::string> codeMatching(const fs::path& file, const std::regex& pattern) {
  std::vector<std::string> out;
  std::ifstream in(file);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    std::string code = line.substr(0, line.find("//"));
    if (std::regex_search(code, pattern)) out.push_back(file.filename().string() + ":" + std::to_string(n) + ": " + line);
  }
  return out;
}

TEST(Owners, TheGameWritesNeitherTheContentSizeNorTheFaceTwice) {
  struct Owned {
    const char* what;
    std::regex pattern;
    const char* owner;  // the one file allowed to write it, relative to game/
  };
  const std::vector<Owned> owned = {
      {"the content size", std::regex(R"((^|[^\w.])(768|1136)([^\w.]|$))"), ""},
      {"the display face", std::regex("GrilledCheese"), "config.h"},
  };
  const fs::path game = fs::path(PENNY_SOURCE_DIR) / "game";
  for (const Owned& o : owned) {
    SCOPED_TRACE(o.what);
    for (auto& f : fs::recursive_directory_iterator(game)) {
      if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
      if (fs::relative(f.path(), game) == o.owner) continue;
      for (const std::string& hit : codeMatching(f.path(), o.pattern)) ADD_FAILURE() << hit;
    }
  }
}

struct OwnersHeadless : pwtest::Headless {};

TEST_F(OwnersHeadless, EveryReaderSeesTheOwnersValues) {
  EXPECT_EQ(config::contentWidth, e->contentWidth());
  EXPECT_EQ(config::contentHeight, e->contentHeight());
  EXPECT_EQ(FONT, config::displayFont);
  EXPECT_EQ(font1, config::displayFont);
  EXPECT_EQ(newText("hi", 20)->font, config::displayFont);
  EXPECT_EQ(newText("hi", 20, "default")->font, config::displayFont);
}

}  // namespace

// The content size and the display face each have one owner: the engine owns
// the size (it draws in it), the game's config owns the face's name. A second
// copy of either in the game's code would drift apart from it unnoticed.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Whether `code` holds `word` on its own: not inside a longer name or number.
bool holds(const std::string& code, const std::string& word) {
  auto part = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; };
  for (size_t at = code.find(word); at != std::string::npos; at = code.find(word, at + 1)) {
    const bool before = at > 0 && part(code[at - 1]);
    const bool after = at + word.size() < code.size() && part(code[at + word.size()]);
    if (!before && !after) return true;
  }
  return false;
}

// Code lines of `file` that hold any of `words`, comments left out.
std::vector<std::string> codeHolding(const fs::path& file, const std::vector<std::string>& words) {
  std::vector<std::string> out;
  std::ifstream in(file);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    const std::string code = line.substr(0, line.find("//"));
    for (const std::string& w : words)
      if (holds(code, w)) {
        out.push_back(file.filename().string() + ":" + std::to_string(n) + ": " + line);
        break;
      }
  }
  return out;
}

TEST(Owners, TheGameWritesNeitherTheContentSizeNorTheFaceTwice) {
  struct Owned {
    const char* what;
    std::vector<std::string> words;
    const char* owner;  // the one file allowed to write it, relative to game/
  };
  const std::vector<Owned> owned = {
      {"the content size", {"768", "1136"}, ""},
      {"the display face", {"GrilledCheese BTN Toasted"}, "config.h"},
  };
  const fs::path game = fs::path(PENNY_SOURCE_DIR) / "game";
  for (const Owned& o : owned) {
    SCOPED_TRACE(o.what);
    for (auto& f : fs::recursive_directory_iterator(game)) {
      if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
      if (fs::relative(f.path(), game) == o.owner) continue;
      for (const std::string& hit : codeHolding(f.path(), o.words)) ADD_FAILURE() << hit;
    }
  }
}

}  // namespace

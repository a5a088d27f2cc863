// Logical font names mapped to font files ("fonts/fonts.json" in the resource
// folder): a name relative to that folder, or an absolute path to a font the
// system has (a packaged game uses the system's). Opened with SDL_ttf at
// whole pixel sizes.
#pragma once
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Fonts {
 public:
  // Reads the mapping; a missing mapping or font file writes a console line.
  explicit Fonts(const std::string& resourceDir);
  ~Fonts();
  // nullptr when neither the font nor the plain face can be opened.
  TTF_Font* get(const std::string& logicalName, int pixelSize);
  // Size in content units of a text at `size`; wrapWidth > 0 wraps.
  void measure(const std::string& logicalName, float size, const std::string& text, float wrapWidth, int& w, int& h);
  bool ok() const { return ok_; }

 private:
  std::string fileFor(const std::string& logicalName);
  std::string pathOf(const std::string& file) const;
  std::string dir_;
  std::map<std::string, std::string> files_;
  std::map<std::pair<std::string, int>, TTF_Font*> open_;
  std::map<std::string, bool> warned_;
  bool ok_ = false;
};

}  // namespace eng

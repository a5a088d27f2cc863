/*
 * Turns logical font names into opened SDL_ttf fonts and measures texts with them. The constructor
 * loads the name table; get resolves a name through it, falling back to the "system" entry, and
 * keeps what it opens until the destructor closes it. Callers therefore borrow the pointers and
 * must not close them.
 */
#include "engine/fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace eng {

Fonts::Fonts(const std::string& resourceDir) : dir_(resourceDir + "/fonts/") {
  if (!TTF_WasInit()) TTF_Init();
  std::ifstream in(dir_ + "fonts.json");
  if (!in) {
    log::console("missing font table: fonts/fonts.json");
    return;
  }
  auto j = nlohmann::json::parse(in, nullptr, false);
  // Text that does not parse gives a discarded value, which is not an object either, so both cases
  // end here.
  if (!j.is_object()) {
    log::console("broken font table: fonts/fonts.json");
    return;
  }
  for (auto& [k, v] : j.items())
    if (v.is_string() && !v.get<std::string>().empty()) files_[k] = v.get<std::string>();
  ok_ = true;
  for (auto& [k, f] : files_)
    if (!std::ifstream(pathOf(f))) {
      // An absolute path is a font of the system's (a packaged game's).
      log::console(f.front() == '/' ? "missing font file: " + f + " (for \"" + k + "\"): is its font package installed?"
                                    : "missing font file: fonts/" + f + " (for \"" + k + "\")");
      ok_ = false;
    }
}

// `file` must not be empty; the constructor drops empty entries from the table.
std::string Fonts::pathOf(const std::string& file) const { return file.front() == '/' ? file : dir_ + file; }

Fonts::~Fonts() {
  for (auto& [k, f] : open_)
    if (f) TTF_CloseFont(f);
}

std::string Fonts::fileFor(const std::string& name) {
  auto it = files_.find(name);
  if (it != files_.end()) return it->second;
  if (!warned_[name]) {
    warned_[name] = true;
    if (name != "system" && name != "native.systemFont") log::console("unknown font \"" + name + "\": using the system font");
  }
  it = files_.find("system");
  return it != files_.end() ? it->second : std::string();
}

TTF_Font* Fonts::get(const std::string& name, int px) {
  px = std::clamp(px, 1, 1024);
  std::string file = fileFor(name);
  if (file.empty()) return nullptr;
  // Keyed by file, not logical name, so two names for one file share an opened font.
  auto key = std::make_pair(file, px);
  auto it = open_.find(key);
  if (it != open_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(pathOf(file).c_str(), px);
  if (!f && !warned_[file]) {
    warned_[file] = true;
    log::console("cannot open font " + (file.front() == '/' ? file : "fonts/" + file) + ": " + TTF_GetError());
  }
  // A failure is stored too, as nullptr, so the file is not tried again at this size.
  open_[key] = f;
  return f;
}

void Fonts::measure(const std::string& name, float size, const std::string& text, float wrapWidth, int& w, int& h) {
  w = h = 0;
  TTF_Font* f = get(name, static_cast<int>(std::lround(size)));
  if (!f) return;
  if (wrapWidth > 0) {
    // The text is rendered just to learn its wrapped size. Empty text is measured as a space.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.empty() ? " " : text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(wrapWidth));
    if (s) {
      w = s->w;
      h = s->h;
      SDL_FreeSurface(s);
    }
    return;
  }
  // Empty text has no width but keeps the height of a line.
  if (text.empty()) {
    h = TTF_FontHeight(f);
    return;
  }
  TTF_SizeUTF8(f, text.c_str(), &w, &h);
}

}  // namespace eng

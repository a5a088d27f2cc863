/*
 * Ties the engine together: the command line, the folders, the start of SDL, the frame step and
 * off-screen pictures. parseOptions() fills the options, prepared() completes them and starts SDL
 * while the engine is being constructed, and the other members are built from the result. frame()
 * advances sound, native elements, scheduler and scenes in a fixed order, on a clock counted in
 * frames and not in real time. Shots and pixel reads share one software renderer, which shooter()
 * makes on first use.
 */
#include "engine/engine.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/log.h"
#include "engine/png.h"
#include "engine/render.h"

namespace eng {

std::string defaultDocumentsFolder() {
  // SDL gives a path ending in a separator, or null on failure, when the working folder is used
  // instead. The last slash is cut so that names can be joined with one.
  char* p = SDL_GetPrefPath("Pennyworks", "Pennyworks");
  std::string s = p ? p : ".";
  SDL_free(p);
  if (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

namespace {

// Beside the binary in a build; once installed, <prefix>/share/pennyworks
// for <prefix>/bin, or <prefix>/share/games/pennyworks for <prefix>/games
// (Debian's place for games).
std::string defaultResources() {
  // This path also ends in a separator, so the folder names below are joined to it directly. The
  // first one that exists wins; the error code makes a failed lookup count as absent instead of
  // throwing.
  char* p = SDL_GetBasePath();
  std::string base = p ? p : "./";
  SDL_free(p);
  std::error_code ec;
  for (const char* dir : {"resources", "../share/pennyworks", "../share/games/pennyworks"})
    if (std::filesystem::is_directory(base + dir, ec)) return base + dir;
  return base + "resources";
}

// SDL must be up before the members that load pictures and fonts.
Options prepared(Options o) {
#ifdef __GLIBC__
  // In the window a picture's pixels, once freed, go straight back to the
  // system. Left to itself glibc raises this threshold to the size of the
  // first big block freed and keeps every later one in its heap, which then
  // only grows. Headless runs keep that: SDL's software renderer, which
  // draws their shots, takes and frees a screen-sized block for each blended
  // shape it turns, and would fault in its pages every time.
  if (!o.headless) mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  if (o.headless) {
    // The drivers must be chosen before SDL starts video or audio. The 1 replaces a value already
    // set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  SDL_Init(0);
  IMG_Init(IMG_INIT_PNG);
  if (!TTF_WasInit()) TTF_Init();
  if (o.documents.empty()) o.documents = defaultDocumentsFolder();
  if (o.resources.empty()) o.resources = defaultResources();
  makeDirs(o.documents);
  // Pictures are found by absolute path or relative to the resources, so a
  // folder given relative to the working folder is made absolute.
  std::error_code ec;
  o.documents = std::filesystem::absolute(o.documents, ec).lexically_normal().string();
  o.resources = std::filesystem::absolute(o.resources, ec).lexically_normal().string();
  // lexically_normal() keeps a trailing slash, so "/a/b/" is cut to "/a/b" here. A lone "/" stays.
  for (std::string* dir : {&o.documents, &o.resources})
    while (dir->size() > 1 && dir->back() == '/') dir->pop_back();
  // Headless runs repeat themselves with seed 1, while the window takes one from the clock. The
  // test is on seedGiven and not on the value, so an explicit --seed 0 is respected.
  if (!o.seedGiven) o.seed = o.headless ? 1u : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return o;
}

}  // namespace

bool Options::has(const std::string& flag) const {
  for (auto& e : extra)
    if (e == flag) return true;
  return false;
}

const char* version() { return PENNY_VERSION; }

std::string usage(const std::vector<GameFlag>& gameFlags) {
  struct Line {
    std::string option, help;
  };
  std::vector<Line> lines = {
      {"--headless", "run without a window, as fast as the computer can"},
      {"--script FILE", "play a robot script (with --headless)"},
      {"--trace FILE|-", "write one line per event to FILE (-: the terminal)"},
      {"--shots DIR", "where the script's shots go (default: here)"},
      {"--documents DIR", "keep the save record in DIR (default: the user's own)"},
      {"--resources DIR", "the pictures, sounds and layouts (default: the game's)"},
      {"--seed N", "the random numbers' seed (headless: 1)"},
      {"--simulator", "start every run with a new save record"},
  };
  for (const auto& f : gameFlags) lines.push_back({f.flag, f.help});
  lines.push_back({"--help", "print this and exit"});
  lines.push_back({"--version", "print the version and exit"});
  std::string out =
      "usage: pennyworks [OPTION]...\n"
      "Pretend play with everyday money machines.\n\n";
  for (const auto& l : lines) {
    // Pads the option to 18 columns so that the help texts line up: "--seed N" has 8 characters
    // and gets 10 spaces. A name of 18 or more still gets one.
    out += "  " + l.option + std::string(l.option.size() < 18 ? 18 - l.option.size() : 1, ' ') + l.help + "\n";
  }
  return out;
}

// Stops at the first problem with `error` set; what was read before it stays in `o`. A repeated
// option overwrites the earlier value.
bool parseOptions(int argc, char** argv, Options& o, std::string& error, const std::vector<GameFlag>& gameFlags) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read it as an option. It
    // is taken as it stands: "--trace --headless" traces to a file called "--headless".
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--simulator") {
      o.simulator = true;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--trace") {
      if (!value(o.trace)) return false;
    } else if (a == "--shots") {
      if (!value(o.shots)) return false;
    } else if (a == "--documents") {
      if (!value(o.documents)) return false;
    } else if (a == "--resources") {
      if (!value(o.resources)) return false;
    } else if (a == "--seed") {
      std::string s;
      if (!value(s)) return false;
      char* end = nullptr;
      unsigned long v = std::strtoul(s.c_str(), &end, 10);
      // *end catches trailing text such as "12x". The test for empty is needed as well, because
      // strtoul() reads "" as 0 and leaves end at the terminator.
      if (s.empty() || *end) {
        error = "--seed needs a whole number, not \"" + s + "\"";
        return false;
      }
      o.seed = static_cast<uint32_t>(v);
      o.seedGiven = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (std::any_of(gameFlags.begin(), gameFlags.end(), [&](const GameFlag& f) { return f.flag == a; })) {
      // Kept exactly as typed, so Options::has() must be asked with the dashes included.
      o.extra.push_back(a);
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  // Checked after the loop, so the two options may come in either order.
  if (!o.script.empty() && !o.headless) {
    error = "--script needs --headless";
    return false;
  }
  return true;
}

struct Engine::Shooter {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Renderer> drawer;
  ~Shooter() {
    // Released in the reverse order of making: the drawer uses the renderer, and the renderer
    // draws into the surface.
    drawer.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

// `options` must stay declared before the other members, since C++ initialises in declaration
// order: prepared() fills in the folders and starts SDL, which the members after it rely on. They
// read `options` and not `opts`, which has been moved from.
Engine::Engine(Options opts)
    : options(prepared(std::move(opts))),
      files(options.documents, options.resources),
      images(options.resources, pool),
      fonts(options.resources),
      input(&stage),
      scenes(*this, sceneLayer),
      audio(options.resources, options.headless),
      native(*this, nativeLayer),
      random(options.seed) {
  log::setClock([this] { return now(); });
  if (!fonts.ok()) log::console("fonts are missing from " + options.resources + "/fonts: texts will not show");
}

Group* Engine::addLayer(const char* name) {
  // Repeated for each layer, so the stage is marked as root whichever layer is added first. Later
  // layers lie above earlier ones.
  stage.setRoot();
  stage.name = "stage";
  auto* g = stage.add<Group>();
  g->name = name;
  return g;
}

Engine::~Engine() {
  // The clock goes first because it captures this engine. The sweeps then run while all members
  // still exist, since freeing a removed object may need them: an Image drops its picture in
  // `images`.
  log::setClock(nullptr);
  stage.sweepRemoved();
  scenes.sweep();
}

int Engine::randomInt(int lo, int hi) {
  // The distribution requires lo <= hi. Both ends are included, so randomInt(6, 1) gives 1 to 6.
  if (hi < lo) std::swap(lo, hi);
  return std::uniform_int_distribution<int>(lo, hi)(random);
}

void Engine::setFullscreen(bool on) {
  if (on == fullscreen_) return;
  fullscreen_ = on;
  log::trace("window", on ? "full screen" : "in a window");
}

// Gives 0 up to but not including 1. It draws from the same generator as randomInt(), so with a
// given seed the results depend on the order of all these calls.
double Engine::random01() { return std::uniform_real_distribution<double>(0, 1)(random); }

int Engine::framesFor(double ms) {
  if (ms <= 0) return 0;
  // Rounds up, so a wait is not cut short: at 60 frames a second, 101 ms is 6.06 frames and
  // becomes 7. The small subtraction keeps a whole number with a rounding error from gaining a
  // frame.
  return static_cast<int>(std::ceil(ms * kFps / 1000.0 - 1e-9));
}

void Engine::frame() {
  ++frame_;
  // Computed from the frame number instead of added up, so rounding errors do not build over a
  // long run.
  const double t = static_cast<double>(frame_) * 1000.0 / kFps;
  audio.update(t);
  native.update();
  // Scene changes asked for while the scheduler runs its callbacks wait until it has returned, so
  // a callback does not have its scene changed underneath it.
  scenes.holdChanges(true);
  scheduler.update(t);
  scenes.holdChanges(false);
  scenes.applyQueued();  // the safe point: nothing of the frame's work is on the stack
  // Removed objects are freed only now, when no scheduler callback can still be using them.
  stage.sweepRemoved();
  scenes.sweep();
}

bool Engine::shooter() {
  if (!shooter_) {
    shooter_ = std::make_unique<Shooter>();
    shooter_->surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(contentWidth()),
                                                       static_cast<int>(contentHeight()), 32, SDL_PIXELFORMAT_ARGB8888);
    if (shooter_->surface) shooter_->renderer = SDL_CreateSoftwareRenderer(shooter_->surface);
    if (!shooter_->renderer) {
      log::console(std::string("cannot render a shot: ") + SDL_GetError());
      // Dropping the half-made shooter means the next call tries again instead of finding one
      // without a renderer.
      shooter_.reset();
      return false;
    }
    // A shot is drawn once a screen: it keeps nothing of a screen that left.
    shooter_->drawer = std::make_unique<Renderer>(shooter_->renderer, images, fonts, 0);
  }
  return true;
}

void Engine::decodeAhead(const Group& root) {
  if (shooter()) shooter_->drawer->decodeAhead(root, fitContent(contentWidth(), contentHeight()));
}

bool Engine::renderSurface(const Group& root, const SDL_Rect* only) {
  if (!shooter()) return false;
  // The native elements are drawn only with the stage itself; any other tree is drawn alone.
  shooter_->drawer->draw(root, fitContent(contentWidth(), contentHeight()), &root == &stage ? &native : nullptr,
                         {0, 0, 0, 1}, only);
  // SDL may queue drawing commands. Presenting carries them out, so the callers can read the
  // surface's pixels directly afterwards.
  SDL_RenderPresent(shooter_->renderer);
  return true;
}

bool Engine::shot(const std::string& path) {
  if (!renderSurface(stage)) return false;
  SDL_Surface* px = shooter_->surface;
  if (!writeShotPng(static_cast<const uint32_t*>(px->pixels), px->w, px->h, px->pitch, path)) {
    log::console("cannot write " + path);
    return false;
  }
  return true;
}

bool Engine::renderPixels(const Group& root, std::vector<uint8_t>& rgb, int rowFrom, int rowTo) {
  const int w = static_cast<int>(contentWidth()), h = static_cast<int>(contentHeight());
  rowFrom = std::clamp(rowFrom, 0, h);
  // Clamped against the clamped rowFrom, so a reversed range becomes empty: rows 50 to 20 turn
  // into 50 to 50.
  rowTo = std::clamp(rowTo, rowFrom, h);
  const SDL_Rect band{0, rowFrom, w, rowTo - rowFrom};
  if (!renderSurface(root, &band)) return false;
  SDL_Surface* s = shooter_->surface;
  // Sized for the whole picture whatever the band, so a caller can fill one buffer band by band;
  // rows outside the band keep their bytes if the size was already right.
  rgb.resize(static_cast<size_t>(w) * h * 3);
  uint8_t* out = rgb.data() + static_cast<size_t>(rowFrom) * w * 3;
  for (int y = rowFrom; y < rowTo; ++y) {
    // The pitch is in bytes and may exceed the width, so the row is found by a byte pointer before
    // it is read as pixels.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      // The shifts pick red, green and blue and leave alpha out: 0xFF336699 is written as 33, 66,
      // 99 in hex.
      const uint32_t p = row[x];  // ARGB
      *out++ = static_cast<uint8_t>(p >> 16);
      *out++ = static_cast<uint8_t>(p >> 8);
      *out++ = static_cast<uint8_t>(p);
    }
  }
  return true;
}

}  // namespace eng

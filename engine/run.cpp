// The two ways the game runs: a desktop window at 30 frames per second, or
// headless under the robot player as fast as possible.
#include <SDL.h>

#include <cstdio>
#include <map>
#include <memory>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine/robot.h"

namespace eng {
namespace {

int runHeadless(Engine& engine) {
  if (engine.options.script.empty()) {
    log::keepNone();
    engine.frames(Engine::kFps);
    return 0;
  }
  Robot robot(engine);
  std::string error;
  if (!robot.loadFile(engine.options.script, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  // The start-up's lines are kept until now; from here only what the script looks for.
  log::keepMatching(robot.traceTexts());
  int status = robot.run();
  if (status != 0) std::fprintf(stderr, "%s\n", robot.error().c_str());
  return status;
}

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~Window() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
};

// The window's events, the frames and the drawing; the desktop loop and the
// browser's animation frames drive it.
class Desktop {
 public:
  explicit Desktop(Engine& engine) : engine_(engine) {}

  bool open();
  // The window's events since the last call; false when it was closed.
  bool events();
  void frame() {
    engine_.frame();
    int pw, ph;
    SDL_GetRendererOutputSize(win_.renderer, &pw, &ph);
    drawer_->draw(engine_.stage, pw / engine_.contentWidth(), ph / engine_.contentHeight(), &engine_.native);
    SDL_RenderPresent(win_.renderer);
  }

 private:
  // Window points to content units (mouse).
  void toContent(float wx, float wy, float& cx, float& cy) {
    int ww, wh;
    SDL_GetWindowSize(win_.window, &ww, &wh);
    cx = wx * engine_.contentWidth() / std::max(1, ww);
    cy = wy * engine_.contentHeight() / std::max(1, wh);
  }
  Engine& engine_;
  Window win_;
  std::unique_ptr<Renderer> drawer_;
  std::map<SDL_FingerID, int> fingerIds_;
  int nextFinger_ = 2;
  bool mouseDown_ = false;
};

#ifdef __EMSCRIPTEN__
// One animation frame of the browser (usually 60 a second): as many game
// frames as are due at 30 a second, then one drawing.
void browserFrame(void* arg) {
  static double next = emscripten_get_now();
  auto* d = static_cast<Desktop*>(arg);
  d->events();
  const double now = emscripten_get_now(), frameMs = 1000.0 / Engine::kFps;
  if (now - next > frameMs * 5) next = now;  // the tab slept: carry on from here
  if (now < next) return;
  next += frameMs;
  d->frame();
}
#endif

bool Desktop::open() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // we drop the synthesised mouse events ourselves
  const int cw = static_cast<int>(Engine::contentWidth()), ch = static_cast<int>(Engine::contentHeight());
  SDL_Rect usable{0, 0, cw, ch};
  SDL_GetDisplayUsableBounds(0, &usable);
  int h = std::min(ch, static_cast<int>(usable.h * 0.92));
  int w = h * cw / ch;
  win_.window = SDL_CreateWindow("Pennyworks", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win_.window) {
    std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
    return false;
  }
#ifdef __EMSCRIPTEN__
  // The page sizes the canvas; the loop must exist before the renderer sets
  // its swap interval. The first frame comes after start-up returns.
  emscripten_set_main_loop_arg(browserFrame, this, 0, 0);
#endif
  win_.renderer = SDL_CreateRenderer(win_.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!win_.renderer) win_.renderer = SDL_CreateRenderer(win_.window, -1, SDL_RENDERER_ACCELERATED);
  if (!win_.renderer) {
    std::fprintf(stderr, "no accelerated renderer (%s); falling back to software\n", SDL_GetError());
    win_.renderer = SDL_CreateRenderer(win_.window, -1, 0);
  }
  if (!win_.renderer) {
    std::fprintf(stderr, "cannot draw: %s\n", SDL_GetError());
    return false;
  }
  drawer_ = std::make_unique<Renderer>(win_.renderer, engine_.images, engine_.fonts);
  return true;
}

bool Desktop::events() {
  bool running = true;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    float cx, cy;
    switch (ev.type) {
      case SDL_QUIT: running = false; break;
      case SDL_KEYDOWN:
        if (ev.key.keysym.sym == SDLK_F11) {
          bool full = SDL_GetWindowFlags(win_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
          SDL_SetWindowFullscreen(win_.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER) {
          engine_.native.pressReturn();
        } else if (ev.key.keysym.sym == SDLK_BACKSPACE) {
          engine_.native.backspace();
        }
        break;
      case SDL_TEXTINPUT: engine_.native.typeText(ev.text.text); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        toContent(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), cx, cy);
        mouseDown_ = ev.type == SDL_MOUSEBUTTONDOWN;
        engine_.input.touch(mouseDown_ ? Phase::began : Phase::ended, cx, cy, 1);
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        toContent(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), cx, cy);
        engine_.input.touch(Phase::moved, cx, cy, 1);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Normalised touch to content units.
        cx = ev.tfinger.x * engine_.contentWidth();
        cy = ev.tfinger.y * engine_.contentHeight();
        if (ev.type == SDL_FINGERDOWN) fingerIds_[ev.tfinger.fingerId] = nextFinger_++;
        auto it = fingerIds_.find(ev.tfinger.fingerId);
        if (it == fingerIds_.end()) break;
        Phase p = ev.type == SDL_FINGERDOWN ? Phase::began : ev.type == SDL_FINGERUP ? Phase::ended : Phase::moved;
        engine_.input.touch(p, cx, cy, it->second);
        if (p == Phase::ended) fingerIds_.erase(it);
        break;
      }
      default: break;
    }
  }
  return running;
}

int runDesktop(Engine& engine) {
  Desktop desktop(engine);
  if (!desktop.open()) return 1;
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 frameTicks = freq / Engine::kFps;
  Uint64 next = SDL_GetPerformanceCounter();
  while (desktop.events()) {
    desktop.frame();
    // Pace to 30 frames per second between frames, never inside one.
    next += frameTicks;
    Uint64 nowT = SDL_GetPerformanceCounter();
    if (nowT < next) {
      SDL_Delay(static_cast<Uint32>((next - nowT) * 1000 / freq));
    } else if (nowT - next > frameTicks * 5) {
      next = nowT;
    }
  }
  return 0;
}

}  // namespace

int run(int argc, char** argv, const std::function<void(Engine&)>& start, const std::vector<std::string>& gameFlags) {
  Options opts;
  std::string error;
  if (!parseOptions(argc, argv, opts, error, gameFlags)) {
    std::fprintf(stderr, "pennyworks: %s\n", error.c_str());
    std::fprintf(stderr,
                 "usage: pennyworks [--headless] [--script FILE] [--trace FILE|-] [--shots DIR] [--documents DIR]\n"
                 "                  [--resources DIR] [--seed N] [--simulator]");
    for (auto& f : gameFlags) std::fprintf(stderr, " [%s]", f.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  if (!opts.headless) log::keepNone();  // the desktop keeps nothing: the trace file, if any, has it all
  std::FILE* traceFile = nullptr;
  if (!opts.trace.empty()) {
    traceFile = opts.trace == "-" ? stdout : std::fopen(opts.trace.c_str(), "w");
    if (!traceFile) {
      std::fprintf(stderr, "pennyworks: cannot write the trace to %s\n", opts.trace.c_str());
      return 2;
    }
    log::setTraceFile(traceFile);
  }
#ifdef __EMSCRIPTEN__
  // In the browser start-up returns to the page, which then calls the frames:
  // the game lives until the page closes.
  if (!opts.headless) {
    auto* engine = new Engine(opts);
    start(*engine);
    auto* desktop = new Desktop(*engine);
    return desktop->open() ? 0 : 1;
  }
#endif
  int status;
  {
    Engine engine(opts);
    start(engine);
    status = engine.options.headless ? runHeadless(engine) : runDesktop(engine);
  }
  log::setTraceFile(nullptr);
  if (traceFile && traceFile != stdout) std::fclose(traceFile);
  SDL_Quit();
  return status;
}

}  // namespace eng

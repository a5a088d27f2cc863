// The two ways the game runs: a desktop window at 30 frames per second, or
// headless under the robot player as fast as possible.
#include <SDL.h>

#include <cstdio>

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

int runDesktop(Engine& engine) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // we drop the synthesised mouse events ourselves
  const int cw = static_cast<int>(Engine::contentWidth()), ch = static_cast<int>(Engine::contentHeight());
  SDL_Rect usable{0, 0, cw, ch};
  SDL_GetDisplayUsableBounds(0, &usable);
  int h = std::min(ch, static_cast<int>(usable.h * 0.92));
  int w = h * cw / ch;
  Window win;
  win.window = SDL_CreateWindow("Pennyworks", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win.window) {
    std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!win.renderer) win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_ACCELERATED);
  if (!win.renderer) {
    std::fprintf(stderr, "no accelerated renderer (%s); falling back to software\n", SDL_GetError());
    win.renderer = SDL_CreateRenderer(win.window, -1, 0);
  }
  if (!win.renderer) {
    std::fprintf(stderr, "cannot draw: %s\n", SDL_GetError());
    return 1;
  }
  Renderer drawer(win.renderer, engine.images, engine.fonts);

  // Window points to content units (mouse), normalised touch to content units.
  auto toContent = [&](float wx, float wy, float& cx, float& cy) {
    int ww, wh;
    SDL_GetWindowSize(win.window, &ww, &wh);
    cx = wx * engine.contentWidth() / std::max(1, ww);
    cy = wy * engine.contentHeight() / std::max(1, wh);
  };
  std::map<SDL_FingerID, int> fingerIds;
  int nextFinger = 2;
  bool mouseDown = false;
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 frameTicks = freq / Engine::kFps;
  Uint64 next = SDL_GetPerformanceCounter();
  bool running = true;
  while (running) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      float cx, cy;
      switch (ev.type) {
        case SDL_QUIT: running = false; break;
        case SDL_WINDOWEVENT:  // shown, exposed, resized: drawn again
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: drawer.invalidate(); break;
        case SDL_KEYDOWN:
          if (ev.key.keysym.sym == SDLK_F11) {
            bool full = SDL_GetWindowFlags(win.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(win.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          } else if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER) {
            engine.native.pressReturn();
          } else if (ev.key.keysym.sym == SDLK_BACKSPACE) {
            engine.native.backspace();
          }
          break;
        case SDL_TEXTINPUT: engine.native.typeText(ev.text.text); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
          toContent(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), cx, cy);
          mouseDown = ev.type == SDL_MOUSEBUTTONDOWN;
          engine.input.touch(mouseDown ? Phase::began : Phase::ended, cx, cy, 1);
          break;
        case SDL_MOUSEMOTION:
          if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
          toContent(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), cx, cy);
          engine.input.touch(Phase::moved, cx, cy, 1);
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          cx = ev.tfinger.x * engine.contentWidth();
          cy = ev.tfinger.y * engine.contentHeight();
          if (ev.type == SDL_FINGERDOWN) fingerIds[ev.tfinger.fingerId] = nextFinger++;
          auto it = fingerIds.find(ev.tfinger.fingerId);
          if (it == fingerIds.end()) break;
          Phase p = ev.type == SDL_FINGERDOWN ? Phase::began : ev.type == SDL_FINGERUP ? Phase::ended : Phase::moved;
          engine.input.touch(p, cx, cy, it->second);
          if (p == Phase::ended) fingerIds.erase(it);
          break;
        }
        default: break;
      }
    }
    engine.frame();
    int pw, ph;
    SDL_GetRendererOutputSize(win.renderer, &pw, &ph);
    // A frame that would look like the last is neither drawn nor presented.
    if (drawer.drawIfChanged(engine.stage, pw / engine.contentWidth(), ph / engine.contentHeight(), &engine.native))
      SDL_RenderPresent(win.renderer);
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

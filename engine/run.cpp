// The ways the game runs: in a window at 30 frames per second (the
// desktop's, or the browser page's), or headless under the robot player as
// fast as possible.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>
#include <signal.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/pacer.h"
#include "engine/render.h"
#include "engine/robot.h"
#include "engine/touches.h"

namespace eng {
namespace {

// The smallest window that still shows a button a child can hit.
constexpr int kMinimumWidth = 320;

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

// The game's window. Full screen is asked of the display; where nothing
// grants it (no window manager) SDL still reports the full-screen size while
// the window keeps its own, so the answer is checked against the window's
// real size and full screen is then made by hand: a borderless window over
// the whole display.
class Window {
 public:
  ~Window() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;

  bool fullscreen() const { return full_; }
  void setFullscreen(bool on) {
    if (on == full_) return;
    full_ = on;
    if (on) {
      SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
      SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else if (byHand_) {
      byHand_ = false;
      SDL_SetWindowBordered(window, SDL_TRUE);
      SDL_SetWindowSize(window, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
    } else {
      SDL_SetWindowFullscreen(window, 0);
    }
    mismatch_ = 0;
  }

  // Every frame: keeps SDL's idea of the window's size the size it has.
  void check() {
    int sw, sh, rw, rh;
    SDL_GetWindowSize(window, &sw, &sh);
    if (!realSize(rw, rh) || (rw == sw && rh == sh)) {
      mismatch_ = 0;
      return;
    }
    if (++mismatch_ < kPatienceFrames) return;  // a window manager may still be answering
    mismatch_ = 0;
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
      // Refused: cover the display by hand.
      SDL_SetWindowFullscreen(window, 0);
      SDL_Rect d{0, 0, rw, rh};
      SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &d);
      byHand_ = true;
      SDL_SetWindowBordered(window, SDL_FALSE);
      SDL_SetWindowPosition(window, d.x, d.y);
      SDL_SetWindowSize(window, d.w, d.h);
    } else {
      SDL_SetWindowSize(window, rw, rh);
    }
  }

 private:
  static constexpr int kPatienceFrames = 15;
  bool realSize(int& w, int& h) {
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
      XWindowAttributes a;
      if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) {
        w = a.width;
        h = a.height;
        return true;
      }
    }
#endif
    (void)w;
    (void)h;
    return false;
  }
  bool full_ = false, byHand_ = false;
  SDL_Rect windowed_{};
  int mismatch_ = 0;
};

// SDL quietly falls back to drawing nowhere (its offscreen and dummy
// drivers) when there is no display: that is no window.
bool openDisplay(std::string& why) {
  // No desktop session at all: say so before the display libraries' own
  // complaints about it.
#ifndef __EMSCRIPTEN__  // the page's canvas is the display
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    why = SDL_GetError();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
    why = "no display found";
    return false;
  }
  return true;
}

void setIcon(SDL_Window* window, const std::string& path) {
  if (path.empty()) return;
  SDL_Surface* icon = IMG_Load(path.c_str());
  if (!icon) {
    log::console("no window icon: " + path);
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// 30 logic steps a second of wall time; a drawing late by more than this many
// steps lets the rest go (a stall, a tab or computer asleep).
constexpr int kCatchUpSteps = 5;

// A second start finds the running copy by its lock and sends it SIGUSR1;
// the copy brings its window to the front at its next drawing. A signal's
// handler can reach nothing but a flag of the file's own.
volatile std::sig_atomic_t toFrontAsked = 0;

void listenForASecondStart() {
  struct sigaction sa {};
  sa.sa_handler = [](int) { toFrontAsked = 1; };
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGUSR1, &sa, nullptr);
}

bool handOver(const std::string& documents) {
  const long pid = lockHolder(documents);
  return pid > 0 && ::kill(static_cast<pid_t>(pid), SIGUSR1) == 0;
}

// The game in its window, the desktop's or the page's: the window's events,
// the game's steps and the drawing. Its loop is the desktop's or the browser's.
class GameWindow {
 public:
  explicit GameWindow(Engine& engine) : engine_(engine), touches_(engine.input) {}
  // Opens the window and its renderer; false, said on stderr, when it cannot.
  bool open();
  // One drawing: the window's events, the game's `steps` due by now, the drawing.
  void drawing(int steps);
  bool running() const { return running_ && !engine_.quitting(); }

 private:
  void event(const SDL_Event& ev);
  void key(const SDL_Keysym& k);
  void closeAsked();
  Engine& engine_;
  Window win_;
  std::unique_ptr<Renderer> drawer_;
  WindowTouches touches_;
  bool running_ = true;  // the browser never stops
};

bool GameWindow::open() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // the touches drop the synthesised mouse events
  // The close button is a request the game may answer (a kiosk asks first);
  // SDL_QUIT stays for the system's own (a signal, the session ending).
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  const int cw = static_cast<int>(Engine::contentWidth()), ch = static_cast<int>(Engine::contentHeight());
  SDL_Rect usable{0, 0, cw, ch};
  SDL_GetDisplayUsableBounds(0, &usable);
  int h = std::min(ch, static_cast<int>(usable.h * 0.92));
  int w = h * cw / ch;
  win_.window = SDL_CreateWindow("Pennyworks", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win_.window) {
    std::fprintf(stderr, "pennyworks: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  setIcon(win_.window, engine_.windowIcon);
  win_.renderer = SDL_CreateRenderer(win_.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!win_.renderer) win_.renderer = SDL_CreateRenderer(win_.window, -1, SDL_RENDERER_ACCELERATED);
  if (!win_.renderer) win_.renderer = SDL_CreateRenderer(win_.window, -1, 0);  // software: slower, still right
  if (!win_.renderer) {
    std::fprintf(stderr, "pennyworks: cannot draw in the window: %s\n", SDL_GetError());
    return false;
  }
  // Only now: a renderer may make the window anew, which forgets the size hints.
  SDL_SetWindowMinimumSize(win_.window, kMinimumWidth, kMinimumWidth * ch / cw);
  drawer_ = std::make_unique<Renderer>(win_.renderer, engine_.images, engine_.fonts);
  engine_.images.leaveACoreToTheFrame();  // which makes the textures while they decode
  return true;
}

// The window's close button and Alt+F4; the game may ask first.
void GameWindow::closeAsked() {
  if (engine_.onCloseRequest) {
    engine_.onCloseRequest();
  } else {
    running_ = false;
  }
}

void GameWindow::key(const SDL_Keysym& k) {
  if (k.sym == SDLK_F4 && (k.mod & KMOD_ALT)) {
    closeAsked();  // also where no window manager turns it into a close
  } else if (k.sym == SDLK_F11) {
    if (!engine_.options.kiosk) engine_.setFullscreen(!engine_.fullscreen());
  } else if (k.sym == SDLK_ESCAPE) {
    if (engine_.options.kiosk) {
      closeAsked();
    } else {
      engine_.setFullscreen(false);
    }
  } else if (k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) {
    engine_.native.pressReturn();
  } else if (k.sym == SDLK_BACKSPACE) {
    engine_.native.backspace();
  }
}

void GameWindow::event(const SDL_Event& ev) {
  int w, h;
  SDL_GetWindowSize(win_.window, &w, &h);
  if (touches_.handle(ev, w, h)) return;
  switch (ev.type) {
    case SDL_QUIT: running_ = false; break;  // the system asks (a signal, the session ending)
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_CLOSE) closeAsked();
      drawer_->invalidate();  // shown, exposed, resized: drawn again
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: drawer_->invalidate(); break;
    case SDL_KEYDOWN: key(ev.key.keysym); break;
    case SDL_TEXTINPUT: engine_.native.typeText(ev.text.text); break;
    default: break;
  }
}

void GameWindow::drawing(int steps) {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) event(ev);
  if (toFrontAsked) {
    toFrontAsked = 0;
    if (SDL_GetWindowFlags(win_.window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(win_.window);
    SDL_RaiseWindow(win_.window);
  }
  win_.check();
  for (int i = 0; i < steps && !engine_.quitting(); ++i) engine_.frame();
  // What the game asks for, at once (the grown-ups' corner, a kiosk).
  win_.setFullscreen(engine_.fullscreen() || engine_.options.kiosk);
  int pw, ph;
  SDL_GetRendererOutputSize(win_.renderer, &pw, &ph);
  // A frame that would look like the last is neither drawn nor presented.
  if (drawer_->drawIfChanged(engine_.stage, fitContent(static_cast<float>(pw), static_cast<float>(ph)),
                             &engine_.native, engine_.backdrop))
    SDL_RenderPresent(win_.renderer);
}

// The desktop's loop: the steps due at each drawing, and sleeps between
// drawings, never inside one.
int runDesktop(Engine& engine) {
  GameWindow window(engine);
  if (!window.open()) return 1;
  Pacer pacer(1000.0 / Engine::kFps, kCatchUpSteps);
  const double msPerTick = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  auto nowMs = [msPerTick] { return static_cast<double>(SDL_GetPerformanceCounter()) * msPerTick; };
  while (window.running()) {
    if (const int steps = pacer.due(nowMs())) window.drawing(steps);
    if (const double wait = pacer.untilNext(nowMs()); wait > 0) SDL_Delay(static_cast<Uint32>(std::ceil(wait)));
  }
  return 0;
}

#ifdef __EMSCRIPTEN__
// The browser's loop: start-up returns to the page, whose animation frames
// (60 or 120 a second, or slower on a busy computer) each run the game's
// steps due by then at 30 a second, and one drawing. The game lives as long
// as the page.
struct Page {
  explicit Page(Options opts) : engine(std::move(opts)), window(engine) {}
  Engine engine;
  GameWindow window;
  Pacer pacer{1000.0 / Engine::kFps, kCatchUpSteps};
  bool open = false;
};

int runBrowser(Options opts, const std::function<void(Engine&)>& start) {
  Page* page = new Page(std::move(opts));  // never freed: the page ends it
  start(page->engine);
  auto frame = [](void* p) {
    Page& page = *static_cast<Page*>(p);
    if (!page.open) return;
    if (const int steps = page.pacer.due(emscripten_get_now())) page.window.drawing(steps);
  };
  // The loop must exist before the renderer sets its swap interval.
  emscripten_set_main_loop_arg(frame, page, 0, 0);
  page->open = page->window.open();
  if (!page->open) emscripten_cancel_main_loop();
  return page->open ? 0 : 1;
}
#endif

}  // namespace

int run(int argc, char** argv, const std::function<void(Engine&)>& start, const std::vector<GameFlag>& gameFlags) {
  Options opts;
  std::string error;
  if (!parseOptions(argc, argv, opts, error, gameFlags)) {
    std::fprintf(stderr, "pennyworks: %s\nTry pennyworks --help for the options.\n", error.c_str());
    return 2;
  }
  if (opts.help || opts.version) {
    std::fputs(opts.help ? usage(gameFlags).c_str() : ("pennyworks " + std::string(version()) + "\n").c_str(), stdout);
    return 0;
  }
  if (!opts.headless) {
    std::string why;
    if (!openDisplay(why)) {
      std::fprintf(stderr,
                   "pennyworks: cannot open a window (%s). Start it on a desktop, or use --headless to play a "
                   "script without a window.\n",
                   why.c_str());
      SDL_Quit();
      return 1;
    }
  }
  // The save record is written by one copy of the game at a time.
  if (opts.documents.empty()) opts.documents = defaultDocumentsFolder();
  makeDirs(opts.documents);
  listenForASecondStart();
  if (lockFolder(opts.documents) == FolderLock::heldElsewhere) {
    // Started again from the desktop: the running copy's window comes to the front instead.
    const bool handed = !opts.headless && handOver(opts.documents);
    std::fprintf(stderr, "Pennyworks is already running (with the save record in %s)%s.\n", opts.documents.c_str(),
                 handed ? ": its window comes to the front" : "");
    SDL_Quit();
    return 0;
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
  if (!opts.headless) return runBrowser(std::move(opts), start);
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

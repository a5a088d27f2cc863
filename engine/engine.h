// The engine context: everything the game may use, created once at start-up
// and passed to what needs it. One frame is one call of frame(); the desktop
// loop, the headless robot player and the tests all drive the game that way.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/display.h"
#include "engine/files.h"
#include "engine/fonts.h"
#include "engine/images.h"
#include "engine/input.h"
#include "engine/native.h"
#include "engine/pool.h"
#include "engine/scene.h"
#include "engine/tween.h"

struct SDL_Rect;

namespace eng {

struct Options {
  bool headless = false;
  std::string script, trace, shots, documents, resources;
  bool seedGiven = false;
  uint32_t seed = 1;
  bool simulator = false;
  // Flags the engine does not know, for the game ("--demo-ads").
  std::vector<std::string> extra;
  // The game's save record in the documents folder, which the robot's
  // `expect save` reads; the game names it when it starts.
  std::string saveRecord;
  // Set by the game for a computer a small child uses alone: the window
  // starts full screen and stays so; closing goes through onCloseRequest.
  bool kiosk = false;
  // --help and --version: say so and start nothing.
  bool help = false, version = false;
  bool has(const std::string& flag) const;
};

// A command-line flag of the game's own, with its line in --help.
struct GameFlag {
  std::string flag, help;
};

// Parses the command line; false (with a message in `error`) for a bad one.
bool parseOptions(int argc, char** argv, Options& out, std::string& error, const std::vector<GameFlag>& gameFlags);
// What --help prints: every option, one line each.
std::string usage(const std::vector<GameFlag>& gameFlags);
// The game's version, as its package names it.
const char* version();
// The per-user folder of the save record when --documents is not given.
std::string defaultDocumentsFolder();

class Engine {
 public:
  explicit Engine(Options opts);
  ~Engine();

  static constexpr int kFps = 30;
  // The content area in units, stretched to the whole screen: set here only.
  static constexpr float contentWidth() { return 768; }
  static constexpr float contentHeight() { return 1136; }

  Options options;
  Files files;
  DecodePool pool{0};  // its workers: as many as Images gives it
  // What images read their size from and texts measure with. Declared before
  // the scheduler, the stage and the scenes, which hold every image and text,
  // so those go first.
  Images images;
  Fonts fonts;
  Scheduler scheduler;
  Group stage;                            // the root of the display
  Group* sceneLayer = addLayer("scenes");  // scene views
  Group* top = addLayer("top");            // objects the game puts above every scene
  Group* nativeLayer = addLayer("native"); // alerts, ad placeholders: above everything
  Input input;
  SceneManager scenes;
  Audio audio;
  Native native;
  std::mt19937 random;
  // The colour of the bars beside the content in a window of another shape.
  Color backdrop{0, 0, 0, 1};
  // The window's icon, a picture file; empty: none.
  std::string windowIcon;
  // Asked when the player closes the window (its close button, Alt+F4); empty:
  // the game quits at once. The game calls quit() when it agrees.
  std::function<void()> onCloseRequest;
  void quit() { quitting_ = true; }
  bool quitting() const { return quitting_; }
  // Whether the window should cover the screen: the desktop window follows it
  // at each drawing (a kiosk's always covers it), F11 and Escape change it.
  // A change is traced ("window full screen", "window in a window").
  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on);

  // Frame time in ms: frame n is at n * 1000 / 30.
  double now() const { return scheduler.now(); }
  long frameCount() const { return frame_; }
  // Uniform whole number in [lo, hi].
  int randomInt(int lo, int hi);
  double random01();

  // One frame, in this order:
  //   1. the clock moves to frame n (audio's too: headless sounds end on it);
  //      the links opened earlier are heard from;
  //   2. waits and tweens due, in start order, then per-frame callbacks, in
  //      registration order (the scheduler); scene changes asked for here are
  //      held;
  //   3. the safe point: held and queued scene changes start, in order;
  //   4. clean-up: removed objects and left scenes are freed.
  // Touches are not part of a frame: they come between frames (the window's
  // events before the frames due at each drawing, the robot's commands
  // between them), so a touch handler runs with nothing of a frame on the
  // stack.
  void frame();
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  static int framesFor(double ms);  // whole frames, rounded up

  // Renders the current frame in software into a PNG of the content size.
  bool shot(const std::string& path);
  // Renders rows [rowFrom, rowTo) of `root`, on the stage or a tree of its
  // own, in software at the content size into those rows of `rgb` (3 bytes a
  // pixel, rows top down; made the whole picture's size). A picture drawn a
  // band a frame never holds up a frame.
  bool renderPixels(const Group& root, std::vector<uint8_t>& rgb, int rowFrom = 0, int rowTo = 1 << 30);
  // Starts decoding ahead the pictures renderPixels would draw of `root`, at
  // the sizes it draws them.
  void decodeAhead(const Group& root);

 private:
  Group* addLayer(const char* name);
  bool shooter();
  bool renderSurface(const Group& root, const SDL_Rect* only = nullptr);
  long frame_ = 0;
  bool quitting_ = false;
  bool fullscreen_ = false;
  struct Shooter;
  std::unique_ptr<Shooter> shooter_;
};

// Runs the game: the desktop window, or headless with the robot player.
// `start` builds the game (registers scenes, goes to the first one).
int run(int argc, char** argv, const std::function<void(Engine&)>& start, const std::vector<GameFlag>& gameFlags = {});

}  // namespace eng

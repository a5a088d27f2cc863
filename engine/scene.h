// Scenes registered by name. Going from A to B:
//   B.create, A.exit, B.willEnter, (slide of 400 ms), A.didExit, B.enter, A.destroy
// A left scene is destroyed: its view leaves the display and the scene object
// is freed at the end of the frame. The current scene is B from the moment the
// change starts. From A.exit on, A's view is inert: it takes no touches, and
// tweens of what is in it end without acting, while it slides away.
//
// One change at a time. A change asked for between frames while none is under
// way (a touch handler, the start-up) starts at once. One asked for by a phase
// of a change, or inside the frame's work (a wait, a tween's completion, a
// per-frame callback, the slide's own end), is queued and starts at the
// frame's safe point, after that work (see Engine::frame()); queued changes
// start in the order they were asked for.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/tween.h"

namespace eng {

class Engine;
using Params = nlohmann::json;

enum class Effect { none, slideLeft, slideRight };
// "slideLeft", "slideRight"; anything else is no effect.
Effect effectFromName(const std::string& name);

class Scene {
 public:
  virtual ~Scene() = default;
  virtual void create(const Params&) {}
  virtual void willEnter(const Params&) {}
  virtual void enter(const Params&) {}
  virtual void exit() {}
  virtual void didExit() {}
  virtual void destroy() {}

  Group* view = nullptr;  // owned by the display; lives as long as the scene
  Engine* engine = nullptr;
  std::string sceneName;
  // What the scene files its waits, tweens and listeners under, so that it
  // drops them all on exit. A scene replacing one of the same tag (a change
  // to the same screen) gets it numbered ("atm#2"): the one leaving exits
  // after the new one is made, and cancels only its own.
  std::string tag;
};

class SceneManager {
 public:
  SceneManager(Engine& e, Group* layer) : engine_(e), layer_(layer) {}
  ~SceneManager();

  using Factory = std::function<std::unique_ptr<Scene>()>;
  void registerScene(const std::string& name, Factory f);
  bool has(const std::string& name) const { return factories_.count(name) > 0; }
  // Every registered name, in alphabetical order.
  std::vector<std::string> names() const;

  // An unknown name writes a console line and changes nothing (false).
  bool gotoScene(const std::string& name, Effect effect = Effect::none, const Params& params = {});
  const std::string& currentName() const { return currentName_; }
  // The params the current scene was asked for with.
  const Params& currentParams() const { return params_; }
  Scene* current() const { return current_.get(); }
  bool inTransition() const { return transitioning_; }
  // A change is queued for the frame's safe point.
  bool changePending() const { return !queue_.empty(); }

  static constexpr double kSlideMs = 400;

 private:
  friend class Engine;
  struct Request {
    std::string name;
    Effect effect;
    Params params;
  };
  // The frame's work runs with changes held; the safe point applies the queue.
  void holdChanges(bool on) { held_ = on; }
  void applyQueued();
  void start(const Request& r);
  void finishTransition();
  // Left scenes, freed at the frame's clean-up (one may still be on the call stack).
  void sweep();
  std::vector<std::unique_ptr<Scene>> dead_;
  Engine& engine_;
  Group* layer_;
  std::map<std::string, Factory> factories_;
  std::unique_ptr<Scene> current_, leaving_;
  std::string currentName_;
  Params params_;
  bool transitioning_ = false;
  Handle slideOut_, slideIn_;
  std::deque<Request> queue_;
  bool held_ = false;
  int inPhase_ = 0;  // phases of a change on the call stack
};

}  // namespace eng

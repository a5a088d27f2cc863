// The base of every screen of the game. A screen has one tag (Scene::tag,
// e.g. "atm", no other shown screen's); everything it registers or schedules
// through the base is filed under that tag, and the base drops it all when
// the screen is left, so no handler, wait, tween or per-frame callback of a
// screen can act after it has gone:
//
//   exit: the screen's leaving(), then every listener of the tag, every tween
//   and wait of the tag and every per-frame callback it added.
//
// While it slides out its view takes no touches and the tweens of its objects
// do nothing (the engine's rule for a leaving scene); whatever it asks the
// base for from exit on (a listener, a wait, a tween, a per-frame callback)
// is refused, so nothing it starts late outlives it.
//
// What others call back later on a screen's behalf (an alert's answer, what
// the money model does once the child has read its alert) goes through
// alert() and untilLeft(): once the screen has been left it does nothing,
// whenever it comes.
//
// A screen derives from Screen, gives its tag, builds in create() (often with
// layout()), registers in enter() with listen(), and schedules with after(),
// tween() and sequence().
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/native.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "utility/assetManager.h"
#include "utility/eventManager.h"

class Screen : public eng::Scene {
 public:
  explicit Screen(std::string name) { tag = std::move(name); }
  ~Screen() override { *left_ = true; }

  void exit() final;

 protected:
  // Called first thing on exit, before the screen's work is dropped (stop
  // sounds, destroy a unit, remember something).
  virtual void leaving() {}

  // Builds the layout "assetData/<path>.json" into the screen's view (or into
  // `into`); the objects are found by name in `assets`.
  AssetTable& layout(const std::string& path, eng::Group* into = nullptr);
  AssetTable assets;

  // A listener of a bus event under the screen's tag.
  void listen(const std::string& event, eng::Handler handler);
  void listen(const std::string& event, std::function<void(eng::Event&)> fn);
  // A listener of one object's own event ("touch", "tap") under the tag.
  void listen(eng::DisplayObject* object, const std::string& event, eng::Handler handler);
  // A button's bus event (e.g. "back_hit") that clicks and leaves for `scene`.
  void leadsTo(const std::string& event, const std::string& scene, const std::string& effect = "");

  // Runs `fn` after `ms`, unless the screen is left first. Past exit each of
  // these does nothing (an empty handle).
  eng::Handle after(double ms, std::function<void()> fn);
  // A tween under the screen's tag (the def's own tag is replaced).
  eng::Handle tween(eng::DisplayObject* object, eng::TweenDef def);
  // Steps one after another under the screen's tag (eng::Scheduler::sequence).
  void sequence(std::vector<eng::Step> steps);
  // Runs `fn` every frame while the screen is shown.
  eng::Handle everyFrame(std::function<void()> fn);

  // An alert that stays open if the screen is left, its answer then doing nothing.
  void alert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
             eng::Native::AlertAnswer onAnswer);
  // `fn`, made to do nothing once the screen has been left.
  std::function<void()> untilLeft(std::function<void()> fn) const;

 private:
  std::vector<eng::Handle> frames_;
  // Shared with what is called back later, which may outlive the screen.
  std::shared_ptr<bool> left_ = std::make_shared<bool>(false);
};

/*
 * Ties a screen's listeners, timers and frame callbacks to its stay on show. Requests are checked
 * against the shared flag left_, which exit() raises before it clears anything; accepted work is
 * filed under tag or, for frame callbacks, kept as handles in frames_.
 */
#include "scenes/screen.h"

#include "engine/engine.h"
#include "main.h"
#include "utility/eventBus.h"

void Screen::exit() {
  *left_ = true;
  // The flag is already up, so a listen() or after() made inside leaving() is refused, while the
  // screen's earlier listeners are still registered.
  leaving();
  eventManager::removeAllEvents(tag);
  engine->scheduler.cancelTag(tag);
  // These were added without a tag, so each is removed by its own handle.
  for (eng::Handle h : frames_) engine->scheduler.removeFrame(h);
  frames_.clear();
}

AssetTable& Screen::layout(const std::string& path, eng::Group* into) {
  assets = getAssets(*engine, path, into ? into : view);
  return assets;
}

void Screen::listen(const std::string& event, eng::Handler handler) {
  if (*left_) return;
  eventManager::addEvent({event, std::move(handler), &EventBus, tag});
}

void Screen::listen(const std::string& event, std::function<void(eng::Event&)> fn) {
  listen(event, eng::makeHandler(std::move(fn)));
}

void Screen::listen(eng::DisplayObject* object, const std::string& event, eng::Handler handler) {
  if (*left_) return;
  eventManager::addEvent({event, std::move(handler), object, tag});
}

void Screen::leadsTo(const std::string& event, const std::string& scene, const std::string& effect) {
  listen(event, [this, scene, effect](eng::Event&) {
    EventBus.send("button_sound");
    changeScene(*engine, scene, {}, effect);
  });
}

eng::Handle Screen::after(double ms, std::function<void()> fn) {
  if (*left_) return {};
  return engine->scheduler.after(ms, std::move(fn), tag);
}

eng::Handle Screen::tween(eng::DisplayObject* object, eng::TweenDef def) {
  if (*left_) return {};
  def.tag = tag;
  return engine->scheduler.tween(object, std::move(def));
}

void Screen::sequence(std::vector<eng::Step> steps) {
  if (!*left_) engine->scheduler.sequence(std::move(steps), tag);
}

eng::Handle Screen::everyFrame(std::function<void()> fn) {
  if (*left_) return {};
  eng::Handle h = engine->scheduler.onFrame(std::move(fn));
  frames_.push_back(h);
  return h;
}

void Screen::alert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                   eng::Native::AlertAnswer onAnswer) {
  if (onAnswer)
    onAnswer = [left = left_, fn = std::move(onAnswer)](int index, const std::string& button) {
      // Reads the flag through its own shared_ptr copy, so the check stays valid after the screen
      // is destroyed.
      if (!*left) fn(index, button);
    };
  engine->native.showAlert(title, message, buttons, std::move(onAnswer));
}

std::function<void()> Screen::untilLeft(std::function<void()> fn) const {
  // An empty fn stays empty; wrapped, it would look set and throw when called.
  if (!fn) return nullptr;
  return [left = left_, fn = std::move(fn)] {
    if (!*left) fn();
  };
}

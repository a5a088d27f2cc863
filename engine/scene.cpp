#include "engine/scene.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace eng {

namespace {
std::vector<std::unique_ptr<Scene>> deadScenes;
}

Effect effectFromName(const std::string& name) {
  if (name == "slideLeft") return Effect::slideLeft;
  if (name == "slideRight") return Effect::slideRight;
  return Effect::none;
}

SceneManager::~SceneManager() { deadScenes.clear(); }

void SceneManager::registerScene(const std::string& name, Factory f) { factories_[name] = std::move(f); }

bool SceneManager::gotoScene(const std::string& name, Effect effect, const Params& params) {
  auto it = factories_.find(name);
  if (it == factories_.end()) {
    log::console("no scene named \"" + name + "\"");
    return false;
  }
  if (transitioning_) finishTransition();

  auto next = it->second();
  next->engine = &engine_;
  next->sceneName = name;
  next->view = layer_->add<Group>();
  next->view->name = name;
  params_ = params;

  leaving_ = std::move(current_);
  current_ = std::move(next);
  currentName_ = name;
  log::trace("scene", name);

  current_->create(params_);
  if (leaving_) leaving_->exit();
  current_->willEnter(params_);

  if (effect == Effect::none || !leaving_) {
    finishTransition();
    return true;
  }
  transitioning_ = true;
  const float w = engine_.contentWidth();
  const float dir = effect == Effect::slideLeft ? 1.f : -1.f;
  current_->view->x = dir * w;
  TweenDef out;
  out.time = kSlideMs;
  out.easing = Easing::inOutQuad;
  out.x = -dir * w;
  slideOut_ = engine_.scheduler.tween(leaving_->view, out);
  TweenDef in;
  in.time = kSlideMs;
  in.easing = Easing::inOutQuad;
  in.x = 0;
  in.onComplete = [this] { finishTransition(); };
  slideIn_ = engine_.scheduler.tween(current_->view, in);
  return true;
}

void SceneManager::finishTransition() {
  engine_.scheduler.cancel(slideOut_);
  engine_.scheduler.cancel(slideIn_);
  transitioning_ = false;
  if (current_) current_->view->x = 0;
  std::unique_ptr<Scene> old = std::move(leaving_);
  if (old) old->didExit();
  if (current_) current_->enter(params_);
  if (old) {
    old->destroy();
    old->view->removeSelf();
    // The scene may still be on the call stack (its handler asked for the change).
    deadScenes.push_back(std::move(old));
  }
}

void sweepScenes() { deadScenes.clear(); }

}  // namespace eng

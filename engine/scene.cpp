/*
 * Carries out the change from one scene to the next. A request starts at once or waits in a queue
 * for the frame's safe point; start() brings in the new scene, and finishTransition() completes
 * the change, either directly or when the slide ends. The scene being left moves from current_ to
 * leaving_ to dead_, where sweep() frees it.
 */
#include "engine/scene.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace eng {

namespace {
// A depth and not a flag, because start() calls finishTransition() inside its own phase. The
// destructor lowers it on early returns too.
struct InPhase {
  explicit InPhase(int& depth) : depth_(depth) { ++depth_; }
  ~InPhase() { --depth_; }
  int& depth_;
};
}  // namespace

Effect effectFromName(const std::string& name) {
  if (name == "slideLeft") return Effect::slideLeft;
  if (name == "slideRight") return Effect::slideRight;
  return Effect::none;
}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(const std::string& name, Factory f) { factories_[name] = std::move(f); }

std::vector<std::string> SceneManager::names() const {
  std::vector<std::string> out;
  for (auto& [name, f] : factories_) out.push_back(name);
  return out;
}

bool SceneManager::gotoScene(const std::string& name, Effect effect, const Params& params) {
  if (!has(name)) {
    log::console("no scene named \"" + name + "\"");
    return false;
  }
  Request r{name, effect, params};
  // A queue that still holds something also makes a new request wait, so that it cannot overtake
  // the earlier ones.
  if (held_ || inPhase_ > 0 || !queue_.empty())
    queue_.push_back(std::move(r));
  else
    start(r);
  return true;
}

void SceneManager::applyQueued() {
  // What these changes ask for in turn waits for the next frame's safe point.
  std::deque<Request> now = std::move(queue_);
  queue_.clear();
  for (auto& r : now) start(r);
}

void SceneManager::start(const Request& r) {
  InPhase phase(inPhase_);
  // There is one leaving_ slot, so a slide still under way is cut short and its last phases run
  // before the next change begins.
  if (transitioning_) finishTransition();

  auto next = factories_.at(r.name)();
  // Going from "atm" to "atm" gives "atm#2"; a third one finds "atm#2" current and keeps plain
  // "atm".
  if (current_ && !next->tag.empty() && next->tag == current_->tag) next->tag += "#2";
  next->engine = &engine_;
  next->sceneName = r.name;
  next->view = layer_->add<Group>();
  next->view->name = r.name;
  params_ = r.params;
  const std::string& name = r.name;
  const Effect effect = r.effect;

  leaving_ = std::move(current_);
  current_ = std::move(next);
  currentName_ = name;
  log::trace("scene", name);

  current_->create(params_);
  if (leaving_) {
    leaving_->view->inert = true;  // from here on it takes no touches and its tweens do nothing
    leaving_->exit();
  }
  current_->willEnter(params_);

  if (effect == Effect::none || !leaving_) {
    finishTransition();
    return;
  }
  transitioning_ = true;
  const float w = engine_.contentWidth();
  // For slideLeft dir is 1: the new view starts at +w and moves to 0 while the old one goes to -w.
  const float dir = effect == Effect::slideLeft ? 1.f : -1.f;
  current_->view->x = dir * w;
  TweenDef out;
  out.time = kSlideMs;
  out.easing = Easing::inOutQuad;
  out.x = -dir * w;
  slideOut_ = engine_.scheduler.slide(leaving_->view, out);
  TweenDef in;
  in.time = kSlideMs;
  in.easing = Easing::inOutQuad;
  in.x = 0;
  in.onComplete = [this] { finishTransition(); };
  slideIn_ = engine_.scheduler.tween(current_->view, in);
}

void SceneManager::finishTransition() {
  InPhase phase(inPhase_);
  // When a new change cuts the slide short, this keeps the slide's completion from calling here a
  // second time.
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
    dead_.push_back(std::move(old));
  }
}

void SceneManager::sweep() { dead_.clear(); }

}  // namespace eng

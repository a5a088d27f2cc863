// Tweens, one-shot timers, sequences of them and per-frame callbacks. Times
// in milliseconds of the frame clock. Everything completes on the first frame
// at or after its end time, in start order. Cancelling (by handle, tag or
// object) means the completion never runs, also when the cancel happens
// inside another completion. A tween of an object that is inert (in a leaving
// scene's view) ends there and never completes. Safe to call from any callback.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class DisplayObject;

enum class Easing { linear, inQuad, outQuad, inOutQuad, outElastic, outBounce, inOutSine };
float ease(Easing e, float t);

// A handle knows when it is stale: cancelling a finished tween does nothing.
struct Handle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const Handle&) const = default;
};

struct TweenDef {
  double time = 500;  // ms
  double delay = 0;   // ms before it starts
  Easing easing = Easing::linear;
  std::string tag = {};
  std::function<void()> onComplete = {};
  // Target values; properties left empty are not changed. A tween with none is a wait.
  std::optional<float> x = {}, y = {}, xScale = {}, yScale = {}, rotation = {}, alpha = {};
  std::optional<float> fillScaleX = {}, fillScaleY = {}, fillX = {}, fillY = {};
};

// One step of a sequence: a tween of `object` (none: a wait of def.time),
// then `then`.
//
//   scheduler.sequence({{hammer, {.time = 400, .x = 440}},
//                       {nullptr, {.time = 300}},
//                       {hammer, {.time = 200, .rotation = -45}, [this] { crack(); }}}, tag);
struct Step {
  DisplayObject* object = nullptr;
  TweenDef def = {};
  std::function<void()> then = {};
};

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  double now() const { return now_; }

  // `obj` may be null for a wait. Start values are read when the delay ends.
  Handle tween(DisplayObject* obj, TweenDef def);
  Handle after(double ms, std::function<void()> fn, const std::string& tag = "");
  // Runs the steps one after another under `tag` (their own tags and
  // completions are not used): each starts on the frame the one before
  // ended, after that one's `then`, as a tween started in a completion would.
  // Cancelling the tag, or a step's object going before its turn, ends it.
  void sequence(std::vector<Step> steps, const std::string& tag = "");
  void cancel(Handle h);
  void cancelTag(const std::string& tag);
  void cancelObject(const DisplayObject* obj);
  bool pending(Handle h) const;
  int pendingCount() const;
  int pendingWithTag(const std::string& tag) const;
  // The tags of every tween and wait not yet done, each once.
  std::vector<std::string> pendingTags() const;

  // Per-frame callbacks, run every frame after the tweens, in registration order.
  Handle onFrame(std::function<void()> fn);
  void removeFrame(Handle h);

  // Advances the clock to `nowMs` and runs everything due.
  void update(double nowMs);

 private:
  friend class SceneManager;
  struct Sequence;
  void runStep(std::shared_ptr<Sequence> s, size_t i);
  // The slide that takes a leaving scene's view away, which runs on while it is inert.
  Handle slide(DisplayObject* view, TweenDef def);
  struct Job;
  std::vector<std::unique_ptr<Job>> jobs_;
  struct Frame {
    uint64_t id;
    std::function<void()> fn;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Frame>> frames_;
  uint64_t nextId_ = 1;
  double now_ = 0;
};

}  // namespace eng

/*
 * Runs the game's timed work: tweens, waits, sequences of steps and per-frame callbacks. Tweens
 * and waits are both jobs in one list, which update() goes through once per call, moving
 * properties and calling completions. Cancelling only marks a job; update() removes the marked
 * ones after its loop. Times are in milliseconds and count from now_, the time given to the latest
 * update().
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/display.h"

namespace eng {

float ease(Easing e, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (e) {
    case Easing::linear: return t;
    case Easing::inQuad: return t * t;
    case Easing::outQuad: return t * (2 - t);
    case Easing::inOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Easing::inOutSine: return 0.5f * (1 - std::cos(3.14159265f * t));
    // Overshoots before it settles: at t = 0.15 the sine is 1 and the result about 1.35. The
    // formula gives slightly more than 1 at t = 1, so the ends are returned exactly.
    case Easing::outElastic: {
      if (t == 0 || t == 1) return t;
      const float p = 0.3f;
      return std::pow(2.f, -10 * t) * std::sin((t - p / 4) * (2 * 3.14159265f) / p) + 1;
    }
    // Four parabolas that meet at 1: the first reaches it at t = 1/2.75, about 0.36, and the later
    // ones dip to 0.75, 0.9375 and 0.984375 before returning to it.
    case Easing::outBounce: {
      const float n = 7.5625f, d = 2.75f;
      if (t < 1 / d) return n * t * t;
      if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
      }
      if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
      }
      t -= 2.625f / d;
      return n * t * t + 0.984375f;
    }
  }
  return t;
}

struct Scheduler::Job {
  uint64_t id;
  double start, delay, time;
  Easing easing;
  std::string tag;
  std::function<void()> onComplete;
  bool isTween = false;
  const DisplayObject* objKey = nullptr;
  DisplayObject* obj = nullptr;
  std::weak_ptr<int> life;
  bool started = false, cancelled = false;
  bool evenInert = false;
  // property: pointer into the object, from, to
  struct Prop {
    // One of the two member pointers is set and the other null; imageMember is used only when the
    // object is an Image, since ref() casts without checking.
    float DisplayObject::*member = nullptr;
    float Image::*imageMember = nullptr;
    float from = 0, to = 0;
  };
  std::vector<Prop> props;
  TweenDef def;

  // Must be asked before obj is dereferenced, as the job does not own the object. A job without an
  // object, such as a wait, is never gone.
  bool objectGone() const {
    if (!objKey) return false;
    auto l = life.lock();
    return !l || *l == 0;
  }
  float& ref(const Prop& p) const {
    return p.member ? obj->*p.member : static_cast<Image*>(obj)->*p.imageMember;
  }
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Handle Scheduler::tween(DisplayObject* obj, TweenDef def) {
  auto j = std::make_unique<Job>();
  j->id = nextId_++;
  j->start = now_;
  j->delay = std::max(0.0, def.delay);
  j->time = std::max(0.0, def.time);
  j->easing = def.easing;
  j->tag = def.tag;
  j->onComplete = std::move(def.onComplete);
  j->isTween = true;
  j->obj = obj;
  j->objKey = obj;
  if (obj) j->life = obj->lifeToken();
  // The targets stay in the job until the tween begins, since update() reads them only then.
  j->def = std::move(def);
  Handle h{j->id};
  jobs_.push_back(std::move(j));
  return h;
}

Handle Scheduler::slide(DisplayObject* view, TweenDef def) {
  Handle h = tween(view, std::move(def));
  // tween() has just added its job at the end, so back() is the slide's. The mark lets it go on
  // moving a view that is inert.
  jobs_.back()->evenInert = true;
  return h;
}

Handle Scheduler::after(double ms, std::function<void()> fn, const std::string& tag) {
  auto j = std::make_unique<Job>();
  j->id = nextId_++;
  j->start = now_;
  j->delay = 0;
  j->time = std::max(0.0, ms);
  j->easing = Easing::linear;
  j->tag = tag;
  j->onComplete = std::move(fn);
  Handle h{j->id};
  jobs_.push_back(std::move(j));
  return h;
}

struct Scheduler::Sequence {
  std::vector<Step> steps;
  std::vector<std::weak_ptr<int>> lives;  // the steps' objects, as they were when it began
  std::string tag;
};

void Scheduler::sequence(std::vector<Step> steps, const std::string& tag) {
  auto s = std::make_shared<Sequence>();
  for (const Step& step : steps) s->lives.push_back(step.object ? step.object->lifeToken() : std::weak_ptr<int>());
  s->steps = std::move(steps);
  s->tag = tag;
  runStep(std::move(s), 0);
}

// Starts step i and leaves the rest to its completion, so a sequence has at most one job waiting.
// The completion shares ownership of the sequence and so keeps it alive between steps. Cancelling
// that job ends the whole sequence, as nothing else would start the next step.
void Scheduler::runStep(std::shared_ptr<Sequence> s, size_t i) {
  if (i >= s->steps.size()) return;
  const Step& step = s->steps[i];
  auto next = [this, s, i] {
    if (s->steps[i].then) s->steps[i].then();
    runStep(s, i + 1);
  };
  if (!step.object) {
    after(step.def.time, std::move(next), s->tag);
    return;
  }
  // The step's object may have gone while earlier steps ran; the sequence then stops here, without
  // calling this step's `then` or any later one.
  if (auto life = s->lives[i].lock(); !life || !*life) return;
  TweenDef def = step.def;
  def.tag = s->tag;
  def.onComplete = std::move(next);
  tween(step.object, std::move(def));
}

void Scheduler::cancel(Handle h) {
  // Jobs are marked and not erased, because a completion may call this while update() is walking
  // the list by index.
  for (auto& j : jobs_)
    if (j->id == h.id) j->cancelled = true;
}

void Scheduler::cancelTag(const std::string& tag) {
  if (tag.empty()) return;  // untagged work (scene slides, the game's own timers) is never cancelled by tag
  for (auto& j : jobs_)
    if (j->tag == tag) j->cancelled = true;
}

void Scheduler::cancelObject(const DisplayObject* obj) {
  // Waits have a null objKey, so a null argument would otherwise cancel them all.
  if (!obj) return;
  for (auto& j : jobs_)
    if (j->objKey == obj) j->cancelled = true;
}

bool Scheduler::pending(Handle h) const {
  for (auto& j : jobs_)
    if (j->id == h.id) return !j->cancelled;
  return false;
}

int Scheduler::pendingCount() const {
  int n = 0;
  for (auto& j : jobs_) n += !j->cancelled;
  return n;
}

int Scheduler::pendingWithTag(const std::string& tag) const {
  int n = 0;
  for (auto& j : jobs_) n += (!j->cancelled && j->tag == tag);
  return n;
}

std::vector<std::string> Scheduler::pendingTags() const {
  std::vector<std::string> out;
  for (auto& j : jobs_)
    if (!j->cancelled && std::find(out.begin(), out.end(), j->tag) == out.end()) out.push_back(j->tag);
  return out;
}

Handle Scheduler::onFrame(std::function<void()> fn) {
  auto f = std::make_shared<Frame>(Frame{nextId_++, std::move(fn)});
  frames_.push_back(f);
  return Handle{f->id};
}

void Scheduler::removeFrame(Handle h) {
  for (auto it = frames_.begin(); it != frames_.end(); ++it)
    if ((*it)->id == h.id) {
      (*it)->removed = true;
      frames_.erase(it);
      return;
    }
}

void Scheduler::update(double nowMs) {
  now_ = nowMs;
  // Only what existed when the frame began runs now; what a completion starts
  // begins on the next frame.
  const size_t count = jobs_.size();
  // By index, since a completion may add jobs and make the vector move its storage; the Job
  // objects themselves stay where they are.
  for (size_t i = 0; i < count; ++i) {
    Job* j = jobs_[i].get();
    if (j->cancelled) continue;
    // The job is dropped without its completion, so whatever was to follow it does not happen
    // either.
    if (j->objectGone() || (j->obj && !j->evenInert && j->obj->withinInert())) {
      j->cancelled = true;
      continue;
    }
    const double begin = j->start + j->delay;
    // Starting values are read when the delay is over, not when the tween was asked for, so
    // changes made during the delay are kept.
    if (j->isTween && j->obj && !j->started && now_ >= begin) {
      j->started = true;
      auto add = [&](const std::optional<float>& to, float DisplayObject::*m) {
        if (to) j->props.push_back({m, nullptr, j->obj->*m, *to});
      };
      add(j->def.x, &DisplayObject::x);
      add(j->def.y, &DisplayObject::y);
      add(j->def.xScale, &DisplayObject::xScale);
      add(j->def.yScale, &DisplayObject::yScale);
      add(j->def.rotation, &DisplayObject::rotation);
      add(j->def.alpha, &DisplayObject::alpha);
      if (j->obj->kind() == Kind::Image) {
        auto* img = static_cast<Image*>(j->obj);
        auto addI = [&](const std::optional<float>& to, float Image::*m) {
          if (to) j->props.push_back({nullptr, m, img->*m, *to});
        };
        addI(j->def.fillScaleX, &Image::fillScaleX);
        addI(j->def.fillScaleY, &Image::fillScaleY);
        addI(j->def.fillX, &Image::fillX);
        addI(j->def.fillY, &Image::fillY);
      }
    }
    // With start 100, delay 50 and time 200, begin is 150: at 200 t is 0.25, and at 350 the job is
    // done. The small margin keeps rounding from costing an extra frame.
    const bool done = now_ >= begin + j->time - 1e-6;
    if (j->started) {
      float t = done || j->time <= 0 ? 1.f : static_cast<float>((now_ - begin) / j->time);
      // The last step uses exactly 1, so properties land on their targets whatever the easing. A
      // tween of zero time begins and ends in the same update.
      float k = done ? 1.f : ease(j->easing, t);
      for (auto& p : j->props) j->ref(p) = p.from + (p.to - p.from) * k;
    }
    if (done) {
      j->cancelled = true;  // finished: a later cancel of its handle does nothing
      if (j->onComplete) {
        auto fn = std::move(j->onComplete);
        fn();
      }
    }
  }
  std::erase_if(jobs_, [](const std::unique_ptr<Job>& j) { return j->cancelled; });

  // Callbacks may add or remove others while this runs; one added now is first called in the next
  // update.
  auto frames = frames_;
  for (auto& f : frames)
    if (!f->removed) f->fn();
}

}  // namespace eng

/*
 * Runs preset animations as chains of timed steps on the scheduler. A preset readies the object
 * through start, then passes its steps to run, which puts the chain in shared storage and begins
 * the first step. The completion of each step starts the next, goes back to the first in a loop,
 * or calls onEnd. Cancelling the pending step therefore ends the whole chain.
 */
#include "gameplay/animations.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/display.h"
#include "engine/tween.h"
#include "engine/log.h"
#include "utility/eventBus.h"

namespace animations {
namespace {

struct Step {
  double length;
  // Sets the step's targets when it starts; empty for a pause.
  std::function<void(eng::DisplayObject&, eng::TweenDef&)> aim;
};

struct Chain {
  Params p;
  std::vector<Step> steps;
  bool loops = false;
  std::function<void()> onEnd;
  std::weak_ptr<int> life = {};  // the object's: a chain ends when the object goes
};

void scale(eng::TweenDef& d, float s) {
  d.xScale = s;
  d.yScale = s;
}

// Each step aims at its planned end rather than adding its length to the
// frame on which the last one happened to finish, so a loop stays on its beat
// (pop every 2 s) however the steps fall between frames.
void runStep(eng::Scheduler& scheduler, const std::shared_ptr<const Chain>& c, size_t i, double stepStart) {
  // With pop at a delay of 1000, the first step is planned to end at 400 ms. If it finishes at
  // 416, the pause planned to end at 800 gets 384 ms. A step already past its planned end gets 0,
  // never a negative time.
  const Step& s = c->steps[i];
  const double plannedEnd = stepStart + s.length;
  const double time = std::max(0.0, plannedEnd - scheduler.now());
  // The callback shares ownership of the chain, which keeps the steps alive between frames. The
  // scheduler is held by reference and must outlive it.
  auto next = [&scheduler, c, i, plannedEnd] {
    auto life = c->life.lock();
    // Checked before the next step because that step dereferences the image.
    if (!life || !*life) return;
    if (i + 1 < c->steps.size()) runStep(scheduler, c, i + 1, plannedEnd);
    else if (c->loops) runStep(scheduler, c, 0, plannedEnd);
    else if (c->onEnd) c->onEnd();
  };
  // A pause is a wait under the same tag, so cancelling the tag ends it too.
  if (!s.aim) {
    scheduler.after(time, std::move(next), c->p.tag);
    return;
  }
  eng::TweenDef def;
  def.time = time;
  def.easing = eng::Easing::linear;
  def.tag = c->p.tag;
  s.aim(*c->p.image, def);
  def.onComplete = std::move(next);
  scheduler.tween(c->p.image, std::move(def));
}

// A false result makes the preset return before it touches the null image.
bool start(const char* preset, const Params& p) {
  if (!p.image) {
    eng::log::console(std::string("animation ") + preset + " was given no object");
    return false;
  }
  p.image->isVisible = true;
  p.image->alpha = 1;
  return true;
}

void run(eng::Scheduler& scheduler, Chain chain) {
  // The presets clamp their own step lengths, so this only reports the bad value and corrects the
  // chain's copy.
  if (chain.p.delay < 0) {
    eng::log::console("animation length " + std::to_string(chain.p.delay) + " ms is negative; 0 is used");
    chain.p.delay = 0;
  }
  chain.life = chain.p.image->lifeToken();
  auto c = std::make_shared<Chain>(std::move(chain));
  runStep(scheduler, c, 0, scheduler.now());
}

}  // namespace

// The closing pause is a fixed 100 ms: a delay of 1000 gives a loop of 1100 ms.
void float_(eng::Scheduler& s, const Params& p) {
  if (!start("float", p)) return;
  const double d = std::max(0.0, p.delay);
  // Relative to wherever the object is when each step starts.
  run(s, Chain{p,
               {{0.4 * d, [](eng::DisplayObject& o, eng::TweenDef& t) { t.y = o.y + 30; }},
                {0.6 * d, [](eng::DisplayObject& o, eng::TweenDef& t) { t.y = o.y - 30; }},
                {100, nullptr}},
               true,
               nullptr});
}

// Grows from 0.05 past full size to 1.2, then settles at 1; a delay of 1000 splits into 700 and
// 300 ms.
void bloop(eng::Scheduler& s, const Params& p) {
  if (!start("bloop", p)) return;
  const double d = std::max(0.0, p.delay);
  p.image->xScale = p.image->yScale = 0.05f;
  run(s, Chain{p,
               {{0.7 * d, [](eng::DisplayObject&, eng::TweenDef& t) { scale(t, 1.2f); }},
                {0.3 * d, [](eng::DisplayObject&, eng::TweenDef& t) { scale(t, 1.f); }}},
               false,
               nullptr});
}

void pop(eng::Scheduler& s, const Params& p) {
  if (!start("pop", p)) return;
  const double d = std::max(0.0, p.delay);
  run(s, Chain{p,
               {{0.4 * d, [](eng::DisplayObject&, eng::TweenDef& t) { scale(t, 1.2f); }},
                {0.4 * d, nullptr},
                {0.2 * d, [](eng::DisplayObject&, eng::TweenDef& t) { scale(t, 1.f); }},
                {d, nullptr}},
               true,
               nullptr});
}

// The steps add up to 1.1 times the delay, so with 1000 the event goes out after about 1100 ms.
// From a rotation of 0, the target of 1440 degrees is four full turns.
void spinEnlarge(eng::Scheduler& s, const Params& p) {
  if (!start("spinEnlarge", p)) return;
  const double d = std::max(0.0, p.delay);
  if (p.dispatch.empty()) eng::log::console("animation spinEnlarge was given no event to send at its end");
  p.image->xScale = p.image->yScale = 0.05f;
  const std::string event = p.dispatch;
  run(s, Chain{p,
               {{0.9 * d,
                 [](eng::DisplayObject&, eng::TweenDef& t) {
                   t.rotation = 1440;
                   scale(t, 1.2f);
                 }},
                {0.1 * d, nullptr},
                {0.1 * d, [](eng::DisplayObject&, eng::TweenDef& t) { scale(t, 0.9f); }}},
               false,
               [event] {
                 if (!event.empty()) EventBus.send(event);
               }});
}

// Shrinks by `by` and returns, 600 ms each way. The resting size is read from xScale and applied
// to both axes, so the object should be scaled evenly.
void pulse(eng::Scheduler& s, eng::DisplayObject* image, const std::string& tag, float by) {
  if (!start("pulse", {image, tag})) return;
  const float rest = image->xScale;
  image->fields["pulseScale"] = double(rest);
  run(s, Chain{{image, tag, 1200},
               {{600, [rest, by](eng::DisplayObject&, eng::TweenDef& t) { scale(t, rest - by); }},
                {600, [rest](eng::DisplayObject&, eng::TweenDef& t) { scale(t, rest); }}},
               true,
               nullptr});
}

void stopPulse(eng::Scheduler& s, eng::DisplayObject* image) {
  // The pulseScale field marks a pulsing object, so a second call does nothing.
  if (!image || !image->fields.has("pulseScale")) return;
  // Cancelled before the scale is restored, or a running tween could write over it.
  s.cancelObject(image);
  const float rest = static_cast<float>(image->fields.number("pulseScale", 1));
  image->xScale = image->yScale = rest;
  image->fields.erase("pulseScale");
}

}  // namespace animations

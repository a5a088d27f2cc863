// The canned entrance and idle animations the screens share. Each preset is a
// chain of linear tweens on one object; every step, the pauses included,
// carries the caller's tag, so cancelling the screen's tag stops a preset for
// good, and so does removing the object. Each preset first makes the object visible and fully opaque, then
// returns at once. Times in milliseconds; scales on both axes together.
//
//   float_       y + 30 in 0.4 d, back up 30 in 0.6 d, pause 100 ms, again   (loops)
//   bloop        scale 0.05, to 1.2 in 0.7 d, to 1 in 0.3 d                  (ends after d)
//   pop          to 1.2 in 0.4 d, pause 0.4 d, to 1 in 0.2 d, pause d, again (loops)
//   spinEnlarge  scale 0.05, to rotation 1440 and scale 1.2 in 0.9 d, pause 0.1 d,
//                to 0.9 in 0.1 d, then sends `dispatch` on the EventBus      (ends after 1.1 d)
//   pulse        scale down by `by` in 600 ms, back in 600 ms, again          (loops)
//                ("take me": the ATM's card, the hub's coin-drop button, the bank's machines)
//
// ("float" is a keyword, hence float_.)
#pragma once
#include <string>

namespace eng {
class DisplayObject;
class Scheduler;
}  // namespace eng

namespace animations {

struct Params {
  eng::DisplayObject* image = nullptr;
  std::string tag = {};
  // The length of one run of the preset (not a wait before it).
  double delay = 0;
  // spinEnlarge only: the event sent when it ends.
  std::string dispatch = {};
};

// Each runs on `s`, the engine's scheduler.
void float_(eng::Scheduler& s, const Params& p);
void bloop(eng::Scheduler& s, const Params& p);
void pop(eng::Scheduler& s, const Params& p);
void spinEnlarge(eng::Scheduler& s, const Params& p);
// From the object's scale now; stopPulse() puts that scale back and stops it.
void pulse(eng::Scheduler& s, eng::DisplayObject* image, const std::string& tag, float by);
void stopPulse(eng::Scheduler& s, eng::DisplayObject* image);

}  // namespace animations

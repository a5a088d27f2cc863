// The window's clock: 30 logic steps a second of wall time, whatever the
// display's rate and however busy the computer is. Given the wall time it
// says how many steps are due and how long to sleep until the next one; the
// loop then runs those steps and draws once. When frames come late the
// missed steps run, up to `catchUp` of them; further behind than that (a
// stall, the computer asleep) the rest are let go and the game carries on
// from now. The headless robot does not use it: its clock is one step a frame.
#pragma once

namespace eng {

class Pacer {
 public:
  // stepMs: the length of one logic step; catchUp: the most steps one
  // drawing may be given (at least 1).
  Pacer(double stepMs, int catchUp) : step_(stepMs), catchUp_(catchUp < 1 ? 1 : catchUp) {}

  // The steps due at wall time nowMs (ms from any origin, never going back),
  // which are then counted as run: the first call gives one.
  int due(double nowMs) {
    if (!started_) {
      started_ = true;
      from_ = nowMs;
    }
    const double next = from_ + static_cast<double>(run_) * step_;
    if (nowMs < next) return 0;
    const double behind = (nowMs - next) / step_;
    if (behind >= catchUp_) {  // too far behind: these steps, and the next one is due now
      from_ = nowMs;
      run_ = 0;
      return catchUp_;
    }
    const int n = static_cast<int>(behind) + 1;
    run_ += n;
    return n;
  }

  // How long from nowMs until the next step is due; 0 when it is due now.
  double untilNext(double nowMs) const {
    const double next = from_ + static_cast<double>(run_) * step_;
    return !started_ || nowMs >= next ? 0 : next - nowMs;
  }

 private:
  double step_;
  int catchUp_;
  // Steps are due at from_ + k * step_ (counted, not summed, so no drift).
  double from_ = 0;
  long long run_ = 0;
  bool started_ = false;
};

}  // namespace eng

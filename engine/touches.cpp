/*
 * Turns SDL's mouse and finger events into touches for the game's input. handle() converts the
 * position to content units and keeps a record for each touch that is down, and send() updates
 * that record before passing the phase on. cancelAll() relies on those records to end touches
 * where they last were.
 */
#include "engine/touches.h"

#include "engine/render.h"

namespace eng {

void WindowTouches::send(Phase phase, Down& down, float x, float y) {
  down.x = x;
  down.y = y;
  input_.touch(phase, x, y, down.finger);
}

bool WindowTouches::handle(const SDL_Event& ev, int width, int height) {
  const Fit fit = fitContent(static_cast<float>(width), static_cast<float>(height));
  float cx = 0, cy = 0;
  switch (ev.type) {
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelAll();
      return false;  // the window's own too
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Other buttons and mouse events made from fingers count as handled, so the caller does
      // nothing more with them.
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return true;
      const bool inside = toContent(fit, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), cx, cy);
      if (ev.type == SDL_MOUSEBUTTONDOWN) {
        if (!inside) return true;  // the bars take nothing
        mouse_.finger = 1;
        send(Phase::began, mouse_, cx, cy);
      } else if (mouse_.finger) {
        send(Phase::ended, mouse_, cx, cy);
        mouse_.finger = 0;
      }
      return true;
    }
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouse_.finger) return true;
      toContent(fit, static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), cx, cy);
      send(Phase::moved, mouse_, cx, cy);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const bool inside = toContent(fit, ev.tfinger.x * static_cast<float>(width),
                                    ev.tfinger.y * static_cast<float>(height), cx, cy);
      if (ev.type == SDL_FINGERDOWN) {
        if (!inside) return true;
        // Numbers go up and are not reused when a finger lifts: fingers down one after another get
        // 2, 3, 4.
        fingers_[ev.tfinger.fingerId] = {nextFinger_++, cx, cy};
      }
      auto it = fingers_.find(ev.tfinger.fingerId);
      // No record means the finger began in the bars or was cancelled, so its later phases are
      // dropped.
      if (it == fingers_.end()) return true;
      const Phase p = ev.type == SDL_FINGERDOWN ? Phase::began : ev.type == SDL_FINGERUP ? Phase::ended : Phase::moved;
      send(p, it->second, cx, cy);
      if (p == Phase::ended) fingers_.erase(it);
      return true;
    }
    default: return false;
  }
}

void WindowTouches::cancelAll() {
  if (mouse_.finger) {
    send(Phase::cancelled, mouse_, mouse_.x, mouse_.y);
    mouse_.finger = 0;
  }
  for (auto& [id, d] : fingers_) send(Phase::cancelled, d, d.x, d.y);
  fingers_.clear();
}

}  // namespace eng

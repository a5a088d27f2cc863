// The window's mouse and fingers as the game's touches. The mouse's left
// button is finger 1, each finger on a touch screen the next number from 2.
// Positions come in the window's points (the mouse) or in fractions of the
// window (fingers) and go to content units; a touch that begins in the bars
// beside the content reaches nothing, nor do its later phases. The mouse
// events SDL makes up from fingers are dropped: the fingers come themselves.
// When the window loses the focus, every finger down is cancelled where it
// last was, since its release will go to another window.
#pragma once
#include <SDL.h>

#include <map>

#include "engine/input.h"

namespace eng {

class WindowTouches {
 public:
  explicit WindowTouches(Input& input) : input_(input) {}
  // One of the window's events, the window `width` x `height` points; true
  // when it was the mouse's or a finger's (a focus lost is the window's too).
  bool handle(const SDL_Event& ev, int width, int height);
  // Every finger down is cancelled.
  void cancelAll();

 private:
  struct Down {
    int finger;
    float x, y;  // where it last was, in content units
  };
  void send(Phase phase, Down& down, float x, float y);
  Input& input_;
  std::map<SDL_FingerID, Down> fingers_;
  Down mouse_{0, 0, 0};  // finger 0: the button is up
  int nextFinger_ = 2;
};

}  // namespace eng

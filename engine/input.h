// Touch input. A touch goes to the topmost object under the finger, then up
// through its parent groups, then to the next object beneath, until a
// listener returns true (swallows it). What is not drawn is not touched:
// hidden objects, objects whose alpha times their groups' alphas is 0, and
// objects outside a clipping group's on-screen bounds never take touches. An
// object marked isHitTestable still takes them at alpha 0 of its own (never
// while hidden, nor in a group faded to 0). Nothing inert (a leaving scene's
// view) takes touches. Focus sends every later phase of that finger to one
// object only, and to none once that object is inert. A "tap" is a separate
// event sent on release when the finger stayed close to where it went down.
//
// Touch event fields: phase ("began", "moved", "ended", "cancelled"), x, y,
// xStart, yStart, id (finger), target (the object being told). Tap: x, y,
// numTaps, target.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/display.h"

namespace eng {

enum class Phase { began, moved, ended, cancelled };
const char* phaseName(Phase p);

class Input {
 public:
  explicit Input(Group* stage) : stage_(stage) {}

  void touch(Phase phase, float x, float y, int finger = 1);

  // Later phases of `finger` go to `obj` only; nullptr releases it.
  void setFocus(DisplayObject* obj, int finger = 1);
  DisplayObject* focus(int finger = 1) const;

  // Objects under a content point, topmost first (leaves only).
  std::vector<DisplayObject*> hitTest(float x, float y) const;

  // How far a finger may wander and still make a tap, in content units.
  static constexpr float kTapSlop = 20;

 private:
  struct Finger {
    float xStart = 0, yStart = 0;
    bool wandered = false;
    std::weak_ptr<int> focusLife;
    DisplayObject* focus = nullptr;
  };
  bool deliver(Event& e, const std::vector<DisplayObject*>& hits);
  Group* stage_;
  std::map<int, Finger> fingers_;
};

}  // namespace eng

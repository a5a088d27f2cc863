// Touch areas for small controls drawn close together: keys, finger holes,
// amount buttons. A small finger misses a small key, so each control takes a
// touch anywhere it is drawn and, round its centre, in at least kLeast x
// kLeast content units where its neighbours leave room; the room between two
// neighbours belongs to the nearer one.
//
// Two ways to use it. Controls that answer touches of their own lay cells
// over them with cover(): nothing else changes in them.
//
//   hitArea::cover(engine->input, {key1, key2, ...});
//
// A screen that makes the touch zones itself sizes them with Cells:
//
//   hitArea::Cells keys;
//   for (...) keys.add(zone, drawnW, drawnH);  // zone placed on the control's centre
//   keys.spread();                             // once all are added and placed
//   // in the zone's touch and tap handlers, before anything else:
//   if (!keys.owns(zone, x, y)) return false;  // a nearer control lies under the finger too
//
// Sizes are in the zones' parent's units; kLeast is on screen, so a control
// in a scaled group grows by as much more.
#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace eng {
class DisplayObject;
class Input;
class Rect;
struct Event;
}  // namespace eng

namespace hitArea {

constexpr float kLeast = 88;

class Cells {
 public:
  // `zone` takes the touches of a control drawn `w` x `h` centred on the
  // zone's position; `drawn` is the control, if it is not the zone itself: a
  // hidden one takes nothing.
  void add(eng::DisplayObject* zone, float w, float h, const eng::DisplayObject* drawn = nullptr);
  // Sizes every zone: at least `least` on screen each way, and out to halfway
  // across a gap narrower than that to each neighbour: a member the way they
  // lie furthest apart, their `least`-wide bands the other way overlapping,
  // with no member standing between them in that band. Zones may then
  // overlap a little (controls in a ring); owns() settles it.
  void spread(float least = kLeast);
  // Whether a touch at the content point (x, y) belongs to `zone`: no other
  // shown member whose zone also lies under it is drawn nearer the point.
  bool owns(const eng::DisplayObject* zone, double x, double y) const;

 private:
  struct Member {
    eng::DisplayObject* zone;
    const eng::DisplayObject* drawn;
    std::weak_ptr<int> drawnLife;
    float x, y, w, h;  // the control as drawn: its centre and size
    bool shown() const;
  };
  std::vector<Member> members_;
};

// Told of each touch on a cell before its key is.
using TouchHook = std::function<void(eng::DisplayObject* key, const eng::Event& touch)>;

// Lays invisible cells, sized as Cells sizes zones, over `keys` (all in one
// group), named "cell_" and the key's name, and returns them in the same
// order. A touch or a tap on a cell that it owns is handed to the key's own
// listeners, as if the key itself had been touched; a hidden or removed key
// takes nothing. A cell keeps the finger that went down on it, so every phase
// of that touch comes through it (and goes nowhere once its key has been
// removed).
std::vector<eng::Rect*> cover(eng::Input& input, const std::vector<eng::DisplayObject*>& keys, TouchHook onTouch = nullptr);

}  // namespace hitArea

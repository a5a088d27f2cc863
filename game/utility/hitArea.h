// Touch areas for small controls drawn close together: keys, finger holes,
// amount buttons. A small finger misses a small key, so each control takes a
// touch anywhere it is drawn and, round its centre, in at least kLeast x
// kLeast content units where its neighbours leave room; the room between two
// neighbours belongs to the nearer one.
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
#include <vector>

namespace eng {
class DisplayObject;
}

namespace hitArea {

constexpr float kLeast = 88;

class Cells {
 public:
  // `zone` takes the touches of a control drawn `w` x `h` centred on the zone's position.
  void add(eng::DisplayObject* zone, float w, float h);
  // Sizes every zone: at least `least` on screen each way and out to halfway
  // across a gap narrower than that to a neighbour in the same row or column.
  // Zones may then overlap a little (controls in a ring); owns() settles it.
  void spread(float least = kLeast);
  // Whether a touch at the content point (x, y) belongs to `zone`: no other
  // member whose zone also lies under it is drawn nearer the point.
  bool owns(const eng::DisplayObject* zone, double x, double y) const;

 private:
  struct Member {
    eng::DisplayObject* zone;
    float x, y, w, h;  // the control as drawn: its centre and size
  };
  std::vector<Member> members_;
};

}  // namespace hitArea

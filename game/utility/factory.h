// Turns one layout entry into a display object, and touches on it into named
// events on the EventBus. Also the small builders screens call themselves: a
// text in the game font, an empty group, an image from an entry, and a money
// amount drawn as a row of digit images.
//
// Units: sizes in content units (768 x 1136). In an entry, `xPos` and `yPos`
// are fractions of the content width and height (the object's centre), except
// for "text" entries, whose `xPos` and `yPos` are content units. Colours are
// arrays [r, g, b] or [r, g, b, a] of 0..1; a component above 1 counts as 1
// (layouts often write 255).
//
// Types, and what a touch on each sends (event names are read from the
// object's `dispatch` field at the moment of the touch):
//
//   "image"                  a plain image                           nothing
//   "text"                   a text (game font unless `font`)        nothing
//   "rect"                   a rectangle at opacity 0.01             nothing
//   "rect_one_state_button"  a tap zone at opacity 0.01              tap: dispatch {target, event}; tap not swallowed
//   "one_state_button"       an image                                tap: dispatch {target, event}, not swallowed;
//                                                                    touch: "inputNetTouched" {phase}, swallowed
//   "two_state_button"       a push button (rest / pressed images)   release on it: dispatch {target}
//   "toggle_button"          group of `toggleOff`/`toggleOn` images  tap: flips, dispatch {toggle, target}; swallowed
//   "input_net"              a black rectangle, opacity alpha/100    every touch and tap: "inputNetTouched"; swallowed
//   "input_net_image"        an image                                as "input_net"
//   "draggable"              a group that follows the finger         "began_drag", "check_collision", "stop_drag"
//   "draggable_spawner"      a group; pressing it makes a copy       the same three, on the copy
//                            (in the engine's top layer) that follows the finger
//   "draggable_constrained"  an image pushed within limits           dispatch {direction}, "stopClawSound"
//   "hitbox_object"          a group of an image and a hidden box    nothing
//
// Each draggable keeps its own drag state (FingerDrag below): the finger that
// took it moves it, and other fingers on it are ignored until that one lifts.
// Bad entries never throw: an unknown type gives a console line and an empty
// hidden group; a missing picture gives the engine's marked stand-in.
#pragma once
#include <memory>
#include <string>

#include "engine/display.h"
#include "engine/files.h"

namespace eng {
class Engine;
class Fonts;
class Images;
class Input;
}  // namespace eng

// One entry of a layout's `display_objects`.
using DisplayObjectSpec = eng::Json;

// Which finger holds a dragged object and where that finger was last. One per
// object; screens that drag their own objects keep one each too:
//
//   began:           if (!drag.take(input, obj, e)) return true;  // held by another finger
//   moved:           if (drag.follow(obj, e)) ...           // moved by its finger
//   ended/cancelled: if (drag.release(e)) ...               // its finger lifted
class FingerDrag {
 public:
  // Takes the object for the event's finger, with that finger's touch focus.
  // False, changing nothing, while another finger holds it.
  bool take(eng::Input& input, eng::DisplayObject* obj, const eng::Event& touch);
  // Moves the object by how far the holding finger went since it was last
  // seen; false (nothing moves) for any other finger.
  bool follow(eng::DisplayObject* obj, const eng::Event& touch);
  // Lets go when the holding finger lifts, giving up its focus; false for any other finger.
  bool release(const eng::Event& touch);
  bool held() const { return held_; }
  bool heldBy(const eng::Event& touch) const;

 private:
  bool held_ = false;
  eng::Input* input_ = nullptr;
  int finger_ = 0;
  float x_ = 0, y_ = 0;
};

// Builds the object for one entry, not yet inserted anywhere; its touches
// go through `e`'s input.
std::unique_ptr<eng::DisplayObject> createObject(eng::Engine& e, const DisplayObjectSpec& entry);

// A text in the game font (config::displayFont), unless `font` is given and is not "default".
// width > 0 wraps inside a box that wide (height > 0 fixes its height).
std::unique_ptr<eng::Text> newText(eng::Fonts& fonts, const std::string& text, float size,
                                   const std::string& font = "", float width = 0, float height = 0);

// An empty group whose `type` field is "displayGroup".
std::unique_ptr<eng::Group> newGroup();

// An image showing `fileName`, sized, scaled, centred, rotated and tinted by
// the entry's common image fields; carries `originalX`, `originalY` and `filename`.
std::unique_ptr<eng::Image> createNewImage(eng::Images& images, const DisplayObjectSpec& entry,
                                           const std::string& fileName);

// A money amount as digit images 40 x 70, right-aligned on the group's origin
// (the rightmost character's centre), `spacing` apart; thousands commas, each
// in 24 units of room of its own between its two digits, an optional "$" in
// front, and a trailing "m", "b" or "t" drawn as the digits are (the "m" 64
// wide, its neighbour 16 further off). Digits come from `folder` + digit +
// ".png"; "$", the comma and the letters always from "assets/images/numbers/".
// Other characters are skipped with a console line.
std::unique_ptr<eng::Group> forgeDigitsFromString(eng::Images& images, const std::string& folder,
                                                  const std::string& value, float spacing, float xScale, float yScale,
                                                  bool dollarSign);
std::unique_ptr<eng::Group> forgeDigitsFromString(eng::Images& images, const std::string& folder, long long value,
                                                  float spacing, float xScale, float yScale, bool dollarSign);

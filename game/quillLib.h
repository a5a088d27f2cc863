// Touch buttons and direct sound effects shared by the claw crane and the
// vending machines. These buttons send nothing on the EventBus: the screen
// that makes one sets its callbacks, which may change at any time.
//
// How a button answers the touches that reach it:
//
//   phase      while      what happens                                    consumed
//   began      idle       takes the finger's focus, pressed, touchBegan   yes
//   moved      pressed    outside its on-screen box (an edge is inside)   yes
//                         and noStopTouch unset: idle, focus given up,
//                         touchEnded; then, either way, touchMoved
//   ended      pressed    idle, focus given up, touchEnded                yes
//   cancelled  pressed    as ended (a cancelled touch must not leave it
//                         stuck pressed)                                  yes
//   anything else         passes on to what lies below                    no
//
// A button is held by one finger at a time: a second finger coming down on a
// pressed button is consumed and changes nothing, and the moves and release of
// a finger that did not press it (one that slid on from elsewhere) pass on.
#pragma once
#include <functional>
#include <string>

#include "engine/audio.h"
#include "engine/display.h"
#include "prizePhoto.h"

namespace eng {
class Engine;
class Images;
class Input;
}  // namespace eng

namespace quillLib {

class SimpleButton : public eng::Image {
 public:
  // Takes the finger's focus through `input` and shows `path` from `images` (the engine's).
  SimpleButton(eng::Input& input, eng::Images& images, const std::string& path);

  // Set while a finger holds the button.
  bool isFocus = false;
  // A touch that leaves the button's box keeps going to it until it is lifted.
  bool noStopTouch = false;

  std::function<void(SimpleButton&, eng::Event&)> touchBegan;
  std::function<void(SimpleButton&, eng::Event&)> touchMoved;
  std::function<void(SimpleButton&)> touchEnded;

  // Stops answering touches for good: gives up a held focus without calling
  // anything and drops the callbacks. A screen does this for its buttons on exit.
  void detach();

 private:
  bool touched(eng::Event& ev);
  void release();
  eng::Input& input_;
  eng::Handler handler_;
  int finger_ = 0;
};

// A button showing `path`, added on top of `parent` (null: the engine's top
// layer, above every scene). Without a width it takes the picture's own pixel
// size and `height` is ignored; with one it is width x height.
SimpleButton* newSimpleButton(eng::Engine& e, eng::Group* parent, const std::string& path, float width = 0,
                              float height = 0);

// A picture shown at w x h with its centre at (x, y), added on top of `parent`.
eng::Image* newImage(eng::Images& images, eng::Group* parent, const std::string& path, float w, float h, float x,
                     float y);

// detach() on every simple button in `root` and below.
void detachButtons(eng::Group* root);

// The click the claw and vending screens play themselves: the sound behind
// "button_sound". Empty until loadButtonSFX() (start-up) has loaded it.
extern std::string buttonSFX;
// Loads the click into buttonSFX; a missing file is one console line and the
// click then plays nothing.
void loadButtonSFX(eng::Audio& audio);

// Plays a loaded sound once (or `loops` extra times) on the first free channel
// of 1 to 30. An empty path, a sound that is not loaded or no free channel:
// nothing plays and the handle is empty.
eng::PlayHandle playOnFreeChannel(eng::Audio& audio, const std::string& path, int loops = 0);

// The display of a prize won or bought, on `screen` (a scene's view): a
// darkness over the whole screen that swallows every touch, 0 to 0.7 in
// 500 ms and from 1000 ms back to 0 in 500 ms, then gone; over it `prize`,
// at the same place on screen, goes to the centre at 1.2 times its size in
// 500 ms, and from 1000 ms turns to -20 degrees and leaves off the right edge
// in 500 ms, then is removed and `gone` runs. Its tweens carry `tag`, so
// leaving the screen ends it all. `darkName` names the darkness. The prize's
// name is said as it appears. With `shownSide` the prize's larger side is that
// many units in the middle instead of 1.2 times its size.
// When the prize reaches the centre its photo is taken (prizePhoto::take):
// a white flash fades from over it in 350 ms and "photo_sound" sounds the
// shutter; with no place left in the gallery the display plays without them.
void showPrize(eng::Engine& e, eng::Group* screen, eng::DisplayObject* prize, const std::string& tag,
               const std::string& darkName, const prizePhoto::Prize& photo, std::function<void()> gone = nullptr,
               float shownSide = 0);

// Stops every channel, music too, but lets the click of buttonSFX finish: a
// screen leaving by its home button still sounds the press.
void stopAllButClick(eng::Audio& audio);

}  // namespace quillLib

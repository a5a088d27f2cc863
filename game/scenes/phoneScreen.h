// What the phone chooser and the phone host share: home leads to the main
// menu and back to the mode select, each after the button sound.
#pragma once
#include "scenes/screen.h"

class PhoneScreen : public Screen {
 public:
  using Screen::Screen;

 protected:
  void listenHomeAndBack() {
    leadsTo("home_hit", "scene_menu", "slideRight");
    leadsTo("back_hit", "scene_modeSelect", "slideRight");
  }
};

// What the phone chooser and the phone host share: home leads to the main
// menu and back to the mode select, each after the button sound.
#pragma once
#include "main.h"
#include "scenes/screen.h"
#include "utility/eventBus.h"

class PhoneScreen : public Screen {
 public:
  using Screen::Screen;

 protected:
  void listenHomeAndBack() {
    listen("home_hit", [](eng::Event&) {
      EventBus.send("button_sound");
      changeScene("scene_menu", {}, "slideRight");
    });
    listen("back_hit", [](eng::Event&) {
      EventBus.send("button_sound");
      changeScene("scene_modeSelect", {}, "slideRight");
    });
  }
};

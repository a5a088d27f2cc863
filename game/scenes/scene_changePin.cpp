// "scene_changePin": the second step of the card application. The child
// types a new PIN of up to four digits; Enter saves it exactly as typed and
// the ATM asks for it from then on. Cancel starts the application again.
#include <memory>
#include <string>

#include "config.h"
#include "engine/engine.h"
#include "gameplay/pinPad.h"
#include "main.h"
#include "scenes/scenes.h"
#include "scenes/screen.h"
#include "sound/voice.h"
#include "utility/eventBus.h"
#include "utility/fileParsing.h"

namespace {

const char* kTag = "pinpin";

class SceneChangePin : public Screen {
 public:
  SceneChangePin() : Screen(kTag) {}

  void create(const eng::Params&) override {
    EventBus.send("showBannerAd", fields({{"isBottom", true}}));
    layout("game/pin");
    entry_ = pinpad::entry(engine->fonts, view, 0.3f * config::contentHeight);
    presses_.cover(engine->input, engine->images, view, assets);
  }

  void enter(const eng::Params&) override {
    listen("pinpad_hit", [this](eng::Event& e) { onKey(e); });
    voice::say(*engine, "Choose a new PIN");
  }

 private:
  void onKey(eng::Event& e) {
    eng::DisplayObject* key = e.fields.object("target");
    if (!key) return;
    EventBus.send("button_sound");
    const std::string& name = key->name;
    if (name == "cancel") {
      changeScene(*engine, "scene_newCard", {}, "slideRight");
    } else if (name == "clear") {
      entry_.clear();
    } else if (name == "enter") {
      cachePin(engine->files, entry_.typed());
      alert("Success!", "Your PIN is updated!", {"Okay"},
            [this](int, const std::string&) { changeScene(*engine, "scene_levelselect", {}, "slideLeft"); });
    } else if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
      entry_.add(name);
    }
  }

  KeypadEntry entry_{pinpad::kMaxDigits};
  pinpad::Presses presses_;
};

}  // namespace

std::unique_ptr<eng::Scene> newSceneChangePin() { return std::make_unique<SceneChangePin>(); }

// "scene_phoneSelect": five payphones of five eras; the touched one is played
// next. Home goes to the main menu, back to the mode select.
#include "gameplay/payphone.h"
#include "main.h"
#include "scenes/scenes.h"
#include "scenes/phoneScreen.h"
#include "utility/eventBus.h"

namespace {

class ScenePhoneSelect : public PhoneScreen {
 public:
  ScenePhoneSelect() : PhoneScreen("phonelect") {}

  void create(const eng::Params&) override {
    EventBus.send("showBannerAd", fields({{"isBottom", true}}));
    layout("menu/phone_select");
  }

  void enter(const eng::Params&) override {
    listen("phone_hit", [this](eng::Event& e) {
      EventBus.send("button_sound");
      eng::DisplayObject* target = e.fields.object("target");
      if (!target) return;
      currentPhone = target->name;
      changeScene(*engine, "scene_phoneplay", {}, "slideLeft");
    });
    listenHomeAndBack();
  }
};

}  // namespace

std::unique_ptr<eng::Scene> newScenePhoneSelect() { return std::make_unique<ScenePhoneSelect>(); }

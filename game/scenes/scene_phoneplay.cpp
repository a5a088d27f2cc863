// "scene_phoneplay": the chosen payphone full-screen. The layout is
// "game/" + currentPhone; the era's phone does all the playing under this
// screen's tag. Home goes to the main menu, back to the mode select.
#include "engine/log.h"
#include "gameplay/payphone.h"
#include "main.h"
#include "scenes/scenes.h"
#include "scenes/phoneScreen.h"
#include "utility/eventBus.h"

namespace {

const char* kTag = "phonplay";

class ScenePhonePlay : public PhoneScreen {
 public:
  ScenePhonePlay() : PhoneScreen(kTag) {}

  void create(const eng::Params&) override {
    EventBus.send("showBannerAd", fields({{"isBottom", true}}));
    layout("game/" + currentPhone);
    const payphone::Era* era = payphone::eraNamed(currentPhone);
    if (!era) {
      eng::log::console("no phone unit named \"" + currentPhone + "\": the phone shows but does not play");
      return;
    }
    phone_ = std::make_unique<payphone::Phone>(*era);
    phone_->initialize(engine->scheduler, engine->images, view, assets, tag);
  }

  void enter(const eng::Params&) override { listenHomeAndBack(); }

 private:
  // The phone's handlers go first, then the phone stops its own waits; the
  // tag's animations go last, with the base.
  void leaving() override {
    EventBus.send("removeAllEvents", fields({{"eventTag", tag}}));
    if (phone_) phone_->destroy();
  }

  std::unique_ptr<payphone::Phone> phone_;
};

}  // namespace

std::unique_ptr<eng::Scene> newScenePhonePlay() { return std::make_unique<ScenePhonePlay>(); }

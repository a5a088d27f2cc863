// "scene_modeSelect": the four play modes and the way back to the main menu.
// All four mode buttons send "mode_hit"; the touched button's name tells them apart.
#include <map>

#include "app.h"
#include "engine/engine.h"
#include "gameplay/animations.h"
#include "main.h"
#include "scenes/scenes.h"
#include "utility/assetManager.h"
#include "utility/eventBus.h"
#include "utility/eventManager.h"

namespace {

const char* kTag = "modelect";

const std::map<std::string, std::string> kModes = {
    {"button_atm", "scene_levelselect"},
    {"button_claw", "clawPrizeScene"},
    {"button_vending", "selectMachineScene"},
    {"button_phone", "scene_phoneSelect"},
};

class SceneModeSelect : public eng::Scene {
 public:
  void create(const eng::Params&) override {
    EventBus.send("showBannerAd", fields({{"isBottom", true}}));
    assets_ = getAssets("menu/mode_select", view);
  }

  void enter(const eng::Params&) override {
    // The title starts pulsing 1100 ms in, after three chained waits.
    eng::DisplayObject* title = assets_["title"];
    wait(500, [this, title] { wait(300, [this, title] { wait(300, [title] { animations::pop({title, kTag, 1000}); }); }); });

    eventManager::addEvent({"back_hit", onBack_, &EventBus, kTag});
    eventManager::addEvent({"mode_hit", onMode_, &EventBus, kTag});
  }

  void exit() override {
    eventManager::removeAllEvents(kTag);
    engine->scheduler.cancelTag(kTag);
  }

 private:
  void wait(double ms, std::function<void()> then) {
    eng::TweenDef w;
    w.time = ms;
    w.tag = kTag;
    w.onComplete = std::move(then);
    engine->scheduler.tween(nullptr, w);
  }

  AssetTable assets_;
  eng::Handler onBack_ = eng::makeHandler([](eng::Event&) {
    EventBus.send("button_sound");
    changeScene("scene_menu", {}, "slideRight");
  });
  eng::Handler onMode_ = eng::makeHandler([](eng::Event& e) {
    EventBus.send("button_sound");
    eng::DisplayObject* target = e.fields.object("target");
    if (!target) return;
    auto it = kModes.find(target->name);
    if (it != kModes.end()) changeScene(it->second, {}, "slideLeft");
  });
};

}  // namespace

std::unique_ptr<eng::Scene> newSceneModeSelect() { return std::make_unique<SceneModeSelect>(); }

// "scene_modeSelect": the four play modes and the way back to the main menu.
// All four mode buttons send "mode_hit"; the touched button's name tells them apart.
#include <map>

#include "engine/engine.h"
#include "gameplay/animations.h"
#include "main.h"
#include "scenes/scenes.h"
#include "scenes/screen.h"
#include "utility/eventBus.h"

namespace {

const char* kTag = "modelect";

const std::map<std::string, std::string> kModes = {
    {"button_atm", "scene_levelselect"},
    {"button_claw", "clawPrizeScene"},
    {"button_vending", "selectMachineScene"},
    {"button_phone", "scene_phoneSelect"},
};

class SceneModeSelect : public Screen {
 public:
  SceneModeSelect() : Screen(kTag) {}

  void create(const eng::Params&) override {
    EventBus.send("showBannerAd", fields({{"isBottom", true}}));
    layout("menu/mode_select");
  }

  void enter(const eng::Params&) override {
    // The title starts pulsing 1100 ms in, after three chained waits.
    eng::DisplayObject* title = assets["title"];
    sequence({{nullptr, {.time = 500}},
              {nullptr, {.time = 300}},
              {nullptr, {.time = 300}, [this, title] { animations::pop(engine->scheduler, {title, tag, 1000}); }}});

    leadsTo("back_hit", "scene_menu", "slideRight");
    listen("mode_hit", onMode_);
  }

 private:
  eng::Handler onMode_ = eng::makeHandler([this](eng::Event& e) {
    EventBus.send("button_sound");
    eng::DisplayObject* target = e.fields.object("target");
    if (!target) return;
    auto it = kModes.find(target->name);
    if (it != kModes.end()) changeScene(*engine, it->second, {}, "slideLeft");
  });
};

}  // namespace

std::unique_ptr<eng::Scene> newSceneModeSelect() { return std::make_unique<SceneModeSelect>(); }

// "scene_menu": the game's title, play, gallery and more-games buttons, the
// sound and music toggles, the demo-game badge and the grown-ups' padlock.
// Starts the music.
#include "config.h"
#include "engine/engine.h"
#include "gameplay/animations.h"
#include "main.h"
#include "scenes/scenes.h"
#include "scenes/screen.h"
#include "sound/soundManager.h"
#include "utility/eventBus.h"
#include "utility/factory.h"
#include "utility/parentalGate.h"

namespace {

// The same string goes to Screen and into each animations call. Those calls do not pass through
// Screen::tween(), which would fill the tag in by itself.
const char* kTag = "mainmenu";

class SceneMenu : public Screen {
 public:
  SceneMenu() : Screen(kTag) {}

  void create(const eng::Params&) override {
    EventBus.send("showBannerAd");
    layout("menu/menu");
    animations::float_(engine->scheduler, {assets["title"], tag, 2500});
    assets["button_play"]->isVisible = false;
    assets["button_moregames"]->isVisible = false;
    showMuteState();
  }

  void enter(const eng::Params&) override {
    if (ENABLE_DEMO_GAME_BUTTON) makeDemoButton();

    leadsTo("play_hit", "scene_modeSelect", "slideLeft");
    leadsTo("gallery_hit", "scene_gallery");
    listen("more_games_hit", onMoreGames_);
    // Only a grown-up gets in, whatever the settings say of links.
    listen("grownups_hit", [this](eng::Event&) {
      EventBus.send("button_sound");
      parentalGate::ask(*engine, view, [this] { changeScene(*engine, "scene_grownups", {}, "slideLeft"); }, true);
    });

    EventBus.send("menu_music");

    burstIn(assets["button_play"], 150);
    burstIn(assets["button_moregames"], 250);
  }

 private:
  // The toggles are built showing "on"; a parent who muted the game on an
  // earlier visit should see it muted.
  void showMuteState() {
    // One flag drives both pictures in opposite senses, so the two never show together. A toggle
    // that lacks one of the pictures just skips that half.
    auto show = [&](const char* toggle, bool on) {
      eng::DisplayObject* g = assets[toggle];
      if (auto* onImage = g->fields.object("toggleOn")) onImage->isVisible = on;
      if (auto* offImage = g->fields.object("toggleOff")) offImage->isVisible = !on;
    };
    // Any volume above 0 counts as on; only exactly 0 shows the muted picture.
    show("toggle_sound", engine->audio.volume(1) > 0);
    show("toggle_music", engine->audio.volume(soundManager::kMusicChannel) > 0);
  }

  void burstIn(eng::DisplayObject* button, double wait) {
    after(wait, [this, button] { animations::bloop(engine->scheduler, {button, tag, 500}); });
  }

  void makeDemoButton() {
    auto* demo = view->add<eng::Image>(engine->images, "assets/images/buttons/demo_button.png", 300, 220);
    demo->width = 300;
    demo->height = 220;
    demo->x = 0.15f * config::contentWidth;
    demo->y = 0.6f * config::contentHeight;
    demo->name = "demoGame";
    eng::Group* parent = view;
    demo->addEventListener("tap", eng::makeHandler([this, parent](eng::Event&) {
      EventBus.send("button_sound");
      parentalGate::openLink(*engine, parent, DEMO_GAME_URL);
      return true;
    }));
    animations::pulse(engine->scheduler, demo, tag, 0.15f);
  }

  eng::Handler onMoreGames_ = eng::makeHandler([this](eng::Event&) {
    EventBus.send("button_sound");
    parentalGate::openLink(*engine, view, MORE_GAMES_LINK);
  });
};

}  // namespace

std::unique_ptr<eng::Scene> newSceneMenu() { return std::make_unique<SceneMenu>(); }

// "scene_rest": the calm screen of the play-time reminder. A quiet night
// picture and a kind spoken line; the music rests and no advertisement
// shows. Only a grown-up's answer to the gate's question goes on playing, on
// the screen the child was on (the params, playTime::breakParams), with the
// music again if it was playing.
#include <string>
#include <vector>

#include "config.h"
#include "engine/engine.h"
#include "scenes/scenes.h"
#include "scenes/screen.h"
#include "sound/soundManager.h"
#include "sound/voice.h"
#include "utility/eventBus.h"
#include "utility/parentalGate.h"
#include "utility/playTime.h"

namespace {

const char* kTag = "rest";
const char* const kTitle = "Time for a break!";  // the title picture's words
const char* const kLine = "Let's rest for a little while.";

class SceneRest : public Screen {
 public:
  SceneRest() : Screen(kTag) {}

  void create(const eng::Params& params) override {
    EventBus.send("hideAd");
    layout("menu/rest");
    goOnTo_ = params;
    auto* line = view->add<eng::Text>(engine->fonts, kLine, FONT, 46, 680);
    line->x = 384;
    line->y = 945;
    line->color = config::palette::white;
    auto* caption = view->add<eng::Text>(engine->fonts, "Grown-ups", "Arial", 24);
    caption->x = 384;
    caption->y = 1112;
    caption->color = config::palette::white;
    caption->alpha = 0.8f;
    eng::Audio& audio = engine->audio;
    musicWasOn_ = audio.isPlaying(soundManager::kMusicChannel);
    audio.stop(soundManager::kMusicChannel);
  }

  void enter(const eng::Params&) override {
    voice::say(*engine, std::vector<std::string>{kTitle, kLine});
    listen("keep_playing_hit", [this](eng::Event&) {
      EventBus.send("button_sound");
      parentalGate::ask(*engine, 
          view,
          [this] {
            if (musicWasOn_) EventBus.send("menu_music");
            playTime::goOn(*engine, goOnTo_);
          },
          true);
    });
  }

 private:
  eng::Params goOnTo_;
  bool musicWasOn_ = false;
};

}  // namespace

std::unique_ptr<eng::Scene> newSceneRest() { return std::make_unique<SceneRest>(); }

// Placeholder main menu: a plain background and the game's name, so that
// start-up has a first screen to show until the real menu is built.
#include "config.h"
#include "scenes/scenes.h"

namespace {

class SceneMenu : public eng::Scene {
 public:
  void create(const eng::Params&) override {
    auto* bg = view->add<eng::Rect>(config::contentWidth, config::contentHeight);
    bg->name = "background";
    bg->x = config::contentWidth / 2;
    bg->y = config::contentHeight / 2;
    bg->fill = {0.33f, 0.62f, 0.86f, 1};
    auto* title = view->add<eng::Text>("Pennyworks", FONT, 80);
    title->name = "title";
    title->x = config::contentWidth / 2;
    title->y = config::contentHeight / 2;
  }
};

}  // namespace

std::unique_ptr<eng::Scene> newSceneMenu() { return std::make_unique<SceneMenu>(); }

// Every scene the game registers can be gone to, shown a while and left
// without a console line or a crash (the sanitizer run checks what is freed).
// New scenes are visited as soon as they are registered.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "main.h"
#include "support/headless.h"

namespace {

// A scene that cannot be shown without params names them here.
const std::map<std::string, eng::Params> kParams = {};

struct Smoke : pwtest::Headless {
  void SetUp() override {}  // the test starts the game itself
};

TEST_F(Smoke, EveryRegisteredSceneIsVisitedAndLeftQuietly) {
  allowConsole();  // each step checks its own lines, naming the scene
  auto quiet = [] {
    for (const std::string& line : eng::log::consoleLines())
      if (line.find("the network is not started") == std::string::npos)  // the shipped settings name no ad ids
        ADD_FAILURE() << "console: " << line;
    eng::log::clear();
  };
  build();
  eng::log::clear();
  startGame(*e);
  waitMs(2000);
  quiet();
  const std::vector<std::string> names = e->scenes.names();
  EXPECT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto p = kParams.find(name);
    changeScene(*e, name, p == kParams.end() ? eng::Params{} : p->second, "slideLeft");
    waitMs(2000);
    EXPECT_EQ(e->scenes.currentName(), name);
    // Left the way a back button leaves; then the left scene is gone for good.
    changeScene(*e, name == "scene_menu" ? "scene_modeSelect" : "scene_menu", {}, "slideRight");
    waitMs(1000);
    EXPECT_EQ(e->sceneLayer->numChildren(), 1);
    quiet();
  }
}

}  // namespace

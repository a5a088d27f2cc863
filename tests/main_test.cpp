// Start-up and navigation: the 100 ms lock of changeScene, the interstitial
// at every third new scene, the simulator's fresh record, the deployment
// settings, and a first launch under the robot player.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "main.h"
#include "support/binary.h"
#include "support/headless.h"
#include "utility/eventBus.h"
#include "utility/fileParsing.h"

namespace fs = std::filesystem;

namespace {

using pwtest::count;
using pwtest::writeText;

struct MainTest : pwtest::Headless {
  void SetUp() override {}  // start() builds

  // Starts the game; three plain extra scenes to move between.
  void start(bool simulator = false, const std::string& resources = PENNY_RESOURCES_DIR) {
    options.simulator = simulator;
    options.resources = resources;
    build();
    eng::log::clear();
    // The shipped settings name no ad ids: each network says it is not started.
    allowConsole("the network is not started");
    startGame(*e);
    for (const char* name : {"scene_a", "scene_b", "scene_c"})
      e->scenes.registerScene(name, [] { return std::make_unique<eng::Scene>(); });
  }
  const std::string& current() const { return e->scenes.currentName(); }

  std::vector<pwtest::TempDir> dirs;  // more folders, gone with the test
};

TEST_F(MainTest, StartsOnTheMenuWithANewRecord) {
  start();
  EXPECT_EQ(current(), "scene_menu");
  const UserShopData r = getUserData(e->files);
  EXPECT_EQ(r["user_balance"], 2000);
  EXPECT_EQ(r["user_cash"], 0);
  EXPECT_EQ(r["user_pin"], 4826);
  EXPECT_EQ(r["user_name"], "");
  EXPECT_TRUE(EventBus.hasListener("addEvent"));
  EXPECT_TRUE(EventBus.hasListener("button_sound"));
  EXPECT_TRUE(EventBus.hasListener("showInterstitial"));
  EXPECT_TRUE(e->native.statusBarHidden());

  // The shipped settings: example links, the gate on, both networks without ids.
  EXPECT_NE(DEMO_GAME_URL.find("example.com"), std::string::npos);
  EXPECT_NE(MORE_GAMES_LINK.find("example.com"), std::string::npos);
  EXPECT_TRUE(PARENTAL_GATE);
  ASSERT_EQ(WATERFALL_ORDER.size(), 2u);
  EXPECT_EQ(WATERFALL_ORDER[0].adType, "applovin");
  EXPECT_EQ(WATERFALL_ORDER[1].adType, "admob");
  for (auto& n : WATERFALL_ORDER) EXPECT_TRUE(n.INT_ID.empty() && n.BANNER_ID.empty());
  for (auto& l : eng::log::consoleLines()) EXPECT_EQ(l.find("settings.json"), std::string::npos) << l;

  // Every product the keypad codes can reach exists in the machine data.
  ASSERT_EQ(toysData.size(), 20u);
  ASSERT_EQ(machinesData.size(), 1u);
  ASSERT_EQ(machinesData[0].size(), 4u);
  const size_t reach[] = {35, 26, 25, 35};
  for (size_t i = 0; i < 4; ++i) EXPECT_GE(machinesData[0][i]["items"].size(), reach[i]) << "machine " << i + 1;
}

TEST_F(MainTest, NavigationLockDropsASecondRequestWithin100Ms) {
  start();
  struct Case {
    double gapMs;
    bool accepted;
  };
  const Case cases[] = {{50, false}, {66, false}, {100, true}, {150, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gapMs);
    waitMs(200);
    changeScene(*e, "scene_a");
    ASSERT_EQ(current(), "scene_a");
    waitMs(c.gapMs);
    changeScene(*e, "scene_b", {}, "slideLeft");
    EXPECT_EQ(current(), c.accepted ? "scene_b" : "scene_a");
    waitMs(500);
    EXPECT_EQ(current(), c.accepted ? "scene_b" : "scene_a") << "a dropped request is not queued";
  }
}

TEST_F(MainTest, AnInterstitialIsAskedForAtEveryThirdNewScene) {
  start();
  waitMs(200);  // the menu counts as the first
  changeScene(*e, "scene_a", {}, "slideLeft");
  changeScene(*e, "scene_b");  // dropped by the lock: not counted
  waitMs(200);
  EXPECT_EQ(count(" bus showInterstitial"), 0);
  changeScene(*e, "scene_b", {}, "slideLeft");
  EXPECT_EQ(count(" bus showInterstitial"), 0) << "counted on the frame after the change";
  e->frame();
  EXPECT_EQ(count(" bus showInterstitial"), 1);

  // Going to the scene that is already current is no change.
  waitMs(200);
  changeScene(*e, "scene_b");
  waitMs(200);
  for (const char* next : {"scene_c", "scene_a"}) {
    changeScene(*e, next, {}, "slideRight");
    waitMs(200);
  }
  EXPECT_EQ(count(" bus showInterstitial"), 1);
  changeScene(*e, "scene_menu");
  waitMs(200);
  EXPECT_EQ(count(" bus showInterstitial"), 2);
}

TEST_F(MainTest, OnlyTheSimulatorStartsWithANewRecord) {
  for (bool simulator : {false, true}) {
    SCOPED_TRACE(simulator ? "simulator" : "normal run");
    writeText(docs() + "/userShopData.json", R"({"user_balance":5,"user_cash":7,"user_pin":"0001","user_name":"Ada"})");
    start(simulator);
    const UserShopData r = getUserData(e->files);
    EXPECT_EQ(r["user_balance"], simulator ? 2000 : 5);
    EXPECT_EQ(r["user_cash"], simulator ? 0 : 7);
    EXPECT_EQ(count(" delete userShopData.json"), simulator ? 1 : 0);
  }
}

// A kill between writing a file and renaming it leaves its temporary file:
// the next start removes those of every file the game replaces so, and
// nothing else of the folder.
TEST_F(MainTest, StartUpRemovesTheTemporaryFilesOfEveryFileWrittenAtomically) {
  const std::vector<std::string> left = {".userShopData.json.Ab12Cd", ".preferences.json.x9Y8z7",
                                         ".imagesSaved.txt.QQ11ww", ".3.png.a1b2c3", ".16.png.ZZZZZZ"};
  const std::vector<std::string> kept = {".other.json.Ab12Cd", ".userShopData.json.toolong1", ".17.png.a1b2c3",
                                         "3.png.a1b2c3"};
  for (const auto* names : {&left, &kept})
    for (const std::string& name : *names) writeText(docs() + "/" + name, "half");
  start();
  for (const std::string& name : left) EXPECT_FALSE(fs::exists(docs() + "/" + name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(docs() + "/" + name)) << name;
  EXPECT_EQ(getUserData(e->files)["user_balance"], 2000);
}

TEST_F(MainTest, MissingSettingsStillStartTheGame) {
  expectConsole("settings.json: missing");
  // The shipped resources, all but settings.json.
  const std::string res = dirs.emplace_back("res").path();
  for (auto& entry : fs::directory_iterator(PENNY_RESOURCES_DIR)) {
    if (entry.path().filename() == "settings.json") continue;
    fs::create_symlink(entry.path(), res + "/" + entry.path().filename().string());
  }
  start(false, res);
  EXPECT_EQ(current(), "scene_menu");
  EXPECT_EQ(DEMO_GAME_URL, "");
  EXPECT_EQ(MORE_GAMES_LINK, "");
  EXPECT_TRUE(PARENTAL_GATE);
  EXPECT_EQ(count(" console settings.json: missing"), 1);
}

TEST_F(MainTest, SettingsAreCheckedAndNeverPrinted) {
  expectConsole("settings.json: ");
  const std::string dir = dirs.emplace_back("settings").path();
  const std::string key(86, 'K');
  const std::string unit = "ca-app-pub-1234567890123456/1234567890";
  struct Case {
    std::string text;
    std::string demo;       // DEMO_GAME_URL after
    bool gate;
    size_t networks;
    int consoleLines;
  };
  const Case cases[] = {
      {R"({"DEMO_GAME_URL":"https://a","MORE_GAMES_LINK":"https://b","PARENTAL_GATE":false,"WATERFALL_ORDER":[
          {"adType":"applovin","INT_ID":")" + key + R"("},{"adType":"admob","INT_ID":")" + unit + R"(","BANNER_ID":")" +
           unit + R"("}]})",
       "https://a", false, 2, 0},
      {"{not json " + key, "", true, 2, 1},
      {"[1]", "", true, 2, 1},
      {R"({"DEMO_GAME_URL":5,"MORE_GAMES_LINK":"https://b","PARENTAL_GATE":"yes","WATERFALL_ORDER":{}})", "", true, 2, 3},
      // Ids of the wrong form are reported by position, used as given; an
      // AppLovin banner id is dropped; an entry without a network is skipped.
      {R"({"DEMO_GAME_URL":"d","MORE_GAMES_LINK":"m","PARENTAL_GATE":true,"WATERFALL_ORDER":[
          {"adType":"applovin","INT_ID":"short-)" + key.substr(0, 9) + R"(","BANNER_ID":")" + unit + R"("},
          {"INT_ID":")" + unit + R"("},{"adType":"admob","INT_ID":"pub-)" + unit.substr(11) + R"("}]})",
       "d", true, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    writeText(dir + "/settings.json", c.text);
    eng::log::clear();
    const DeploymentSettings s = readDeploymentSettings(dir + "/settings.json");
    EXPECT_EQ(s.DEMO_GAME_URL, c.demo);
    EXPECT_EQ(s.PARENTAL_GATE, c.gate);
    EXPECT_EQ(s.WATERFALL_ORDER.size(), c.networks);
    EXPECT_EQ(static_cast<int>(eng::log::consoleLines().size()), c.consoleLines);
    for (auto& l : eng::log::lines()) {
      EXPECT_EQ(l.find("KKKKKKKK"), std::string::npos) << l;
      EXPECT_EQ(l.find("1234567890"), std::string::npos) << l;
    }
  }
  const DeploymentSettings last = readDeploymentSettings(dir + "/settings.json");
  EXPECT_TRUE(last.WATERFALL_ORDER[0].BANNER_ID.empty());
  EXPECT_EQ(last.WATERFALL_ORDER[1].INT_ID, "pub-" + unit.substr(11));
}

// A settings file nested too deeply or too large is refused as a whole,
// with one short line.
TEST_F(MainTest, SettingsBeyondTheLimitsAreRefused) {
  expectConsole("settings.json: nested too deeply (more than 64 levels); the links and the ad ids are left empty");
  expectConsole("settings.json: too large (more than 1 MB); the links and the ad ids are left empty");
  const std::string dir = docs();
  const std::string deep = std::string(75000, '[') + std::string(75000, ']');
  for (const std::string& text : {R"({"DEMO_GAME_URL":"d","AD_STANDIN":)" + deep + "}",
                                  R"({"DEMO_GAME_URL":"d","AD_STANDIN":")" + std::string(2 << 20, 'x') + "\"}"}) {
    writeText(dir + "/settings.json", text);
    eng::log::clear();
    const DeploymentSettings s = readDeploymentSettings(dir + "/settings.json");
    EXPECT_EQ(s.DEMO_GAME_URL, "");
    EXPECT_TRUE(s.AD_STANDIN.is_null());
    ASSERT_EQ(eng::log::consoleLines().size(), 1u);
    EXPECT_LT(eng::log::consoleLines()[0].size(), 200u);
  }
}

// The robot player on a first launch, as a player would see it.
TEST_F(MainTest, FirstLaunchUnderTheRobotPlayer) {
  const pwtest::Ran r = pwtest::playScript("startup.txt", docs());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_GT(count(r.trace, " scene scene_menu"), 0);
  for (const char* bad : {"missing image", "missing font", "fonts are missing", "layout "})
    EXPECT_EQ(count(r.trace, std::string(" console ") + bad), 0) << bad;
  // The sounds are made by the audio build; once it has run, none may be missing.
  if (fs::exists(std::string(PENNY_RESOURCES_DIR) + "/assets/sound")) {
    EXPECT_EQ(count(r.trace, " console missing sound"), 0);
  }
}

}  // namespace

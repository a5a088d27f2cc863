#include "main.h"

#include <memory>


#include "config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "scenes/scenes.h"
#include "quillLib.h"
#include "prizePhoto.h"
#include "sound/soundManager.h"
#include "utility/eventBus.h"
#include "utility/eventManager.h"
#include "utility/fileParsing.h"
#include "utility/parentalGate.h"
#include "utility/playTime.h"
#include "utility/preferences.h"
#include "adWaterfall/adClient.h"
#include "adWaterfall/waterfall.h"

namespace {

constexpr double kNavigationLockMs = 100;
// An interstitial is asked for at every third new scene.
constexpr int kScenesPerInterstitial = 3;

bool navigationLocked = false;
std::weak_ptr<int> leaveGate;  // the kiosk's question while it is asked
int sceneChangeCount = 0;
std::string lastSceneName;

// The grown-ups' corner and the calm screen bring no advertisement, going
// there or coming back.
bool quiet(const std::string& scene) { return scene == "scene_grownups" || scene == playTime::kRestScene; }

// Runs every frame: counts the changes of the current scene. The menu shown
// at launch counts as the first, since the last seen name starts empty.
void countSceneChange(const eng::Engine& e) {
  const std::string& current = e.scenes.currentName();
  if (current != lastSceneName && !quiet(current) && !quiet(lastSceneName)) {
    ++sceneChangeCount;
    if (sceneChangeCount >= kScenesPerInterstitial) {
      sceneChangeCount = 0;
      ShowAds();
    }
  }
  lastSceneName = current;
}

// A kiosk's close button, Alt+F4 and Escape: only a grown-up leaves. A right
// answer quits; anything else goes back to the game.
void askToLeave(eng::Engine& e) {
  if (auto open = leaveGate.lock(); open && *open) return;
  eng::Group* card = parentalGate::ask(e, e.top, [&e] { e.quit(); }, true);
  if (card) leaveGate = card->lifeToken();
}

}  // namespace

void changeScene(eng::Engine& e, const std::string& sceneName, const eng::Params& params, const std::string& effect) {
  if (navigationLocked) return;
  navigationLocked = true;
  if (!effect.empty() && effect != "slideLeft" && effect != "slideRight")
    eng::log::console("changeScene: no effect named \"" + effect + "\"; the scene changes at once");
  e.scenes.gotoScene(sceneName, eng::effectFromName(effect), params);
  // Its own tag, so no screen's cancelling of its tweens can keep the lock shut.
  e.scheduler.after(kNavigationLockMs, [] { navigationLocked = false; }, "navigationLock");
}

void ShowAds() { EventBus.send("showInterstitial"); }

void setKiosk(eng::Engine& e, bool on) {
  if (on != e.options.kiosk) eng::log::trace("window", on ? "kiosk" : "kiosk off");
  KIOSK = on;
  e.options.kiosk = on;
  if (!on) {
    e.onCloseRequest = nullptr;
    return;
  }
  e.onCloseRequest = [&e] { askToLeave(e); };
  e.setFullscreen(true);
}

void startGame(eng::Engine& e) {
  // Whatever an earlier engine left behind (tests start many).
  EventBus.reset();
  navigationLocked = false;
  sceneChangeCount = 0;
  lastSceneName.clear();
  prizePhoto::reset();

  // The window: no status bar over the game (the engine follows every
  // finger by itself).
  e.native.setStatusBarHidden(config::statusBarHidden);
  // A desktop window of another shape shows the content whole, with ink bars.
  e.backdrop = config::backdrop;
#ifndef __EMSCRIPTEN__  // the page brings its own icons
  e.windowIcon = e.files.resourcePath(config::windowIcon);
#endif

  // The screen's edges and the fonts every screen lays out with; the content
  // fills the screen without margins, so the origin offsets are 0.
  const float originX = 0, originY = 0;
  setScreenEdges(e.contentWidth(), e.contentHeight(), originX, originY);
  FONT = config::displayFont;
  font1 = FONT;

  // The desktop simulator starts every run with a new record; a normal run
  // keeps the child's.
  if (e.options.simulator) deleteUserData(e.files);

  // What a new record holds: the bank's money and none in the pocket.
  STARTING_ATM_BALANCE = 2000;
  STARTING_CASH_BALANCE = 0;

  // A kill between writing a file and renaming it over the old one leaves
  // the temporary file: those of every file the game replaces so go first.
  // Then the record: written on a first launch, a damaged one repaired.
  std::vector<std::string> written{kUserDataFile, soundManager::kPreferencesFile};
  for (const std::string& photoFile : prizePhoto::files()) written.push_back(photoFile);
  for (const std::string& file : written) eng::removeStaleTemps(e.files.documentPath(file));
  getUserData(e.files);
  e.options.saveRecord = kUserDataFile;  // what the robot's `expect save` reads

  // The deployment's choices: links and ad ids are the publisher's, in
  // settings.json.
  const DeploymentSettings settings = readDeploymentSettings(e.files.resourcePath(config::settingsFile));
  ENABLE_DEMO_GAME_BUTTON = true;
  DEMO_GAME_URL = settings.DEMO_GAME_URL;
  MORE_GAMES_LINK = settings.MORE_GAMES_LINK;
  WATERFALL_ORDER = settings.WATERFALL_ORDER;
  PARENTAL_GATE = settings.PARENTAL_GATE;
  // What a grown-up chose in the corner wins over the deployment's choice.
  const eng::Json prefs =
      preferences::load(e.files, "spoken words, the window and the reminder are as settings.json has them");
  SPOKEN_WORDS = preferences::flag(prefs, "voice", settings.SPOKEN_WORDS);
  leaveGate.reset();
  e.setFullscreen(preferences::flag(prefs, "fullscreen", false));
  setKiosk(e, preferences::flag(prefs, "kiosk", settings.KIOSK));
  if (e.options.has("--demo-ads")) {
    // A publisher's preview: networks without ids still show where ads go.
    for (AdNetworkEntry& n : WATERFALL_ORDER) {
      if (n.INT_ID.empty()) n.INT_ID = "demo-interstitial";
      if (n.adType == "admob" && n.BANNER_ID.empty()) n.BANNER_ID = "demo-banner";
    }
  }
  configureStandIns(settings.AD_STANDIN);
  waterfall::initialize(e);

  // The claw crane's toys and the vending machines' wares.
  toysData = makeToysData();
  machinesData = makeMachinesData();

  // The interstitial counter and the play-time reminder; never removed:
  // they live as long as the engine.
  e.scheduler.onFrame([&e] { countSceneChange(e); });
  playTime::start(e, preferences::reminderMinutes(prefs));

  // The listener registry, the sounds and the click the claw and vending
  // screens play themselves.
  eventManager::initialize();
  soundManager::initialize(e);
  quillLib::loadButtonSFX(e.audio);

  // Every screen, then the first: each visit builds its screen afresh.
  registerScenes(e.scenes);
  changeScene(e, "scene_menu");
}

std::vector<eng::GameFlag> gameFlags() { return {{"--demo-ads", "show where ads would appear"}}; }

// The main menu, the mode select, the gallery and the grown-up's gate, played
// through the robot player against the headless game.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/robot.h"
#include "main.h"
#include "support/binary.h"
#include "support/headless.h"
#include "utility/eventBus.h"

namespace fs = std::filesystem;

namespace {

using pwtest::count;

struct Menus : pwtest::Headless {
  void SetUp() override {}  // start() builds
  void TearDown() override {
    Headless::TearDown();
    ENABLE_DEMO_GAME_BUTTON = true;
  }

  // Starts the game with plain stand-ins for the play modes' scenes.
  void start() {
    build();
    eng::log::clear();
    // The shipped settings name no ad ids: each network says it is not started.
    allowConsole("the network is not started");
    startGame(*e);
    for (const char* name : {"scene_levelselect", "clawPrizeScene", "selectMachineScene", "scene_phoneSelect"})
      e->scenes.registerScene(name, [] { return std::make_unique<eng::Scene>(); });
    waitMs(150);  // past the start-up navigation lock
  }

  eng::DisplayObject* named(const std::string& n) { return eng::Robot(*e).findNamed(n); }
  eng::Group* view() { return e->scenes.current()->view; }

  // Runs frames while `object` (of a screen being left) is still there,
  // checking it each frame; its life token tells when it went, so nothing
  // freed is read however long the slide lasts. Returns the frames seen.
  int whileThere(eng::DisplayObject* object, const std::function<void(eng::DisplayObject&)>& check) {
    const std::weak_ptr<int> life = object->lifeToken();
    int frames = 0;
    for (auto l = life.lock(); l && *l && frames < 100; l = life.lock(), ++frames) {
      check(*object);
      e->frame();
    }
    return frames;
  }
};

TEST_F(Menus, LeavingWithin150MsCancelsTheBurstIn) {
  start();
  // Back on a freshly built menu, whose enter runs when its 400 ms slide ends.
  play("tap @button_play\nwait 600\ntap @back_hit\nwait 500");
  eng::Group* menu = view();
  auto* play = menu->find("button_play");
  auto* more = menu->find("button_moregames");
  ASSERT_TRUE(play && more);
  EXPECT_FALSE(play->isVisible);
  EventBus.send("play_hit");  // leaves 100 ms after entering
  // As long as the old menu slides out, its buttons never burst in.
  const int frames = whileThere(menu, [&](eng::DisplayObject&) {
    EXPECT_FALSE(play->isVisible);
    EXPECT_FALSE(more->isVisible);
  });
  EXPECT_GT(frames, 3) << "the old menu is seen sliding out";
  EXPECT_EQ(e->scheduler.pendingWithTag("mainmenu"), 0);
}

TEST_F(Menus, ButtonsBurstInAndTheDemoBadgeFollowsItsSetting) {
  start();
  waitMs(500);
  ASSERT_NE(named("demoGame"), nullptr);
  EXPECT_FLOAT_EQ(named("button_play")->xScale, 1.f);
  EXPECT_TRUE(named("button_moregames")->isVisible);

  ENABLE_DEMO_GAME_BUTTON = false;
  play("tap @button_play\nwait 600\ntap @back_hit\nwait 800");
  EXPECT_EQ(view()->find("demoGame"), nullptr);
  EXPECT_NE(named("button_play"), nullptr);
  EXPECT_NE(named("button_gallery"), nullptr);
  EXPECT_NE(named("button_moregames"), nullptr);
}

// The demo badge tapped while the menu slides out after Play: the leaving
// menu takes no touch, so no grown-up's question comes up on it.
TEST_F(Menus, TheBadgeTappedWhileTheMenuSlidesOutAsksNothing) {
  start();
  waitMs(500);
  play("tap @button_play\ntap @demoGame\nwait 200\ntap @demoGame\nwait 300");
  EXPECT_EQ(e->scenes.currentName(), "scene_modeSelect");
  EXPECT_EQ(count("gate "), 0);
  EXPECT_EQ(named("gate_ok"), nullptr);
  EXPECT_EQ(count("bus button_sound"), 1) << "only Play clicked";
}

// A child aiming at the snacks machine must not hit the way back, nor the
// way back a tile; and the arrow stays clear of a bottom banner's strip.
TEST_F(Menus, TheBackArrowOverlapsNoModeTile) {
  start();
  play("tap @button_play\nwait 1000\nexpect scene scene_modeSelect");
  eng::Robot robot(*e);
  eng::DisplayObject* back = robot.findNamed("back_hit");
  ASSERT_NE(back, nullptr);
  const eng::Bounds b = back->contentBounds();
  for (const char* tile : {"button_atm", "button_claw", "button_vending", "button_phone"}) {
    SCOPED_TRACE(tile);
    eng::DisplayObject* t = robot.findNamed(tile);
    ASSERT_NE(t, nullptr);
    const eng::Bounds m = t->contentBounds();
    const bool apart = b.xMax <= m.xMin || m.xMax <= b.xMin || b.yMax <= m.yMin || m.yMax <= b.yMin;
    EXPECT_TRUE(apart);
  }
  EXPECT_LE(b.yMax, 1136 - 90);
}

TEST_F(Menus, EachModeButtonSlidesLeftToItsScene) {
  const std::pair<const char*, const char*> modes[] = {{"button_atm", "scene_levelselect"},
                                                        {"button_claw", "clawPrizeScene"},
                                                        {"button_vending", "selectMachineScene"},
                                                        {"button_phone", "scene_phoneSelect"}};
  start();
  for (auto [button, scene] : modes) {
    SCOPED_TRACE(button);
    eng::log::clear();
    play("tap @button_play\nwait 600\nexpect scene scene_modeSelect\ntap @" + std::string(button));
    EXPECT_EQ(e->scenes.currentName(), scene);
    EXPECT_TRUE(e->scenes.inTransition());
    EXPECT_GT(view()->x, 0.f) << "comes in from the right";
    EXPECT_EQ(count("bus button_sound"), 2);  // the play button's and the mode button's
    // Back to the main menu for the next one.
    waitMs(600);
    e->scenes.gotoScene("scene_menu");
    waitMs(200);
  }
}

TEST_F(Menus, BackSlidesRightAndAnUnknownModeOnlyClicks) {
  start();
  play("tap @button_play\nwait 600");
  eng::log::clear();
  eng::Rect other(10, 10);
  other.name = "button_unknown";
  EventBus.send("mode_hit", fields({{"target", &other}}));
  waitMs(200);
  EXPECT_EQ(e->scenes.currentName(), "scene_modeSelect");
  EXPECT_EQ(count("bus button_sound"), 1);
  play("tap @back_hit");
  EXPECT_EQ(e->scenes.currentName(), "scene_menu");
  EXPECT_LT(view()->x, 0.f) << "comes in from the left";
}

TEST_F(Menus, TheTitlePulsesOnlyAfter1100Ms) {
  start();
  play("tap @button_play\nwait 1000");
  eng::DisplayObject* title = view()->find("title");
  ASSERT_NE(title, nullptr);
  EXPECT_FLOAT_EQ(title->xScale, 1.f);
  play("tap @back_hit");  // leaving 633 ms after entering
  // As long as the old screen slides out, its title never starts to pulse.
  const int frames = whileThere(title, [](eng::DisplayObject& t) { EXPECT_FLOAT_EQ(t.xScale, 1.f); });
  EXPECT_GT(frames, 3) << "the old screen is seen sliding out";
  EXPECT_EQ(e->scheduler.pendingWithTag("modelect"), 0);

  play("wait 300\ntap @button_play\nwait 1700");  // entered 400 ms after the tap, pulsing 1100 ms later
  EXPECT_GT(view()->find("title")->xScale, 1.f);
}

TEST_F(Menus, TheSoundToggleShowsWhatItDid) {
  start();
  waitMs(500);
  play("tap @toggle_sound\nexpect trace bus button_sound toggle=off\nexpect trace volume ch=10 0");
  play("tap @button_play\nwait 600\ntap @back_hit\nwait 600");
  // Rebuilt while muted: the toggle shows it is off.
  eng::DisplayObject* toggle = named("toggle_sound");
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(toggle->fields.object("toggleOn")->isVisible);
  EXPECT_TRUE(toggle->fields.object("toggleOff")->isVisible);
}

// ---- the grown-up's gate ----

using pwtest::gateAnswer;
using pwtest::typedAnswer;

TEST_F(Menus, LinksOpenOnlyForTheRightAnswer) {
  start();
  MORE_GAMES_LINK = "https://example.com/more";
  DEMO_GAME_URL = "https://example.com/demo";
  waitMs(500);

  play("tap @button_moregames\nexpect visible gate_ok");
  int answer = gateAnswer();
  ASSERT_GT(answer, 0);
  play(typedAnswer(answer + 1) + "expect hidden gate_ok\nexpect no-trace url ");

  play("tap @button_moregames\ntap @gate_close\nexpect hidden gate_ok\nexpect no-trace url ");

  play("tap @button_moregames\ntap @button_play");  // the card covers the menu
  EXPECT_EQ(e->scenes.currentName(), "scene_menu");
  answer = gateAnswer();
  play(typedAnswer(answer) + "expect trace url https://example.com/more\nexpect hidden gate_ok");

  play("tap @demoGame");
  play(typedAnswer(gateAnswer()) + "expect trace url https://example.com/demo");
  EXPECT_EQ(count(" url "), 2);
}

// A computer where nothing opens links: the grown-up who answered is shown
// the address to type. Where the opener works, no such card.
TEST_F(Menus, ALinkThatCannotOpenShowsItsAddress) {
  start();
  MORE_GAMES_LINK = "https://example.com/more";
  waitMs(500);
  struct Case {
    const char* opener;
    bool opens;
  } cases[] = {{"true", true}, {"false", false}, {"/nonexistent/xdg-open", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    e->native.opener = c.opener;
    play("tap @button_moregames");
    play(typedAnswer(gateAnswer()));
    // The opener is a process of its own: give it real time to answer.
    eng::Robot robot(*e);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(c.opens ? 1 : 10);
    while (!robot.findNamed("link_unopened") && std::chrono::steady_clock::now() < until) {
      e->frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (c.opens) {
      play("expect hidden link_unopened");
      continue;
    }
    play("expect visible link_address");
    auto* address = dynamic_cast<eng::Text*>(robot.findNamed("link_address"));
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->text(), "https://example.com/more");
    play("tap @button_play\nexpect scene scene_menu\ntap @link_ok\nexpect hidden link_unopened");
  }
}

TEST_F(Menus, WithoutTheGateLinksOpenAtOnce) {
  start();
  PARENTAL_GATE = false;
  MORE_GAMES_LINK = "https://example.com/more";
  waitMs(500);
  play("tap @button_moregames\nexpect trace url https://example.com/more\nexpect hidden gate_ok");
  PARENTAL_GATE = true;
}

TEST(MenusScript, AChildReachesTheModeSelectAndComesBack) {
  const pwtest::TempDir tmp("menus_script");
  const pwtest::Ran r = pwtest::playScript("menus.txt", tmp.path());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(pwtest::count(r.trace, "bus showInterstitial"), 1);
}

}  // namespace

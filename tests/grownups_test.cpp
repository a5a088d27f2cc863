// The grown-ups' corner behind the menu's padlock: the gate alone stands
// before it, every choice holds at the next start (in this process and in a
// second run of the binary), the play-time reminder and its calm screen, and
// the two "start again" actions, played through the robot player.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/robot.h"
#include "main.h"
#include "support/binary.h"
#include "support/headless.h"
#include "utility/eventBus.h"
#include "utility/fileParsing.h"
#include "utility/playTime.h"

namespace fs = std::filesystem;

namespace {

using pwtest::count;
using pwtest::gateAnswer;
using pwtest::readText;
using pwtest::typedAnswer;

// Waits and playTime::playedMs() are counted in milliseconds, so 15 * kMinute is 900,000.
constexpr double kMinute = 60'000;

struct Grownups : pwtest::Headless {
  // The ad networks' lines must be allowed before startGame brings them, since an unannounced
  // console line fails the test. The half second lets the menu settle, because the tests tap its
  // padlock straight away.
  void SetUp() override {
    allowConsole("the network is not started");  // the shipped settings name no ad ids
    Headless::SetUp();
    startGame(*e);
    waitMs(500);
  }
  void TearDown() override {
    Headless::TearDown();
    // These three are globals and outlive the engine. The tests and the corner change them, so
    // they go back to their usual values here, or one test's kiosk would leak into the next.
    KIOSK = false;
    SPOKEN_WORDS = true;
    PARENTAL_GATE = true;
  }
  // The game started again on the same documents folder.
  void restart() {
    // The new engine takes the place of the one in e, so pointers into the old one must not be
    // kept across this call. The globals are not put back here as TearDown does; GrownupsRestart
    // makes the same check from a fresh process, where only the folder carries over.
    build();
    startGame(*e);
    waitMs(500);
  }
  // From the menu, through the gate.
  void openCorner() {
    // Two play calls are needed: gateAnswer() is worked out before the second script runs, so the
    // question must already have been asked by the first.
    play("tap @button_grownups\nexpect visible gate_ok");
    play(typedAnswer(gateAnswer()) + "wait 600\nexpect scene scene_grownups");
  }
  void backToMenu() { play("tap @grownups_back\nwait 600\nexpect scene scene_menu"); }
  std::string file(const std::string& name) { return readText(docs() + "/" + name); }
  // Every file of the documents folder and what it holds.
  std::map<std::string, std::string> files() {
    // The files are keyed by bare name and held whole, so two snapshots taken at different moments
    // compare with a plain ==. The lock file is left out of that comparison.
    std::map<std::string, std::string> out;
    for (auto& f : fs::directory_iterator(docs()))
      if (f.path().filename() != "pennyworks.lock") out[f.path().filename().string()] = readText(f.path().string());
    return out;
  }
};

TEST_F(Grownups, OnlyTheRightAnswerOpensTheCorner) {
  PARENTAL_GATE = false;  // links may go without the question; the corner never does
  play("tap @button_grownups\nwait 600\nexpect visible gate_ok\nexpect scene scene_menu");
  // One more than the right answer is a sure wrong one. It closes the gate and leaves the child in
  // the menu.
  play(typedAnswer(gateAnswer() + 1) + "wait 600\nexpect hidden gate_ok\nexpect scene scene_menu");
  play("tap @button_grownups\ntap @gate_close\nwait 600\nexpect hidden gate_ok\nexpect scene scene_menu");
  // An answer typed with nothing asked opens nothing either.
  play("tap @button_grownups\ntap @gate_ok\nwait 600\nexpect scene scene_menu");
  // This is counted before openCorner(), which rightly adds such a trace line itself.
  EXPECT_EQ(count(" scene scene_grownups"), 0);

  openCorner();
  backToMenu();
}

TEST_F(Grownups, TheCornerBringsNoAdvertisement) {
  // Three round trips make six scene changes, enough for an advertisement at every third change to
  // show up twice.
  for (int i = 0; i < 3; ++i) {
    openCorner();
    backToMenu();
  }
  EXPECT_EQ(count(" bus showInterstitial"), 0);  // menu, corner, menu... would be every third
  EXPECT_EQ(count(" bus hideAd"), 3);
}

TEST_F(Grownups, EveryChoiceHoldsAtTheNextStart) {
  const std::string record = file(kUserDataFile);
  // The control is the stem of the names on screen, and inForce looks at the setting's effect
  // rather than at the drawn switch. It is handed the engine at each call because restart() builds
  // a new one.
  struct Case {
    const char* control;
    bool startsOn;
    std::function<bool(eng::Engine&)> inForce;
  };
  // The kiosk comes last for a reason: switching it off leaves the screen full, so a fullscreen
  // row after it would not find its control off as startsOn says.
  const Case cases[] = {
      {"grownups_sound", true, [](eng::Engine& g) { return g.audio.volume(1) > 0 && g.audio.volume(29) > 0; }},
      {"grownups_music", true, [](eng::Engine& g) { return g.audio.volume(10) > 0; }},
      {"grownups_voice", true, [](eng::Engine&) { return SPOKEN_WORDS; }},
      {"grownups_fullscreen", false, [](eng::Engine& g) { return g.fullscreen(); }},
      {"grownups_kiosk", false, [](eng::Engine& g) { return g.options.kiosk && g.onCloseRequest && KIOSK; }},
  };
  auto shows = [](const Case& c, bool on) {
    return std::string("expect visible ") + c.control + (on ? "_on" : "_off");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    // For a control that starts on, such as grownups_sound, this runs with false and then true;
    // for grownups_kiosk with true and then false. Both directions have to survive a restart, and
    // each row ends where it began.
    for (bool on : {!c.startsOn, c.startsOn}) {  // switched, then back
      openCorner();
      // For grownups_kiosk in its first round this expects grownups_kiosk_off, taps
      // grownups_kiosk, then expects grownups_kiosk_on.
      play(shows(c, !on) + "\ntap @" + c.control + "\n" + shows(c, on));
      EXPECT_EQ(c.inForce(*e), on);
      backToMenu();
      restart();
      EXPECT_EQ(c.inForce(*e), on) << "at the next start";
      openCorner();
      play(shows(c, on));
      backToMenu();
    }
  }
  // The kiosk covered the screen, and still does when it ends.
  EXPECT_TRUE(e->fullscreen());
  EXPECT_GE(count(" window kiosk"), 2);
  EXPECT_GE(count(" window kiosk off"), 1);

  // 30 gives the chip grownups_reminder_30, while 0 gives grownups_reminder_off. Going back to 0
  // shows that having no reminder is itself a choice that is kept.
  for (int minutes : {30, 0}) {
    const std::string chip = minutes ? "grownups_reminder_" + std::to_string(minutes) : "grownups_reminder_off";
    openCorner();
    play("tap @" + chip + "\nexpect visible " + chip + "_chosen");
    backToMenu();
    restart();
    EXPECT_EQ(playTime::minutes(), minutes);
    openCorner();
    play("expect visible " + chip + "_chosen");
    // Just one chip may be marked, so every other choice must be unmarked.
    for (int other : playTime::kChoices)
      if (other != minutes)
        play("expect hidden grownups_reminder_" + (other ? std::to_string(other) : "off") + "_chosen");
    backToMenu();
  }
  EXPECT_EQ(file(kUserDataFile), record) << "the child's record is not the corner's to change";
  // A key is written once its choice has been made, even when it was switched back to where it
  // started. All six were touched above, so all six must be there.
  const eng::Json prefs = eng::Json::parse(file("preferences.json"));
  for (const char* key : {"sound", "music", "voice", "fullscreen", "kiosk", "reminder"})
    EXPECT_TRUE(prefs.contains(key)) << key;
}

TEST_F(Grownups, TheMenusTogglesAndTheCornerAgree) {
  // This reads the toggle's own "on" picture, so it tells what the menu shows rather than what the
  // audio does. A toggle that is not found gives false.
  auto menuShows = [&](const char* toggle) {
    eng::DisplayObject* g = eng::Robot(*e).findNamed(toggle);
    return g && g->fields.object("toggleOn")->isVisible;
  };
  openCorner();
  play("tap @grownups_reminder_15");
  backToMenu();
  // The menu writes music as off and the corner turns it on again, then the corner turns sound
  // off. The file therefore ends with music true, sound false and the reminder of 15 set at the
  // start.
  play("tap @toggle_music");  // the menu's toggle, off
  openCorner();
  play("expect visible grownups_music_off\nexpect visible grownups_sound_on");
  play("tap @grownups_music\nexpect visible grownups_music_on");
  backToMenu();
  EXPECT_TRUE(menuShows("toggle_music"));
  openCorner();
  play("tap @grownups_sound\nexpect visible grownups_sound_off");
  backToMenu();
  EXPECT_FALSE(menuShows("toggle_sound"));
  // Each writer kept the other's choices.
  EXPECT_EQ(eng::Json::parse(file("preferences.json")),
            eng::Json::parse(R"({"music":true,"sound":false,"reminder":15})"));
}

// A screen that keeps the params it was shown with.
struct Recorder : eng::Scene {
  // Static, because the scene is made by the factory given to registerScene and the test holds no
  // pointer to it. The params also stay readable after the scene is gone.
  static inline eng::Params seen;
  void create(const eng::Params& p) override { seen = p; }
};

TEST_F(Grownups, TheReminderComesAfterItsTimeAndOnlyAGrownUpEndsIt) {
  // From here on scene_custom is built as a Recorder, so coming back from the rest can be checked
  // by the params it receives.
  e->scenes.registerScene("scene_custom", [] { return std::make_unique<Recorder>(); });
  const eng::Params where = {{"phone", 3}, {"era", "1960"}};
  openCorner();
  play("tap @grownups_reminder_15");
  waitMs(20 * kMinute);  // time in the corner is no play
  play("expect scene scene_grownups");
  backToMenu();
  changeScene(*e, "scene_custom", where);
  // The play already counted is taken off, which stops one second short of the limit. With 2,000
  // ms played, the wait is 900,000 - 2,000 - 1,000 = 897,000. The next 1,100 ms then cross the
  // limit by about 100.
  waitMs(15 * kMinute - playTime::playedMs() - 1000);
  play("expect scene scene_custom");
  waitMs(1100);
  play("expect scene scene_rest\nexpect trace sound voice/time_for_a_break+lets_rest_for_a_little_while");
  EXPECT_FALSE(e->audio.isPlaying(10)) << "the music rests";

  // A child's answer, or none, keeps the calm screen, however long.
  play("tap @rest_keep_playing");
  play(typedAnswer(gateAnswer() + 1) + "wait 600\nexpect scene scene_rest");
  play("tap @rest_keep_playing\ntap @gate_close");
  waitMs(30 * kMinute);
  play("expect scene scene_rest");
  // Still one entry: neither the wrong answer, the closed gate nor the half hour started the rest
  // screen afresh.
  EXPECT_EQ(count(" scene scene_rest"), 1);

  // Emptied first, so the params from the first visit cannot pass for those of the return.
  Recorder::seen = nullptr;
  play("tap @rest_keep_playing");
  play(typedAnswer(gateAnswer()) + "wait 600\nexpect scene scene_custom");
  EXPECT_EQ(Recorder::seen, where) << "back where the child was";
  EXPECT_TRUE(e->audio.isPlaying(10)) << "with the music";

  // Counting again from the answer; an open alert is answered first.
  waitMs(15 * kMinute - 2000);
  play("expect scene scene_custom");
  // The alert opens with less than two seconds of play left, and the five seconds that follow run
  // past the limit. The rest screen has to wait until Okay is answered.
  e->native.showAlert("Success!", "Your PIN is updated!", {"Okay"}, nullptr);
  waitMs(5000);
  play("expect scene scene_custom\nalert Okay\nwait 100\nexpect scene scene_rest");
  EXPECT_EQ(count(" scene scene_rest"), 2);
}

TEST_F(Grownups, WithoutAReminderPlayGoesOn) {
  // Three hours is well beyond the longest reminder of 60 minutes.
  waitMs(3 * 60 * kMinute);
  play("expect scene scene_menu");
  EXPECT_EQ(count(" scene scene_rest"), 0);
}

TEST_F(Grownups, StartingAgainAsksFirstAndDoesExactlyThat) {
  // The record gets money, a PIN and a name, so that resetting the money can be seen to leave the
  // other two alone. The PIN is text and keeps its leading zeros.
  pwtest::saveMoney(e->files, 123, 45);
  cachePin(e->files, "0042");
  UserShopData r = getUserData(e->files);
  r["user_name"] = "Ada";
  saveShopData(e->files, r);
  for (const char* photo : {"1.png", "3.png", "16.png", "17.png"}) pwtest::writeText(docs() + "/" + photo, photo);
  // Three counts 1.png, 3.png and 16.png; 17.png is outside the gallery's sixteen places and must
  // outlive the emptying.
  pwtest::writeText(docs() + "/imagesSaved.txt", "3");

  struct Case {
    const char* control;
    std::map<std::string, std::string> changed;  // file -> what it holds after ("-": gone)
  };
  const Case cases[] = {
      {"grownups_reset_money",
       {{kUserDataFile, R"({"user_balance":2000,"user_cash":0,"user_name":"Ada","user_pin":"0042"})"}}},
      {"grownups_empty_gallery", {{"1.png", "-"}, {"3.png", "-"}, {"16.png", "-"}, {"imagesSaved.txt", "0"}}},
  };
  openCorner();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    // Taken anew for each case, so the second one starts from the money already reset and must
    // leave that record untouched.
    const auto before = files();
    play(std::string("tap @") + c.control + "\nexpect visible grownups_confirm\ntap @grownups_cancel\n"
         "expect hidden grownups_confirm\nexpect hidden grownups_done");
    EXPECT_EQ(files(), before) << "asked, and told no";
    play(std::string("tap @") + c.control + "\nexpect visible grownups_confirm");
    EXPECT_EQ(files(), before) << "asked, not yet told";
    play("tap @grownups_sure\nexpect hidden grownups_confirm\nexpect visible grownups_done");
    const auto after = files();
    // A file not named in changed must hold the same text as before; one that has vanished reads
    // as "-" and fails. The child's record is compared as parsed JSON, so spacing and the order of
    // keys do not matter.
    for (auto& [name, text] : before) {
      auto it = c.changed.find(name);
      if (it == c.changed.end()) {
        EXPECT_EQ(after.count(name) ? after.at(name) : "-", text) << name << " is left as it was";
      } else if (it->second == "-") {
        EXPECT_EQ(after.count(name), 0u) << name;
      } else if (name == kUserDataFile) {
        EXPECT_EQ(eng::Json::parse(after.at(name)), eng::Json::parse(it->second));
      } else {
        EXPECT_EQ(after.at(name), it->second) << name;
      }
    }
    // The notice must be gone before the next case, which expects grownups_done to be hidden after
    // its cancel.
    play("wait 3000\nexpect hidden grownups_done");
  }
  EXPECT_EQ(count(" delete 1.png"), 1);
  EXPECT_EQ(count(" delete 17.png"), 0) << "not one of the gallery's sixteen";
}

// ---- the preferences file ----

TEST_F(Grownups, ABadPreferencesFileIsSaidAndTheNextChoiceMendsIt) {
  struct Case {
    const char* text;
    std::vector<std::string> said;
  } cases[] = {
      {R"({"voice": "no", "fullscreen": 1, "kiosk": null, "reminder": 45})",
       {"voice must be true or false, not \"no\"; it stays on", "fullscreen must be true or false, not 1; it stays off",
        "kiosk must be true or false, not null; it stays off",
        "reminder is 0, 15, 30 or 60 minutes, not 45; there is no reminder"}},
      {R"({"sound": fal)",
       {"preferences.json: not valid JSON; sound and music are on",
        "preferences.json: not valid JSON; spoken words, the window and the reminder are as settings.json has them"}},
      {"[1, 2]", {"not a JSON object; sound and music are on", "not a JSON object; spoken words, the window"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The lines are announced before the restart that brings them. Each is a part of a line: the
    // first text has four bad values and so four complaints, each naming the value kept instead.
    for (const std::string& s : c.said) expectConsole(s);
    pwtest::writeText(docs() + "/preferences.json", c.text);
    eng::log::clear();
    restart();
    for (const std::string& s : c.said) EXPECT_EQ(count(s), 1) << s;
    EXPECT_TRUE(SPOKEN_WORDS);
    EXPECT_FALSE(e->fullscreen());
    EXPECT_FALSE(e->options.kiosk);
    EXPECT_EQ(playTime::minutes(), 0);
    play("expect scene scene_menu");
  }
  openCorner();
  // The file still holds the array [1, 2] here. The choice replaces it whole, so only the reminder
  // is left in it.
  play("tap @grownups_reminder_60");
  EXPECT_EQ(eng::Json::parse(file("preferences.json")), eng::Json::parse(R"({"reminder": 60})"));
  eng::log::clear();
  restart();
  EXPECT_EQ(eng::log::consoleLines().size(), 2u) << "only the ad networks' two lines";
  EXPECT_EQ(playTime::minutes(), 60);
}

// ---- over the deployment's settings ----

// The shipped resources with a kiosk and no spoken words in settings.json.
struct GrownupsOverSettings : Grownups {
  void SetUp() override {
    // Everything is linked except settings.json, which is written as a real file below. Writing
    // through a link would change the shipped settings themselves.
    for (auto& entry : fs::directory_iterator(PENNY_RESOURCES_DIR))
      if (entry.path().filename() != "settings.json")
        fs::create_symlink(entry.path(), res.path() + "/" + entry.path().filename().string());
    eng::Json settings = eng::Json::parse(readText(std::string(PENNY_RESOURCES_DIR) + "/settings.json"));
    settings["KIOSK"] = true;
    settings["SPOKEN_WORDS"] = false;
    pwtest::writeText(res.path() + "/settings.json", settings.dump());
    // Set before Grownups::SetUp(), which builds the engine and starts the game from these
    // options.
    options.resources = res.path();
    Grownups::SetUp();
  }
  const pwtest::TempDir res{"grownups_res"};
};

TEST_F(GrownupsOverSettings, TheCornersChoiceWinsAndAKioskCanBeUndone) {
  EXPECT_TRUE(e->options.kiosk);
  EXPECT_TRUE(e->fullscreen());
  EXPECT_FALSE(SPOKEN_WORDS);
  openCorner();
  play("expect visible grownups_kiosk_on\nexpect visible grownups_voice_off\nexpect visible grownups_fullscreen_on");
  // Leaving full screen ends the kiosk too: a kiosk always covers the screen.
  play("tap @grownups_fullscreen\nexpect visible grownups_kiosk_off\ntap @grownups_voice");
  EXPECT_FALSE(e->options.kiosk);
  EXPECT_FALSE(e->onCloseRequest);
  backToMenu();
  // settings.json still asks for a kiosk and no spoken words at this start, so only the saved
  // preferences can bring the opposite.
  restart();
  EXPECT_FALSE(e->options.kiosk);
  EXPECT_FALSE(e->fullscreen());
  EXPECT_TRUE(SPOKEN_WORDS);
}

// ---- a second run of the binary ----

pwtest::Ran runBinary(const std::string& docs, const std::string& script) {
  // The script gets a folder of its own, so the documents folder holds nothing that the test put
  // there for the run.
  const pwtest::TempDir dir("grownups_run");
  pwtest::writeText(dir.path() + "/script.txt", script);
  return pwtest::playScript(dir.path() + "/script.txt", docs);
}

// The script through the corner's gate: a first run on a copy of the folder
// asks the question (the same seed asks the same), the second answers it.
std::string throughTheGate(const std::string& docs, const std::string& before) {
  // The probe plays on a copy, so that asking the question leaves the real folder as it was for
  // the run that answers.
  const pwtest::TempDir copy("grownups_probe");
  fs::copy(docs, copy.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // Both runs play this same beginning on the same files, so the question comes out the same.
  // Anything that must happen before the gate belongs in before, not in front of the returned
  // script.
  const std::string ask = before + "wait 500\ntap @button_grownups\nwait 100\n";
  const int answer = pwtest::gateAnswerIn(runBinary(copy.path(), ask).trace);
  EXPECT_GT(answer, 0) << "no question was asked";
  return ask + typedAnswer(answer) + "wait 600\nexpect scene scene_grownups\n";
}

TEST(GrownupsRestart, ASecondRunOfTheGameFindsEveryChoice) {
  const pwtest::TempDir docs("grownups_docs");
  const char* const switched[] = {"grownups_sound", "grownups_music", "grownups_voice", "grownups_kiosk"};
  std::string first = throughTheGate(docs.path(), "");
  // Each tap turns a shipped setting round: sound, music and voice go off, the kiosk goes on. Full
  // screen is not tapped, yet the second run expects it on, because a kiosk covers the screen.
  for (const char* s : switched) first += std::string("tap @") + s + "\n";
  first += "tap @grownups_reminder_60\ntap @grownups_back\nwait 600\nexpect scene scene_menu\n";
  const pwtest::Ran ran = runBinary(docs.path(), first);
  ASSERT_EQ(ran.status, 0) << ran.output;

  // This must come after the first run, as the probe copies the folder with the choices already in
  // it. The two expected trace lines show the kiosk in force before the corner is even opened.
  std::string second = throughTheGate(docs.path(),
                                      "expect trace window full screen\nexpect trace window kiosk\n");
  second += "expect visible grownups_sound_off\nexpect visible grownups_music_off\nexpect visible grownups_voice_off\n"
            "expect visible grownups_kiosk_on\nexpect visible grownups_fullscreen_on\n"
            "expect visible grownups_reminder_60_chosen\n";
  const pwtest::Ran r = runBinary(docs.path(), second);
  EXPECT_EQ(r.status, 0) << "a choice was not kept:\n" << r.output;
}

}  // namespace

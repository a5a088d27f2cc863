// The sound manager against the headless mixer. The sounds are made here as
// short tones (WAV data under the catalogue's own file names, which the mixer
// reads by content), so every length is known and nothing waits on the
// game's real recordings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "sound/soundManager.h"
#include "support/headless.h"
#include "utility/eventBus.h"

namespace {

constexpr int kToneMs = 1000;

struct SoundManagerTest : pwtest::Headless {
  void SetUp() override { start({}); }

  // A fresh engine whose sound folder holds every catalogue file but `leaveOut`.
  void start(const std::set<std::string>& leaveOut, uint32_t seed = 1) {
    if (e) TearDown();
    for (const char* sub : {"/res", "/docs"}) std::filesystem::remove_all(root + sub);  // nothing of the last start
    const std::string sound = root + "/res/" + soundManager::kSoundFolder;
    std::filesystem::create_directories(sound);
    std::filesystem::create_symlink(std::string(PENNY_RESOURCES_DIR) + "/fonts", root + "/res/fonts");
    for (auto* list : {&soundManager::catalogue(), &soundManager::musicCatalogue()})
      for (auto& entry : *list)
        for (auto& f : entry.files)
          if (!leaveOut.count(f)) pwtest::writeTone(sound + f, kToneMs);
    options.resources = root + "/res";
    options.documents = root + "/docs";
    options.seed = seed;
    options.seedGiven = true;
    Headless::SetUp();
    soundManager::initialize(*e);
  }

  void send(const std::string& name, eng::Fields f = {}) { EventBus.send(name, std::move(f)); }

  // Trace lines of one kind ("sound", "stop", "volume"), without their time.
  std::vector<std::string> traced(const std::string& kind) const {
    std::vector<std::string> out;
    for (auto& line : eng::log::lines()) {
      auto sp = line.find(' ');
      if (line.compare(sp + 1, kind.size() + 1, kind + " ") == 0) out.push_back(line.substr(sp + 2 + kind.size()));
    }
    return out;
  }
  static std::string playLine(const std::string& file, int ch, int loops = 0) {
    return std::string(soundManager::kSoundFolder) + file + " ch=" + std::to_string(ch) +
           " loops=" + std::to_string(loops);
  }

  const std::string root = dir.path();
};

TEST_F(SoundManagerTest, LoadsEveryFileAtStartAndReportsNothingWhenAllArePresent) {
  for (auto& entry : soundManager::catalogue())
    for (auto& f : entry.files) EXPECT_TRUE(e->audio.loaded(soundManager::kSoundFolder + f)) << f;
  EXPECT_TRUE(e->audio.loaded(std::string(soundManager::kSoundFolder) + "music.mp3"));
  EXPECT_TRUE(eng::log::consoleLines().empty());
}

TEST_F(SoundManagerTest, TakesTheFirstFreeChannelAndSkipsWhenAllTwentyNinePlay) {
  // Before any music, an effect may take channel 10; the music then takes it over.
  for (int i = 0; i < 10; ++i) send("cash_dispense_sound", fields({{"loops", -1.0}}));
  send("menu_music");
  EXPECT_EQ(e->audio.playingPath(10), std::string(soundManager::kSoundFolder) + "music.mp3");
  auto stops = traced("stop");
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0], "ch=10");

  // Channel 30 is the voice's: effects stop at 29.
  for (int ch = 11; ch <= 28; ++ch) send("cash_dispense_sound", fields({{"loops", -1.0}}));
  send("card_sound");  // the one that will fall silent, on channel 29
  EXPECT_EQ(traced("sound").back(), playLine("card_insert.mp3", 29));
  const size_t started = traced("sound").size();
  send("button_sound");
  EXPECT_EQ(traced("sound").size(), started) << "every channel plays: nothing more starts";

  waitMs(kToneMs);
  send("button_sound");
  EXPECT_EQ(traced("sound").back(), playLine("button.wav", 29));
}

TEST_F(SoundManagerTest, StopSoundStopsOnlyTheSoundItsNameStarted) {
  // A looping sound stops on request by name.
  send("cash_dispense_sound", fields({{"loops", -1.0}}));
  send("stop_sound", fields({{"sound", std::string("cash_dispense_sound")}}));
  EXPECT_FALSE(e->audio.isPlaying(1));

  // A hello has ended and a card sound has since taken its channel: stopping
  // the hello must not cut the card sound off.
  send("hello_sound");
  EXPECT_EQ(e->audio.playingPath(1).rfind(std::string(soundManager::kSoundFolder) + "hello", 0), 0u);
  waitMs(kToneMs);
  send("card_sound");
  ASSERT_TRUE(e->audio.isPlaying(1));
  const size_t stopsBefore = traced("stop").size();
  send("stop_sound", fields({{"sound", std::string("hello_sound")}}));
  EXPECT_TRUE(e->audio.isPlaying(1));
  EXPECT_EQ(traced("stop").size(), stopsBefore);

  // A name never played stops nothing, and the music goes on.
  send("menu_music");
  send("stop_sound", fields({{"sound", std::string("clink_sound")}}));
  EXPECT_TRUE(e->audio.isPlaying(10));
  EXPECT_EQ(traced("stop").size(), stopsBefore);
}

TEST_F(SoundManagerTest, MenuMusicIsNotRestartedButComesBackWhenStopped) {
  send("menu_music");
  waitMs(3 * kToneMs);
  send("menu_music");
  EXPECT_EQ(traced("sound").size(), 1u) << "the music keeps playing, not restarted";

  // The claw crane and the vending machines stop every channel when they close.
  e->audio.stopAll();
  send("button_sound");
  send("menu_music");
  EXPECT_EQ(traced("sound").back(), playLine("music.mp3", 10, -1));

  // Also when an effect has taken channel 10 meanwhile.
  e->audio.stopAll();
  for (int i = 0; i < 10; ++i) send("cash_dispense_sound", fields({{"loops", -1.0}}));
  send("menu_music");
  EXPECT_EQ(e->audio.playingPath(10), std::string(soundManager::kSoundFolder) + "music.mp3");
}

TEST_F(SoundManagerTest, OneLoopingClawSoundAtATime) {
  send("claw_move_sound", fields({{"loops", 2.0}}));
  send("claw_move_sound");
  auto sounds = traced("sound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0], playLine("machine.wav", 1, -1)) << "always looping, whatever loops says";

  send("stopClawSound");
  EXPECT_FALSE(e->audio.isPlaying(1));
  send("stopClawSound");  // nothing left to stop
  EXPECT_EQ(traced("stop").size(), 1u);
  send("claw_move_sound");
  EXPECT_EQ(traced("sound").size(), 2u);

  // Stopped from outside (every channel stopped): the next one starts again.
  e->audio.stopAll();
  send("claw_move_sound");
  EXPECT_EQ(traced("sound").size(), 3u);
}

TEST_F(SoundManagerTest, Toggles) {
  expectConsole("not \"loud\"; nothing changed");
  struct Case {
    const char* event;
    const char* toggle;  // nullptr: no toggle field
    float ch1, ch10;     // volumes after
    int clicks;          // "button_sound" sent in answer
  };
  const Case cases[] = {
      {"button_sound", "off", 0, 0, 0},
      {"button_sound", "on", 1, 1, 1},
      {"button_music", "off", 1, 0, 1},
      {"button_music", "on", 1, 1, 1},
      {"button_sound", nullptr, 1, 1, 0},
      {"button_music", nullptr, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event) + " " + (c.toggle ? c.toggle : "(none)"));
    for (int ch = 1; ch <= 30; ++ch) e->audio.setVolume(ch, 1);
    eng::log::clear();
    send(c.event, c.toggle ? fields({{"toggle", std::string(c.toggle)}}) : eng::Fields{});
    EXPECT_FLOAT_EQ(e->audio.volume(1), c.ch1);
    EXPECT_FLOAT_EQ(e->audio.volume(10), c.ch10);
    EXPECT_FLOAT_EQ(e->audio.volume(30), c.ch1);
    int clicks = 0;
    for (auto& l : traced("bus")) clicks += l == "button_sound";
    if (std::string(c.event) == "button_sound" && !c.toggle) --clicks;  // the event sent here
    EXPECT_EQ(clicks, c.clicks);
  }
  // The sound toggle silences the music too.
  send("menu_music");
  send("button_sound", fields({{"toggle", std::string("off")}}));
  EXPECT_FLOAT_EQ(e->audio.volume(10), 0);

  eng::log::clear();
  send("button_music", fields({{"toggle", std::string("loud")}}));
  ASSERT_EQ(eng::log::consoleLines().size(), 1u);
  EXPECT_NE(eng::log::consoleLines()[0].find("loud"), std::string::npos);
}

// Switched off, sound and music stay off at the next start: kept in a small
// file of their own, written whole, never in the child's record.
TEST_F(SoundManagerTest, TheTogglesAreRememberedAcrossRuns) {
  const std::string prefs = docs() + "/" + soundManager::kPreferencesFile;
  auto restart = [&] {
    EventBus.reset();
    build();
    soundManager::initialize(*e);
  };
  struct Case {
    const char* event;
    const char* toggle;
    const char* file;  // the preferences file after it
    float ch1, ch10;   // the volumes at the next start
  };
  const Case cases[] = {
      {"button_music", "off", R"({"music":false,"sound":true})", 1, 0},
      {"button_sound", "off", R"({"music":false,"sound":false})", 0, 0},
      {"button_music", "on", R"({"music":true,"sound":false})", 0, 0},
      {"button_sound", "on", R"({"music":true,"sound":true})", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event) + " " + c.toggle);
    send(c.event, fields({{"toggle", std::string(c.toggle)}}));
    std::string written;
    ASSERT_TRUE(eng::readFile(prefs, written));
    EXPECT_EQ(written, c.file);
    restart();
    EXPECT_FLOAT_EQ(e->audio.volume(1), c.ch1);
    EXPECT_FLOAT_EQ(e->audio.volume(30), c.ch1);
    EXPECT_FLOAT_EQ(e->audio.volume(10), c.ch10);
  }
  // Nothing but the file itself: no temporary left behind.
  for (auto& f : std::filesystem::directory_iterator(docs()))
    EXPECT_EQ(f.path().filename().string().find(".preferences"), std::string::npos) << f.path();

  // A broken file: one line, and both on.
  expectConsole("preferences.json: not valid JSON; sound and music are on");
  pwtest::writeText(prefs, "{\"sound\": fal");
  restart();
  EXPECT_FLOAT_EQ(e->audio.volume(1), 1);
  EXPECT_FLOAT_EQ(e->audio.volume(10), 1);
}

TEST_F(SoundManagerTest, VariantsAreChosenBySeededRandom) {
  auto hellos = [&] {
    std::vector<std::string> chosen;
    for (int i = 0; i < 8; ++i) {
      send("hello_sound");
      chosen.push_back(e->audio.playingPath(i + 1));
    }
    return chosen;
  };
  const auto first = hellos();
  std::set<std::string> distinct(first.begin(), first.end());
  EXPECT_GT(distinct.size(), 1u);
  for (auto& p : first) EXPECT_EQ(p.rfind(std::string(soundManager::kSoundFolder) + "hello", 0), 0u) << p;
  start({});
  EXPECT_EQ(hellos(), first) << "the same seed chooses the same greetings";
}

TEST_F(SoundManagerTest, AMissingFileIsReportedOnceAndItsEventPlaysNothing) {
  start({"clink.mp3", "hello3.mp3"});
  expectConsole("missing sound: assets/sound/clink.mp3");
  expectConsole("missing sound: assets/sound/hello3.mp3");
  auto console = eng::log::consoleLines();
  EXPECT_EQ(std::count(console.begin(), console.end(), "missing sound: assets/sound/clink.mp3"), 1);
  EXPECT_EQ(std::count(console.begin(), console.end(), "missing sound: assets/sound/hello3.mp3"), 1);
  eng::log::clear();
  send("clink_sound");
  EXPECT_TRUE(traced("sound").empty());
  // The greetings that are there still answer.
  for (int i = 0; i < 20; ++i) {
    send("hello_sound");
    waitMs(kToneMs);
  }
  auto sounds = traced("sound");
  EXPECT_EQ(sounds.size(), 20u);
  for (auto& s : sounds) EXPECT_EQ(s.find("hello3"), std::string::npos);
  EXPECT_TRUE(eng::log::consoleLines().empty());
}

}  // namespace

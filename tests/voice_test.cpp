// The spoken words: how a text becomes clips, and how a line plays against
// the headless mixer. The clips are tones of known length under the voice
// folder's names, so each step of a line falls on a known frame.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "sound/soundManager.h"
#include "sound/voice.h"
#include "support/headless.h"
#include "utility/eventBus.h"

namespace {

// Waits in these tests are counted in clips of this length: a line of five clips lasts 1500 ms,
// and clip i, counted from 0, starts at i * 300 ms.
constexpr int kClipMs = 300;
// Clip names are appended to this with nothing between, so it has to end in a slash.
const std::string kVoice = voice::kFolder;

// Puts a space before each word except the first, so one string compares a whole list; an empty
// list gives an empty string.
std::string joined(const std::vector<std::string>& v) {
  std::string out;
  for (auto& w : v) out += (out.empty() ? "" : " ") + w;
  return out;
}

TEST(VoiceNumbers, EveryAmountIsSaidInWords) {
  const struct {
    unsigned long long n;
    const char* words;
  } cases[] = {
      {0, "zero"},
      {7, "seven"},
      {13, "thirteen"},
      {40, "forty"},
      {99, "ninety nine"},
      {100, "one hundred"},
      {250, "two hundred and fifty"},
      {1005, "one thousand and five"},
      {2000, "two thousand"},
      {4826, "four thousand eight hundred and twenty six"},
      {1000000, "one million"},
      {1000001, "one million and one"},
      {12345678901, "twelve billion three hundred and forty five million six hundred and seventy eight thousand nine "
                    "hundred and one"},
      {1000000000000, "one trillion"},
      // the largest balance a save can hold
      {LLONG_MAX, "nine quintillion two hundred and twenty three quadrillion three hundred and seventy two trillion "
                  "thirty six billion eight hundred and fifty four million seven hundred and seventy five thousand "
                  "eight hundred and seven"},
  };
  // The number is said in groups of three digits from the top. "And" comes before the tens and
  // units of a group that has hundreds, and before a last group below one hundred: 1000001 ends in
  // "and one". A small group in the middle gets none, as "thirty six billion" in the largest case
  // shows.
  for (auto& c : cases) EXPECT_EQ(joined(voice::numberWords(c.n)), c.words) << c.n;
}

// On the shipped recordings: every text the game shows is said whole.
struct VoiceShipped : pwtest::Headless {};

TEST_F(VoiceShipped, EveryTextTheGameShowsHasItsRecordings) {
  const char* texts[] = {
      "Insufficient Funds",
      "Not enough money to withdraw!  Try a smaller amount!",
      "Not enough cash to deposit!  Withdraw more money from the ATM!",
      "Success!",
      "Success",
      "Your PIN is updated!",
      "Game Over!",
      "You earned 0 coins!",
      "You broke into your piggy bank and get 500 dollars!",
      "Select a Machine",
      "Insert Coin!",
      "Make a Selection!",
      "Take your Snack!",
      "Insert your card",
      "Enter your PIN",
      "How much?",
      "Take your cash!",
      "Thank you!",
      "Current Balance: 2000 dollars",
      "You have 9223372036854775807 dollars in the bank",
      "You have 0 dollars in cash",
  };
  for (const char* t : texts) {
    voice::Plan p = voice::plan(*e, t);
    // An empty plan would also have nothing unsaid, so the clips are checked as well.
    EXPECT_TRUE(p.unsaid.empty()) << t << ": no recording of " << joined(p.unsaid);
    EXPECT_FALSE(p.clips.empty()) << t;
  }
  // A phrase recorded whole is one clip, not one for each word, while an amount inside a text is
  // still split out as number words.
  EXPECT_EQ(joined(voice::plan(*e, "Game Over!").clips), "game_over");
  EXPECT_EQ(joined(voice::plan(*e, "You earned 0 coins!").clips), "you_earned zero coins");
}

// A prize name is one recording of the whole name, never pieced together.
TEST_F(VoiceShipped, EveryPrizeNameIsOneRecording) {
  std::vector<std::string> names;
  // Kept in named variables because the loops below walk references into them, machines[0] among
  // them.
  const eng::Json toys = makeToysData(), machines = makeMachinesData();
  for (const eng::Json& t : toys) names.push_back(t.value("name", std::string()));
  for (const eng::Json& m : machines[0])
    for (const eng::Json& item : m["items"]) names.push_back(item.value("name", std::string()));
  for (const std::string& name : names) {
    voice::Plan p = voice::plan(*e, name);
    // No clip means the name has no recording, and two or more mean it was put together from
    // parts. Both fail here.
    EXPECT_EQ(p.clips.size(), 1u) << name << ": " << joined(p.clips) << " / no recording of " << joined(p.unsaid);
  }
}

// Runs the engine on a temporary resource folder whose voice recordings are just the ten tones
// written here, so any other word counts as unrecorded.
struct VoiceTest : pwtest::Headless {
  // The files and options come first because Headless::SetUp starts the engine on them. The sound
  // manager comes after it, since it needs that engine.
  void SetUp() override {
    const std::string res = dir.path() + "/res/";
    std::filesystem::create_directories(res + kVoice);
    std::filesystem::create_directories(res + soundManager::kSoundFolder);
    // The link can only be made once the folders above exist, and it throws if "fonts" is already
    // there, so each test needs a fresh directory.
    std::filesystem::create_symlink(std::string(PENNY_RESOURCES_DIR) + "/fonts", res + "fonts");
    for (const char* clip : {"game_over", "you_earned", "coins", "twenty", "five", "zero", "you_have",
                             "dollars_in_the_bank", "insert_coin", "make_a_selection"})
      pwtest::writeTone(res + kVoice + clip + ".mp3", kClipMs);
    // Effects and music get 5 s tones so that they outlast a spoken line of a few 300 ms clips and
    // can be seen playing on beneath it.
    for (auto* list : {&soundManager::catalogue(), &soundManager::musicCatalogue()})
      for (auto& entry : *list)
        for (auto& f : entry.files) pwtest::writeTone(res + soundManager::kSoundFolder + f, 5000);
    options.resources = dir.path() + "/res";
    options.documents = dir.path() + "/docs";
    Headless::SetUp();
    soundManager::initialize(*e);
    SPOKEN_WORDS = true;
  }
  // The setting is a global that outlives the fixture, so it is put back on for whichever test
  // runs next.
  void TearDown() override {
    SPOKEN_WORDS = true;
    Headless::TearDown();
  }
  // The trace entry of a single clip starting on the voice channel. The entry for a whole line is
  // a different one, with the clip names joined by "+".
  static std::string clip(const std::string& name) { return "sound " + kVoice + name + ".mp3 ch=30"; }
};

TEST_F(VoiceTest, AnAlertSpeaksItsTitleThenItsMessageOnceWhenItOpens) {
  e->native.showAlert("Game Over!", "You earned 25 coins!", {"Okay"}, nullptr);
  EXPECT_EQ(pwtest::count("sound voice/game_over+you_earned+twenty+five+coins \"Game Over!\" \"You earned 25 coins!\""),
            1);
  // The clips follow one another on the voice channel, each when the last ends.
  const char* order[] = {"game_over", "you_earned", "twenty", "five", "coins"};
  // At the top of pass i exactly i clips have ended: clip i must have started and clip i + 1 must
  // not. The last wait lets "coins" run out, so the voice is silent after the loop.
  for (size_t i = 0; i < std::size(order); ++i) {
    EXPECT_EQ(pwtest::count(clip(order[i])), 1) << order[i];
    if (i + 1 < std::size(order)) {
      EXPECT_EQ(pwtest::count(clip(order[i + 1])), 0) << order[i + 1] << " too early";
    }
    waitMs(kClipMs);
  }
  EXPECT_FALSE(voice::speaking(*e));
  // The alert stays open: nothing is said again.
  waitMs(3000);
  // This prefix counts spoken lines, not clips: five clips have played by now, yet it is found
  // once.
  EXPECT_EQ(pwtest::count("sound voice/"), 1);
  EXPECT_EQ(pwtest::count(clip("game_over")), 1);
}

TEST_F(VoiceTest, ZeroIsSaid) {
  voice::say(*e, "You earned 0 coins!");
  EXPECT_EQ(pwtest::count("sound voice/you_earned+zero+coins"), 1);
}

TEST_F(VoiceTest, ANewLineStopsTheOneBefore) {
  voice::say(*e, "You earned 25 coins!");
  waitMs(kClipMs);  // the second clip, "twenty", plays
  voice::say(*e, "Insert Coin!");
  // Passing from "you_earned" to "twenty" logs no stop, so the single one comes from the new line
  // cutting the old.
  EXPECT_EQ(pwtest::count("stop ch=30"), 1);
  EXPECT_EQ(pwtest::count("sound voice/insert_coin"), 1);
  // The old line would have reached "five" at 600 ms, so this is ample time for a leftover clip to
  // show itself.
  waitMs(3000);
  EXPECT_EQ(pwtest::count(clip("five")), 0) << "the old line went on";
  EXPECT_EQ(pwtest::count(clip("coins")), 0) << "the old line went on";
}

TEST_F(VoiceTest, EffectsAndMusicGoOnDuckedWhileALinePlays) {
  EventBus.send("menu_music");
  EventBus.send("card_sound");
  const int effect = 1;
  // The checks below mean nothing unless the card sound really is on this channel, hence the
  // assert.
  ASSERT_TRUE(e->audio.isPlaying(effect));
  voice::say(*e, "Game Over!");
  EXPECT_TRUE(e->audio.isPlaying(effect));
  EXPECT_EQ(pwtest::count("volume duck=0.316 ramp=60 spared=30"), 1);
  EXPECT_FLOAT_EQ(e->audio.duckTarget(), voice::kDuck);
  waitMs(100);
  EXPECT_FLOAT_EQ(e->audio.duckTarget(), voice::kDuck) << "the line still plays";
  // Now 400 ms into a 300 ms line, so the duck has been released.
  waitMs(kClipMs);
  EXPECT_EQ(pwtest::count("volume duck=1 ramp=300 spared=30"), 1);
  // This reads the level being headed for, so it does not depend on the ramp having finished.
  EXPECT_FLOAT_EQ(e->audio.duckTarget(), 1.f);
  EXPECT_TRUE(e->audio.isPlaying(soundManager::kMusicChannel));

  // The toggles' volumes are their own: music turned off stays off when a line ends.
  EventBus.send("button_music", fields({{"toggle", std::string("off")}}));
  voice::say(*e, "Game Over!");
  waitMs(kClipMs);
  // The duck is kept apart from each channel's own volume: it returns to 1 while the music's
  // volume stays 0.
  EXPECT_FLOAT_EQ(e->audio.volume(soundManager::kMusicChannel), 0.f);
  EXPECT_FLOAT_EQ(e->audio.duckTarget(), 1.f);
}

TEST_F(VoiceTest, EffectsNeverTakeTheVoiceChannel) {
  // No time passes between the sends, so the sounds pile up. Forty are enough to reach channel 30
  // if effects could be given it.
  for (int i = 0; i < 40; ++i) EventBus.send("cash_dispense_sound", fields({{"loops", -1.0}}));
  EXPECT_FALSE(e->audio.isPlaying(voice::kChannel));
  voice::say(*e, "Game Over!");
  // The prefix names no channel, so a stop on any of them would be caught.
  EXPECT_EQ(pwtest::count("stop ch="), 0) << "no effect was cut for the voice";
  EXPECT_EQ(pwtest::count(clip("game_over")), 1);
}

TEST_F(VoiceTest, SoundOffAndTheSettingEachSilenceTheVoice) {
  voice::say(*e, "You earned 25 coins!");
  EventBus.send("button_sound", fields({{"toggle", std::string("off")}}));
  EXPECT_FALSE(e->audio.isPlaying(voice::kChannel)) << "sound off stops a line as it plays";
  voice::say(*e, "Game Over!");
  waitMs(2000);
  // Still the first line's entry alone: a line asked for while sound is off is not even logged.
  EXPECT_EQ(pwtest::count("sound voice/"), 1);
  EXPECT_EQ(pwtest::count(clip("twenty")), 0);

  EventBus.send("button_sound", fields({{"toggle", std::string("on")}}));
  // Sound is on again by now, so only the setting can keep the next two quiet, one said directly
  // and one through an alert.
  SPOKEN_WORDS = false;
  voice::say(*e, "Game Over!");
  e->native.showAlert("Game Over!", "You earned 0 coins!", {"Okay"}, nullptr);
  EXPECT_EQ(pwtest::count("sound voice/"), 1);

  SPOKEN_WORDS = true;
  voice::say(*e, "Game Over!");
  // One more, not three: the lines refused earlier were dropped, not queued.
  EXPECT_EQ(pwtest::count("sound voice/"), 2);
}

TEST_F(VoiceTest, AWordWithNoRecordingIsOneConsoleLineAndTheRestIsSaid) {
  expectConsole("voice: no recording of \"wombat\"");
  voice::say(*e, "You have 5 wombat");
  // The entry lists only the clips that exist but quotes the text in full, the unrecorded word
  // included.
  EXPECT_EQ(pwtest::count("sound voice/you_have+five \"You have 5 wombat\""), 1);
}

TEST_F(VoiceTest, ALineStoppedByAScreenDoesNotGoOn) {
  voice::say(*e, "You earned 25 coins!");
  waitMs(100);
  // This stops the mixer without telling the voice, which must take a clip cut at 100 ms as the
  // end of the line and not as its cue for the next clip.
  e->audio.stopAll();
  waitMs(2000);
  EXPECT_EQ(pwtest::count(clip("twenty")), 0) << "the next clip started after the stop";
  EXPECT_FALSE(voice::speaking(*e));
}

}  // namespace

namespace {

TEST(SpokenWordsSetting, IsOnUnlessFalse) {
  const pwtest::TempDir dir("spoken_words_setting");
  const std::string path = dir.path() + "/settings.json";
  pwtest::ConsoleListener console;
  // The other settings are all given, so that a console line can only be about SPOKEN_WORDS.
  const std::string rest = R"("DEMO_GAME_URL":"d","MORE_GAMES_LINK":"m","PARENTAL_GATE":true,"WATERFALL_ORDER":[])";
  // Only a plain false turns the words off. The number 0 is not taken as false: it leaves them on
  // and is reported.
  struct Case {
    const char* value;  // nullptr: not in the file
    bool on;
    bool complains;
  } cases[] = {{nullptr, true, false}, {"true", true, false}, {"false", false, false}, {"0", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "absent");
    // The listener gathers lines across cases, so the count below needs a fresh start.
    console.said.clear();
    // The value goes in as raw JSON, so "0" arrives as a number and not as text. The comma belongs
    // to the optional part, which keeps the file valid when the key is absent.
    pwtest::writeText(path, "{" + rest + (c.value ? std::string(",\"SPOKEN_WORDS\":") + c.value : "") + "}");
    EXPECT_EQ(readDeploymentSettings(path).SPOKEN_WORDS, c.on);
    // An assert, because the next check reads the first element.
    ASSERT_EQ(console.said.size(), c.complains ? 1u : 0u);
    if (c.complains) {
      EXPECT_EQ(console.said[0], "settings.json: SPOKEN_WORDS must be true or false; spoken words stay on");
    }
  }
}

}  // namespace

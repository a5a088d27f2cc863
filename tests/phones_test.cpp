// The payphone chooser, the phone host and the five phones, played through the
// robot player; timings are read from the trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/robot.h"
#include "gameplay/payphone.h"
#include "main.h"
#include "support/binary.h"
#include "support/headless.h"

namespace {

using pwtest::count;

struct Phones : pwtest::Headless {
  void SetUp() override {
    Headless::SetUp();
    allowConsole("the network is not started");  // the test settings start no ad network
    startGame(*e);
    waitMs(150);  // past the start-up navigation lock
  }

  // Opens a phone straight away; times below count from here.
  void open(const std::string& phone) {
    currentPhone = phone;
    changeScene(*e, "scene_phoneplay");
    opened = e->now();
    waitMs(350);  // the coin has slid in and takes taps
  }

  // The times (ms since the phone opened) of the trace lines holding `text`, from `from` on.
  std::vector<double> times(const std::string& text, double from = 0) const {
    std::vector<double> out;
    for (const std::string& l : eng::log::lines()) {
      if (l.find(text) == std::string::npos) continue;
      // A trace line starts with its time in ms, and stod stops at the first character after the
      // number. With opened at 5000, a line at 8000 gives 3000, while one at 4800 gives -200 and
      // is dropped by the default from of 0.
      double t = std::stod(l) - opened;
      if (t >= from) out.push_back(t);
    }
    return out;
  }
  // Matches any part of a line, so the text decides what is counted: with "bus " in front it finds
  // the event itself, without it also other lines that mention the name.
  int heard(const std::string& text, double from = 0) const { return static_cast<int>(times(text, from).size()); }
  double now() const { return e->now() - opened; }
  eng::DisplayObject* named(const std::string& n) const { return eng::Robot(*e).findNamed(n); }

  // Stays 0 until open() is called, so a test that goes through the menus instead sees times since
  // the engine started.
  double opened = 0;
};

// Within a frame of `ms`.
::testing::AssertionResult near(double t, double ms) {
  // For 3000 this accepts 2999 to 3034.
  if (t >= ms - 1 && t <= ms + 34) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << t << " is not at " << ms;
}

// The names serve as values of currentPhone, as the chooser's button names, and as the script and
// test names of PhoneScript.
const char* const kAll[] = {"phone1", "phone2", "phone3", "phone4", "phone5"};

std::string ringOf(const std::string& phone) {
  // Only phone1 has the 1920 ring. The "bus " prefix keeps out the stop_sound lines, which also
  // carry the ring's name.
  return phone == "phone1" ? "bus phone_1920_ring_sound" : "bus phone_1940_ring_sound";
}

TEST_F(Phones, EachRingsOnce3sInAndAgainOnly3sAfterAHangUp) {
  for (const char* phone : kAll) {
    SCOPED_TRACE(phone);
    eng::log::clear();
    open(phone);
    // Long enough to show that an unanswered phone does not ring a second time.
    waitMs(12000);
    ASSERT_EQ(times(ringOf(phone)).size(), 1u);
    EXPECT_TRUE(near(times(ringOf(phone))[0], 3000));

    play("tap @pickup_zone\nwait 400\ntap @speaker");
    // The next ring is timed from the touch that hangs up, not from the end of the handset's
    // movement.
    const double hungUp = times("bus speaker_hit").at(0);
    waitMs(4000);
    ASSERT_EQ(heard(ringOf(phone)), 2);
    EXPECT_TRUE(near(times(ringOf(phone))[1], hungUp + 3000));
    // Leaving gives the next phone a newly entered scene; 600 ms let the change finish.
    play("tap @back_hit\nwait 600");
  }
}

TEST_F(Phones, LiftingCutsTheRingAtOnce) {
  open("phone2");
  waitMs(3100);  // ringing
  play("tap @pickup_zone");
  const double lifted = times("bus phone_pickup_sound").at(0);
  // Comparing whole vectors asks for two things at once: exactly one stop, and at the very same
  // time as the pick-up sound.
  EXPECT_EQ(times("bus stop_sound sound=phone_1940_ring_sound"), std::vector<double>{lifted});
  // Shows that a channel really stopped, not just that the stop was requested.
  EXPECT_EQ(heard("stop ch=", lifted), 1);
}

TEST_F(Phones, AHandsetLiftsAndHangsUpOncePerTap) {
  open("phone1");  // the pick-up zone lies over frame1: one tap reaches both
  play("tap @pickup_zone\nwait 300\nexpect visible speaker\nexpect visible wire\nexpect hidden frame1");
  // Lifting and hanging up play the same sound. If one tap had reached both the zone and the
  // handset, the count would already be 2 here.
  EXPECT_EQ(heard("bus phone_pickup_sound"), 1);
  play("tap @speaker\nwait 300\nexpect visible frame1\nexpect hidden speaker\nexpect hidden wire");
  EXPECT_EQ(heard("bus phone_pickup_sound"), 2);
}

// A child taps the handset where it hangs (beside the keys on the push-button
// phones, outside their pick-up zone) and then the handset held up beside the phone.
TEST_F(Phones, TheHangingHandsetLiftsAndTheHeldUpOneHangsUp) {
  const struct {
    const char* phone;
    const char* onTheHook;
  } cases[] = {
      {"phone1", "150 420"}, {"phone2", "196 600"}, {"phone3", "198 600"},
      {"phone4", "160 620"}, {"phone5", "196 600"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.phone);
    eng::log::clear();
    open(t.phone);
    play(std::string("tap ") + t.onTheHook + "\nwait 300\nexpect visible speaker\nexpect hidden frame1");
    EXPECT_EQ(heard("bus phone_pickup_sound"), 1);
    play("tap @speaker\nwait 300\nexpect visible frame1\nexpect hidden speaker\nexpect hidden closeup");
    EXPECT_EQ(heard("bus phone_pickup_sound"), 2);
    play("tap @back_hit\nwait 600");
  }
}

TEST_F(Phones, TwoQuickTapsOnTheCoinInsertOne) {
  const std::pair<const char*, const char*> inserts[] = {{"phone1", "coin_insert_1920_sound"},
                                                         {"phone2", "coin_insert_1920_sound"},
                                                         {"phone3", "coin_insert_1920_sound"},
                                                         {"phone4", "coin_insert_1960_sound"},
                                                         {"phone5", "card_sound"}};
  for (auto [phone, insert] : inserts) {
    SCOPED_TRACE(phone);
    eng::log::clear();
    open(phone);
    play("tap @coin\nwait 100\ntap @coin\nwait 1200");
    EXPECT_EQ(heard(std::string("bus ") + insert), 1);
    // The second tap stays with the flying coin: nothing beneath lifts the handset.
    EXPECT_EQ(heard("bus pickup_hit"), 0);
    EXPECT_EQ(heard("bus phone_pickup_sound"), 0);
    EXPECT_EQ(heard("bus coin_insert_prompt_sound"), 0);
    play("tap @back_hit\nwait 600");
  }
}

TEST_F(Phones, TheCardGoingIntoTheReaderKeepsATapFromThePhone) {
  open("phone5");
  play("tap @coin\nwait 500\nexpect visible card_in\ntap @card_in\nwait 600");
  EXPECT_EQ(heard("bus pickup_hit"), 0);
  EXPECT_EQ(heard("bus phone_pickup_sound"), 0);
}

// A child's finger is wider than a finger hole or a lever: each takes a tap a
// finger wide, and a tap between two keys goes to the nearer one.
TEST_F(Phones, SmallControlsTakeTapsAFingerWideAndTheGapsGoToTheNearest) {
  const struct {
    const char* phone;
    const char* setUp;  // what opens the control
    const char* play;   // the touch, off the control's own box
    const char* heard;  // and what answers it
  } cases[] = {
      // 40 units right of hole 1's centre, off its 60-unit square
      {"phone2", "tap @dial_zone", "drag 574 305 574 305 60", "bus rotary_"},
      // between holes 1 and 2, nearer 2: the wheel turns to hole 2's angle
      {"phone2", "tap @dial_zone", "drag 470 262 470 262 60", "bus rotary_"},
      // in the gap between keys 1 and 2, nearer 1
      {"phone4", "tap @pickup_zone\nwait 300\ntap @dial_zone", "tap 300 255", "bus button_1980_1_sound"},
      // between rows: under 5, above 8
      {"phone5", "tap @pickup_zone\nwait 300\ntap @dial_zone", "tap 394 402", "bus button_1980_5_sound"},
      // just under the thin 1980 lever
      {"phone4", "wait 1", "tap 488 272", "bus phone_lever_1920_sound"},
      // just over the thin 2000 lever
      {"phone5", "wait 1", "tap 536 944", "bus phone_lever_1920_sound"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(std::string(t.phone) + " " + t.play);
    eng::log::clear();
    open(t.phone);
    play(t.setUp);
    const int lifts = heard("bus phone_pickup_sound");
    play(std::string(t.play) + "\nwait 450");
    EXPECT_EQ(heard(t.heard), 1);
    EXPECT_EQ(heard("bus phone_pickup_sound"), lifts) << "the phone beneath took it too";
    if (std::string(t.setUp).find("dial_zone") != std::string::npos) play("expect visible closeup\ntap 384 1000");
    play("wait 1200\ntap @back_hit\nwait 600\nexpect scene scene_modeSelect");
  }
  // The turn between holes 1 and 2 went to hole 2's angle.
  open("phone2");
  play("tap @dial_zone\ndrag 470 262 470 262 60\nwait 400");
  EXPECT_FLOAT_EQ(named("wheel")->rotation, 85);
}

TEST_F(Phones, TheCloseUpClosesOnATapOutsideTheHolesOnly) {
  open("phone2");
  play("tap @dial_zone\nexpect visible closeup\nexpect hidden dial_zone");
  play("tap @hole3\nexpect visible closeup");
  play("tap @finger_stop\nexpect hidden closeup\nexpect visible dial_zone");
  // The dial on the hook opens the close-up without lifting the handset beneath.
  EXPECT_EQ(heard("pickup_hit"), 0);
  EXPECT_EQ(heard("phone_pickup_sound"), 0);
}

TEST_F(Phones, AKeypadOpenedAsTheHandsetGoesDownIsNotLeftOnTheHook) {
  open("phone4");
  // No wait separates the hang-up from the tap on the dial, so the close-up opens while the
  // handset is still going down. The tap at 384 1000 lies outside the close-up and closes it.
  play("tap @pickup_zone\nwait 300\ntap @speaker\ntap @dial_zone\nexpect visible closeup\nwait 300\ntap 384 1000");
  // Closing must leave the phone as it is on the hook, with the pick-up zone back and the dial
  // zone gone, not as it was when the close-up opened.
  play("expect hidden closeup\nexpect hidden dial_zone\nexpect visible pickup_zone");
}

TEST_F(Phones, RotaryTurnsGoToTheirHoleAndBackAndIgnoreASecondFinger) {
  struct Turn {
    const char* phone;
    const char* hole;
    float angle;
  };
  const Turn turns[] = {{"phone2", "hole1", 55}, {"phone2", "hole10", 320}, {"phone3", "hole8", -12},
                        {"phone3", "hole9", -340}};
  for (const Turn& t : turns) {
    SCOPED_TRACE(std::string(t.phone) + " " + t.hole);
    eng::log::clear();
    open(t.phone);
    play("tap @dial_zone\ndrag @" + std::string(t.hole) + " @" + t.hole + " 60");
    eng::DisplayObject* wheel = named("wheel");
    ASSERT_NE(wheel, nullptr);
    waitMs(420);
    EXPECT_FLOAT_EQ(wheel->rotation, t.angle);
    // the dial's own sound: its ratchet and a click for each of the hole's pulses
    const std::string pulses = "bus rotary_" + std::string(t.hole).substr(4) + "_sound";
    play("drag @hole5 @hole5 60");  // while it turns
    EXPECT_EQ(heard(pulses), 1);
    EXPECT_EQ(heard("bus rotary_5_sound"), 0);
    waitMs(700);
    EXPECT_FLOAT_EQ(wheel->rotation, 0);
    play("drag @hole5 @hole5 60");
    EXPECT_EQ(heard("bus rotary_5_sound"), 1);
    EXPECT_EQ(heard("bus phone_pickup_sound"), 0) << "not the handset's thump";
    play("tap 384 1000\nwait 1000\ntap @back_hit\nwait 600");
  }
}

TEST_F(Phones, TheCrankGreetsOnlyOffTheHook) {
  open("phone1");
  play("tap @handle\nwait 400\ntap @handle\nwait 1500");
  EXPECT_EQ(heard("bus phone_lever_1920_sound"), 1);  // the second touch came while it turned
  EXPECT_EQ(heard("bus hello_sound"), 0);
  EXPECT_FLOAT_EQ(named("handle")->yScale, 1);

  play("tap @pickup_zone\nwait 300\ntap @handle");
  // The taps made on the hook are in the log as well, so the last hit is the one that counts.
  const double turned = times("bus handle_hit").back();
  play("wait 1000\ntap @handle");  // still locked until the hello
  // One sound from the turn on the hook and one from this turn; the tap 1000 ms later adds none,
  // as the hello is due at 1100.
  EXPECT_EQ(heard("bus phone_lever_1920_sound"), 2);
  waitMs(200);
  ASSERT_EQ(heard("bus hello_sound"), 1);
  EXPECT_TRUE(near(times("bus hello_sound")[0], turned + 1100));
  play("tap @handle");
  EXPECT_EQ(heard("bus phone_lever_1920_sound"), 3);
}

TEST_F(Phones, HangingUpWhileTheCrankTurnsMeansNoHello) {
  open("phone1");
  // The hang-up comes about 300 ms into the turn, and the wait runs well past the 1100 ms at which
  // the hello would sound.
  play("tap @pickup_zone\nwait 300\ntap @handle\nwait 300\ntap @speaker\nwait 1500");
  EXPECT_EQ(heard("bus hello_sound"), 0);
}

TEST_F(Phones, A1940NickelTappedWhileTheWheelTurnsPaysForThatTurn) {
  open("phone2");
  play("tap @dial_zone\ndrag @hole2 @hole2 60\nwait 100\ntap 384 1000\ntap @coin");
  const double atRest = times("bus rotary_2_sound").at(0) + 1000;
  waitMs(4500);
  ASSERT_EQ(heard("bus hello_sound"), 1);
  EXPECT_TRUE(near(times("bus hello_sound")[0], atRest + 3000));
}

TEST_F(Phones, A1940HelloComesOnTheHookAndWithoutPayNone) {
  open("phone2");
  // An unpaid turn is given 5000 ms, past the 4000 at which a paid one would be answered.
  play("tap @dial_zone\ndrag @hole4 @hole4 60\nwait 5000");
  EXPECT_EQ(heard("bus hello_sound"), 0);
  // The first turn's hello is due about 4000 ms after it starts, but the second turn begins at
  // about 1500 and moves it to about 5500. The final wait covers both times, so a hello that was
  // not put off would be counted too.
  play("tap 384 1000\ntap @coin\nwait 800\ntap @dial_zone\ndrag @hole4 @hole4 60\nwait 1500\n"
       "drag @hole6 @hole6 60\nwait 4500");
  EXPECT_EQ(heard("bus hello_sound"), 1);  // the second turn put the first one's hello off
  EXPECT_EQ(heard("pickup_hit"), 0);
}

TEST_F(Phones, The1960PromptsFollowTheLiftThatWasPaid) {
  open("phone3");
  play("tap @pickup_zone\nwait 300");
  EXPECT_EQ(heard("bus coin_insert_prompt_sound"), 1);
  // Waits past the 9200 ms after which a paid lift is prompted.
  play("tap @coin\nwait 10000");  // paying with the handset up starts no prompt
  EXPECT_EQ(heard("bus three_minutes_sound"), 0);

  // The first paid lift is cut short after 5000 ms. Were its prompt still running, it would sound
  // roughly 3800 ms after the last lift and make the count 2.
  play("tap @speaker\nwait 400\ntap @pickup_zone\nwait 5000\ntap @speaker\nwait 400\ntap @pickup_zone");
  // The pick-up sound is also played on hanging up, but the last action was a lift, so the last
  // entry is the right one.
  const double lastLift = times("bus phone_pickup_sound").back();
  waitMs(9500);
  ASSERT_EQ(heard("bus three_minutes_sound"), 1);
  EXPECT_TRUE(near(times("bus three_minutes_sound")[0], lastLift + 9200));
}

TEST_F(Phones, The1980LeverTakesBackWhatWasDeposited) {
  open("phone4");
  play("tap @coin\nwait 1100\ntap @coin\nwait 1100\ntap @handle\nwait 900\ntap @handle\nwait 900");
  // Paying is judged from outside: the lift asks for a coin again, and a key sounds but brings no
  // hello within 3500 ms, so the lever has taken the deposit back.
  play("tap @pickup_zone\nwait 300\ntap @dial_zone\ntap @5\nwait 3500");
  EXPECT_EQ(heard("bus coin_insert_prompt_sound"), 1);
  EXPECT_EQ(heard("bus hello_sound"), 0);
  EXPECT_EQ(heard("bus button_1980_5_sound"), 1);
  // Both coins wait in the return: two taps on the flap drop two quarters, a third drops none.
  play("tap 384 1000\ntap @coin_return\nwait 500\ntap @coin_return\nwait 100\nexpect visible returned_coin\n"
       "wait 1300\nexpect hidden returned_coin\ntap @coin_return\nwait 500\nexpect hidden returned_coin");
}

TEST_F(Phones, The1980LeverIsLockedWhileItSwings) {
  open("phone4");
  // The second touch comes 200 ms into the swing. A rotation of 0 afterwards shows that it did not
  // disturb the way back.
  play("tap @coin\nwait 1100\ntap @handle\nwait 200\ntap @handle\nwait 900");
  EXPECT_EQ(heard("bus phone_lever_1920_sound"), 1);
  EXPECT_FLOAT_EQ(named("handle")->rotation, 0);
  play("tap @pickup_zone\nwait 300");
  // The prompt on lifting shows that the single pull did take back the coin.
  EXPECT_EQ(heard("bus coin_insert_prompt_sound"), 1);
}

TEST_F(Phones, A1980KeyBeforeTheQuarterReachesTheSlotBringsNoHello) {
  open("phone4");
  // The keypad is opened and closed once before the coin, then key 1 is pressed about 100 ms after
  // the coin is tapped, before it counts as paid.
  play("tap @pickup_zone\nwait 300\ntap @dial_zone\ntap 384 1000\ntap @coin\nwait 100\ntap @dial_zone\ntap @1\n"
       "wait 3500");
  EXPECT_EQ(heard("bus hello_sound"), 0);
  // Each key starts the 3 s anew. If it did not, key 2 would bring a hello about 1000 ms after key
  // 4, and the count below would be more than 1.
  play("tap @2\nwait 1000\ntap @3\nwait 1000\ntap @4");
  const double last = times("bus button_1980_4_sound").at(0);
  waitMs(3500);
  ASSERT_EQ(heard("bus hello_sound"), 1);
  EXPECT_TRUE(near(times("bus hello_sound")[0], last + 3000));
}

TEST_F(Phones, The2000CardPays800msAfterTheTap) {
  open("phone5");
  play("tap @coin\nwait 450\ntap @pickup_zone\nwait 300");
  const double tapped = times("bus card_sound").at(0) - 400;
  EXPECT_EQ(heard("bus coin_insert_prompt_sound"), 1);  // the lift ended before the card was in
  EXPECT_EQ(named("coin"), nullptr);                    // no card comes back
  play("tap @dial_zone\ntap @7\nwait 3500");
  ASSERT_EQ(heard("bus hello_sound"), 1);
  EXPECT_GT(times("bus button_1980_7_sound").at(0), tapped + 800);
  // Hanging up within the 3 s of a key means no hello.
  play("tap @8\ntap 384 1000\nwait 1000\ntap @speaker\nwait 3000");
  EXPECT_EQ(heard("bus hello_sound"), 1);
}

TEST_F(Phones, The2000FlapNeverDropsACoin) {
  open("phone5");
  play("tap @coin\nwait 1000\ntap @handle\nwait 900\ntap @handle\nwait 900\ntap @coin_return\nwait 100");
  // The flap plays the lever's sound too: two pulls and one tap on the flap make three.
  EXPECT_EQ(heard("bus phone_lever_1920_sound"), 3);
  // The flap is fully shown 100 ms after the tap and has faded back to 0.01 after 500.
  EXPECT_FLOAT_EQ(named("coin_return")->alpha, 1);
  play("wait 400\nexpect hidden returned_coin");
  EXPECT_FLOAT_EQ(named("coin_return")->alpha, 0.01f);
}

TEST_F(Phones, LeavingStopsEverythingThePhoneHadScheduled) {
  struct Leave {
    const char* phone;
    const char* before;  // what is going on when the child leaves
  };
  const Leave leaves[] = {
      {"phone1", "wait 3100"},                                                   // ringing
      {"phone1", "tap @coin\nwait 200"},                                         // a penny flies
      {"phone1", "tap @pickup_zone\nwait 300\ntap @handle\nwait 900"},           // a hello is due
      {"phone3", "tap @coin\nwait 500\ntap @dial_zone\ndrag @hole3 @hole3 60\ntap 384 1000"},  // the wheel turns
      {"phone4", "tap @coin\nwait 600\ntap @pickup_zone\nwait 300"},             // the prompt is due
      {"phone5", "tap @coin\nwait 500"},                                         // the card goes in
  };
  for (const Leave& l : leaves) {
    SCOPED_TRACE(std::string(l.phone) + ": " + l.before);
    eng::log::clear();
    open(l.phone);
    play(l.before);
    play("tap @back_hit");
    const double left = now();
    waitMs(12000);
    for (const char* late : {"bus phone_1920_ring_sound", "bus phone_1940_ring_sound", "bus hello_sound",
                             "bus coin_insert_19", "bus three_minutes_sound", "bus rotary_"})
      EXPECT_EQ(heard(late, left + 1), 0) << late;
    EXPECT_EQ(e->scheduler.pendingWithTag("ringer") + e->scheduler.pendingWithTag("hello") +
                  e->scheduler.pendingWithTag("phonplay") + e->scheduler.pendingWithTag("phonesounds") +
                  e->scheduler.pendingWithTag("phonespeakers"),
              0);
    play("tap @button_phone\nwait 600");  // back to the start for the next case
  }
}

TEST_F(Phones, TheChooserOpensEachPhoneAndLeadsHomeAndBack) {
  play("tap @button_play\nwait 600\ntap @button_phone\nwait 600\nexpect scene scene_phoneSelect");
  for (const char* phone : kAll) {
    play(std::string("tap @") + phone + "\nwait 600\nexpect scene scene_phoneplay\nexpect visible frame1");
    EXPECT_EQ(currentPhone, phone);
    // The back button leads to the mode selection and not to the chooser, so the chooser is opened
    // again for the next phone.
    play("tap @back_hit\nwait 600\nexpect scene scene_modeSelect\ntap @button_phone\nwait 600");
  }
  play("tap @home_hit\nwait 600\nexpect scene scene_menu");
  play("tap @button_play\nwait 600\ntap @button_phone\nwait 600\ntap @phone3\nwait 600\ntap @home_hit\nwait 600");
  EXPECT_EQ(e->scenes.currentName(), "scene_menu");
  EXPECT_EQ(heard("missing image"), 0);
}

TEST_F(Phones, AnUnknownPhoneShowsWhatItHasAndSaysSo) {
  expectConsole("layout assetData/game/phone9.json is missing");
  expectConsole("no phone unit named \"phone9\"");
  eng::log::clear();
  open("phone9");
  waitMs(4000);
  EXPECT_EQ(count("console no phone unit named \"phone9\""), 1);
  EXPECT_EQ(count("_ring_sound"), 0);
  EXPECT_EQ(e->scenes.currentName(), "scene_phoneplay");
  changeScene(*e, "scene_menu");
  waitMs(200);
  EXPECT_EQ(e->scenes.currentName(), "scene_menu");
}

// One robot script per phone plays it from coin to hello in the game binary.
struct PhoneScript : ::testing::TestWithParam<const char*> {};

TEST_P(PhoneScript, PlaysFromCoinToHello) {
  const pwtest::TempDir tmp("phone_script");
  const pwtest::Ran r = pwtest::playScript(std::string(GetParam()) + ".txt", tmp.path());
  EXPECT_EQ(r.status, 0) << r.output;
}

// The last argument names each test after its phone, such as PlaysFromCoinToHello/phone1.
// GoogleTest needs these names to be unique and made of letters, digits or underscores, which a
// new entry in kAll must respect.
INSTANTIATE_TEST_SUITE_P(EachPhone, PhoneScript, ::testing::ValuesIn(kAll),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace

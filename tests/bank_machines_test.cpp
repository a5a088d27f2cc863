// The piggy bank and the card-payment machine, played against the headless
// game with the save record read back from disk; and the robot scripts of the
// three play-money machines.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "config.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/robot.h"
#include "main.h"
#include "support/binary.h"
#include "support/headless.h"
#include "utility/fileParsing.h"

namespace {

using pwtest::count;
constexpr float kW = config::contentWidth, kH = config::contentHeight;

struct Machines : pwtest::Headless {
  void SetUp() override {
    Headless::SetUp();
    // The shipped settings name no ad ids: each network says it is not started.
    allowConsole("the network is not started");
    startGame(*e);
    // Navigation is locked for a moment after start-up, so the first go() has to come after this
    // wait.
    waitMs(150);
  }
  // Clears the log once the scene stands, so a test's counts begin at its last go(). A failed
  // assertion ends this helper, not the test that called it.
  void go(const std::string& scene) {
    changeScene(*e, scene);
    waitMs(150);
    ASSERT_EQ(e->scenes.currentName(), scene);
    eng::log::clear();
  }
  eng::DisplayObject* named(const std::string& n) { return eng::Robot(*e).findNamed(n); }
  long long saved(const char* key) { return getUserData(e->files)[key].get<long long>(); }
  // Reads the record first and changes one field, so the other saved values stay as they are.
  void setBank(long long bank) {
    UserShopData r = getUserData(e->files);
    r["user_balance"] = bank;
    saveShopData(e->files, r);
  }
};

// ---- the piggy bank ----

struct Piggy : Machines {
  // The hammer has slid in (400 ms after the scene began).
  void arrive() {
    // The 150 ms inside go() and the 300 ms here make 450, past the 400 the hammer takes.
    go("scene_piggy");
    waitMs(300);
  }
  void touch(eng::Phase p, float x, float y) {
    e->input.touch(p, x, y);
    e->frame();
  }
  // Lifts the hammer over the line, then waits out the blow and the break.
  void smash() {
    eng::DisplayObject* h = named("hammer");
    ASSERT_NE(h, nullptr);
    touch(eng::Phase::began, h->x, h->y);
    // Half the height is above the line; 0.54 and 0.6 of it, used in the tests below, are not. x
    // stays the same, so the lift is straight up.
    touch(eng::Phase::moved, h->x, 0.5f * kH);
    touch(eng::Phase::ended, h->x, 0.5f * kH);
    waitMs(1800);  // flight, blow and break: 1500 ms and the frames they wait for
    ASSERT_NE(named("coinpile"), nullptr);
  }
};

TEST_F(Piggy, TheHammerLetGoLowGoesBackAndCanBeTakenAgain) {
  arrive();
  eng::DisplayObject* h = named("hammer");
  ASSERT_NE(h, nullptr);
  EXPECT_FLOAT_EQ(h->x, 0.8f * kW);
  const float restY = h->y;
  touch(eng::Phase::began, h->x, h->y);
  touch(eng::Phase::moved, 200, 0.6f * kH);
  EXPECT_FLOAT_EQ(h->x, 200);
  touch(eng::Phase::ended, 200, 0.6f * kH);
  waitMs(300);
  EXPECT_FLOAT_EQ(h->x, 0.8f * kW);
  EXPECT_FLOAT_EQ(h->y, restY);
  waitMs(300);
  EXPECT_LT(h->xScale, 1.f) << "pulses again";
  smash();
  EXPECT_EQ(count("bus piggy_break_sound"), 1);
}

TEST_F(Piggy, SidewaysDragsBelowTheLineNeverBreakThePig) {
  arrive();
  eng::DisplayObject* h = named("hammer");
  touch(eng::Phase::began, h->x, h->y);
  // Sweeps the full width at three heights under the line, the first closest to it. smash() allows
  // 1800 ms for a break, so the 2000 ms waited afterwards would show one.
  for (float y : {0.54f * kH, 0.7f * kH, 0.95f * kH})
    for (float x = 0; x <= kW; x += 48) touch(eng::Phase::moved, x, y);
  touch(eng::Phase::ended, 100, 0.54f * kH);
  waitMs(2000);
  EXPECT_EQ(count("piggy_break_sound"), 0);
  EXPECT_TRUE(named("pig")->isVisible);
  EXPECT_EQ(named("coinpile"), nullptr);
}

TEST_F(Piggy, ASecondTapOnTheFallingPilePaysNothing) {
  arrive();
  smash();
  // The later taps come about 200 and 300 ms after the first, while the pile is still falling; the
  // last wait carries the test past the landing and the alert.
  play("tap @coinpile\nwait 200\ntap @coinpile\nwait 100\ntap @coinpile\nwait 600");
  EXPECT_EQ(count("alert \"Success\""), 1);
  EXPECT_EQ(count("save "), 1);
  // The pocket starts at 0, so the saved cash is exactly the sum just paid, and the alert must
  // name that same sum.
  EXPECT_EQ(count("alert \"Success\" \"You broke into your piggy bank and get " + std::to_string(saved("user_cash")) +
                  " dollars!\" Okay"),
            1);
  EXPECT_EQ(saved("user_balance"), 2000) << "only the pocket grows";
  play("alert Okay\nwait 100\nexpect scene scene_levelselect");
}

// The old piggy leaves after the new one is made: its leaving must not stop
// the new hammer coming in.
TEST_F(Piggy, APiggyAfterAPiggyStillGetsItsHammer) {
  arrive();
  go("scene_piggy");
  waitMs(600);
  EXPECT_FLOAT_EQ(named("hammer")->x, 0.8f * kW);
  smash();
  EXPECT_EQ(count("bus piggy_break_sound"), 1);
}

// Alerts stay open over the next screen (the monkey jumps there, a reminder
// could): answering the piggy's there leads nowhere.
TEST_F(Piggy, ItsAlertAnsweredOnAnotherScreenStaysThere) {
  arrive();
  smash();
  play("tap @coinpile\nwait 700\nexpect trace alert \"Success\"");
  go("scene_menu");
  play("alert Okay\nwait 600\nexpect scene scene_menu");
}

TEST_F(Piggy, LeavingWhileThePileFallsPaysNothing) {
  arrive();
  smash();
  // Back comes 300 ms into the fall, before the pay is booked. The 1000 ms that follow reach past
  // the landing, so a payment left running would show in the counts.
  play("tap @coinpile\nwait 300\ntap @back_hit\nwait 1000\nexpect scene scene_levelselect");
  EXPECT_EQ(count("save "), 0);
  EXPECT_EQ(count("alert "), 0);
  EXPECT_EQ(saved("user_cash"), 0);
}

TEST_F(Piggy, ManyVisitsPayEveryAmountFrom100To500) {
  std::set<long long> seen;
  long long low = 1000, high = 0;
  e->random.seed(2026);
  for (int visit = 0; visit < 1500; ++visit) {
    // Cash adds up over the visits, so each payment is found as the difference from the sum before
    // it.
    const long long before = saved("user_cash");
    arrive();
    smash();
    play("tap @coinpile\nwait 650\nalert Okay\nwait 100");
    const long long paid = saved("user_cash") - before;
    seen.insert(paid);
    low = std::min(low, paid);
    high = std::max(high, paid);
  }
  EXPECT_EQ(low, 100);
  EXPECT_EQ(high, 500);
  // With even chances, 1500 draws from 401 amounts miss about 401 * e^(-1500/401), some 9 or 10,
  // so a bound of 380 leaves room to spare.
  EXPECT_GT(seen.size(), 380u) << "nearly all of the 401 amounts in 1500 visits";
}

// Only money put in the pocket is announced: with the pocket full or the
// record unwritable the child is told so, kindly, and goes home on Okay.
TEST_F(Piggy, MoneyThatCannotBeKeptIsNotAnnouncedAndTheChildIsToldWhy) {
  allowConsole("could not be saved");
  allowConsole("cannot save userShopData.json");
  struct Case {
    const char* what;
    long long cashBefore;
    bool saves;
    const char* alert;
  };
  const Case cases[] = {
      {"the pocket holds all it can", kMaxMoney, true,
       "alert \"So Much Money!\" \"There is no room for any more money!\" Okay"},
      {"the record cannot be written", 0, false,
       "alert \"Oops!\" \"The bank could not keep this money. Ask a grown-up for help!\" Okay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pwtest::saveMoney(e->files, 2000, c.cashBefore);
    arrive();
    smash();
    // The hook refuses the save just for the payout: the starting money is already written by
    // then, and taking the hook away afterwards lets later saves through.
    if (!c.saves) eng::setBeforeRenameHook([](const std::string&) { return false; });
    play("tap @coinpile\nwait 700");
    eng::setBeforeRenameHook(nullptr);
    EXPECT_EQ(count(c.alert), 1);
    EXPECT_EQ(count("alert \"Success\""), 0);
    EXPECT_EQ(saved("user_cash"), c.cashBefore);
    play("alert Okay\nwait 100\nexpect scene scene_levelselect");
  }
  // arrive() clears the log for each case, so both counts cover the last case, the one whose save
  // fails.
  EXPECT_EQ(count("console money: "), 1) << "the grown-up is told how to fix the save, once";
  EXPECT_EQ(count("make room on the disk, make the folder writable, or start the game with --documents DIR"), 1);
}

// ---- the card-payment machine ----

struct CardMachine : Machines {
  // The machine has slid in and the card has dropped (800 ms).
  void arrive() {
    go("scene_creditCard");
    // With the 150 ms in go() this makes 1050, past the 800 the machine and card need. The arrow
    // is there until the card is moved.
    waitMs(900);
    ASSERT_NE(named("pointer"), nullptr);
  }
  void swipe() { play("down @card\nmove 500 300\nup 500 300\nwait 700"); }
};

TEST_F(CardMachine, ABalanceOf300Pays100AndRefusesTheRest) {
  setBank(300);
  arrive();
  swipe();
  // Each of these is more than the 300 in the bank. A refusal must leave the money and the buttons
  // alone, so that 100 can still be taken afterwards: 300 - 100 = 200.
  for (int amount : {500, 1000, 5000}) {
    SCOPED_TRACE(amount);
    eng::log::clear();
    play("tap @amount_" + std::to_string(amount));
    EXPECT_EQ(count("alert \"Insufficient Funds\" \"Not enough money to withdraw!"), 1);
    EXPECT_EQ(count("save "), 0);
    play("alert Okay\nexpect visible amount_100\nexpect visible button_back");
  }
  play("tap @amount_100\nexpect hidden button_back\nexpect hidden amount_100");
  EXPECT_EQ(saved("user_balance"), 200);
  EXPECT_EQ(saved("user_cash"), 100);
  play("wait 1000\nexpect scene scene_levelselect");
}

TEST_F(CardMachine, AOneUnitMoveSwipesButATouchWithoutMovingDoesNothing) {
  arrive();
  eng::DisplayObject* card = named("card");
  const float x = card->x, y = card->y;
  play("down @card\nwait 100\nup @card\nwait 700");
  EXPECT_EQ(count("card_sound"), 0);
  EXPECT_NE(named("pointer"), nullptr) << "the arrow still shows the way";
  EXPECT_FLOAT_EQ(card->x, x);
  EXPECT_FLOAT_EQ(card->y, y);
  const struct {
    float dx, dy;
  } moves[] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
  for (auto m : moves) {
    SCOPED_TRACE(std::to_string(m.dx) + ", " + std::to_string(m.dy));
    // Leaving first gives a newly made machine with its card at the start. The pointer to the old
    // card is no use after that, so the card is looked up again.
    go("scene_levelselect");
    arrive();
    card = named("card");
    const float cx = card->x, cy = card->y;
    e->input.touch(eng::Phase::began, cx, cy);
    e->frame();
    e->input.touch(eng::Phase::moved, cx + m.dx, cy + m.dy);
    e->frame();
    EXPECT_EQ(count("bus card_sound"), 1);
    EXPECT_EQ(named("pointer"), nullptr);
    e->input.touch(eng::Phase::ended, cx + m.dx, cy + m.dy);
    waitMs(650);
    // The card ends 70 right and 500 down from where it stood, whichever way the finger moved. The
    // tolerance of 0.01 shows that the one-unit nudge is not added on top.
    EXPECT_NEAR(card->x, cx + 70, 0.01);
    EXPECT_NEAR(card->y, cy + 500, 0.01);
    EXPECT_NE(named("amount_100"), nullptr);
  }
}

// The 96 x 35 amounts take a finger in a cell round each; between two, the nearer wins.
TEST_F(CardMachine, EachSmallAmountTakesATapInTheCellRoundIt) {
  struct Case {
    const char* what;
    float x, y;  // 100 is at (307, 432), 500 at (307, 500), 1000 at (415, 432)
    long long takes;
  };
  // In the third case x 365 is 58 from the middle of 100 and 50 from 1000, so 1000 wins; in the
  // fourth y 470 is 38 from 100 and 30 from 500, so 500 wins.
  const Case cases[] = {
      {"28 below 100, off its picture", 307, 460, 100},
      {"40 above 100", 307, 392, 100},
      {"between 100 and 1000, nearer 1000", 365, 432, 1000},
      {"between 100 and 500, nearer 500", 307, 470, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setBank(5000);
    go("scene_levelselect");
    arrive();
    swipe();
    play("tap " + std::to_string(c.x) + " " + std::to_string(c.y));
    EXPECT_EQ(saved("user_balance"), 5000 - c.takes);
    // Lets the payout finish before the next case. 1000 takes longest: ten notes at up to 334 ms
    // and 650 ms to go home make 3990.
    waitMs(4000);
  }
}

// A read-only or full documents folder: no notes, no dead screen, the child is told.
TEST_F(CardMachine, AnAmountThatCannotBeSavedIsToldAndTheAmountsStay) {
  expectConsole("money: 100 could not be saved");
  allowConsole("cannot save userShopData.json");
  arrive();
  swipe();
  eng::setBeforeRenameHook([](const std::string&) { return false; });
  play("tap @amount_100");
  // Saving works again from here, so the second tap on the same amount can be booked without
  // leaving the scene.
  eng::setBeforeRenameHook(nullptr);
  EXPECT_EQ(count("alert \"Oops!\""), 1);
  EXPECT_EQ(named("notes"), nullptr);
  EXPECT_EQ(count("cash_dispense_sound"), 0);
  play("alert Okay\nexpect visible amount_100\nexpect visible button_back");
  EXPECT_EQ(saved("user_balance"), 2000);
  play("tap @amount_100");
  EXPECT_EQ(saved("user_balance"), 1900) << "a second try, with the folder mended, is booked";
}

TEST_F(CardMachine, FiveThousandComesOutAsFiftyNotesInOnePileAndGoesHomeWithoutATap) {
  setBank(5000);
  arrive();
  swipe();
  play("tap @amount_5000");
  EXPECT_EQ(saved("user_balance"), 0) << "booked before the first note";
  EXPECT_EQ(saved("user_cash"), 5000);
  auto* notes = static_cast<eng::Group*>(named("notes"));
  ASSERT_NE(notes, nullptr);
  // Time runs from the end of the tap until the dispensing sound stops; the cap of 10000 ms ends
  // the loop if it never does.
  const double start = e->now();
  while (count("stop_sound") == 0 && e->now() - start < 10000) e->frame();
  const double took = e->now() - start;
  // Fifty notes at 100 ms take at least 5000 ms; 34 ms a note for waiting on whole frames allows
  // 6700.
  EXPECT_GE(took, 50 * 100);
  EXPECT_LE(took, 50 * 134) << "100 ms a note, whole frames at most";
  ASSERT_EQ(notes->numChildren(), 50);
  for (int i = 0; i < 50; ++i) EXPECT_FLOAT_EQ(notes->child(i)->y, 0.7f * kH + 200) << "note " << i;
  play("wait 650\nexpect scene scene_levelselect");
}

TEST_F(CardMachine, OneThousandIsTenNotesAtThreeHundredMs) {
  arrive();
  swipe();
  play("tap @amount_1000");
  auto* notes = static_cast<eng::Group*>(named("notes"));
  ASSERT_NE(notes, nullptr);
  const double start = e->now();
  while (count("stop_sound") == 0 && e->now() - start < 10000) e->frame();
  EXPECT_GE(e->now() - start, 10 * 300);
  EXPECT_LE(e->now() - start, 10 * 334);
  EXPECT_EQ(notes->numChildren(), 10);
}

TEST_F(CardMachine, BackSlidesLeftUntilAnAmountIsTaken) {
  // Leaving must cancel what is pending both before the swipe, when the arrow is looping, and
  // after it, so the two tags are checked in either state.
  for (bool swiped : {false, true}) {
    SCOPED_TRACE(swiped ? "after the swipe" : "while the arrow loops");
    go("scene_levelselect");
    waitMs(100);
    arrive();
    if (swiped) swipe();
    play("tap @back_hit");
    EXPECT_EQ(e->scenes.currentName(), "scene_levelselect");
    // Read right after the tap, while the hub is still sliding in; once it has arrived, x no
    // longer tells the side it came from.
    EXPECT_GT(e->scenes.current()->view->x, 0.f) << "comes in from the right";
    EXPECT_EQ(e->scheduler.pendingWithTag("pointer"), 0) << "the arrow stops with the machine";
    EXPECT_EQ(e->scheduler.pendingWithTag("cc"), 0);
    waitMs(500);
  }
}

// ---- to and from the hub ----

TEST_F(Machines, TheHubLeadsToEachMachineAndBackComesHome) {
  struct Route {
    const char* button;
    const char* scene;
    float backFrom;  // where the hub comes in from on back: +1 the right, -1 the left
  };
  for (const Route& r : {Route{"cc_hit", "scene_creditCard", +1}, Route{"pb_hit", "scene_piggy", -1},
                         Route{"plinko_hit", "scene_plinko", -1}}) {
    SCOPED_TRACE(r.scene);
    go("scene_levelselect");
    play(std::string("wait 1500\ntap @") + r.button + "\nwait 600\nexpect scene " + r.scene + "\nwait 1000");
    play("tap @back_hit\nexpect scene scene_levelselect");
    // Multiplying by the sign lets one check serve both sides: a hub at -300 with backFrom -1
    // gives 300, which is above 0.
    EXPECT_GT(r.backFrom * e->scenes.current()->view->x, 0.f);
    EXPECT_EQ(count("save "), 0) << "visiting alone pays nothing";
    waitMs(600);
  }
}

// ---- the robot scripts ----

TEST(MachineScripts, EachMachinePlaysToItsAlertAndSavesThePay) {
  for (const char* script : {"piggy.txt", "creditCard.txt", "plinko.txt"}) {
    SCOPED_TRACE(script);
    // A new folder for each script, so that none of them sees the files left by the one before.
    const pwtest::TempDir tmp("machine_script");
    const pwtest::Ran r = pwtest::playScript(script, tmp.path());
    EXPECT_EQ(r.status, 0) << r.output;
  }
}

}  // namespace

// The play bank's hub, ATM, card application and PIN change, played through
// the robot player against the headless game, with the save record read
// back from disk after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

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
using pwtest::saveMoney;

struct Bank : pwtest::Headless {
  void SetUp() override {
    Headless::SetUp();
    // Both are set before startGame(), which writes the first record from them, so the tests can
    // count on 2000 in the bank and an empty pocket.
    STARTING_ATM_BALANCE = 2000;
    STARTING_CASH_BALANCE = 0;
    allowConsole("the network is not started");  // start-up without ad ids
    startGame(*e);
    waitMs(150);  // past the start-up navigation lock
  }

  void setPin(const eng::Json& pin) {
    UserShopData r = getUserData(e->files);
    r["user_pin"] = pin;
    saveShopData(e->files, r);
  }
  long long saved(const char* key) { return getUserData(e->files)[key].get<long long>(); }

  void go(const std::string& scene) {
    changeScene(*e, scene);
    waitMs(150);
    ASSERT_EQ(e->scenes.currentName(), scene);
  }
  eng::DisplayObject* named(const std::string& n) { return eng::Robot(*e).findNamed(n); }

  // The ATM with the card in the slot and the pad waiting for the PIN.
  void atmReady() {
    go("scene_atm");
    // The card can be dragged only after it has arrived, and the pad listens only once the card
    // has gone in. The expect on text2 stops a test here if either wait is too short.
    play("wait 2450\ndrag @card 600 900 200\nwait 450\nexpect visible text2");
  }
  // Builds one script: "42" becomes a tap on 4, a tap on 2 and a tap on enter. An empty string
  // taps enter alone.
  void typePin(const std::string& digits) {
    std::string s;
    for (char c : digits) s += std::string("tap @") + c + "\n";
    play(s + "tap @enter");
  }
  // Relies on 4826, the PIN of a new record; a test that has called setPin() must use atmReady()
  // and typePin() instead.
  void atmMenu() {
    atmReady();
    typePin("4826");
    play("expect visible checkbalancetext");
  }
  std::string typed() {
    auto* t = static_cast<eng::Text*>(named("typed_pin"));
    // The marker keeps a missing entry field apart from an empty one, which reads as "".
    return t ? t->text() : "<none>";
  }

  // What a row of digit pictures reads, left to right ("$2,000").
  std::string reads(const std::string& group) {
    auto* g = static_cast<eng::Group*>(e->scenes.current()->view->find(group));
    // The markers for a missing group or row turn into a readable mismatch in the caller's
    // EXPECT_EQ, where a null pointer would crash the test.
    if (!g) return "<no " + group + ">";
    auto* row = static_cast<eng::Group*>(g->find("amount"));
    if (!row) return "<no amount>";
    std::vector<std::pair<float, std::string>> chars;
    for (int i = 0; i < row->numChildren(); ++i) {
      eng::DisplayObject* c = row->child(i);
      std::string ch;
      if (c->kind() == eng::Kind::Image) {
        const std::string& p = static_cast<eng::Image*>(c)->path;
        const std::string file = p.substr(p.find_last_of('/') + 1);
        // Digit pictures are named after what they show: "2.png" loses its last four characters
        // and reads "2". The comma has a word for a name and needs its own case.
        ch = file == "comma.png" ? "," : file.substr(0, file.size() - 4);
      } else if (c->kind() == eng::Kind::Text) {
        ch = static_cast<eng::Text*>(c)->text();
      }
      chars.push_back({c->x, ch});
    }
    // Pairs sort by x first, so the text follows the places on screen and not the order in which
    // the pictures were added.
    std::sort(chars.begin(), chars.end());
    std::string out;
    for (auto& [x, ch] : chars) out += ch;
    return out;
  }
};

TEST_F(Bank, TheHubShowsBalancesInShortFormAndThePinOnTheCard) {
  struct Case {
    long long bank, cash;
    const char* bankReads;
    const char* cashReads;
  };
  const Case cases[] = {
      {2000, 0, "$2,000", "$0"},
      {999999, 1000000, "$999,999", "$1m"},
      {12345678901, 1999999, "$12b", "$1m"},
      {4200000000000, 123456789, "$4t", "$123m"},
  };
  bool fresh = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bankReads);
    if (!fresh) saveMoney(e->files, c.bank, c.cash);  // the first case is the record a new game writes
    fresh = false;
    go("scene_levelselect");
    waitMs(2000);
    EXPECT_EQ(reads("bank_balance"), c.bankReads);
    EXPECT_EQ(reads("cash_balance"), c.cashReads);
    // The bank amount starts 150 left of its panel's centre, the cash amount ends 150 right of its panel's.
    const eng::Bounds bank = static_cast<eng::Group*>(named("bank_balance"))->find("amount")->contentBounds();
    const eng::Bounds cash = static_cast<eng::Group*>(named("cash_balance"))->find("amount")->contentBounds();
    EXPECT_NEAR(bank.xMin, named("button_deposit")->contentBounds().centerX() - 150, 0.5);
    EXPECT_NEAR(cash.xMax, named("button_cash")->contentBounds().centerX() + 150, 0.5);
    auto* pin = static_cast<eng::Text*>(named("pin_text"));
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->text(), "4826");
  }
  EXPECT_EQ(count("console number"), 0);
}

TEST_F(Bank, TheHubsButtonsRiseInOrderAndThePinWaitsForTheCard) {
  go("scene_levelselect");  // 150 ms in
  EXPECT_EQ(named("pin_text"), nullptr);
  waitMs(350 + 100);
  EXPECT_EQ(named("pin_text"), nullptr) << "the card is still rising";
  waitMs(120);
  EXPECT_NE(named("pin_text"), nullptr) << "drawn when the card has landed";
  // The ATM button is on its way up, the others still wait below the screen.
  EXPECT_GT(named("button_atm")->y, 0.355f * 1136);
  EXPECT_GT(named("button_plinko")->y, 1136.f);
  // Leaving while the others rise stops them where they are.
  changeScene(*e, "scene_modeSelect");
  waitMs(1500);
  EXPECT_EQ(e->scheduler.pendingWithTag("levelselect"), 0);
}

TEST_F(Bank, EachHubButtonLeadsToItsMachine) {
  const std::pair<const char*, const char*> routes[] = {
      {"pin_hit", "scene_newCard"}, {"atm_hit", "scene_atm"}, {"back_hit", "scene_modeSelect"}};
  for (auto [button, scene] : routes) {
    SCOPED_TRACE(button);
    go("scene_levelselect");
    play(std::string("tap @") + button + "\nwait 600\nexpect scene " + scene);
  }
}

TEST_F(Bank, AtmKeysOnlyWorkWhileThePinIsAwaited) {
  go("scene_atm");
  play("wait 2500\ntap @5\ntap @enter");
  EXPECT_EQ(count("pinpad_sound"), 0) << "the card is not in yet";
  play("drag @card 600 900 200\nwait 450");
  // Only four digits fit: the entry stays 1234 after the fifth tap, and 1234 is then refused as a
  // wrong PIN.
  play("tap @1\ntap @2\ntap @3\ntap @4\ntap @5");
  EXPECT_EQ(count("bus pinpad_sound"), 5) << "the fifth digit still beeps";
  EXPECT_EQ(typed(), "1234");
  play("tap @enter");
  EXPECT_EQ(typed(), "") << "a wrong PIN clears the entry";
  EXPECT_EQ(named("menu"), nullptr);
  play("expect visible text2");
  typePin("4826");
  play("expect visible withdrawtext\nexpect hidden text2");
  // The earlier beeps are still in the log, so the pad's silence is shown by an unchanged count.
  const int beeps = count("bus pinpad_sound");
  play("tap @5\ntap @enter");
  EXPECT_EQ(count("bus pinpad_sound"), beeps) << "after the right PIN the pad is off";
}

TEST_F(Bank, TheAtmComparesThePinAsText) {
  // The saved PIN as the PIN change writes it (text, as typed), and what opens the menu.
  const std::pair<eng::Json, const char*> pins[] = {{"0042", "0042"}, {"", ""}, {"123", "123"}, {4826, "4826"}};
  // As numbers 0042 and 42 would be equal, and an empty PIN would have no value. The last pair
  // stores a number, which must still match its digits typed as text.
  for (const auto& [pin, digits] : pins) {
    SCOPED_TRACE(digits);
    setPin(pin);
    atmReady();
    typePin(digits);
    play("expect visible checkbalancetext");
  }
}

TEST_F(Bank, ACardLetGoBeforeTheLineGoesBackAndCanBeTriedAgain) {
  go("scene_atm");
  play("wait 2450\ndown @card\nmove 300 500");
  play("expect visible arrow_hint");
  // The line lies between 460 and 510: letting go at 460 sends the card back, while reaching 510
  // takes it in.
  play("move 460 500\nup 460 500\nwait 300\nexpect hidden arrow_hint");
  EXPECT_EQ(count("card_sound"), 0);
  eng::DisplayObject* card = named("card");
  ASSERT_NE(card, nullptr);
  EXPECT_FLOAT_EQ(card->x, 0.2f * 768);
  EXPECT_FLOAT_EQ(card->y, 0.3f * 1136);
  // Past the line the card goes in while the finger is still down.
  play("down @card\nmove 300 500\nmove 510 500");
  EXPECT_EQ(count("bus card_sound"), 1);
  // The finger lifts only after the card has gone in, and that late release must not disturb the
  // PIN prompt.
  play("expect hidden card\nwait 450\nup 510 500\nexpect visible text2\nexpect hidden text1");
}

TEST_F(Bank, WithdrawingIsRefusedBeyondTheBalanceAndBookedBeforeTheNotes) {
  atmMenu();
  play("tap @withdrawtext\nexpect visible text4\ntap @amount_2500");
  EXPECT_EQ(count("alert \"Insufficient Funds\" \"Not enough money to withdraw!"), 1);
  play("alert Okay\ntap @amount_500");
  // Booked at once: the notes have not come out yet.
  EXPECT_EQ(saved("user_balance"), 1500);
  EXPECT_EQ(saved("user_cash"), 500);
  play("expect hidden button_back\nexpect visible text5");
  EXPECT_EQ(count("bus cash_dispense_sound loops=-1"), 1);
}

TEST_F(Bank, AWholeBalanceCanBeWithdrawnToZero) {
  saveMoney(e->files, 1000, 0);
  atmMenu();
  play("tap @withdrawtext\ntap @amount_1000");
  EXPECT_EQ(saved("user_balance"), 0);
  EXPECT_EQ(saved("user_cash"), 1000);
  EXPECT_EQ(count("alert "), 0);
}

TEST_F(Bank, NotesComeOutOneByOneStayInViewAndWaitForATap) {
  struct Case {
    long long amount;
    int notes;
    double msEach;
  };
  for (const Case c : {Case{500, 5, 300}, Case{1000, 10, 300}, Case{5000, 50, 100}}) {
    SCOPED_TRACE(c.amount);
    saveMoney(e->files, 5000, 0);
    atmMenu();
    play("tap @withdrawtext\ntap @amount_" + std::to_string(c.amount));
    auto* notes = static_cast<eng::Group*>(named("notes"));
    ASSERT_NE(notes, nullptr);
    // The last note starts when the one before it has landed.
    const double start = e->now();
    while (notes->numChildren() < c.notes && e->now() - start < 10000) e->frame();
    const double took = e->now() - start;
    EXPECT_GE(took, c.msEach * (c.notes - 1));
    EXPECT_LE(took, (c.msEach + 34) * (c.notes - 1)) << "each note waits for whole frames at most";
    play("tap @note");  // before the last has landed: nothing
    EXPECT_EQ(count("stop_sound"), 0) << "the machine is still paying out";
    EXPECT_EQ(count("sound voice/take_your_cash"), 0);
    waitMs(c.msEach + 34);
    // All out: the sound ends and the child is told, before any tap.
    EXPECT_EQ(count("bus stop_sound sound=cash_dispense_sound"), 1);
    EXPECT_EQ(count("sound voice/take_your_cash"), 1);
    // Every note lies wholly on the screen, each on or below the one before,
    // 15 apart at most; a big pile keeps its edges apart where it spreads.
    for (int i = 0; i < c.notes; ++i) {
      SCOPED_TRACE("note " + std::to_string(i + 1));
      const eng::Bounds b = notes->child(i)->contentBounds();
      EXPECT_GE(b.yMin, 0.f);
      EXPECT_LE(b.yMax, 1136.f);
      if (i > 0) {
        const float below = notes->child(i)->y - notes->child(i - 1)->y;
        EXPECT_GE(below, 0.f);
        EXPECT_LE(below, 15.f);
        if (below > 0) {
          EXPECT_GE(below, 11.f);
        }
      }
    }
    play("tap @note\ntap @note\nwait 700\nexpect scene scene_levelselect");
    EXPECT_EQ(count("bus stop_sound sound=cash_dispense_sound"), 1) << "stopped once";
    eng::log::clear();
  }
}

TEST_F(Bank, EveryDepositOnANewRecordIsRefused) {
  atmMenu();
  play("tap @deposittext");
  for (const char* amount : {"500", "1000", "2500", "5000"}) {
    play(std::string("tap @amount_") + amount + "\nalert Okay");
  }
  EXPECT_EQ(count("alert \"Insufficient Funds\" \"Not enough cash to deposit!  Withdraw more money from the ATM!\" Okay"),
            4);
  EXPECT_EQ(saved("user_balance"), 2000);
  EXPECT_EQ(saved("user_cash"), 0);
}

TEST_F(Bank, BackDuringTheDepositKeepsItBooked) {
  saveMoney(e->files, 1500, 500);
  atmMenu();
  const int saves = count("save ");
  play("tap @deposittext\ntap @amount_500\nexpect visible text6\nwait 500\ntap @back_hit\nwait 100");
  EXPECT_EQ(e->scenes.currentName(), "scene_levelselect");
  EXPECT_EQ(saved("user_balance"), 2000);
  EXPECT_EQ(saved("user_cash"), 0);
  waitMs(1500);
  EXPECT_EQ(count("save ") - saves, 1) << "booked once, and only once";
}

TEST_F(Bank, TheBalanceCheckShowsTheWholeAmount) {
  saveMoney(e->files, 12500, 0);
  atmMenu();
  play("tap @checkbalancetext\nexpect hidden withdrawtext");
  EXPECT_EQ(reads("balance_panel"), "$12,500");
  play("wait 2600\nexpect visible withdrawtext");
}

// However large the balance, all of it is on the machine's screen; a short
// one stays where it always stood.
TEST_F(Bank, TheBalanceCheckFitsTheLargestAmountOnTheScreen) {
  struct Case {
    long long bank;
    bool moved;
  };
  for (const Case& c : {Case{12500, false}, Case{1000000000000000, true}}) {
    SCOPED_TRACE(c.bank);
    saveMoney(e->files, c.bank, 0);
    atmMenu();
    play("tap @checkbalancetext");
    auto* panel = static_cast<eng::Group*>(e->scenes.current()->view->find("balance_panel"));
    ASSERT_NE(panel, nullptr);
    eng::DisplayObject* row = panel->find("amount");
    const eng::Bounds b = row->contentBounds();
    EXPECT_GE(b.xMin, 0.1f * 768);
    EXPECT_LE(b.xMax, 0.9f * 768);
    EXPECT_EQ(row->x != 0.56f * 768, c.moved);
    play("wait 2600");
  }
}

// Back, then "Check balance" tapped while the ATM slides out: the leaving
// machine takes no touch, so no balance is shown or said, and nothing of it
// waits to run once it is gone.
TEST_F(Bank, AChoiceTappedWhileTheAtmSlidesOutDoesNothing) {
  atmMenu();
  eng::log::clear();
  play("tap @back_hit\ntap @checkbalancetext\nwait 100\ntap @checkbalancetext");
  EXPECT_EQ(e->scenes.currentName(), "scene_levelselect");
  EXPECT_EQ(e->scheduler.pendingWithTag("atm"), 0);
  waitMs(3000);
  EXPECT_EQ(count("Current Balance"), 0);
  EXPECT_EQ(count("bus button_sound"), 1) << "only Back clicked";
}

// Many visits with random choices: the ATM never makes or loses money.
TEST_F(Bank, TheAtmNeverChangesTheSumOfTheTwoBalances) {
  // The fixed seed gives the same twelve visits in each run. Direction and amount are drawn in
  // separate statements, which keeps the order of the draws certain.
  std::mt19937 rng(7);
  const char* amounts[] = {"500", "1000", "2500", "5000"};
  for (int visit = 0; visit < 12; ++visit) {
    atmMenu();
    const bool withdraw = rng() % 2;
    play(std::string("tap @") + (withdraw ? "withdrawtext" : "deposittext") + "\ntap @amount_" + amounts[rng() % 4]);
    EXPECT_EQ(saved("user_balance") + saved("user_cash"), 2000) << "visit " << visit;
    // A refusal leaves its alert open, and it has to be answered before the next visit can begin.
    if (e->native.alertOpen()) play("alert Okay");
    EXPECT_GE(saved("user_balance"), 0);
    EXPECT_GE(saved("user_cash"), 0);
  }
  // The sum would also hold if each visit were refused, so this makes sure that the test exercised
  // real bookings.
  EXPECT_GT(count("save "), 1) << "some visits moved money";
}

TEST_F(Bank, TheCardApplicationKeepsWhatTheFieldShowsAndShowsItOnTheCard) {
  struct Case {
    const char* what;
    const char* saved;  // the name kept from an earlier visit
    const char* steps;  // once the card has arrived
    const char* kept;
  };
  const Case cases[] = {
      {"a 30-letter name keeps its first 22", "", "tap @card\ntype Abcdefghijklmnopqrstuvwxyzabcd\nkey return",
       "Abcdefghijklmnopqrstuv"},
      {"a short name", "", "tap @card\ntype Zoe\nkey return", "Zoe"},
      // 21 letters and an e with an accent (two bytes): the accent would cross the cut.
      {"a letter is never split", "", "tap @card\ntype Abcdefghijklmnopqrstu\xC3\xA9\nkey return",
       "Abcdefghijklmnopqrstu"},
      {"Next with the keyboard still open", "", "tap @card\ntype Mia", "Mia"},
      {"more typed after Return", "", "tap @card\ntype Sam\nkey return\ntap @card\ntype my", "Sammy"},
      {"a second visit, nothing typed", "Sam", "tap @card", "Sam"},
      {"a second visit, the name changed", "Sam", "tap @card\nkey backspace\nkey backspace\ntype o", "So"},
      // The field is 50 high: a tap 40 below its middle still gives it the keyboard back.
      {"the field found by a tap just below it", "", "tap @card\ntype Li\nkey return\ntap 269 767\ntype v",
       "Liv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserShopData r = getUserData(e->files);
    r["user_name"] = c.saved;
    saveShopData(e->files, r);
    go("scene_newCard");
    play("tap 384 432");  // the card is not there yet: nothing
    play("tap @apply_hit\ntap @apply_hit\nwait 1200\nexpect trace bus card_apply_finish");
    EXPECT_EQ(count("bus card_apply_finish"), 1) << "apply works once";
    auto* onCard = static_cast<eng::Text*>(named("card_name"));
    ASSERT_NE(onCard, nullptr);
    EXPECT_EQ(onCard->text(), *c.saved ? c.saved : "YOUR NAME");
    play(c.steps);
    auto* field = static_cast<eng::TextField*>(named("name_field"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text, c.kept);
    EXPECT_EQ(onCard->text(), c.kept) << "the card shows the name typed";
    play("tap @next_hit\nwait 600\nexpect scene scene_changePin");
    EXPECT_EQ(getUserData(e->files)["user_name"], c.kept);
    eng::log::clear();
  }
}

TEST_F(Bank, ThePinChangeStoresThePinAsTyped) {
  const std::pair<const char*, eng::Json> cases[] = {
      {"0042", "0042"}, {"123", "123"}, {"", ""}, {"987654", "9876"}};
  for (const auto& [keys, stored] : cases) {
    SCOPED_TRACE(keys);
    go("scene_changePin");
    std::string s;
    for (const char* k = keys; *k; ++k) s += std::string("tap @") + *k + "\n";
    play(s + "tap @enter");
    EXPECT_EQ(getUserData(e->files)["user_pin"], stored) << "saved before the alert is answered";
    play("alert Okay\nwait 600\nexpect scene scene_levelselect\nwait 900");
    auto* pin = static_cast<eng::Text*>(named("pin_text"));
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->text(), stored.get<std::string>());
  }
  EXPECT_EQ(count("alert \"Success!\" \"Your PIN is updated!\" Okay"), 4);
}

TEST_F(Bank, ThePinPadClicksOnEveryKeyAndCancelStartsTheApplicationAgain) {
  go("scene_changePin");
  play("down @7\nexpect visible key_lit\nup @7\nexpect hidden key_lit");
  play("tap @clear\ntap @cancel\nwait 600\nexpect scene scene_newCard");
  // One click each for 7, clear and cancel. The ATM's pinpad_sound must stay out of this scene.
  EXPECT_EQ(count("bus button_sound"), 3);
  EXPECT_EQ(count("pinpad_sound"), 0);
}

// ---- made for small hands ----

// A tap anywhere on an amount's frame, or in the cell round it, chooses it;
// the space between two amounts goes to the nearer one.
TEST_F(Bank, AnAtmAmountTakesATapAnywhereOnItsFrameAndInItsCell) {
  struct Case {
    const char* what;
    float x, y;
    const char* takes;  // "500" books it; "2500" is more than a new record holds
  };
  constexpr float k500x = 0.38f * 768, k500y = 0.39f * 1136, k1000x = 0.625f * 768;
  const Case cases[] = {
      {"the frame's right end, 60 from the middle", k500x + 60, k500y, "500"},
      {"46 left and 28 down, a corner of the frame", k500x - 46, k500y + 28, "500"},
      {"just above the frame", k500x, k500y - 40, "500"},
      {"just above halfway to the amount below", k500x, k500y + 39, "500"},
      {"just below halfway: the amount below", k500x, k500y + 41, "2500"},
      {"the next amount's frame, 46 right", k1000x + 46, k500y, "1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    saveMoney(e->files, 2000, 0);
    atmMenu();
    play("tap @withdrawtext");
    eng::log::clear();
    play("tap " + std::to_string(c.x) + " " + std::to_string(c.y));
    EXPECT_EQ(count("bus button_sound"), 1) << "the tap was heard";
    if (std::string(c.takes) == "2500") {
      EXPECT_EQ(count("alert \"Insufficient Funds\""), 1);
      play("alert Okay");
    } else {
      EXPECT_EQ(saved("user_cash"), std::stoll(c.takes));
    }
    go("scene_levelselect");
  }
}

// A key takes the finger in the cell round it, and the space between two keys
// goes to the nearer one, on both pads.
TEST_F(Bank, PinPadKeysTakeATapInTheCellRoundThem) {
  struct Tap {
    float x, y;
  };
  // The ATM: 1, 2, 3 at 220, 320, 420 across; rows 42 apart from 632 down; 0 at 758.
  atmReady();
  const Tap atm[] = {
      {271, 632},  // between 1 and 2, nearer 2
      {220, 652},  // between 1 and 4, nearer 1
      {320, 790},  // below 0
      {420, 740},  // below 9, beside 0
  };
  for (const Tap& t : atm) play("tap " + std::to_string(t.x) + " " + std::to_string(t.y));
  EXPECT_EQ(typed(), "2109");
  play("tap 550 694");  // just below Clear, above Enter
  EXPECT_EQ(typed(), "");
  EXPECT_EQ(count("bus pinpad_sound"), 5);

  // The PIN change: keys 100 across and 58 down, from (230, 520); 0 at (330, 694).
  go("scene_changePin");
  play("tap 230 546\ntap 330 735\ntap @enter");  // below 1; below 0
  EXPECT_EQ(getUserData(e->files)["user_pin"], "10");
  play("alert Okay\nwait 600");
}

TEST_F(Bank, TheAtmWelcomesFromItsFirstFrameAndKeepsItsChoicesOnItsScreen) {
  go("scene_atm");
  play("expect visible atm\nexpect visible welcome\nexpect hidden text1");
  EXPECT_EQ(count("sound voice/welcome_to_play_bank"), 1);
  play("wait 2000\nexpect hidden welcome\nexpect visible text1\nexpect visible card");
  go("scene_levelselect");
  atmMenu();
  const eng::Bounds screen = named("atm")->contentBounds();
  for (const char* choice : {"checkbalancetext", "withdrawtext", "deposittext"}) {
    SCOPED_TRACE(choice);
    const eng::Bounds b = named(choice)->contentBounds();
    EXPECT_GE(b.xMin, screen.xMin);
    EXPECT_LE(b.xMax, screen.xMax);
    EXPECT_GE(b.yMin, screen.yMin);
    EXPECT_LE(b.yMax, screen.yMax);
  }
}

// The town's sign "PLAY BANK" (the town picture's 420..604 x 158..202, drawn at 0.75).
TEST_F(Bank, TheHubsCoinDropButtonLeavesTheTownSignInView) {
  go("scene_levelselect");
  waitMs(2500);
  const eng::Bounds town = named("town")->contentBounds();
  const float k = town.width() / 1024;
  const eng::Bounds sign{town.xMin + 420 * k, town.yMin + 158 * k, town.xMin + 604 * k, town.yMin + 202 * k};
  for (const char* button : {"button_plinko", "button_back"}) {
    SCOPED_TRACE(button);
    const eng::Bounds b = named(button)->contentBounds();
    const bool overlaps = b.xMin < sign.xMax && sign.xMin < b.xMax && b.yMin < sign.yMax && sign.yMin < b.yMax;
    EXPECT_FALSE(overlaps);
  }
}

// A read-only or full documents folder: the money stays where it was, and the
// child hears why instead of a click and a screen that does nothing.
TEST_F(Bank, AnAtmMoveThatCannotBeSavedIsToldAndTheAmountsStay) {
  expectConsole("money: 500 could not be saved; the balances stay as they were");
  allowConsole("cannot save userShopData.json");
  for (const char* choice : {"withdrawtext", "deposittext"}) {
    SCOPED_TRACE(choice);
    saveMoney(e->files, 1500, 500);
    atmMenu();
    play(std::string("tap @") + choice);
    eng::setBeforeRenameHook([](const std::string&) { return false; });
    play("tap @amount_500");
    eng::setBeforeRenameHook(nullptr);
    EXPECT_EQ(count("alert \"Oops!\" \"The bank could not keep this money. Ask a grown-up for help!\" Okay"), 1);
    EXPECT_EQ(count("sound voice/oops+the_bank_could_not_keep_this_money_ask_a_grown_up_for_help"), 1);
    EXPECT_EQ(named("notes"), nullptr);
    EXPECT_EQ(count("cash_dispense_sound"), 0);
    play("alert Okay\nexpect visible amount_500\nexpect visible button_back\nexpect hidden text6");
    EXPECT_EQ(saved("user_balance"), 1500);
    EXPECT_EQ(saved("user_cash"), 500);
    eng::log::clear();
    go("scene_levelselect");
  }
}

// The whole visit, and the taps of small fingers (beside keys, on an edge, twice).
TEST(BankScript, AChildPlaysAWholeBankVisit) {
  for (const char* script : {"bank_visit.txt", "bank_fingers.txt"}) {
    SCOPED_TRACE(script);
    const pwtest::TempDir tmp("bank_script");
    const pwtest::Ran r = pwtest::playScript(script, tmp.path());
    EXPECT_EQ(r.status, 0) << r.output;
  }
}

}  // namespace

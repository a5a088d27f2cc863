// The play bank's hub, ATM, card application and PIN change, played through
// the robot player against the headless game, with the save record read
// back from disk after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/robot.h"
#include "main.h"
#include "support/headless.h"
#include "utility/fileParsing.h"

namespace {

using pwtest::count;
using pwtest::saveMoney;

struct Bank : pwtest::Headless {
  void SetUp() override {
    Headless::SetUp();
    STARTING_ATM_BALANCE = 2000;
    STARTING_CASH_BALANCE = 0;
    allowConsole("the network is not started");  // start-up without ad ids
    startGame(*e);
    waitMs(150);  // past the start-up navigation lock
  }

  void setPin(const eng::Json& pin) {
    UserShopData r = getUserData();
    r["user_pin"] = pin;
    saveShopData(r);
  }
  long long saved(const char* key) { return getUserData()[key].get<long long>(); }

  void go(const std::string& scene) {
    changeScene(scene);
    waitMs(150);
    ASSERT_EQ(e->scenes.currentName(), scene);
  }
  eng::DisplayObject* named(const std::string& n) { return eng::Robot(*e).findNamed(n); }

  // The ATM with the card in the slot and the pad waiting for the PIN.
  void atmReady() {
    go("scene_atm");
    play("wait 2450\ndrag @card 600 900 200\nwait 450\nexpect visible text2");
  }
  void typePin(const std::string& digits) {
    std::string s;
    for (char c : digits) s += std::string("tap @") + c + "\n";
    play(s + "tap @enter");
  }
  void atmMenu() {
    atmReady();
    typePin("4826");
    play("expect visible checkbalancetext");
  }
  std::string typed() {
    auto* t = static_cast<eng::Text*>(named("typed_pin"));
    return t ? t->text() : "<none>";
  }

  // What a row of digit pictures reads, left to right ("$2,000").
  std::string reads(const std::string& group) {
    auto* g = static_cast<eng::Group*>(e->scenes.current()->view->find(group));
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
        ch = file == "comma.png" ? "," : file.substr(0, file.size() - 4);
      } else if (c->kind() == eng::Kind::Text) {
        ch = static_cast<eng::Text*>(c)->text();
      }
      chars.push_back({c->x, ch});
    }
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
    if (!fresh) saveMoney(c.bank, c.cash);  // the first case is the record a new game writes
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
  changeScene("scene_modeSelect");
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
  play("tap @1\ntap @2\ntap @3\ntap @4\ntap @5");
  EXPECT_EQ(count("bus pinpad_sound"), 5) << "the fifth digit still beeps";
  EXPECT_EQ(typed(), "1234");
  play("tap @enter");
  EXPECT_EQ(typed(), "") << "a wrong PIN clears the entry";
  EXPECT_EQ(named("menu"), nullptr);
  play("expect visible text2");
  typePin("4826");
  play("expect visible withdrawtext\nexpect hidden text2");
  const int beeps = count("bus pinpad_sound");
  play("tap @5\ntap @enter");
  EXPECT_EQ(count("bus pinpad_sound"), beeps) << "after the right PIN the pad is off";
}

TEST_F(Bank, TheAtmComparesThePinAsText) {
  // The saved PIN as the PIN change writes it (text, as typed), and what opens the menu.
  const std::pair<eng::Json, const char*> pins[] = {{"0042", "0042"}, {"", ""}, {"123", "123"}, {4826, "4826"}};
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
  play("move 460 500\nup 460 500\nwait 300\nexpect hidden arrow_hint");
  EXPECT_EQ(count("card_sound"), 0);
  eng::DisplayObject* card = named("card");
  ASSERT_NE(card, nullptr);
  EXPECT_FLOAT_EQ(card->x, 0.2f * 768);
  EXPECT_FLOAT_EQ(card->y, 0.3f * 1136);
  // Past the line the card goes in while the finger is still down.
  play("down @card\nmove 300 500\nmove 510 500");
  EXPECT_EQ(count("bus card_sound"), 1);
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
  saveMoney(1000, 0);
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
    saveMoney(5000, 0);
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
    // Every note lies wholly on the screen, each below the one before, 15 apart at most.
    for (int i = 0; i < c.notes; ++i) {
      SCOPED_TRACE("note " + std::to_string(i + 1));
      const eng::Bounds b = notes->child(i)->contentBounds();
      EXPECT_GE(b.yMin, 0.f);
      EXPECT_LE(b.yMax, 1136.f);
      if (i > 0) {
        const float below = notes->child(i)->y - notes->child(i - 1)->y;
        EXPECT_GT(below, 0.f);
        EXPECT_LE(below, 15.f);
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
  saveMoney(1500, 500);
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
  saveMoney(12500, 0);
  atmMenu();
  play("tap @checkbalancetext\nexpect hidden withdrawtext");
  EXPECT_EQ(reads("balance_panel"), "$12,500");
  play("wait 2600\nexpect visible withdrawtext");
}

// Many visits with random choices: the ATM never makes or loses money.
TEST_F(Bank, TheAtmNeverChangesTheSumOfTheTwoBalances) {
  std::mt19937 rng(7);
  const char* amounts[] = {"500", "1000", "2500", "5000"};
  for (int visit = 0; visit < 12; ++visit) {
    atmMenu();
    const bool withdraw = rng() % 2;
    play(std::string("tap @") + (withdraw ? "withdrawtext" : "deposittext") + "\ntap @amount_" + amounts[rng() % 4]);
    EXPECT_EQ(saved("user_balance") + saved("user_cash"), 2000) << "visit " << visit;
    if (e->native.alertOpen()) play("alert Okay");
    EXPECT_GE(saved("user_balance"), 0);
    EXPECT_GE(saved("user_cash"), 0);
  }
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserShopData r = getUserData();
    r["user_name"] = c.saved;
    saveShopData(r);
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
    EXPECT_EQ(getUserData()["user_name"], c.kept);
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
    EXPECT_EQ(getUserData()["user_pin"], stored) << "saved before the alert is answered";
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
  EXPECT_EQ(count("bus button_sound"), 3);
  EXPECT_EQ(count("pinpad_sound"), 0);
}

TEST(BankScript, AChildPlaysAWholeBankVisit) {
  const pwtest::TempDir tmp("bank_script");
  const std::string out = tmp.path() + "/trace.txt";
  const std::string cmd = std::string("\"") + PENNY_BINARY + "\" --headless --script \"" + PENNY_SOURCE_DIR +
                          "/tests/scripts/bank_visit.txt\" --trace \"" + out + "\" --documents \"" + tmp.path() +
                          "\" 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace

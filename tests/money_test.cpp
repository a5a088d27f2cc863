// The play money: moves between the bank balance and the cash in hand, saved
// at once, never below zero, never creating or losing money by a move.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "config.h"
#include "engine/files.h"
#include "engine/log.h"
#include "support/headless.h"
#include "utility/fileParsing.h"
#include "utility/money.h"

namespace {

using money::Booking;
using pwtest::saveMoney;

struct Money : pwtest::Headless {
  void SetUp() override {
    Headless::SetUp();
    // Each test saves its own balances through saveMoney before it moves or reads money, so the
    // expected figures below come from those and not from these two.
    STARTING_ATM_BALANCE = 2000;
    STARTING_CASH_BALANCE = 0;
  }
};

enum class Op { withdraw, deposit, addCash };

// The after fields are whole balances, not differences, so a row whose move is not booked repeats
// its starting bank and cash there.
struct Case {
  const char* what;
  long long bank, cash;
  Op op;
  long long amount;
  Booking expected;
  long long bankAfter, cashAfter;
};

TEST_F(Money, MovesAreCheckedBookedAndSavedAtOnce) {
  // The limit is tested from both sides: kMaxMoney - 10 plus 11 is one over and gives full, plus
  // 10 lands exactly on kMaxMoney and is booked. In the full rows for a deposit and a withdrawal,
  // the giving side must keep its money too.
  const Case cases[] = {
      {"withdraw part", 2000, 0, Op::withdraw, 500, Booking::booked, 1500, 500},
      {"withdraw all of it", 1000, 0, Op::withdraw, 1000, Booking::booked, 0, 1000},
      {"withdraw more than there is", 2000, 0, Op::withdraw, 2500, Booking::refused, 2000, 0},
      {"deposit with no cash", 2000, 0, Op::deposit, 500, Booking::refused, 2000, 0},
      {"deposit all the cash", 1500, 500, Op::deposit, 500, Booking::booked, 2000, 0},
      {"negative withdraw", 2000, 0, Op::withdraw, -500, Booking::refused, 2000, 0},
      {"negative prize", 0, 100, Op::addCash, -50, Booking::refused, 0, 100},
      {"a prize of 0", 0, 100, Op::addCash, 0, Booking::booked, 0, 100},
      {"a prize", 7, 100, Op::addCash, 250, Booking::booked, 7, 350},
      {"cash that would not fit", 0, kMaxMoney - 10, Op::addCash, 11, Booking::full, 0, kMaxMoney - 10},
      {"cash that just fits", 0, kMaxMoney - 10, Op::addCash, 10, Booking::booked, 0, kMaxMoney},
      {"a deposit the bank cannot hold", kMaxMoney, 5, Op::deposit, 5, Booking::full, kMaxMoney, 5},
      {"a withdrawal the pocket cannot hold", 5, kMaxMoney, Op::withdraw, 5, Booking::full, 5, kMaxMoney},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    saveMoney(e->files, c.bank, c.cash);
    // Taken after saveMoney, so that whatever the setup logs stays out of the difference checked
    // below.
    const int savesBefore = pwtest::count(" save ");
    // The last branch takes every Op that is neither withdraw nor deposit, so a new Op needs its
    // own branch here or it would run as addCash.
    Booking got = c.op == Op::withdraw  ? money::withdraw(e->files, c.amount)
                  : c.op == Op::deposit ? money::deposit(e->files, c.amount)
                                        : money::addCash(e->files, c.amount);
    EXPECT_EQ(got, c.expected);
    // Read back from disk, not from anything the module kept.
    const UserShopData r = getUserData(e->files);
    EXPECT_EQ(r["user_balance"].get<long long>(), c.bankAfter);
    EXPECT_EQ(r["user_cash"].get<long long>(), c.cashAfter);
    // A booked move saves exactly once, even the prize of 0 that changes no balance; a refused or
    // full one must not save.
    EXPECT_EQ(pwtest::count(" save ") - savesBefore, c.expected == Booking::booked ? 1 : 0);
  }
}

TEST_F(Money, TheBalancesReadAsSaved) {
  saveMoney(e->files, 1000, 300);
  EXPECT_EQ(money::bank(e->files), 1000);
  EXPECT_EQ(money::cash(e->files), 300);
  EXPECT_TRUE(eng::log::consoleLines().empty());
}

// A move whose save fails is not booked: the ATM must not pay notes for it.
TEST_F(Money, AMoveThatCannotBeSavedIsNotBooked) {
  saveMoney(e->files, 2000, 0);
  expectConsole("money: 500 could not be saved");
  // Returning false makes the save fail at the rename step, so the move itself is valid and only
  // the saving goes wrong.
  eng::setBeforeRenameHook([](const std::string&) { return false; });
  const Booking got = money::withdraw(e->files, 500);
  // The hook is set outside the fixture, so it is cleared here by hand; left in place, it could
  // fail later saves.
  eng::setBeforeRenameHook(nullptr);
  EXPECT_EQ(got, Booking::notSaved);
  // A booked withdrawal would read 1500 and 500 here.
  EXPECT_EQ(money::bank(e->files), 2000);
  EXPECT_EQ(money::cash(e->files), 0);
}

}  // namespace

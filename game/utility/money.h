// The play money: the two balances of the player record, `user_balance` (the
// money in the bank, what the ATM shows) and `user_cash` (the money in the
// child's pocket). Every bank screen moves money through here and nowhere else.
//
// Each call reads the record afresh, checks, changes and saves it at once, so
// an accepted move stays booked even if the screen is left a moment later.
// Nothing is ever made negative: a move the balances cannot cover, a negative
// amount, or a sum too big to hold is turned down and changes nothing.
//
// Each reads and writes the record in the documents folder of `files` (the
// engine's).
//
//   withdraw(A)   user_balance - A, user_cash + A    ATM, card-payment machine
//   deposit(A)    user_cash - A, user_balance + A    ATM
//   addCash(A)    user_cash + A                      piggy bank, coin-drop board
//
// A new way to pay is one more row in the table of ways in money.cpp and one
// more function here; the screens never touch the two fields themselves.
#pragma once
#include <functional>

namespace eng {
class Files;
class Native;
}  // namespace eng

namespace money {

enum class Booking {
  booked,    // changed and saved
  refused,   // not enough money, or a negative amount; nothing changed
  full,      // where it would go, it would pass what a record may hold; nothing changed
  notSaved,  // the record could not be written; nothing changed on disk
};

// The balances as saved now.
long long bank(const eng::Files& files);
long long cash(const eng::Files& files);

Booking withdraw(const eng::Files& files, long long amount);
Booking deposit(const eng::Files& files, long long amount);
Booking addCash(const eng::Files& files, long long amount);

// Tells the child kindly, in an alert with "Okay", that money meant for them
// could not be kept (`full` or `notSaved`); `then` runs when it is answered
// (a screen hands it through Screen::untilLeft, since the answer may come
// once the screen has gone).
// Screens call it for every booking that is neither booked nor a refusal
// they explain themselves, so a money move never ends in silence.
void tellNotKept(eng::Native& native, Booking booking, std::function<void()> then = nullptr);

}  // namespace money

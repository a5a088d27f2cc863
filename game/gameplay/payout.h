// Paying out a withdrawal as hundred-dollar notes: the ATM and the
// card-payment machine both use it.
//
// start() books first (money::withdraw), so the money is the child's even if
// the screen is left while the notes still come out; only then does the
// cash-dispense sound start (looping) and the notes come out one at a time
// into a new notes group: note n grows from scale 0.05 at the machine's mouth
// (0.5, 0.7 of the content area) to scale 1 in 300 ms, or 100 ms when there
// are 25 notes or more, and lies `stack` units below the one before, from
// 0.7 of the height + 200 down. A pile that would reach past the bottom of
// the screen starts higher and lies closer, 11 units apart at least, the
// notes past the bottom place landing on it (restY), so every note stays on
// the screen. When the last note has landed the sound stops and `onOut` runs
// with the group.
//
// pay() is start() for a screen: a withdrawal that is not booked is explained
// to the child (not enough money: the "Insufficient Funds" alert; no room or
// no save: money::tellNotKept), and nothing comes out.
//
// takeAway() ends a payout: slides the notes 1.5 content widths to the
// right in 300 ms, waits 300 ms more, then runs `then`.
//
// Every tween and wait carries the caller's tag, so leaving the screen stops a
// payout at once (the booking stays).
#pragma once
#include <functional>
#include <string>

#include "utility/money.h"

namespace eng {
class Engine;
class Group;
class Scheduler;
}  // namespace eng

namespace payout {

inline constexpr const char* kNote = "assets/images/cash/bill_hundred.png";
inline constexpr float kNoteWidth = 512, kNoteHeight = 222;

struct Order {
  eng::Group* parent = nullptr;  // the notes group goes on top of it
  std::string tag;               // the screen's tag
  long long amount = 0;          // taken from the bank balance
  int notes = 0;                 // how many notes show
  float stack = 15;              // units between neighbouring notes (0: one pile)
  std::function<void(eng::Group* notes)> onOut;
};

// The booking; when it is not `booked` nothing is shown and nothing sounds.
money::Booking start(eng::Engine& e, const Order& order);
// Whether it was booked; if not, the child has been told why.
bool pay(eng::Engine& e, const Order& order);

void takeAway(eng::Scheduler& s, eng::Group* notes, const std::string& tag, std::function<void()> then);

// How long one note takes to come out, in ms.
double noteTime(int notes);

// Where note n (from 1) of `notes` comes to rest, `stack` units apart at most.
float restY(int n, int notes, float stack);

}  // namespace payout

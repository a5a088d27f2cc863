#include "gameplay/payout.h"

#include <algorithm>
#include <memory>

#include "config.h"
#include "engine/engine.h"
#include "utility/eventBus.h"
#include "utility/factory.h"

namespace payout {
namespace {

constexpr float kW = config::contentWidth, kH = config::contentHeight;
// The first note's place, and how high and low a pile may reach: its top
// note below the machine's mouth, its bottom one wholly on the screen.
constexpr float kFirstY = 0.7f * kH + 200;
constexpr float kHighestY = 0.7f * kH + 120;
constexpr float kLowestY = kH - kNoteHeight / 2;
// Closer than this the notes' edges run together into one dark block; the
// notes that find no room then land on the pile's bottom place.
constexpr float kLeastStep = 11;

// The last note has landed: the machine falls quiet.
void allOut(eng::Group* notes, const Order& order) {
  EventBus.send("stop_sound", fields({{"sound", std::string("cash_dispense_sound")}}));
  if (order.onOut) order.onOut(notes);
}

void nextNote(eng::Engine& e, eng::Group* notes, std::shared_ptr<const Order> order, int n) {
  auto* note = notes->add<eng::Image>(e.images, kNote, kNoteWidth, kNoteHeight);
  note->name = "note";
  note->width = kNoteWidth;
  note->height = kNoteHeight;
  note->x = 0.5f * kW;
  note->y = 0.7f * kH;
  note->xScale = note->yScale = 0.05f;
  eng::TweenDef grow;
  grow.time = noteTime(order->notes);
  grow.tag = order->tag;
  grow.xScale = grow.yScale = 1;
  grow.y = restY(n, order->notes, order->stack);
  grow.onComplete = [&e, notes, order, n] {
    if (n < order->notes) nextNote(e, notes, order, n + 1);
    else allOut(notes, *order);
  };
  e.scheduler.tween(note, grow);
}

}  // namespace

double noteTime(int notes) { return notes >= 25 ? 100 : 300; }

float restY(int n, int notes, float stack) {
  if (notes < 2 || kFirstY + stack * float(notes - 1) <= kLowestY) return kFirstY + stack * float(n - 1);
  const float room = kLowestY - kHighestY;
  const float step = std::min(stack, std::max(kLeastStep, room / float(notes - 1)));
  // The pile ends at the bottom place; notes beyond its places land there.
  const int below = std::min(notes - 1, static_cast<int>(room / step));
  return kLowestY - step * float(below - std::min(n - 1, below));
}

money::Booking start(eng::Engine& e, const Order& order) {
  const money::Booking booking = money::withdraw(e.files, order.amount);
  if (booking != money::Booking::booked) return booking;
  EventBus.send("cash_dispense_sound", fields({{"loops", -1.0}}));
  auto* notes = static_cast<eng::Group*>(order.parent->insert(newGroup()));
  notes->name = "notes";
  if (order.notes > 0) nextNote(e, notes, std::make_shared<const Order>(order), 1);
  else allOut(notes, order);
  return booking;
}

bool pay(eng::Engine& e, const Order& order) {
  const money::Booking booking = start(e, order);
  if (booking == money::Booking::refused)
    e.native.showAlert("Insufficient Funds", "Not enough money to withdraw!  Try a smaller amount!", {"Okay"}, nullptr);
  else if (booking != money::Booking::booked)
    money::tellNotKept(e.native, booking);
  return booking == money::Booking::booked;
}

void takeAway(eng::Scheduler& s, eng::Group* notes, const std::string& tag, std::function<void()> then) {
  s.sequence({{notes, {.time = 300, .x = notes->x + 1.5f * kW}}, {nullptr, {.time = 300}, std::move(then)}}, tag);
}

}  // namespace payout

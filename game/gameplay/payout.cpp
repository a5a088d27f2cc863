/*
 * Books a withdrawal, then shows it as banknotes that come out one after another. start() returns
 * at once on a refused booking; otherwise it starts the looping sound and calls nextNote(), where
 * each landed note brings out the next and the last one calls onOut. The caller finishes with
 * takeAway(), which stops the sound.
 */
#include "gameplay/payout.h"

#include <memory>

#include "app.h"
#include "config.h"
#include "engine/engine.h"
#include "utility/eventBus.h"
#include "utility/factory.h"

namespace payout {
namespace {

constexpr float kW = config::contentWidth, kH = config::contentHeight;

void nextNote(eng::Group* notes, std::shared_ptr<const Order> order, int n) {
  auto* note = notes->add<eng::Image>(kNote, kNoteWidth, kNoteHeight);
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
  // With a stack of 15 the third note lands 230 units below 0.7 of the height.
  grow.y = 0.7f * kH + 200 + order->stack * float(n - 1);
  grow.onComplete = [notes, order, n] {
    if (n < order->notes) nextNote(notes, order, n + 1);
    else if (order->onOut) order->onOut(notes);
  };
  engine().scheduler.tween(note, grow);
}

}  // namespace

double noteTime(int notes) { return notes >= 25 ? 100 : 300; }

void alertNotEnough() {
  engine().native.showAlert("Insufficient Funds", "Not enough money to withdraw!  Try a smaller amount!", {"Okay"},
                            nullptr);
}

money::Booking start(const Order& order) {
  const money::Booking booking = money::withdraw(order.amount);
  if (booking != money::Booking::booked) return booking;
  EventBus.send("cash_dispense_sound", fields({{"loops", -1.0}}));
  auto* notes = static_cast<eng::Group*>(order.parent->insert(newGroup()));
  notes->name = "notes";
  // The order is copied because the tween callbacks outlive the caller's object. With no notes to
  // show, onOut runs before start() returns.
  if (order.notes > 0) nextNote(notes, std::make_shared<const Order>(order), 1);
  else if (order.onOut) order.onOut(notes);
  return booking;
}

void takeAway(eng::Group* notes, const std::string& tag, std::function<void()> then) {
  EventBus.send("stop_sound", fields({{"sound", std::string("cash_dispense_sound")}}));
  eng::TweenDef slide;
  slide.time = 300;
  slide.tag = tag;
  slide.x = notes->x + 1.5f * kW;
  // The extra wait carries the tag too, so cancelling it during the pause also drops `then`.
  slide.onComplete = [tag, then = std::move(then)] { engine().scheduler.after(300, then, tag); };
  engine().scheduler.tween(notes, slide);
}

}  // namespace payout

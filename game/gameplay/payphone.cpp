/*
 * Plays one payphone from an era's table of values. initialize() builds zones, coin and close-up
 * over the layout's pictures and hooks taps and bus events to them. From then on taps drive three
 * separate strands: the handset's four states, the coin's round from feeder to slot and back, and
 * the dial or keypad. They meet in paidNow(), which decides between the deposit prompts and
 * whether a dialled number earns a hello. Callbacks hold a pointer to the phone, so it must
 * outlive its handlers and waits; after destroy(), gone_ makes late input do nothing.
 */
#include "gameplay/payphone.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "utility/eventBus.h"
#include "utility/eventManager.h"

// Starts as a name eraNamed() knows, so there is a phone to build before one has been picked.
std::string currentPhone = "phone1";

namespace payphone {

namespace {

// The close-up is laid out around this point.
constexpr Point kCloseUpOrigin{0.5f * W, 0.48f * H - 100};
// The handset takes 200 ms between hook and ear; the ring comes 3 s after arrival or hang-up, the
// hello 3 s after the last digit.
constexpr double kHandsetMs = 200, kRingDelayMs = 3000, kHelloDelayMs = 3000;
constexpr float kHoleSide = 72;          // a finger hole as the wheel is cut
constexpr float kKeyW = 130, kKeyH = 100;  // a key of the close-up, as drawn
const char* const kReturnedCoin = "assets/images/coin/quarter1.png";
const char* const kCardPicture = "assets/images/ATM/card";

void send(const std::string& name) { EventBus.send(name); }
void stopSound(const std::string& name) { EventBus.send("stop_sound", fields({{"sound", name}})); }

// The lock lives on the picture itself, so lever and flap are held separately: one can move while
// the other is still busy.
bool locked(eng::DisplayObject* o) { return o->fields.boolean("disabled"); }
void lock(eng::DisplayObject* o, bool on) { o->fields["disabled"] = on; }

}  // namespace

Phone::~Phone() = default;

// ---- building ---------------------------------------------------------------

eng::Rect* Phone::zone(eng::Group* into, Point at, Point size, float alpha) {
  auto* r = into->add<eng::Rect>(size.x, size.y);
  r->x = at.x;
  r->y = at.y;
  r->alpha = alpha;
  // Drawn at 0.01, still takes touches; hiding it is what stops it.
  r->isHitTestable = true;
  return r;
}

// An empty tag means the phone's own. Waits that must be cancelled apart from the rest pass a
// group() tag instead.
void Phone::wait(double ms, std::function<void()> fn, const std::string& tag) {
  scheduler_->after(ms, std::move(fn), tag.empty() ? tag_ : tag);
}

// Overwrites whatever tag the caller put in `def`, so a tween started here ends with the host's
// tag.
void Phone::tween(eng::DisplayObject* o, eng::TweenDef def) {
  def.tag = tag_;
  scheduler_->tween(o, std::move(def));
}

void Phone::sequence(std::vector<eng::Step> steps) { scheduler_->sequence(std::move(steps), tag_); }

void Phone::listen(const std::string& event, std::function<void(eng::Event&)> fn) {
  // The phone keeps the handler it registers. The functions given here capture `this`, so the host
  // has to drop the tag's events before it lets the phone go.
  handlers_.push_back(eng::makeHandler(std::move(fn)));
  eventManager::addEvent({event, handlers_.back(), &EventBus, tag_});
}

void Phone::initialize(eng::Scheduler& scheduler, eng::Images& images, eng::Group* host, const AssetTable& objects,
                       const std::string& tag) {
  // `objects` must hold frame1 to frame3 and speaker, plus wire, handle and coin_return where the
  // era asks for them: they are used without a check.
  scheduler_ = &scheduler;
  images_ = &images;
  tag_ = tag;
  objects_ = objects;
  group_ = host->add<eng::Group>();
  group_->name = "phone";
  handset_ = Handset::onHook;
  paid_ = false;
  deposited_ = returned_ = 0;
  wheelBusy_ = false;
  gone_ = false;

  // On the hook frame1 alone shows; frame2 is the handset on its way, frame3 with the speaker is
  // the handset lifted.
  for (const char* hidden : {"frame2", "frame3", "speaker"}) objects_[hidden]->isVisible = false;
  if (era_.wire) objects_["wire"]->isVisible = false;
  if (era_.lever) {
    objects_["coin_return"]->alpha = 0.01f;
    // Moving the anchor shifts where the picture is drawn, hence the new x with it. This has to
    // come before makeLeverZone(), which measures the lever where it stands.
    if (era_.moveLeverPivot) {
      eng::DisplayObject* lever = objects_["handle"];
      lever->anchorX = era_.leverAnchor.x;
      lever->anchorY = era_.leverAnchor.y;
      lever->x = era_.leverX;
    }
  }

  pickUp_ = zone(group_, era_.zoneAt, era_.zoneSize);
  pickUp_->name = "pickup_zone";
  const bool consumes = era_.zoneConsumesTaps;
  pickUp_->addEventListener("tap", eng::makeHandler([this, consumes](eng::Event&) -> bool {
    lift();
    return consumes;
  }));

  // Build order is stacking order: the coin lies above the pick-up zone, and the close-up, made
  // last, covers them both.
  if (era_.lever) makeLeverZone();
  makeCoin();
  slideIn();

  // turnCrank() mirrors the crank by changing the sign of yScale, which flips it about this
  // anchor.
  if (era_.crank) {
    eng::DisplayObject* crank = objects_["handle"];
    crank->anchorX = era_.crankAnchor.x;
    crank->anchorY = era_.crankAnchor.y;
    crank->x = era_.crankPivot.x;
    crank->y = era_.crankPivot.y;
  }

  if (era_.dial) {
    dialZone_ = zone(group_, era_.dialAt, {200, 220});
    dialZone_->name = "dial_zone";
    // The handset starts on the hook, so a dial that works off the hook alone starts hidden;
    // lift() shows it.
    dialZone_->isVisible = !era_.dialOnlyOffHook;
    // Passed on: what lies beneath may answer the same tap.
    dialZone_->addEventListener("tap", eng::makeHandler([this](eng::Event&) -> bool {
      openCloseUp();
      return false;
    }));
    makeCloseUp();
  }

  startRinger();

  listen("pickup_hit", [this](eng::Event&) { lift(); });
  if (era_.crank)
    listen("handle_hit", [this](eng::Event& e) {
      if (auto* crank = e.fields.object("target")) turnCrank(crank);
    });
  // handle_hit means the crank in one era and the lever in another. An era that set both flags
  // would run both handlers on one event.
  if (era_.lever) {
    listen("handle_hit", [this](eng::Event& e) {
      if (auto* lever = e.fields.object("target")) pullLever(lever);
    });
    listen("refund_hit", [this](eng::Event&) { openFlap(); });
  }
  listen("speaker_hit", [this](eng::Event&) { hangUp(); });
}

void Phone::destroy() {
  // Set first, so that input arriving during or after the clean-up finds the phone closed. The
  // waits cancelled below run under tags of their own, apart from the host's.
  gone_ = true;
  wheelBusy_ = false;
  stopRinger();
  scheduler_->cancelTag(group("hello"));
  // group() joins its argument to a string, which must not be a null pointer, so an era without
  // prompts skips this.
  if (era_.promptGroup) scheduler_->cancelTag(group(era_.promptGroup));
}

// ---- ringer and handset -----------------------------------------------------

void Phone::startRinger() {
  const std::string ring = era_.ring;
  wait(kRingDelayMs, [ring] { send(ring); }, group("ringer"));
}

void Phone::stopRinger() {
  // Both steps are needed: within the first 3 s the ring is still a pending wait, after that it is
  // a sound.
  stopSound(era_.ring);
  scheduler_->cancelTag(group("ringer"));
}

void Phone::lift() {
  // Two carriers of one tap (the zone and the picture beneath it) lift once.
  if (gone_ || handset_ != Handset::onHook) return;
  // Until the wait below ends the state is neither onHook nor offHook, so a second lift and a
  // hang-up are both ignored.
  handset_ = Handset::lifting;
  send("phone_pickup_sound");
  stopRinger();
  objects_["frame1"]->isVisible = false;
  objects_["frame2"]->isVisible = true;
  pickUp_->isVisible = false;
  wait(kHandsetMs, [this] {
    handset_ = Handset::offHook;
    objects_["frame2"]->isVisible = false;
    objects_["frame3"]->isVisible = true;
    objects_["speaker"]->isVisible = true;
    if (era_.wire) objects_["wire"]->isVisible = true;
    // dialZone_ is made only when the era has a dial, so dialOnlyOffHook requires `dial` as well.
    if (era_.dialOnlyOffHook) dialZone_->isVisible = true;
    depositPrompts();
  });
}

void Phone::hangUp() {
  if (gone_ || handset_ != Handset::offHook) return;
  handset_ = Handset::replacing;
  if (era_.promptsStopBeforePickupSound) stopPrompts();
  send("phone_pickup_sound");
  if (!era_.promptsStopBeforePickupSound) stopPrompts();
  objects_["frame2"]->isVisible = true;
  objects_["frame3"]->isVisible = false;
  objects_["speaker"]->isVisible = false;
  if (era_.wire) objects_["wire"]->isVisible = false;
  // The 3 s ring delay starts now and outlasts the 200 ms of replacing; lifting again before it
  // ends cancels it in stopRinger().
  startRinger();
  wait(kHandsetMs, [this] {
    handset_ = Handset::onHook;
    objects_["frame1"]->isVisible = true;
    objects_["frame2"]->isVisible = false;
    pickUp_->isVisible = true;
    if (era_.dialOnlyOffHook) dialZone_->isVisible = false;
  });
}

// Hanging up does not clear payment. A counted coin can be taken back by the lever: one coin in
// and one pull gives 0, unpaid again. A flag stays set until the next initialize().
bool Phone::paidNow() const { return era_.payment == Payment::countAtSlot ? deposited_ > 0 : paid_; }

void Phone::depositPrompts() {
  if (!era_.promptGroup) return;
  if (!paidNow()) {
    send("coin_insert_prompt_sound");
    return;
  }
  // Clears a prompt still waiting from an earlier lift, so that two never run side by side.
  scheduler_->cancelTag(group(era_.promptGroup));
  wait(era_.promptDelay, [] { send("three_minutes_sound"); }, group(era_.promptGroup));
}

void Phone::stopPrompts() {
  if (!era_.promptGroup) return;
  scheduler_->cancelTag(group(era_.promptGroup));
  if (era_.hangUpCancelsHello) scheduler_->cancelTag(group("hello"));
  stopSound("coin_insert_prompt_sound");
  stopSound("three_minutes_sound");
}

void Phone::helloLater() {
  // Each digit restarts the count. Paid keys pressed at 0, 1000 and 2000 ms give one hello, at
  // 5000 ms.
  scheduler_->cancelTag(group("hello"));
  if (paidNow()) wait(kHelloDelayMs, [] { send("hello_sound"); }, group("hello"));
}

// ---- the coin feeder --------------------------------------------------------

void Phone::makeCoin() {
  // One image plays every coin; slideIn() brings it back to the start instead of making another.
  coin_ = group_->add<eng::Image>(*images_, era_.coinFile, era_.coinSize.x, era_.coinSize.y);
  coin_->width = era_.coinSize.x;
  coin_->height = era_.coinSize.y;
  coin_->name = "coin";
  // A coin still sliding in or already flying ignores a tap, but keeps it:
  // a second tap must not lift the handset beneath.
  coin_->addEventListener("tap", eng::makeHandler([this](eng::Event&) -> bool {
    if (!gone_ && coinTakesTaps_) tapCoin();
    return true;
  }));
}

void Phone::slideIn() {
  coinTakesTaps_ = false;
  coin_->x = era_.coinStart.x;
  coin_->y = era_.coinStart.y;
  // Undoes what the vanishing may have changed: visibility, alpha and scale.
  coin_->isVisible = true;
  coin_->alpha = 1;
  coin_->xScale = coin_->yScale = 1;
  eng::TweenDef in;
  in.time = 300;
  in.x = era_.coinRestX;
  in.onComplete = [this] { coinTakesTaps_ = true; };
  tween(coin_, in);
}

void Phone::tapCoin() {
  coinTakesTaps_ = false;
  // Counted before the flight, so a handset lifted during these 400 ms already finds the phone
  // paid.
  if (era_.payment == Payment::flagAtTap) paid_ = true;
  eng::TweenDef fly;
  fly.time = 400;
  fly.x = era_.slot.x;
  fly.y = era_.slot.y;
  fly.xScale = fly.yScale = era_.slotScale;
  fly.onComplete = [this] { coinAtSlot(); };
  tween(coin_, fly);
}

void Phone::coinAtSlot() {
  send(era_.insertSound);
  if (era_.payment == Payment::countAtSlot) ++deposited_;
  // With the 300 ms here and 300 ms of sliding in, the next coin can be tapped 1000 ms after the
  // last tap: 400 + 300 + 300.
  eng::TweenDef gone;
  gone.time = 300;
  gone.onComplete = [this] { slideIn(); };
  switch (era_.vanish) {
    case Vanish::drop:
      gone.y = era_.dropY;
      gone.xScale = gone.yScale = era_.dropScale;
      break;
    case Vanish::fade: gone.alpha = 0; break;
    case Vanish::squeeze:
      gone.xScale = 0.01f;
      gone.alpha = 0;
      break;
    case Vanish::card:
      // Returns without the tween whose end calls slideIn(), which is why no second card appears.
      coin_->isVisible = false;
      insertCard(1);
      return;
  }
  tween(coin_, gone);
}

// The card sinks into the reader over four pictures of 100 ms each; it is
// paid when the last one goes.
void Phone::insertCard(int picture) {
  // Pictures count from 1, the table from 0, so an era whose coin vanishes as a card needs at
  // least one step.
  const Point at = era_.cardSteps[picture - 1];
  auto img = std::make_unique<eng::Image>(*images_, kCardPicture + std::to_string(picture) + ".png",
                                          era_.coinSize.x, era_.coinSize.y);
  img->width = era_.coinSize.x;
  img->height = era_.coinSize.y;
  img->x = at.x;
  img->y = at.y;
  img->name = "card_in";
  // A tap on the card going in is still a tap on the card: it does nothing.
  img->addEventListener("tap", eng::makeHandler([](eng::Event&) { return true; }));
  // Goes in directly above the hidden coin, taking its place in the stack and staying beneath the
  // close-up.
  eng::DisplayObject* shown = group_->insert(std::move(img), group_->indexOf(coin_) + 1);
  wait(100, [this, shown, picture] {
    shown->removeSelf();
    if (picture < static_cast<int>(era_.cardSteps.size())) {
      insertCard(picture + 1);
    } else {
      paid_ = true;
    }
  });
}

// ---- the close-up -----------------------------------------------------------

void Phone::makeCloseUp() {
  closeUp_ = group_->add<eng::Group>();
  closeUp_->name = "closeup";
  closeUp_->x = kCloseUpOrigin.x;
  closeUp_->y = kCloseUpOrigin.y;
  closeUp_->isVisible = false;

  // First child of the close-up, so holes and keys added later lie above it and get a touch before
  // it does.
  eng::Rect* catchAll = zone(closeUp_, {0, 100}, {W, H});
  catchAll->name = "closeup_catchall";
  catchAll->addEventListener("touch", eng::makeHandler([](eng::Event&) { return true; }));
  catchAll->addEventListener("tap", eng::makeHandler([this](eng::Event&) -> bool {
    closeCloseUp();
    return true;
  }));

  auto picture = [this](const char* file, float w, float h, Point at = {}) {
    auto* img = closeUp_->add<eng::Image>(*images_, file, w, h);
    img->width = w;
    img->height = h;
    img->x = at.x;
    img->y = at.y;
    return img;
  };
  picture(era_.backdrop, W, 1024);  // the backdrop is as wide as the screen
  if (era_.plate) {
    picture(era_.plate, 582, 583);
    wheel_ = picture(era_.wheel, 582, 583);
    wheel_->name = "wheel";
  }

  // Holes and keys share out the room between them (hitArea): a touch that
  // another lies nearer passes on to it.
  auto mine = [this](eng::Rect* r, eng::Event& e) {
    return buttons_.owns(r, e.fields.number("x"), e.fields.number("y"));
  };
  // A hole's position in the table is its pulse count: the third sends 3 and plays rotary_3_sound.
  // Reordering the table changes what is dialled.
  int index = 0;
  for (const Hole& hole : era_.holes) {
    eng::Rect* r = zone(closeUp_, hole.at, {kHoleSide, kHoleSide});
    r->name = "hole" + std::to_string(++index);
    const float angle = hole.angle;
    const int pulses = index;  // the tenth hole, "0", sends ten
    // A finger moving over a hole turns the wheel; a plain tap does nothing.
    r->addEventListener("touch", eng::makeHandler([this, r, angle, pulses, mine](eng::Event& e) -> bool {
      if (!mine(r, e)) return false;
      // One drag brings many moves; wheelBusy_ lets the first turn the wheel, and the rest are
      // swallowed.
      if (!gone_ && !wheelBusy_ && e.fields.text("phase") == "moved") turnWheel(angle, pulses);
      return true;
    }));
    // Taking the tap keeps it from the catch-all beneath, which would shut the close-up.
    r->addEventListener("tap", eng::makeHandler([r, mine](eng::Event& e) { return mine(r, e); }));
    buttons_.add(r, kHoleSide, kHoleSide);
  }
  for (const Key& key : era_.keys) {
    eng::Rect* r = zone(closeUp_, key.at, {kKeyW, kKeyH});
    r->name = key.name;
    const std::string name = key.name;
    r->addEventListener("tap", eng::makeHandler([this, r, name, mine](eng::Event& e) -> bool {
      if (!mine(r, e)) return false;
      if (!gone_) pressKey(name);
      return true;
    }));
    r->addEventListener("touch", eng::makeHandler([r, mine](eng::Event& e) { return mine(r, e); }));
    buttons_.add(r, kKeyW, kKeyH);
  }
  // Comes after the loops, once all the holes and keys have been added.
  buttons_.spread();
  if (era_.stop) picture(era_.stop, 81, 73, era_.stopAt)->name = "finger_stop";

  // Dims the strip below the backdrop; a tap on it reaches the catch-all.
  eng::Rect* bar = closeUp_->add<eng::Rect>(W, 200.f);
  // The backdrop is 1024 high about the origin and ends at 512; a bar 200 high centred on 612
  // begins exactly there and runs past the bottom of the screen.
  bar->y = 612;
  bar->fill = eng::Color{0, 0, 0, 1};
  bar->alpha = 0.8f;
}

void Phone::openCloseUp() {
  if (gone_) return;
  dialZone_->isVisible = false;
  closeUp_->isVisible = true;
}

void Phone::closeCloseUp() {
  closeUp_->isVisible = false;
  // A keypad opened in the last moment of a hang-up stays shut on the hook.
  dialZone_->isVisible = !era_.dialOnlyOffHook || handset_ == Handset::offHook;
}

void Phone::turnWheel(float angle, int pulses) {
  wheelBusy_ = true;
  // The ratchet as it turns, a click for each pulse as it comes back.
  send("rotary_" + std::to_string(pulses) + "_sound");
  sequence({{wheel_, {.time = 400, .rotation = angle}},
            {nullptr, {.time = 300}},
            {wheel_, {.time = 300, .rotation = 0}, [this] {
               // The wheel is free 1000 ms after the touch (400 + 300 + 300), and the hello counts
               // from here, not from the touch.
               wheelBusy_ = false;
               helloLater();
             }}});
}

void Phone::pressKey(const std::string& name) {
  send("button_1980_" + name + "_sound");
  // Checked here too, because helloLater() cancels a waiting hello even when nothing is paid; an
  // unpaid key leaves it alone.
  if (paidNow()) helloLater();
}

// ---- crank, lever and coin return --------------------------------------------

// The lever is drawn thin; a zone over it, at least a finger high, pulls it
// as a tap on the lever itself does, and keeps the tap from the phone beneath.
void Phone::makeLeverZone() {
  eng::DisplayObject* lever = objects_["handle"];
  // Bounds are in content coordinates while the zone is placed in group_; the two agree as long as
  // the group and its host are not moved.
  const eng::Bounds b = lever->contentBounds();
  eng::Rect* r = zone(group_, {b.centerX(), b.centerY()},
                      {std::max(b.width(), hitArea::kLeast), std::max(b.height(), hitArea::kLeast)});
  r->name = "lever_zone";
  r->addEventListener("tap", eng::makeHandler([this, lever](eng::Event&) -> bool {
    // Sent over the bus so that zone and lever end in the same pullLever(), whose lock drops a
    // second event for one tap.
    if (!gone_) EventBus.send("handle_hit", fields({{"target", lever}}));
    return true;
  }));
}

void Phone::turnCrank(eng::DisplayObject* crank) {
  if (gone_ || locked(crank)) return;
  lock(crank, true);
  send("phone_lever_1920_sound");
  // Four flips about the pivot, the fourth bringing it back as it began.
  crank->yScale = -crank->yScale;
  // These waits all start now, not one after another. With the flip above, the sign goes minus,
  // plus, minus, plus.
  for (double at : {200.0, 400.0, 600.0}) wait(at, [crank] { crank->yScale = -crank->yScale; });
  wait(800, [this, crank] {
    // The speaker shows exactly while the handset is off the hook. On the hook the crank is free
    // after 800 ms; off it, after 1100 ms, with the hello.
    if (!objects_["speaker"]->isVisible) {
      lock(crank, false);
      return;
    }
    wait(300, [crank] {
      send("hello_sound");
      lock(crank, false);
    });
  });
}

void Phone::pullLever(eng::DisplayObject* lever) {
  if (gone_ || locked(lever)) return;
  lock(lever, true);
  send("phone_lever_1920_sound");
  sequence({{lever, {.time = 400, .rotation = 15}}, {lever, {.time = 400, .rotation = 0}, [this, lever] {
               // One pull moves one coin, when the lever is back. With two coins in, the first
               // pull leaves 1 deposited and 1 returned, still paid; the second leaves 0 and 2.
               if (deposited_ > 0) {
                 --deposited_;
                 ++returned_;
               }
               lock(lever, false);
             }}});
}

void Phone::openFlap() {
  eng::DisplayObject* flap = objects_["coin_return"];
  if (gone_ || locked(flap)) return;
  send("phone_lever_1920_sound");
  flap->alpha = 1;
  lock(flap, true);
  wait(400, [this, flap] {
    flap->alpha = 0.01f;
    // One opening gives one coin, so two returned coins take two openings; with none waiting the
    // flap just shuts.
    if (returned_ > 0) {
      --returned_;
      dropQuarter();
    }
    lock(flap, false);
  });
}

void Phone::dropQuarter() {
  auto* q = group_->add<eng::Image>(*images_, kReturnedCoin, 168, 169);
  q->width = 168;
  q->height = 169;
  q->x = 296;
  q->y = 1040;
  q->xScale = q->yScale = 0.2f;
  q->name = "returned_coin";
  // Grows in place, then falls from 1040 to 1340. Its top edge is then at about 1255, below the
  // screen's 1136, so its removal is not seen.
  sequence({{q, {.time = 400, .xScale = 1, .yScale = 1}}, {q, {.time = 400, .y = q->y + 300}, [q] { q->removeSelf(); }}});
}

// ---- the eras -----------------------------------------------------------------

const Era* eraNamed(const std::string& name) {
  // The result points at a table that lasts as long as the program, as Phone needs, since it keeps
  // its era by reference.
  for (const Era* era : {&phone1, &phone2, &phone3, &phone4, &phone5})
    if (name == era->name) return era;
  return nullptr;
}

}  // namespace payphone

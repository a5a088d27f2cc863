// "scene_atm": the cash machine. The child drags the bank card into the slot,
// types the PIN, then checks the balance, takes out notes or puts cash in.
// Every move of money goes through the money model and is saved before any
// animation, so leaving early never loses or doubles a booking.
#include <memory>
#include <string>
#include <vector>

#include "config.h"
#include "sound/voice.h"
#include "engine/engine.h"
#include "gameplay/animations.h"
#include "gameplay/payout.h"
#include "gameplay/pinPad.h"
#include "main.h"
#include "scenes/scenes.h"
#include "scenes/screen.h"
#include "utility/eventBus.h"
#include "utility/factory.h"
#include "utility/fileParsing.h"
#include "utility/hitArea.h"
#include "utility/money.h"

namespace {

const char* kTag = "atm";
constexpr float kW = config::contentWidth, kH = config::contentHeight;

// The lit screen and its welcome show from the start; the rest waits its turn.
const char* const kHidden[] = {"text1", "text2", "text4", "text5", "text6",
                               "checkbalancetext", "withdrawtext", "deposittext"};

// Paired by index with kAmountPlace below, whose entries are fractions of the content width and
// height; an amount added here needs a place there, since offerAmounts() reads both with the same
// index. onAmount() pays one note per 100, so a new amount should be a multiple of 100.
const long long kAmounts[] = {500, 1000, 2500, 5000};
const float kAmountPlace[][2] = {{0.38f, 0.39f}, {0.625f, 0.39f}, {0.38f, 0.46f}, {0.625f, 0.46f}};

const eng::Color kScreenGreen{0.2f, 0.85f, 0.35f, 1};

enum class Kind { withdraw, deposit };

// Runs as a chain in which each step starts the next: offerCard(), a drag past the slot,
// slotFrame() up to its last call, the right PIN in onKey(), startMenu(), then either a balance
// that returns to the menu or an amount that leads out to the level select. The timers, tweens and
// touch handlers capture `this` and raw display pointers, so they must not outlive the screen.
class SceneAtm : public Screen {
 public:
  SceneAtm() : Screen(kTag) {}

  void create(const eng::Params&) override {
    EventBus.send("showBannerAd", fields({{"isBottom", true}}));
    layout("game/atm");
    // The names are dereferenced unchecked, so each one in kHidden has to exist in the layout.
    for (const char* name : kHidden) assets[name]->isVisible = false;
    entry_ = pinpad::entry(engine->fonts, view, 0.33f * kH);
  }

  void enter(const eng::Params&) override {
    // Listening starts at once, but onKey() ignores every key until the card is in and padOn_ is
    // set.
    listen("pinpad_hit", [this](eng::Event& e) { onKey(e); });
    leadsTo("back_hit", "scene_levelselect", "slideRight");
    voice::say(*engine, "Welcome to Play Bank!");
    after(2000, [this] { offerCard(); });
  }

 private:
  // The prompts' own tween tag, so one prompt's pop can be stopped for the next.
  std::string textTag() const { return tag + "/text"; }

  // The prompts' pops run under textTag() and not under the screen's own tag, so they have to be
  // cancelled here by name.
  void leaving() override { engine->scheduler.cancelTag(textTag()); }

  // ---- the card ----

  void offerCard() {
    // The card starts beyond the left edge and slides to 0.2 of the width in 400 ms. Its touch
    // handler is added only when the slide is complete, so a finger cannot pull against that
    // tween.
    assets["welcome"]->isVisible = false;
    assets["text1"]->isVisible = true;
    voice::say(*engine, "Insert your card");
    card_ = view->add<eng::Image>(engine->images, "assets/images/ATM/card0.png", 171.f, 158.f);
    card_->name = "card";
    card_->width = 171;
    card_->height = 158;
    card_->x = -0.5f * kW;
    card_->y = 0.3f * kH;
    eng::TweenDef in;
    in.time = 400;
    in.x = 0.2f * kW;
    in.onComplete = [this] {
      listen(card_, "touch", eng::makeHandler([this](eng::Event& e) { return onCardTouch(e); }));
      animations::pulse(engine->scheduler, card_, tag, 0.2f);
    };
    tween(card_, in);
  }

  // Consumes every touch on the card, whichever finger it comes from. After insertCard() has set
  // cardIn_, the rest of the dragging finger's touch ends at the first line and cannot send the
  // card back.
  bool onCardTouch(eng::Event& e) {
    if (cardIn_) return true;
    const std::string phase = e.fields.text("phase");
    if (phase == "began") {
      if (!drag_.take(engine->input, card_, e)) return true;  // another finger has it
      // The pulse has to stop before the card follows the finger; it starts again only once the
      // card is back in its resting place.
      animations::stopPulse(engine->scheduler, card_);
      card_->x = static_cast<float>(e.fields.number("x"));
      card_->y = static_cast<float>(e.fields.number("y"));
      drag_.follow(card_, e);  // the finger's point, from which it moves the card
      showArrow();
    } else if (phase == "moved") {
      // Only the finger's x decides: past 0.65 of the width the card goes in at any height,
      // without waiting for the finger to lift.
      if (drag_.follow(card_, e) && e.fields.number("x") > 0.65f * kW) insertCard(e);
    } else if ((phase == "ended" || phase == "cancelled") && drag_.release(e)) {
      // Let go short of the slot, the card returns in 200 ms to the spot where offerCard() left
      // it.
      removeArrow();
      eng::TweenDef back;
      back.time = 200;
      back.x = 0.2f * kW;
      back.y = 0.3f * kH;
      back.onComplete = [this] { animations::pulse(engine->scheduler, card_, tag, 0.2f); };
      tween(card_, back);
    }
    return true;
  }

  void showArrow() {
    // Clears an earlier arrow first, so there is one at most and arrow_ points to it.
    removeArrow();
    arrow_ = view->add<eng::Image>(engine->images, "assets/images/buttons/arrow1.png", 50.f, 50.f);
    arrow_->name = "arrow_hint";
    arrow_->width = arrow_->height = 50;
    arrow_->x = 560;
    arrow_->y = 1000;
    blink(arrow_);
  }

  // One cycle takes 600 ms, 300 to fade out and 300 to fade in; the callback of the second step
  // starts the next cycle.
  void blink(eng::DisplayObject* o) {
    sequence({{o, {.time = 300, .alpha = 0}}, {o, {.time = 300, .alpha = 1}, [this, o] { blink(o); }}});
  }

  // Does nothing when there is no arrow, so a new drag, a release and the insertion can each call
  // it without checking.
  void removeArrow() {
    if (!arrow_) return;
    arrow_->removeSelf();
    arrow_ = nullptr;
  }

  // cardIn_ goes first, so no later touch event is handled as a drag. The finger is still down at
  // this point, so its hold on the card is given up here and not by the usual release.
  void insertCard(const eng::Event& touch) {
    cardIn_ = true;
    removeArrow();
    drag_.release(touch);
    animations::stopPulse(engine->scheduler, card_);
    card_->isVisible = false;
    EventBus.send("card_sound");
    slotFrame(1);
  }

  // The card sinking into the slot, a frame every 100 ms.
  void slotFrame(int n) {
    static const float kFrameY[] = {1032, 1037, 1037, 1040};
    if (frame_) frame_->removeSelf();
    frame_ = nullptr;
    // Frames 1 to 4 appear at 0, 100, 200 and 300 ms; the call with 5 at 400 ms has only removed
    // the last picture and now opens the keypad. Returning here also keeps kFrameY[n - 1] within
    // its four entries.
    if (n > 4) {
      assets["text1"]->isVisible = false;
      assets["text2"]->isVisible = true;
      voice::say(*engine, "Enter your PIN");
      padOn_ = true;
      presses_.cover(engine->input, engine->images, view, assets);
      return;
    }
    frame_ = view->add<eng::Image>(engine->images, "assets/images/ATM/card" + std::to_string(n) + ".png", 171.f, 158.f);
    frame_->name = "card_in_slot";
    frame_->width = 171;
    frame_->height = 158;
    frame_->x = 646;
    frame_->y = kFrameY[n - 1];
    after(100, [this, n] { slotFrame(n + 1); });
  }

  // ---- the keypad ----

  void onKey(eng::Event& e) {
    // Keys count only between the card's last frame and the right PIN; outside that time they make
    // no sound either.
    if (!padOn_) return;
    eng::DisplayObject* key = e.fields.object("target");
    if (!key) return;
    presses_.clearLit();
    EventBus.send("pinpad_sound");
    const std::string& name = key->name;
    // Cancel gives its sound and leaves the typed digits as they are; clear is the key that
    // empties them.
    if (name == "cancel") return;
    if (name == "clear") {
      entry_.clear();
    } else if (name == "enter") {
      // Compared as text: a new record's PIN is the number 4826, a chosen one the digits typed.
      const bool right = pinpad::savedPin(getUserData(engine->files)) == entry_.typed();
      // The comparison is already made, so the entry can be emptied in both cases: a wrong PIN
      // leaves the pad on and blank for another try, with no limit on tries here.
      entry_.clear();
      if (right) {
        padOn_ = false;
        startMenu();
      }
    } else if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
      // Reached only by a key whose name is a single digit; any other name has no effect beyond
      // the sound.
      entry_.add(name);
    }
  }

  // ---- the menu ----

  void startMenu() {
    assets["text2"]->isVisible = false;
    menu_ = view->add<eng::Group>();
    menu_->name = "menu";
    struct Choice {
      const char* text;
      void (SceneAtm::*action)();
    };
    const Choice choices[] = {
        {"checkbalancetext", &SceneAtm::checkBalance},
        {"withdrawtext", &SceneAtm::chooseWithdraw},
        {"deposittext", &SceneAtm::chooseDeposit},
    };
    std::vector<eng::DisplayObject*> pictures;
    for (const Choice& c : choices) {
      eng::DisplayObject* text = assets[c.text];
      text->isVisible = true;
      // The three texts move from the layout into menu_, so hiding or removing that one group
      // takes them all along.
      menu_->adopt(text);
      // Copied out because `choices` is local and gone by the time a tap arrives; the handler must
      // hold the pointer itself.
      auto action = c.action;
      listen(text, "tap", eng::makeHandler([this, action](eng::Event&) -> bool {
        (this->*action)();
        return true;
      }));
      pictures.push_back(text);
    }
    hitArea::cover(engine->input, pictures);
  }

  // A balance too long to stand left of its usual place (the bank holds up to
  // a quadrillion) is drawn in the middle of the machine's screen instead.
  static void fitOnScreen(eng::DisplayObject& row) {
    // Shifts by the distance between the row's centre and the middle. A row spanning 0.04 to 0.56
    // of the width has its centre at 0.30, moves right by 0.20 and then spans 0.24 to 0.76. One
    // that starts at 0.1 or further right stays put.
    const eng::Bounds b = row.contentBounds();
    if (b.xMin < 0.1f * kW) row.x += 0.5f * kW - b.centerX();
  }

  void checkBalance() {
    EventBus.send("button_sound");
    // Hidden and not removed, unlike in the other two choices, because the menu comes back after
    // 2500 ms when the panel goes.
    menu_->isVisible = false;
    auto* panel = view->add<eng::Group>();
    panel->name = "balance_panel";
    auto label = newText(engine->fonts, "Current Balance: ", 32);
    label->color = kScreenGreen;
    label->x = 0.5f * kW;
    label->y = 0.25f * kH;
    panel->insert(std::move(label));
    auto row =
        forgeDigitsFromString(engine->images, "assets/images/numbers/", money::bank(engine->files), 30, 1, 1, true);
    row->name = "amount";
    row->x = 0.56f * kW;
    row->y = 0.361f * kH;
    // Measures the row where it stands, so it must come after x is set.
    fitOnScreen(*row);
    panel->insert(std::move(row));
    voice::say(*engine, "Current Balance: " + std::to_string(money::bank(engine->files)) + " dollars");
    after(2500, [this, panel] {
      panel->removeSelf();
      menu_->isVisible = true;
    });
  }

  void chooseWithdraw() {
    EventBus.send("button_sound");
    menu_->removeSelf();
    // Stops any prompt tween still running before text4 is popped under the same tag.
    engine->scheduler.cancelTag(textTag());
    animations::pop(engine->scheduler, {assets["text4"], textTag(), 1000});
    voice::say(*engine, "How much?");
    offerAmounts(Kind::withdraw);
  }

  void chooseDeposit() {
    EventBus.send("button_sound");
    menu_->removeSelf();
    offerAmounts(Kind::deposit);
  }

  // Builds the same four boxes for both directions; `kind` alone decides what a tap does. Each
  // handler holds its own copy of kind and amount and books from those, not from the fields set on
  // the frame.
  void offerAmounts(Kind kind) {
    amounts_ = view->add<eng::Group>();
    amounts_->name = "amounts";
    std::vector<eng::DisplayObject*> frames;
    for (size_t i = 0; i < std::size(kAmounts); ++i) {
      const long long amount = kAmounts[i];
      const float x = kAmountPlace[i][0] * kW, y = kAmountPlace[i][1] * kH;
      // A lit box round each amount shows the child where to press; all of it takes the finger.
      auto* frame = amounts_->add<eng::Image>(engine->images, "assets/images/ATM/amount_frame.png", 132.f, 66.f);
      frame->name = "amount_" + std::to_string(amount);
      frame->width = 132;
      frame->height = 66;
      frame->x = x;
      frame->y = y;
      frame->fields["kind"] = std::string(kind == Kind::withdraw ? "withdraw" : "deposit");
      frame->fields["amount"] = double(amount);
      listen(frame, "tap", eng::makeHandler([this, kind, amount](eng::Event&) -> bool {
        onAmount(kind, amount);
        return true;
      }));
      frames.push_back(frame);
      // Inserted after its frame, so the number is drawn on top of the box.
      auto t = newText(engine->fonts, std::to_string(amount), 36);
      t->color = kScreenGreen;
      t->x = x;
      t->y = y;
      amounts_->insert(std::move(t));
    }
    hitArea::cover(engine->input, frames);
  }

  // Every money move is booked first; one that is not is explained, and the
  // amounts stay so the child can choose again.
  void onAmount(Kind kind, long long amount) {
    EventBus.send("button_sound");
    if (kind == Kind::withdraw) {
      payout::Order order;
      order.parent = view;
      order.tag = tag;
      order.amount = amount;
      // One note per 100: 500 gives 5 notes and 5000 gives 50.
      order.notes = static_cast<int>(amount / 100);
      order.stack = 15;
      order.onOut = [this](eng::Group* notes) { waitForTake(notes); };
      // On false the method ends before anything on screen has changed, so the prompt and the
      // amounts are still there for another choice.
      if (!payout::pay(*engine, order)) return;
      engine->scheduler.cancelTag(textTag());
      assets["text4"]->isVisible = false;
      animations::pop(engine->scheduler, {assets["text5"], textTag(), 1000});
      // With the notes out, the way on is the tap set up in waitForTake(), so the back button
      // goes.
      assets["button_back"]->isVisible = false;
    } else {
      const money::Booking booking = money::deposit(engine->files, amount);
      if (booking == money::Booking::refused) {
        alert("Insufficient Funds", "Not enough cash to deposit!  Withdraw more money from the ATM!", {"Okay"}, nullptr);
        return;
      }
      // Refused has been dealt with above; any other result that is not booked is reported here,
      // and the amounts stay.
      if (booking != money::Booking::booked) return money::tellNotKept(engine->native, booking);
      engine->scheduler.cancelTag(textTag());
      assets["text4"]->isVisible = false;
      assets["text6"]->isVisible = true;
      voice::say(*engine, "Thank you!");
      after(1500, [this] { changeScene(*engine, "scene_levelselect", {}, "slideLeft"); });
    }
    // Reached only after a booked move, in either direction. Taking the boxes away keeps a second
    // tap from booking again.
    amounts_->removeSelf();
  }

  // All out and quiet: the notes wait for one tap, then go into the child's pocket.
  void waitForTake(eng::Group* notes) {
    voice::say(*engine, "Take your cash!");
    listen(notes, "tap", eng::makeHandler([this, notes](eng::Event&) -> bool {
      // Further taps while the notes are moving away are consumed but start neither a second
      // animation nor a second scene change.
      if (taken_) return true;
      taken_ = true;
      payout::takeAway(engine->scheduler, notes, tag,
                       [this] { changeScene(*engine, "scene_levelselect", {}, "slideLeft"); });
      return true;
    }));
  }

  // Holds this value only until create() replaces it with the entry that pinpad::entry() makes in
  // the view.
  KeypadEntry entry_{pinpad::kMaxDigits};
  pinpad::Presses presses_;
  FingerDrag drag_;
  // These point to objects placed in the view's tree. arrow_ and frame_ are set back to null on
  // removal, but menu_ and amounts_ keep their old value after removeSelf() and must not be used
  // from then on.
  eng::Image* card_ = nullptr;
  eng::Image* arrow_ = nullptr;
  eng::Image* frame_ = nullptr;
  eng::Group* menu_ = nullptr;
  eng::Group* amounts_ = nullptr;
  // cardIn_ and taken_ are set once and never reset in a visit; padOn_ goes on after the card and
  // off again with the right PIN.
  bool cardIn_ = false;
  bool padOn_ = false;
  bool taken_ = false;
};

}  // namespace

std::unique_ptr<eng::Scene> newSceneAtm() { return std::make_unique<SceneAtm>(); }

// "scene_creditCard": the card-payment machine. The machine slides in, the
// bank card drops above its slot and an arrow shows the way down; any
// movement of a finger on the card swipes it. The child picks an amount, it is
// taken from the bank balance and paid out as notes in one pile, and the
// machine goes back to the hub by itself. No PIN, no deposits.
#include <memory>
#include <string>
#include <vector>

#include "config.h"
#include "engine/engine.h"
#include "gameplay/payout.h"
#include "main.h"
#include "scenes/scenes.h"
#include "scenes/screen.h"
#include "sound/voice.h"
#include "utility/eventBus.h"
#include "utility/factory.h"
#include "utility/hitArea.h"
#include "utility/money.h"

namespace {

const char* kTag = "cc";
constexpr float kW = config::contentWidth, kH = config::contentHeight;

const char* kPointer = "assets/images/credit/HS_ArrowDown1.png";
constexpr float kPointerW = 230, kPointerH = 754, kPointerScale = 0.4f;

struct Amount {
  long long amount;
  float x, y;  // fractions of the content area
};
const Amount kAmounts[] = {{100, 0.4f, 0.38f}, {500, 0.4f, 0.44f}, {1000, 0.54f, 0.38f}, {5000, 0.54f, 0.44f}};
constexpr float kButtonW = 96, kButtonH = 35;

class SceneCreditCard : public Screen {
 public:
  SceneCreditCard() : Screen(kTag) {}

  void create(const eng::Params&) override {
    EventBus.send("showBannerAd", fields({{"isBottom", true}}));
    backdrop_ = group("background");
    machine_ = group("machine");
    amounts_ = group("amounts");
    layout("game/creditCard", machine_);
    backdrop_->adopt(assets["bg"]);
    card_ = assets["card"];
    cardY_ = card_->y;
    card_->y -= 600;
    machine_->x = kW + 500;
    listen(card_, "touch", eng::makeHandler([this](eng::Event& e) { return onCardTouch(e); }));
  }

  void enter(const eng::Params&) override {
    leadsTo("back_hit", "scene_levelselect", "slideLeft");
    // The machine slides in, then the card drops above its slot.
    sequence({{machine_, {.time = 400, .x = 0}}, {card_, {.time = 400, .y = cardY_}, [this] {
                 showPointer();
                 cardReady_ = true;
               }}});
  }

 private:
  // The pointer arrow's own tween tag, so it can stop while the machine goes on.
  std::string pointerTag() const { return tag + "/pointer"; }

  void leaving() override {
    engine->scheduler.cancelTag(pointerTag());
    removePointer();
  }

  eng::Group* group(const char* name) {
    auto* g = static_cast<eng::Group*>(view->insert(newGroup()));
    g->name = name;
    return g;
  }

  // ---- the pointer arrow ----

  void showPointer() {
    pointer_ = view->add<eng::Image>(engine->images, kPointer, kPointerW, kPointerH);
    pointer_->name = "pointer";
    pointer_->width = kPointerW;
    pointer_->height = kPointerH;
    pointer_->xScale = pointer_->yScale = kPointerScale;
    pointToCard();
  }

  // Down 350 in 400 ms, fade out in 400 ms, back to the start, rest 400 ms, again.
  void pointToCard() {
    pointer_->x = 0.6f * kW;
    pointer_->y = 0.2f * kH;
    pointer_->alpha = 1;
    engine->scheduler.sequence({{pointer_, {.time = 400, .y = pointer_->y + 350}},
                                {pointer_, {.time = 400, .alpha = 0}, [this] {
                                   pointer_->y = 0.2f * kH;
                                   pointer_->alpha = 1;
                                 }},
                                {nullptr, {.time = 400}, [this] { pointToCard(); }}},
                               pointerTag());
  }

  void removePointer() {
    if (!pointer_) return;
    pointer_->removeSelf();
    pointer_ = nullptr;
  }

  // ---- the swipe ----

  // The finger's focus stays on the card, so a first move that already
  // leaves the card still swipes it.
  bool onCardTouch(eng::Event& e) {
    if (!cardReady_) return false;
    const std::string phase = e.fields.text("phase");
    if (phase == "began") {
      drag_.take(engine->input, card_, e);
    } else if (phase == "moved") {
      if (drag_.release(e)) swipe();
    } else if (phase == "ended" || phase == "cancelled") {
      drag_.release(e);
    }
    return true;
  }

  void swipe() {
    cardReady_ = false;
    engine->scheduler.cancelTag(pointerTag());
    removePointer();
    EventBus.send("card_sound");
    // Down through the slot, and gone.
    sequence({{card_, {.time = 300, .x = card_->x + 70, .y = card_->y + 500}},
              {card_, {.time = 300, .alpha = 0}, [this] { offerAmounts(); }}});
  }

  // ---- the amounts and the payout ----

  void offerAmounts() {
    std::vector<eng::DisplayObject*> buttons;
    for (const Amount& a : kAmounts) {
      const std::string name = std::to_string(a.amount);
      auto* b = amounts_->add<eng::Image>(engine->images, "assets/images/credit/" + name + ".png", kButtonW, kButtonH);
      b->name = "amount_" + name;
      b->width = kButtonW;
      b->height = kButtonH;
      b->x = a.x * kW;
      b->y = a.y * kH;
      b->fields["amount"] = double(a.amount);
      const long long amount = a.amount;
      listen(b, "tap", eng::makeHandler([this, amount](eng::Event&) -> bool {
        onAmount(amount);
        return true;
      }));
      buttons.push_back(b);
    }
    hitArea::cover(engine->input, buttons);  // each small button takes a finger anywhere near it
    voice::say(*engine, "How much?");
  }

  void onAmount(long long amount) {
    if (paying_) return;
    EventBus.send("button_sound");
    payout::Order order;
    order.parent = view;
    order.tag = tag;
    order.amount = amount;
    order.notes = static_cast<int>(amount / 100);
    order.stack = 0;  // one pile
    order.onOut = [this](eng::Group* notes) {
      payout::takeAway(engine->scheduler, notes, tag,
                       [this] { changeScene(*engine, "scene_levelselect", {}, "slideLeft"); });
    };
    if (!payout::pay(*engine, order)) return;  // the child was told why; the amounts stay
    paying_ = true;
    voice::say(*engine, std::to_string(amount) + " dollars");
    assets["button_back"]->isVisible = false;
    amounts_->removeSelf();
  }

  eng::Group* backdrop_ = nullptr;
  eng::Group* machine_ = nullptr;
  eng::Group* amounts_ = nullptr;
  eng::DisplayObject* card_ = nullptr;
  eng::Image* pointer_ = nullptr;
  float cardY_ = 0;
  bool cardReady_ = false;  // dropped and not yet swiped
  FingerDrag drag_;         // the finger on the card; it never moves the card
  bool paying_ = false;
};

}  // namespace

std::unique_ptr<eng::Scene> newSceneCreditCard() { return std::make_unique<SceneCreditCard>(); }

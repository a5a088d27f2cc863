// "scene_levelselect": the bank hub. Both balances as digit rows, the PIN on
// the bank card, and one button per bank machine; back to the mode select.
#include <string>
#include <vector>

#include "config.h"
#include "sound/voice.h"
#include "engine/engine.h"
#include "gameplay/animations.h"
#include "gameplay/pinPad.h"
#include "main.h"
#include "scenes/scenes.h"
#include "scenes/screen.h"
#include "utility/eventBus.h"
#include "utility/factory.h"
#include "utility/fileParsing.h"

namespace {

const char* kTag = "levelselect";
constexpr float kW = config::contentWidth, kH = config::contentHeight;

// The machine buttons rise in this order.
const std::vector<std::string> kRiseIn = {"button_pin", "button_atm", "button_cc", "button_pb", "button_plinko"};

struct Route {
  const char* event;
  const char* scene;
  const char* effect;
};
const Route kRoutes[] = {
    {"back_hit", "scene_modeSelect", "slideRight"}, {"pin_hit", "scene_newCard", "slideLeft"},
    {"atm_hit", "scene_atm", "slideLeft"},          {"cc_hit", "scene_creditCard", "slideLeft"},
    {"pb_hit", "scene_piggy", "slideLeft"},         {"plinko_hit", "scene_plinko", "slideLeft"},
    {"claw_hit", "clawPrizeScene", "slideLeft"},
};

// The whole-number text of a balance, cut (not rounded) to millions, billions or trillions.
std::string shortForm(const std::string& digits) {
  const size_t n = digits.size();
  if (n >= 13) return digits.substr(0, n - 12) + "t";
  if (n >= 10) return digits.substr(0, n - 9) + "b";
  if (n >= 7) return digits.substr(0, n - 6) + "m";
  return digits;
}

class SceneLevelSelect : public Screen {
 public:
  SceneLevelSelect() : Screen(kTag) {}

  void create(const eng::Params&) override {
    EventBus.send("showBannerAd", fields({{"isBottom", true}}));
    layout("menu/level_select");
    for (const std::string& name : kRiseIn) {
      eng::DisplayObject* b = assets[name];
      landing_.push_back(b->y);
      b->y += kH;
    }
    const UserShopData record = getUserData(engine->files);
    bankGroup_ = balanceGroup(assets["button_deposit"], record["user_balance"], 0.75f, +1);
    cashGroup_ = balanceGroup(assets["button_cash"], record["user_cash"], 0.25f, -1);
    bankGroup_->x = 1.5f * kW;
    cashGroup_->x = -0.5f * kW;
  }

  void enter(const eng::Params&) override {
    for (const Route& r : kRoutes) leadsTo(r.event, r.scene, r.effect);
    riseIn();
    after(500, [this] { slideBalances(); });
  }

 private:
  void leaving() override {
    // The pulse may be caught halfway; the button keeps its own size.
    animations::stopPulse(engine->scheduler, assets["button_plinko"]);
  }

  // A panel and its amount in one group whose offset slides it in. The amount
  // grows away from the panel's end: rightward from 150 left of the centre
  // (`grow` +1) or leftward from 150 right of it (`grow` -1).
  eng::Group* balanceGroup(eng::DisplayObject* panel, const eng::Json& balance, float finalX, int grow) {
    auto* g = view->add<eng::Group>();
    g->name = grow > 0 ? "bank_balance" : "cash_balance";
    g->isVisible = false;
    g->y = 0.08f * kH;
    g->adopt(panel);
    panel->x -= finalX * kW;
    panel->y -= g->y;
    const std::string digits = balance.is_number() ? eng::dumpJson(balance) : std::string("0");
    const std::string amount = shortForm(digits);
    // A tap reads the whole amount out, for a child who cannot read it.
    const std::string said = "You have " + digits + (grow > 0 ? " dollars in the bank" : " dollars in cash");
    g->addEventListener("tap", eng::makeHandler([this, said](eng::Event&) {
      voice::say(*engine, said);
      return true;
    }));
    auto* row = static_cast<eng::Group*>(
        g->insert(forgeDigitsFromString(engine->images, "assets/images/numbers/", amount, 32, 0.75f, 0.75f, true)));
    row->name = "amount";
    // The row's origin is its last character's centre; its box is measured in place.
    const eng::Bounds b = row->contentBounds();
    float originX = 0, originY = 0;
    row->worldTransform().apply(0, 0, originX, originY);
    const float rowLeft = b.xMin - originX, rowRight = b.xMax - originX;
    row->x = grow > 0 ? panel->x - 150 - rowLeft : panel->x + 150 - rowRight;
    row->y = panel->y;
    return g;
  }

  // After half a second the buttons rise one after another; the PIN shows
  // with the first, the last pulses.
  void riseIn() {
    std::vector<eng::Step> steps{{nullptr, {.time = 500}}};
    for (size_t i = 0; i < kRiseIn.size(); ++i)
      steps.push_back({assets[kRiseIn[i]], {.time = 200, .y = landing_[i]}, [this, i] {
                         if (i == 0) showPin();
                         if (i + 1 == kRiseIn.size())
                           animations::pulse(engine->scheduler, assets[kRiseIn[i]], tag, 0.1f);
                       }});
    sequence(std::move(steps));
  }

  void showPin() {
    auto t = newText(engine->fonts, pinpad::savedPin(getUserData(engine->files)), 48);
    t->name = "pin_text";
    t->color = eng::Color{0, 0, 0, 1};
    t->x = 0.29f * kW;
    t->y = 0.24f * kH;
    view->insert(std::move(t));
  }

  void slideBalances() {
    bankGroup_->isVisible = cashGroup_->isVisible = true;
    sequence({{bankGroup_, {.time = 300, .x = 0.75f * kW}},
              {cashGroup_, {.time = 300, .x = 0.25f * kW}, [this] {
                 animations::pop(engine->scheduler, {assets["title"], tag, 1000});
               }}});
  }

  std::vector<float> landing_;
  eng::Group* bankGroup_ = nullptr;
  eng::Group* cashGroup_ = nullptr;
};

}  // namespace

std::unique_ptr<eng::Scene> newSceneLevelSelect() { return std::make_unique<SceneLevelSelect>(); }

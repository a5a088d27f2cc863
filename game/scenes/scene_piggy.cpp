// "scene_piggy": the piggy bank. A hammer slides in; the child lifts it above
// the line, it swings down on the pig, the pig cracks and leaves a pile of
// coins, and a tap on the pile puts a surprise sum into the child's pocket.
// One payment per visit, and only once the pile has fallen away: leaving
// before that pays nothing.
#include <memory>
#include <string>

#include "config.h"
#include "engine/engine.h"
#include "gameplay/animations.h"
#include "main.h"
#include "scenes/scenes.h"
#include "scenes/screen.h"
#include "utility/eventBus.h"
#include "utility/factory.h"
#include "utility/money.h"

namespace {

const char* kTag = "pog";
constexpr float kW = config::contentWidth, kH = config::contentHeight;

// Lifting the hammer's centre above this height starts the blow.
constexpr float kBlowLine = 0.53f * kH;
constexpr int kLeast = 100, kMost = 500;

const char* kPile = "assets/images/piggy/pb_coinpile.png";
const char* kCracking = "assets/images/piggy/piggy2.png";
const char* kBroken = "assets/images/piggy/piggy3.png";
constexpr float kPileW = 305, kPileH = 206, kFrameW = 604, kFrameH = 446;

class ScenePiggy : public Screen {
 public:
  ScenePiggy() : Screen(kTag) {}

  void create(const eng::Params&) override {
    EventBus.send("showBannerAd", fields({{"isBottom", true}}));
    layout("game/piggy");
    pig_ = assets["pig"];
    hammer_ = assets["hammer"];
    rest_ = {0.8f * kW, hammer_->y};
    hammer_->x = 1.5f * kW;
    listen(hammer_, "touch", eng::makeHandler([this](eng::Event& e) { return onHammerTouch(e); }));
    // The hammer comes in while the screen itself slides in.
    eng::TweenDef in;
    in.time = 400;
    in.x = rest_.x;
    in.onComplete = [this] {
      touchable_ = true;
      animations::pulse(engine->scheduler, hammer_, tag, 0.2f);
    };
    tween(hammer_, in);
  }

  void enter(const eng::Params&) override {
    leadsTo("back_hit", "scene_levelselect", "slideRight");
  }

 private:
  struct Point {
    float x, y;
  };

  // ---- the hammer ----

  bool onHammerTouch(eng::Event& e) {
    if (!touchable_) return false;
    const std::string phase = e.fields.text("phase");
    if (phase == "began") {
      if (!drag_.take(engine->input, hammer_, e)) return true;  // one hand on the hammer at a time
      animations::stopPulse(engine->scheduler, hammer_);
      engine->scheduler.cancelObject(hammer_);  // also a glide back to rest
      hammer_->x = static_cast<float>(e.fields.number("x"));
      hammer_->y = static_cast<float>(e.fields.number("y"));
    } else if (phase == "moved") {
      if (drag_.follow(hammer_, e) && hammer_->y < kBlowLine) swing(e);
    } else if ((phase == "ended" || phase == "cancelled") && drag_.release(e)) {
      eng::TweenDef back;
      back.time = 250;
      back.easing = eng::Easing::outQuad;
      back.x = rest_.x;
      back.y = rest_.y;
      back.onComplete = [this] { animations::pulse(engine->scheduler, hammer_, tag, 0.2f); };
      tween(hammer_, back);
    }
    return true;
  }

  void swing(const eng::Event& touch) {
    drag_.release(touch);
    touchable_ = false;
    // Over the pig, raised, and down on it.
    sequence({{hammer_, {.time = 400, .x = 0.58f * kW, .y = 0.35f * kH}},
              {hammer_, {.time = 200, .rotation = 55}},
              {hammer_, {.time = 200, .rotation = -45}, [this] { crack(); }}});
  }

  // ---- the pig breaking ----

  void crack() {
    EventBus.send("piggy_break_sound");
    eng::TweenDef fade;
    fade.time = 200;
    fade.alpha = 0;
    tween(hammer_, fade);
    pig_->isVisible = false;
    pile_ = placeOverPig(kPile, kPileW, kPileH, "coinpile", 1);
    auto* cracking = placeOverPig(kCracking, kFrameW, kFrameH, "piggy2", 2);
    auto* broken = placeOverPig(kBroken, kFrameW, kFrameH, "piggy3", 3);
    broken->isVisible = false;
    // Cracking, broken, fading away over the coins.
    sequence({{nullptr, {.time = 200}, [cracking, broken] {
                 cracking->removeSelf();
                 broken->isVisible = true;
               }},
              {nullptr, {.time = 200}},
              {broken, {.time = 300, .alpha = 0}, [this, broken] {
                 broken->removeSelf();
                 offerPile();
               }}});
  }

  // A picture at the pig's centre, `above` places over the pig in the stack.
  eng::Image* placeOverPig(const char* file, float w, float h, const char* name, int above) {
    auto image = std::make_unique<eng::Image>(engine->images, file, w, h);
    image->name = name;
    image->width = w;
    image->height = h;
    image->x = pig_->x;
    image->y = pig_->y;
    const int index = pig_->parent() ? pig_->parent()->indexOf(pig_) + above : -1;
    return static_cast<eng::Image*>(view->insert(std::move(image), index));
  }

  // ---- the coins ----

  void offerPile() {
    animations::pulse(engine->scheduler, pile_, tag, 0.2f);
    listen(pile_, "tap", eng::makeHandler([this](eng::Event&) -> bool {
      if (!collected_) collect();
      return true;
    }));
  }

  void collect() {
    collected_ = true;
    animations::stopPulse(engine->scheduler, pile_);
    eng::TweenDef fall;
    fall.time = 600;
    fall.easing = eng::Easing::inQuad;
    fall.y = 1.5f * kH;
    fall.onComplete = [this] { pay(); };
    tween(pile_, fall);
  }

  // Only money that was put in the pocket is announced.
  void pay() {
    const int amount = engine->randomInt(kLeast, kMost);
    const money::Booking booking = money::addCash(engine->files, amount);
    auto home = [this] { changeScene(*engine, "scene_levelselect"); };
    if (booking != money::Booking::booked) return money::tellNotKept(engine->native, booking, untilLeft(home));
    alert("Success", "You broke into your piggy bank and get " + std::to_string(amount) + " dollars!", {"Okay"},
          [home](int, const std::string&) { home(); });
  }

  eng::DisplayObject* pig_ = nullptr;
  eng::DisplayObject* hammer_ = nullptr;
  eng::Image* pile_ = nullptr;
  Point rest_{};
  bool touchable_ = false;
  FingerDrag drag_;
  bool collected_ = false;
};

}  // namespace

std::unique_ptr<eng::Scene> newScenePiggy() { return std::make_unique<ScenePiggy>(); }

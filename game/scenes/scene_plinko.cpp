// "scene_plinko": the coin-drop board. A big coin hangs above the pegs; the
// child slides it sideways and lets go, and it falls for real (Box2D) through
// the pegs into one of six slots. Its first touch of each peg, divider or
// wall clinks. When it reaches the ground the world stops on the next frame,
// the slot's prize goes into the pocket and an alert tells how much. One drop
// per visit; leaving before the coin lands pays nothing.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/physics.h"
#include "gameplay/animations.h"
#include "gameplay/plinkoBoard.h"
#include "main.h"
#include "scenes/scenes.h"
#include "scenes/screen.h"
#include "utility/eventBus.h"
#include "utility/factory.h"
#include "utility/hitArea.h"
#include "utility/money.h"

namespace {

const char* kTag = "plinko";

// A coin that has come to rest off the ground (balanced on a peg) gets a
// small sideways push after it has stayed still this long.
constexpr double kStillMs = 2000;
constexpr float kStillSpeed = 3;  // content units per second
constexpr float kNudgeSpeed = 90;

class ScenePlinko : public Screen {
 public:
  ScenePlinko() : Screen(kTag) {}

  void create(const eng::Params&) override {
    EventBus.send("showBannerAd", fields({{"isBottom", true}}));
    layout("game/plinko");
    coin_ = assets["coin"];
    animations::pulse(engine->scheduler, coin_, tag, 0.2f);
    listen(coin_, "touch", eng::makeHandler([this](eng::Event& e) { return onCoinTouch(e); }));
    // 80 across, less while it pulses: the finger finds it in a cell round its place.
    hitArea::cover(engine->input, {coin_});
    // The bodies lie under the coin, so a finger on the coin finds the coin.
    const int underCoin = coin_->parent() == view ? view->indexOf(coin_) : -1;
    auto* bodies = static_cast<eng::Group*>(view->insert(newGroup(), underCoin));
    bodies->name = "bodies";
    world_ = std::make_unique<eng::Physics>(engine->scheduler);
    world_->start();
    world_->setGravity(0, plinko::kGravity);
    for (const plinko::Part& p : plinko::board()) {
      auto* r = bodies->add<eng::Rect>(p.w, p.h);
      r->name = p.name;
      r->x = p.x;
      r->y = p.y;
      r->alpha = 0.01f;
      if (p.shape == eng::Shape::circle) r->cornerRadius = p.w / 2;
      r->fields["clinked"] = false;
      eng::BodyDef def;
      def.type = eng::BodyType::fixed;
      def.shape = p.shape;
      def.density = plinko::kDensity;
      def.friction = p.friction;
      def.bounce = p.bounce;
      world_->addBody(r, def);
    }
    world_->onContact([this](eng::DisplayObject* a, eng::DisplayObject* b) { onContact(a, b); });
  }

  void enter(const eng::Params&) override {
    leadsTo("back_hit", "scene_levelselect", "slideRight");
  }

 private:
  void leaving() override {
    if (world_) world_->stop();
    world_.reset();
  }

  // ---- aiming ----

  bool onCoinTouch(eng::Event& e) {
    if (dropped_) return false;
    const std::string phase = e.fields.text("phase");
    const float x = static_cast<float>(e.fields.number("x"));
    if (phase == "began") {
      if (!drag_.take(engine->input, coin_, e)) return true;  // one finger aims
      animations::stopPulse(engine->scheduler, coin_);
      coin_->x = x;
      assets["button_back"]->isVisible = false;
    } else if (phase == "moved") {
      if (drag_.heldBy(e)) coin_->x = x;  // sideways only
    } else if ((phase == "ended" || phase == "cancelled") && drag_.release(e)) {
      assets["button_back"]->isVisible = true;
      drop();
    }
    return true;
  }

  void drop() {
    dropped_ = true;
    // A coin let go over a wall or outside the board would never reach the
    // ground: it drops from the nearest place inside the walls.
    const plinko::Room room = plinko::coinRoom();
    coin_->x = std::clamp(coin_->x, room.left, room.right);
    eng::BodyDef def;
    def.type = eng::BodyType::moving;
    def.shape = eng::Shape::circle;
    def.radius = plinko::kCoinRadius;
    def.density = plinko::kDensity;
    def.friction = plinko::kCoinFriction;
    def.bounce = plinko::kCoinBounce;
    world_->addBody(coin_, def);
    everyFrame([this] { watchForRest(); });
  }

  // ---- falling ----

  void onContact(eng::DisplayObject* a, eng::DisplayObject* b) {
    eng::DisplayObject* other = a == coin_ ? b : b == coin_ ? a : nullptr;
    if (!other) return;
    if (other->name == "ground") {
      if (landed_) return;
      landed_ = true;
      // Not inside the contact: the world stops on the next frame.
      after(1, [this] {
        world_->stop();
        score();
      });
    } else if (!other->fields.boolean("clinked", false)) {
      other->fields["clinked"] = true;
      EventBus.send("clink_sound");
    }
  }

  void watchForRest() {
    if (landed_ || !world_ || !world_->running()) return;
    float vx = 0, vy = 0;
    if (!world_->velocity(coin_, vx, vy)) return;
    if (std::hypot(vx, vy) > kStillSpeed) {
      stillSince_ = -1;
      return;
    }
    if (stillSince_ < 0) stillSince_ = engine->now();
    if (engine->now() - stillSince_ < kStillMs) return;
    stillSince_ = -1;
    const float side = engine->randomInt(0, 1) ? 1.f : -1.f;
    coin_->fields["nudges"] = coin_->fields.number("nudges") + 1;
    world_->setVelocity(coin_, side * kNudgeSpeed, vy);
  }

  // ---- landed ----

  void score() {
    const long long won = plinko::prizeFor(plinko::makeZones(view), coin_);
    // Only a prize that was put in the pocket is announced.
    const money::Booking booking = money::addCash(engine->files, won);
    auto home = [this] { changeScene(*engine, "scene_levelselect"); };
    if (booking != money::Booking::booked) return money::tellNotKept(engine->native, booking, untilLeft(home));
    alert("Game Over!", "You earned " + std::to_string(won) + " coins!", {"Okay"},
          [home](int, const std::string&) { home(); });
  }

  std::unique_ptr<eng::Physics> world_;
  eng::DisplayObject* coin_ = nullptr;
  FingerDrag drag_;
  bool dropped_ = false;
  bool landed_ = false;
  double stillSince_ = -1;
};

}  // namespace

std::unique_ptr<eng::Scene> newScenePlinko() { return std::make_unique<ScenePlinko>(); }

// "clawPrizeScene": the free-play toy crane. The joystick steers the claw
// along the top of the machine, the drop button sends it down; it closes,
// and with 69 chances in 100 lifts the toy nearest below it, which is won.
// The last toy of a pit brings five new ones.
//
// The claw moves by per-frame callbacks (30 frames a second), three of them
// in this order: left finger, right finger, carriage. Each finger follows its
// arm as the arm stood on the frame before. The carriage runs the drop:
//   inactive (follows the joystick) -> start -> wait 500 -> down -> wait 1000
//   -> up -> inactive
// Waits count frames, 1/60 s each, so a whole drop is 155 frames.
//
// Besides the fireworks of its own, the screen asks the sound manager for the
// motor loop while the carriage moves, a clack as the claw closes, a catch or
// a miss as it grabs, and a fanfare with a win.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "main.h"
#include "quillLib.h"
#include "scenes/scenes.h"
#include "scenes/screen.h"
#include "utility/eventBus.h"

namespace {

constexpr float kSideSpeed = 6;
constexpr float kVerticalSpeed = 12;
constexpr float kBodyW = 72, kBodyH = 210;
constexpr float kArmW = 78, kArmH = 99;
constexpr float kFingerW = 86, kFingerH = 153;
constexpr float kPlushBelow = 150;  // a carried toy hangs this far below the body's centre
constexpr float kFrameY = 535;  // the machine frame's centre: a little above the screen's
// The glass of the frame runs from x 34 to 734; the claw's body (72 wide)
// stops a little inside it, always seen, never behind the posts.
constexpr float kGlassLeft = 34, kGlassRight = 734, kClawMargin = kBodyW / 2 + 4;
// A won toy is shown as large as a vending product is when taken: 300 units
// on its larger side at 1.2 times.
constexpr float kShownPrizeSide = 1.2f * 300;
constexpr int kStartToys = 10, kRefillToys = 5;
constexpr int kGrabChance = 69;  // in 100
constexpr double kArmMs = 500, kGrabMs = 500, kRiseMs = 1000, kWobbleMs = 300;

const char* const kEndingSFX = "SFX/Fireworks.mp3";
// The corner picture of a prize photo from the crane.
const char* const kClawPicture = "assets/images/photo/claw_machine.png";

// Angles of each side's arm and finger, degrees clockwise.
struct Pose {
  const char* line;
  float arm[2], finger[2];  // left, right
};
const Pose kRest{"REST", {40, -40}, {20, -20}};
const Pose kOpen{"OPEN", {70, -70}, {30, -35}};
const Pose kClosed{"CLOSE", {20, -20}, {-20, 20}};

enum Side { kLeft, kRight };

eng::TweenDef timed(double ms, double delay = 0) {
  eng::TweenDef t;
  t.time = ms;
  t.delay = delay;
  return t;
}

class ClawPrizeScene : public Screen {
 public:
  ClawPrizeScene() : Screen("claw") {}

  void create(const eng::Params&) override {
    EventBus.send("showBannerAd", fields({{"isBottom", true}}));
    engine->audio.load(kEndingSFX);
    velocity_ = 0;
    cx_ = leftSide + totalWidth / 2;
    cy_ = topSide + totalHeight / 2;

    auto* bg = quillLib::newImage(engine->images, view, "assets/images/claw/background.png", 1024 * totalHeight / 384,
                                  totalHeight, cx_, cy_);
    bg->name = "claw_background";
    claw_ = view->add<eng::Group>();
    claw_->name = "claw";
    frame_ = quillLib::newImage(engine->images, view, "assets/images/claw/frame.png", config::contentWidth,
                                config::contentHeight, config::contentWidth / 2, kFrameY);
    frame_->name = "claw_frame";
    const float F = frame_->y, H = frame_->height;
    const float clawTop = F - H / 2 + 0.16f * H;
    baseY_ = clawTop + 0.65f * kBodyH;
    bottomStop_ = F + H / 2 - 0.40f * H;
    startRow_ = F + H / 2 - 0.30f * H;
    refillRow_ = F + H / 2 - 0.35f * H;
    const float controlRow = F + H / 2 - 0.13f * H;

    buildClaw();
    for (int i = 1; i <= kStartToys; ++i) addToy(leftSide + 50 + 60 * i, startRow_);
    buildControls(controlRow);
    auto* glass = quillLib::newImage(engine->images, view, "assets/images/claw/glasscover.png", totalWidth, totalHeight,
                                     frame_->x, frame_->y);
    glass->name = "claw_glass";
    buildHome();

    everyFrame([this] { followArm(kLeft); });
    everyFrame([this] { followArm(kRight); });
    everyFrame([this] { stepCarriage(); });
  }

 private:
  // ---- building -------------------------------------------------------------

  void buildClaw() {
    body_ = quillLib::newImage(engine->images, claw_, "assets/images/claw/Claw1.png", kBodyW, kBodyH, cx_, baseY_);
    body_->name = "claw_body";
    body_->fields["baseY"] = double(baseY_);
    cable_ = quillLib::newImage(engine->images, claw_, "assets/images/claw/ClawBase.png", 4, 1, cx_ - 0.25f,
                                baseY_ - kBodyH / 2);
    cable_->name = "claw_cable";
    cable_->anchorY = 0;  // its top stays at the body's top at rest; it grows downwards
    cable_->height = 0.001f;
    const char* side[2] = {"left", "right"};
    for (int s : {kLeft, kRight}) {
      arm_[s] = quillLib::newImage(engine->images, claw_, "assets/images/claw/Claw2a.png", kArmW, kArmH, 0, 0);
      arm_[s]->name = std::string("claw_arm_") + side[s];
      arm_[s]->anchorX = 63 / kArmW;
      arm_[s]->anchorY = 15 / kArmH;
      finger_[s] = quillLib::newImage(engine->images, claw_, "assets/images/claw/Claw3a.png", kFingerW, kFingerH, 0, 0);
      finger_[s]->name = std::string("claw_finger_") + side[s];
      finger_[s]->anchorX = 15 / kFingerW;
      finger_[s]->anchorY = 15 / kFingerH;
      if (s == kRight) arm_[s]->xScale = finger_[s]->xScale = -1;  // the turning points mirror with the picture
      arm_[s]->rotation = kRest.arm[s];
      finger_[s]->rotation = kRest.finger[s];
    }
    carriage_ = claw_->add<eng::Rect>(30, 30);
    carriage_->name = "carriage";
    carriage_->isVisible = false;
    carriage_->x = body_->x;
    carriage_->y = body_->y;
    carriage_->fields["state"] = std::string("inactive");
    carriage_->fields["phase"] = std::string("start");
    follow();
    for (int s : {kLeft, kRight}) followArm(static_cast<Side>(s));
  }

  void buildControls(float row) {
    drop_ = quillLib::newSimpleButton(*engine, view, "assets/images/claw/DropButton1.png", 170, 145);
    drop_->name = "claw_drop";
    drop_->x = rightSide - 50 - 170;
    drop_->y = row;
    dropPressed_ =
        quillLib::newImage(engine->images, view, "assets/images/claw/DropButton2.png", 170, 145, drop_->x, row + 10);
    dropPressed_->name = "claw_drop_pressed";
    dropPressed_->isVisible = false;
    // Hidden by alpha, not by visibility: the button still takes touches while it looks pressed.
    drop_->isHitTestable = true;
    drop_->touchBegan = [this](quillLib::SimpleButton& b, eng::Event&) {
      quillLib::playOnFreeChannel(engine->audio, quillLib::buttonSFX);
      b.alpha = 0;
      dropPressed_->isVisible = true;
      activateClaw();
    };
    drop_->touchEnded = [this](quillLib::SimpleButton& b) {
      b.alpha = 1;
      dropPressed_->isVisible = false;
    };

    auto* base = quillLib::newSimpleButton(*engine, view, "assets/images/claw/DirectionalButton2.png", 192, 134);
    base->name = "claw_joystick";
    base->noStopTouch = true;
    base->x = leftSide + 50 + 192;
    base->y = row;
    stick_ = quillLib::newImage(engine->images, view, "assets/images/claw/DirectionalButton1.png", 72, 131, base->x,
                                row - 60);
    stick_->name = "claw_stick";
    // Over the stick and the whole base drawn under it: a finger anywhere on
    // the joystick steers.
    const float top = row - 40 - 170 / 2.f, bottom = row + base->height / 2;
    stickArea_ = view->add<eng::Rect>(192, bottom - top);
    stickArea_->name = "claw_stick_area";
    stickArea_->alpha = 0.01f;
    stickArea_->x = base->x;
    stickArea_->y = (top + bottom) / 2;
    listen(stickArea_, "touch", eng::makeHandler([this](eng::Event& ev) { return stickTouched(ev); }));
  }

  void buildHome() {
    auto* home = quillLib::newSimpleButton(*engine, view, "assets/images/buttons/button_home.png", 101.25f, 106.5f);
    home->name = "claw_home";
    home->x = leftSide + 10 + home->width / 2;
    home->y = 60;
    home->touchBegan = [](quillLib::SimpleButton& b, eng::Event&) {
      b.tint = {0.5f, 0.5f, 0.5f, 1};
      b.xScale = b.yScale = 0.9f;
    };
    // Also when the finger slides off: the button cannot tell the two apart.
    home->touchEnded = [this](quillLib::SimpleButton& b) {
      quillLib::playOnFreeChannel(engine->audio, quillLib::buttonSFX);
      b.tint = {};
      b.xScale = b.yScale = 1;
      changeScene(*engine, "scene_menu");
    };
  }

  eng::Image* addToy(float x, float y) {
    if (toysData.empty()) {
      eng::log::console("clawPrizeScene: toysData holds no toys; the pit stays empty");
      return nullptr;
    }
    const eng::Json& toy = toysData[engine->randomInt(0, static_cast<int>(toysData.size()) - 1)];
    if (!toy.is_object()) {
      eng::log::console("clawPrizeScene: a toysData entry is not {image, width, height}; no toy added");
      return nullptr;
    }
    const float w = toy.value("width", 800.f) / 8, h = toy.value("height", 800.f) / 8;
    auto* img = quillLib::newImage(engine->images, claw_, toy.value("image", std::string()), w, h, x, y);
    img->name = "toy";
    img->fields["name"] = toy.value("name", std::string());
    img->rotation = static_cast<float>(engine->randomInt(-40, 40));
    pit_.push_back(img);
    return img;
  }

  // ---- the joystick ---------------------------------------------------------

  bool stickTouched(eng::Event& ev) {
    const std::string phase = ev.fields.text("phase");
    const int finger = static_cast<int>(ev.fields.number("id", 1));
    if (phase == "began") {
      if (stickFinger_ != 0) return true;
      stickFinger_ = finger;
      engine->input.setFocus(stickArea_, finger);
      quillLib::playOnFreeChannel(engine->audio, quillLib::buttonSFX);
      stick_->tint = {0.7f, 0.7f, 0.7f, 1};
      steer(static_cast<float>(ev.fields.number("x")));
      return true;
    }
    if (finger != stickFinger_) return false;
    if (phase == "moved") {
      steer(static_cast<float>(ev.fields.number("x")));
    } else if (phase == "ended" || phase == "cancelled") {
      engine->input.setFocus(nullptr, finger);
      stickFinger_ = 0;
      stick_->tint = {};
      stick_->x = stickArea_->x;
      velocity_ = 0;
    }
    return true;
  }

  void steer(float touchX) {
    const float reach = 0.1f * stickArea_->width;
    stick_->x = std::clamp(touchX, stickArea_->x - reach, stickArea_->x + reach);
    velocity_ = stick_->x < stickArea_->x ? -kSideSpeed : stick_->x > stickArea_->x ? kSideSpeed : 0;
  }

  // ---- the claw -------------------------------------------------------------

  void activateClaw() {
    if (carriage_->fields.text("state") != "inactive") return;
    carriage_->fields["state"] = std::string("active");
    carriage_->fields["phase"] = std::string("start");
    prizePhoto::prepare(*engine, {"", "", kClawPicture});  // the card, in case this drop wins
  }

  void moveSide(int s, float arm, float finger) {
    for (eng::Handle h : sideTweens_[s]) engine->scheduler.cancel(h);
    eng::TweenDef a = timed(kArmMs), f = timed(kArmMs);
    a.rotation = arm;
    f.rotation = finger;
    sideTweens_[s][0] = tween(arm_[s], a);
    sideTweens_[s][1] = tween(finger_[s], f);
  }

  void pose(const Pose& p) {
    eng::log::console(p.line);
    for (int s : {kLeft, kRight}) moveSide(s, p.arm[s], p.finger[s]);
  }

  void followArm(Side s) {
    const eng::Bounds b = arm_[s]->contentBounds();
    finger_[s]->x = s == kLeft ? b.xMin : b.xMax;
    finger_[s]->y = arm_[s]->y + std::cos(arm_[s]->rotation * 3.14159265358979 / 180) * kArmH - 47;
  }

  void follow() {
    body_->x = carriage_->x;
    cable_->x = body_->x - 0.25f;
    cable_->height = std::max(0.001f, body_->y - baseY_);
    arm_[kLeft]->x = body_->x - kBodyW / 2;
    arm_[kRight]->x = body_->x + kBodyW / 2;
    arm_[kLeft]->y = arm_[kRight]->y = body_->y - 5;
  }

  void wait(double ms, const char* next) {
    eng::Fields& f = carriage_->fields;
    f["time"] = 0.0;
    f["waitTime"] = ms;
    f["nextPhase"] = std::string(next);
    f["phase"] = std::string("wait");
  }

  void stepCarriage() {
    eng::Fields& f = carriage_->fields;
    const float before = carriage_->x;
    bool moving = false;
    if (f.text("state") == "inactive") {
      carriage_->x = std::clamp(carriage_->x + velocity_, kGlassLeft + kClawMargin, kGlassRight - kClawMargin);
      moving = carriage_->x != before;
    } else {
      const std::string phase = f.text("phase");
      if (phase == "start") {
        pose(kOpen);
        wait(500, "down");
      } else if (phase == "wait") {
        const double time = f.number("time") + 1.0 / 60;
        f["time"] = time;
        if (time * 1000 > f.number("waitTime")) f["phase"] = f.text("nextPhase");
      } else if (phase == "down") {
        moving = true;
        body_->y += kVerticalSpeed;
        if (body_->y > bottomStop_) {
          wait(1000, "up");
          pose(kClosed);
          EventBus.send("claw_detach_sound");
          tryGrab();
        }
      } else if (phase == "up") {
        moving = true;
        body_->y -= kVerticalSpeed;
        eng::DisplayObject* plush = f.object("plush");
        if (plush) plush->y = body_->y + kPlushBelow;
        if (body_->y < baseY_) {
          body_->y = baseY_;
          f["state"] = std::string("inactive");
          pose(kRest);
          if (plush) win(static_cast<eng::Image*>(plush));
        }
      }
    }
    follow();
    motor(moving);
  }

  // The motor hums while the carriage moves and falls silent when it stops.
  void motor(bool moving) {
    if (moving == motorOn_) return;
    motorOn_ = moving;
    EventBus.send(moving ? "claw_move_sound" : "stopClawSound");
  }

  void tryGrab() {
    eng::Image* toy = nullptr;
    float nearest = 0;
    for (eng::Image* t : pit_) {
      const float d = std::fabs(body_->x - t->x);
      if (t->x > body_->x - 40 && t->x < body_->x + 40 && (!toy || d < nearest)) {
        toy = t;
        nearest = d;
      }
    }
    if (!toy) return;
    if (engine->randomInt(1, 100) <= kGrabChance) {
      eng::log::console("RANDOMED");
      EventBus.send("prize_caught_sound");
      eng::TweenDef t = timed(kGrabMs);
      t.x = body_->x;
      t.y = body_->y + kPlushBelow;
      tween(toy, t);
      carriage_->fields["plush"] = static_cast<eng::DisplayObject*>(toy);
      // Nothing drops it now: its photo's pictures can be read on the way up.
      prizePhoto::prepare(*engine, {toy->path, toy->fields.text("name"), kClawPicture});
      return;
    }
    eng::log::console("???");
    EventBus.send("prize_fell_sound");
    // The toy wobbles in the claw's grip and stays, a little turned.
    const float r = toy->rotation;
    int k = 0;
    for (float to : {r - 20, r + 20, r - 20, r + 20}) {
      eng::TweenDef t = timed(kWobbleMs, kWobbleMs * k++);
      t.rotation = to;
      tween(toy, t);
    }
  }

  void win(eng::Image* toy) {
    pit_.erase(std::remove(pit_.begin(), pit_.end(), toy), pit_.end());
    quillLib::playOnFreeChannel(engine->audio, kEndingSFX);
    EventBus.send("win_sound");

    toy->name = "claw_prize";
    quillLib::showPrize(*engine, view, toy, tag, "claw_win_dark", {toy->path, toy->fields.text("name"), kClawPicture},
                        nullptr, kShownPrizeSide);
    carriage_->fields.erase("plush");

    if (!pit_.empty()) return;
    for (int i = 1; i <= kRefillToys; ++i) {
      if (eng::Image* toy = addToy(leftSide - 20 + 60 * i, refillRow_ + totalHeight)) {
        eng::TweenDef rise = timed(kRiseMs);
        rise.y = refillRow_;
        tween(toy, rise);
      }
    }
  }

  // ---- leaving --------------------------------------------------------------

  void leaving() override {
    quillLib::stopAllButClick(engine->audio);
    engine->audio.unload(kEndingSFX);
    quillLib::detachButtons(view);
    if (stickFinger_ != 0 && engine->input.focus(stickFinger_) == stickArea_) engine->input.setFocus(nullptr, stickFinger_);
  }

  float cx_ = 384, cy_ = 568;
  float baseY_ = 0, bottomStop_ = 0, startRow_ = 0, refillRow_ = 0;
  float velocity_ = 0;
  bool motorOn_ = false;
  int stickFinger_ = 0;
  std::vector<eng::Image*> pit_;
  eng::Group* claw_ = nullptr;
  eng::Image* frame_ = nullptr;
  eng::Image *body_ = nullptr, *cable_ = nullptr, *stick_ = nullptr, *dropPressed_ = nullptr;
  std::array<eng::Image*, 2> arm_{}, finger_{};
  std::array<std::array<eng::Handle, 2>, 2> sideTweens_{};
  eng::Rect *carriage_ = nullptr, *stickArea_ = nullptr;
  quillLib::SimpleButton* drop_ = nullptr;
};

}  // namespace

std::unique_ptr<eng::Scene> newClawPrizeScene() { return std::make_unique<ClawPrizeScene>(); }

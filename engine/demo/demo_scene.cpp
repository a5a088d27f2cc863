/*
 * Builds one scene class in two variants, told apart by a flag that picks the colours, the title,
 * the button's label and where the button leads. start() registers a factory for each variant and
 * goes to the first. create() fills the view and hooks up the handlers, enter() sets the group of
 * squares turning, and exit() cancels that motion by its tag. create() has to run before enter(),
 * since the spin works on the group made there.
 */
#include "engine/demo/demo_scene.h"

#include <cmath>

#include "engine/engine.h"

namespace eng::demo {
namespace {

class DemoScene : public Scene {
 public:
  explicit DemoScene(bool first) : first_(first) {}

  void create(const Params&) override {
    auto* bg = view->add<Rect>(768, 1136);
    bg->x = 384;
    bg->y = 568;
    bg->fill = first_ ? Color{0.43f, 0.78f, 1, 1} : Color{1, 0.82f, 0.25f, 1};
    auto* title =
        view->add<Text>(engine->fonts, first_ ? "Engine demo" : "Second scene", "GrilledCheese BTN Toasted", 72);
    title->x = 384;
    title->y = 140;
    title->color = {0.23f, 0.16f, 0.29f, 1};
    title->embossed = true;

    spinner_ = view->add<Group>();
    spinner_->x = 384;
    spinner_->y = 450;
    spinner_->xScale = 1.5f;
    // The squares stand every 60 degrees on a circle of radius 120: i = 1 gives x = 60 and y about
    // 104. The group's xScale of 1.5 stretches that circle into an ellipse.
    for (int i = 0; i < 6; ++i) {
      auto* r = spinner_->add<Rect>(60, 60);
      float a = i * 3.14159265f / 3;
      r->x = 120 * std::cos(a);
      r->y = 120 * std::sin(a);
      r->rotation = i * 60.f;
      r->fill = {1.f - i * 0.12f, 0.35f + i * 0.1f, 0.4f, 1};
      r->cornerRadius = 12;
    }

    auto* box = view->add<Group>();
    box->clip = true;
    box->width = 300;
    box->height = 120;
    box->x = 384;
    box->y = 700;
    // Twice as wide as the box and tilted, so the clip cuts off both its ends.
    auto* stripe = box->add<Rect>(600, 40);
    stripe->rotation = 20;
    stripe->fill = {0.23f, 0.16f, 0.29f, 1};
    auto* clipped = box->add<Text>(engine->fonts, "clipped to a box", "Arial", 40);
    clipped->color = {1, 1, 1, 1};

    auto* drag = view->add<Rect>(140, 140);
    drag->name = "drag_me";
    drag->x = 200;
    drag->y = 950;
    drag->fill = {0.44f, 0.81f, 0.34f, 1};
    drag->cornerRadius = 20;
    drag->strokeWidth = 6;
    drag->stroke = {0.23f, 0.16f, 0.29f, 1};
    drag->addEventListener("touch", makeHandler([this, drag](Event& e) {
      const std::string phase = e.fields.text("phase");
      if (phase == "began") engine->input.setFocus(drag, static_cast<int>(e.fields.number("id", 1)));
      if (phase == "moved") {
        // The anchor is the middle, so the square centres on the event's point wherever it was
        // grabbed.
        drag->x = static_cast<float>(e.fields.number("x"));
        drag->y = static_cast<float>(e.fields.number("y"));
      }
      return true;
    }));

    auto* next = view->add<Rect>(220, 110);
    next->name = "next";
    next->x = 580;
    next->y = 950;
    next->fill = {0.18f, 0.5f, 0.93f, 1};
    next->cornerRadius = 30;
    // A Rect holds no children, so the label is a sibling laid over the button at the same centre.
    auto* label = view->add<Text>(engine->fonts, first_ ? "Next" : "Back", "GrilledCheese BTN Toasted", 48);
    label->x = next->x;
    label->y = next->y;
    next->addEventListener("tap", makeHandler([this](Event&) {
      engine->scenes.gotoScene(first_ ? "demo_b" : "demo_a", first_ ? Effect::slideLeft : Effect::slideRight);
      return true;
    }));
  }

  void enter(const Params&) override { spin(); }
  void exit() override { engine->scheduler.cancelTag("demo"); }

 private:
  void spin() {
    // Each turn aims 360 degrees past the current angle and starts the next when it completes, so
    // the rotation keeps growing: 360, 720, 1080. The shared tag is what lets exit() break this
    // chain.
    TweenDef t;
    t.time = 3000;
    t.rotation = spinner_->rotation + 360;
    t.tag = "demo";
    t.onComplete = [this] { spin(); };
    engine->scheduler.tween(spinner_, t);
  }
  bool first_;
  Group* spinner_ = nullptr;
};

}  // namespace

void start(Engine& e) {
  e.scenes.registerScene("demo_a", [] { return std::make_unique<DemoScene>(true); });
  e.scenes.registerScene("demo_b", [] { return std::make_unique<DemoScene>(false); });
  e.scenes.gotoScene("demo_a");
}

}  // namespace eng::demo

#include "utility/parentalGate.h"

#include <memory>
#include <string>

#include "app.h"
#include "config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "utility/eventBus.h"

namespace parentalGate {
namespace {

const eng::Color kInk{0.23f, 0.16f, 0.29f, 1};
const eng::Color kCream{1, 0.96f, 0.84f, 1};
const eng::Color kSky{0.43f, 0.78f, 1, 1};
const eng::Color kGrass{0.44f, 0.81f, 0.34f, 1};
const eng::Color kCoral{1, 0.35f, 0.37f, 1};

struct Gate {
  eng::Group* card = nullptr;
  eng::Text* typed = nullptr;
  std::string answer;
  int wanted = 0;
  std::function<void()> onPass;
};

eng::Rect* key(eng::Group* g, const std::string& name, const std::string& label, float x, float y, float w, float h,
               eng::Color fill) {
  auto* r = g->add<eng::Rect>(w, h);
  r->name = name;
  r->x = x;
  r->y = y;
  r->fill = fill;
  r->cornerRadius = 22;
  r->strokeWidth = 5;
  r->stroke = kInk;
  auto* t = g->add<eng::Text>(label, FONT, label.size() > 2 ? 40.f : 54.f);
  t->x = x;
  t->y = y;
  t->color = label.size() > 2 ? eng::Color{1, 1, 1, 1} : kInk;
  return r;
}

}  // namespace

const char* numberWord(int n) {
  static const char* words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  return n >= 0 && n <= 9 ? words[n] : "?";
}

void ask(eng::Group* parent, std::function<void()> onPass) {
  if (!PARENTAL_GATE) {
    onPass();
    return;
  }
  auto& e = engine();
  auto gate = std::make_shared<Gate>();
  gate->onPass = std::move(onPass);
  const int a = e.randomInt(3, 9), b = e.randomInt(3, 9);
  gate->wanted = a * b;
  std::string question = std::string("What is ") + numberWord(a) + " times " + numberWord(b) + "?";
  eng::log::console("parental gate: " + question);

  auto* card = parent->add<eng::Group>();
  card->name = "parental_gate";
  gate->card = card;
  auto* veil = card->add<eng::Rect>(config::contentWidth, config::contentHeight);
  veil->x = config::contentWidth / 2;
  veil->y = config::contentHeight / 2;
  veil->fill = {0.1f, 0.07f, 0.14f, 0.6f};
  auto swallow = eng::makeHandler([](eng::Event&) { return true; });
  veil->addEventListener("touch", swallow);
  veil->addEventListener("tap", swallow);

  auto* panel = card->add<eng::Rect>(600, 860);
  panel->x = 384;
  panel->y = 590;
  panel->fill = kCream;
  panel->cornerRadius = 40;
  panel->strokeWidth = 8;
  panel->stroke = kInk;
  auto* title = card->add<eng::Text>("Ask a grown-up!", FONT, 56);
  title->x = 384;
  title->y = 225;
  title->color = kInk;
  auto* q = card->add<eng::Text>(question, "Arial", 34, 520);
  q->x = 384;
  q->y = 300;
  q->color = kInk;

  auto* slot = card->add<eng::Rect>(260, 90);
  slot->x = 384;
  slot->y = 395;
  slot->fill = {1, 1, 1, 1};
  slot->cornerRadius = 18;
  slot->strokeWidth = 4;
  slot->stroke = kInk;
  gate->typed = card->add<eng::Text>("", FONT, 60);
  gate->typed->x = 384;
  gate->typed->y = 395;
  gate->typed->color = kInk;

  std::weak_ptr<int> life = card->lifeToken();
  auto close = [gate, life] {
    auto l = life.lock();
    if (l && *l) gate->card->removeSelf();
  };
  for (int d = 0; d <= 9; ++d) {
    // A phone-style pad: 1 2 3 / 4 5 6 / 7 8 9 / 0
    const int col = d == 0 ? 1 : (d - 1) % 3, row = d == 0 ? 3 : (d - 1) / 3;
    auto* k = key(card, "gate_" + std::to_string(d), std::to_string(d), 244 + col * 140.f, 510 + row * 120.f, 120, 100,
                  kSky);
    k->addEventListener("tap", eng::makeHandler([gate, d](eng::Event&) {
      EventBus.send("button_sound");
      if (gate->answer.size() < 3) gate->answer += std::to_string(d);
      gate->typed->setText(gate->answer);
      return true;
    }));
  }
  auto* ok = key(card, "gate_ok", "OK", 524, 870, 120, 100, kGrass);
  ok->addEventListener("tap", eng::makeHandler([gate, close](eng::Event&) {
    EventBus.send("button_sound");
    const bool right = !gate->answer.empty() && std::stoi(gate->answer) == gate->wanted;
    auto pass = gate->onPass;
    close();
    if (right) pass();
    return true;
  }));
  auto* x = key(card, "gate_close", "X", 244, 870, 120, 100, kCoral);
  x->addEventListener("tap", eng::makeHandler([close](eng::Event&) {
    EventBus.send("button_sound");
    close();
    return true;
  }));
}

}  // namespace parentalGate

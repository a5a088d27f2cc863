/*
 * Builds modal cards from simple shapes and puts a multiplication question between a request and
 * the callback that carries it out. ask() shares one Gate among its keys' tap handlers: digits
 * fill the answer, and OK compares it with the product, closes the card and runs the callback if
 * it was right. openLink() sends a link through ask() and falls back to a second card showing the
 * address. A card or parent that may be gone when a handler runs is checked through its life token
 * first.
 */
#include "utility/parentalGate.h"

#include <memory>
#include <string>

#include "config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "utility/eventBus.h"
#include "utility/keypadEntry.h"

namespace parentalGate {
namespace {

const eng::Color kInk = config::palette::ink, kCream = config::palette::cream, kSky = config::palette::sky,
                 kGrass = config::palette::grass, kCoral = config::palette::coral, kNavy = config::palette::navy;

// Held by shared_ptr in the tap handlers, so it outlives the call to ask(). The card pointer does
// not keep the card alive; close() checks the life token before using it.
struct Gate {
  eng::Group* card = nullptr;
  // Three digits are enough for the largest product, 9 times 9 = 81, and keep std::stoi in the OK
  // handler far from overflow.
  KeypadEntry answer{3};
  int wanted = 0;
  std::function<void()> onPass;
};

}  // namespace

eng::Rect* key(eng::Fonts& fonts, eng::Group* g, const std::string& name, const std::string& label, float x, float y,
               float w, float h, eng::Color fill, float labelSize) {
  auto* r = g->add<eng::Rect>(w, h);
  r->name = name;
  r->x = x;
  r->y = y;
  r->fill = fill;
  r->cornerRadius = 22;
  r->strokeWidth = 5;
  r->stroke = kInk;
  // "OK" has two characters, so it gets 54 and ink like a digit; a longer label gets 40 and white.
  if (labelSize <= 0) labelSize = label.size() > 2 ? 40.f : 54.f;
  auto* t = g->add<eng::Text>(fonts, label, FONT, labelSize);
  t->x = x;
  t->y = y;
  t->color = label.size() > 2 ? eng::Color{1, 1, 1, 1} : kInk;
  return r;
}

namespace {

// Both tests are needed: the token must still exist and its value must not be zero.
bool alive(const std::weak_ptr<int>& life) {
  auto l = life.lock();
  return l && *l;
}

}  // namespace

eng::Group* makeCard(eng::Fonts& fonts, eng::Group* parent, const std::string& name, const std::string& titleText,
                     float height, float centreY) {
  auto* card = parent->add<eng::Group>();
  card->name = name;
  auto* veil = card->add<eng::Rect>(config::contentWidth, config::contentHeight);
  veil->x = config::contentWidth / 2;
  veil->y = config::contentHeight / 2;
  veil->fill = {0.1f, 0.07f, 0.14f, 0.6f};
  // Returning true stops the event here. The veil goes in before the panel and keys, so it lies
  // beneath them and does not take their taps.
  auto swallow = eng::makeHandler([](eng::Event&) { return true; });
  veil->addEventListener("touch", swallow);
  veil->addEventListener("tap", swallow);

  auto* panel = card->add<eng::Rect>(600, height);
  panel->x = 384;
  panel->y = centreY;
  panel->fill = kCream;
  panel->cornerRadius = 40;
  panel->strokeWidth = 8;
  panel->stroke = kInk;
  auto* title = card->add<eng::Text>(fonts, titleText, FONT, 56);
  title->x = 384;
  // For the question card, 590 - 860 / 2 + 65 puts the title at 225.
  title->y = centreY - height / 2 + 65;
  title->color = kInk;
  return card;
}

namespace {

// Where the computer has no program that opens links: the address, to type.
void showUnopened(eng::Fonts& fonts, eng::Group* parent, const std::string& link) {
  eng::Group* c = makeCard(fonts, parent, "link_unopened", "Ask a grown-up!", 560, 560);
  auto* say = c->add<eng::Text>(fonts, "This computer could not open the link. Type this address in a web browser:",
                                "Arial", 32, 520);
  say->x = 384;
  say->y = 440;
  say->color = kInk;
  auto* address = c->add<eng::Text>(fonts, link, "Arial", 30, 520);
  address->name = "link_address";
  address->x = 384;
  address->y = 570;
  address->color = kNavy;
  std::weak_ptr<int> life = c->lifeToken();
  key(fonts, c, "link_ok", "OK", 384, 740, 160, 100, kGrass)
      ->addEventListener("tap", eng::makeHandler([c, life](eng::Event&) {
        EventBus.send("button_sound");
        if (alive(life)) c->removeSelf();
        return true;
      }));
}

}  // namespace

const char* numberWord(int n) {
  static const char* words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  return n >= 0 && n <= 9 ? words[n] : "?";
}

eng::Group* ask(eng::Engine& e, eng::Group* parent, std::function<void()> onPass, bool always) {
  // With the gate off, onPass runs before ask() returns, so a caller must be ready for that and
  // for a null card.
  if (!PARENTAL_GATE && !always) {
    onPass();
    return nullptr;
  }
  auto gate = std::make_shared<Gate>();
  gate->onPass = std::move(onPass);
  // Both factors stay within the words numberWord() has.
  const int a = e.randomInt(3, 9), b = e.randomInt(3, 9);
  gate->wanted = a * b;
  std::string question = std::string("What is ") + numberWord(a) + " times " + numberWord(b) + "?";
  // For the robot player; the terminal is no place for it.
  eng::log::trace("gate", question);

  eng::Group* card = makeCard(e.fonts, parent, "parental_gate", "Ask a grown-up!", 860, 590);
  gate->card = card;
  auto* q = card->add<eng::Text>(e.fonts, question, "Arial", 34, 520);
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
  gate->answer.showIn(e.fonts, card, {384, 395, 60, kInk});

  std::weak_ptr<int> life = card->lifeToken();
  // Closing twice is harmless: once the card is gone, the life check skips the removal.
  auto close = [gate, life] {
    if (alive(life)) gate->card->removeSelf();
  };
  for (int d = 0; d <= 9; ++d) {
    // A phone-style pad: 1 2 3 / 4 5 6 / 7 8 9 / 0
    const int col = d == 0 ? 1 : (d - 1) % 3, row = d == 0 ? 3 : (d - 1) / 3;
    // For 5, col and row are both 1, giving x 384 and y 630. 0 lands at 384, 870, between X and
    // OK.
    auto* k = key(e.fonts, card, "gate_" + std::to_string(d), std::to_string(d), 244 + col * 140.f, 510 + row * 120.f,
                  120, 100, kSky);
    k->addEventListener("tap", eng::makeHandler([gate, d](eng::Event&) {
      EventBus.send("button_sound");
      gate->answer.add(std::to_string(d));
      return true;
    }));
  }
  auto* ok = key(e.fonts, card, "gate_ok", "OK", 524, 870, 120, 100, kGrass);
  ok->addEventListener("tap", eng::makeHandler([gate, close](eng::Event&) {
    EventBus.send("button_sound");
    const std::string& typed = gate->answer.typed();
    // The empty test must come first, since std::stoi throws on an empty string.
    const bool right = !typed.empty() && std::stoi(typed) == gate->wanted;
    // Copied before close(), because removing the card may release this handler and the gate it
    // holds.
    auto pass = gate->onPass;
    close();
    if (right) pass();
    return true;
  }));
  auto* x = key(e.fonts, card, "gate_close", "X", 244, 870, 120, 100, kCoral);
  x->addEventListener("tap", eng::makeHandler([close](eng::Event&) {
    EventBus.send("button_sound");
    close();
    return true;
  }));
  return card;
}

void openLink(eng::Engine& e, eng::Group* parent, const std::string& link) {
  // The answer and a failed opening can both come after the scene has gone, so the token is taken
  // while parent is known to exist.
  std::weak_ptr<int> life = parent->lifeToken();
  ask(e, parent, [&e, parent, life, link] {
    e.native.openURL(link, [&e, parent, life, link] {
      if (alive(life)) showUnopened(e.fonts, parent, link);
    });
  });
}

}  // namespace parentalGate

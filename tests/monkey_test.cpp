// The monkey: a seeded stream of random events played on the whole game
// (taps, presses, drags, several fingers at once, mostly on visible touchable
// objects; waits; alert buttons; text typed into an open field; now and then
// a jump to any registered scene through changeScene), with the game's rules
// checked after every event:
//
//   - the save record always decodes, user_balance and user_cash are never
//     negative;
//   - an event on the ATM or the card-payment machine keeps their sum;
//   - once a scene change has settled, the listener registry holds only the
//     current scene's tag, and no tween or wait of a left scene's tag is alive.
//
// It plays whatever scenes are registered. A failure names the seed and the
// event; the same seed replays it exactly:
//
//   PENNY_MONKEY_SEEDS=7 PENNY_MONKEY_EVENTS=1234 PENNY_MONKEY_LOG=1
//   build/tests/pennyworks_tests --gtest_filter=Monkey.*
//
// CI plays three seeds briefly and two long ones that once failed (their own
// ctest entries, tests/CMakeLists.txt); the long runs are in the README.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "main.h"
#include "scenes/screen.h"
#include "support/headless.h"
#include "utility/eventBus.h"
#include "utility/eventManager.h"
#include "utility/fileParsing.h"

namespace {

constexpr float kW = eng::Engine::contentWidth(), kH = eng::Engine::contentHeight();
// Where money is only moved between the two balances, never made or lost.
const std::set<std::string> kMoneyKeepingScenes = {"scene_atm", "scene_creditCard"};

std::vector<uint32_t> seedsWanted() {
  std::vector<uint32_t> seeds;
  std::stringstream in(std::getenv("PENNY_MONKEY_SEEDS") ? std::getenv("PENNY_MONKEY_SEEDS") : "1,2,3");
  for (std::string s; std::getline(in, s, ',');) seeds.push_back(static_cast<uint32_t>(std::stoul(s)));
  return seeds;
}
long eventsWanted() {
  const char* env = std::getenv("PENNY_MONKEY_EVENTS");
  return env ? std::atol(env) : 30000;
}

struct Monkey : pwtest::Headless {
  void SetUp() override {}  // each seed starts its own game

  std::mt19937_64 rng;
  uint32_t seed = 0;
  long event = 0;
  bool log = std::getenv("PENNY_MONKEY_LOG") != nullptr;
  std::deque<std::string> recent;       // the last events, shown with a failure
  std::map<std::string, std::string> tagOf;  // scene name -> its screen's tag, as met
  std::set<std::string> consoleSeen;
  const pwtest::ConsoleListener listening{[this](const std::string& line) { consoleSeen.insert(line); }};
  std::map<std::string, long> eventsIn;  // scene name -> events played on it
  long long bankBefore = -1;
  long moneyMoves = 0;  // events on the ATM or card machine that moved money

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  float between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng); }

  void note(const std::string& what) {
    if (log) std::cout << "monkey " << seed << " #" << event << " " << e->scenes.currentName() << ": " << what << "\n";
    recent.push_back("#" + std::to_string(event) + " " + e->scenes.currentName() + ": " + what);
    if (recent.size() > 12) recent.pop_front();
  }

  std::string failure;  // the first rule broken, with how to replay it

  void fail(const std::string& what) {
    std::string trail;
    for (const std::string& r : recent) trail += "\n  " + r;
    failure = "monkey seed " + std::to_string(seed) + ", event " + std::to_string(event) + ": " + what +
              "\nthe events before it:" + trail + "\nreplay: PENNY_MONKEY_SEEDS=" + std::to_string(seed) +
              " PENNY_MONKEY_EVENTS=" + std::to_string(event) +
              " PENNY_MONKEY_LOG=1 build/tests/pennyworks_tests --gtest_filter=Monkey.*";
  }

  // Every visible object that takes touches, with its bounds on the screen.
  void touchables(eng::DisplayObject* o, float alpha, std::vector<eng::Bounds>& out) {
    if (!o->isVisible) return;
    alpha *= o->alpha;
    if (alpha <= 0) return;
    if (o->hasListener("touch") || o->hasListener("tap")) {
      eng::Bounds b = o->contentBounds();
      b.xMin = std::max(b.xMin, 0.f), b.yMin = std::max(b.yMin, 0.f);
      b.xMax = std::min(b.xMax, kW), b.yMax = std::min(b.yMax, kH);
      if (b.xMax > b.xMin && b.yMax > b.yMin) out.push_back(b);
    }
    if (auto* g = dynamic_cast<eng::Group*>(o))
      for (int i = 0; i < g->numChildren(); ++i) touchables(g->child(i), alpha, out);
  }

  // A place to touch: four times in five on something touchable.
  std::pair<float, float> place() {
    std::vector<eng::Bounds> objects;
    touchables(&e->stage, 1, objects);
    if (!objects.empty() && chance(0.8)) {
      const eng::Bounds& b = objects[static_cast<size_t>(pick(static_cast<int>(objects.size())))];
      return {between(b.xMin, b.xMax), between(b.yMin, b.yMax)};
    }
    return {between(0, kW), between(0, kH)};
  }

  static std::string at(std::pair<float, float> p) {
    return std::to_string(static_cast<int>(p.first)) + "," + std::to_string(static_cast<int>(p.second));
  }

  void frames(int n) { e->frames(n); }

  void tap() {
    auto p = place();
    note("tap " + at(p));
    e->input.touch(eng::Phase::began, p.first, p.second);
    frames(1 + pick(2));
    e->input.touch(eng::Phase::ended, p.first, p.second);
  }

  void press() {
    auto p = place();
    const int held = 5 + pick(60);
    note("press " + at(p) + " for " + std::to_string(held) + " frames");
    e->input.touch(eng::Phase::began, p.first, p.second);
    frames(held);
    e->input.touch(chance(0.9) ? eng::Phase::ended : eng::Phase::cancelled, p.first, p.second);
  }

  void drag() {
    auto from = place(), to = chance(0.5) ? place() : std::make_pair(between(0, kW), between(0, kH));
    const int steps = 2 + pick(20);
    note("drag " + at(from) + " to " + at(to) + " in " + std::to_string(steps) + " frames");
    e->input.touch(eng::Phase::began, from.first, from.second);
    for (int i = 1; i <= steps; ++i) {
      const float k = static_cast<float>(i) / static_cast<float>(steps);
      e->input.touch(eng::Phase::moved, from.first + (to.first - from.first) * k,
                     from.second + (to.second - from.second) * k);
      frames(1);
    }
    e->input.touch(eng::Phase::ended, to.first, to.second);
  }

  // Two to four fingers down, moved a little, lifted in any order.
  void fingers() {
    const int n = 2 + pick(3);
    std::vector<std::pair<float, float>> at_(static_cast<size_t>(n));
    std::string what = "fingers";
    for (int f = 0; f < n; ++f) {
      at_[static_cast<size_t>(f)] = place();
      what += " " + at(at_[static_cast<size_t>(f)]);
    }
    note(what);
    for (int f = 0; f < n; ++f) e->input.touch(eng::Phase::began, at_[size_t(f)].first, at_[size_t(f)].second, f + 1);
    frames(1 + pick(3));
    for (int f = 0; f < n; ++f)
      if (chance(0.5))
        e->input.touch(eng::Phase::moved, at_[size_t(f)].first + between(-60, 60), at_[size_t(f)].second + between(-60, 60),
                       f + 1);
    frames(1 + pick(10));
    std::vector<int> order(static_cast<size_t>(n));
    for (int f = 0; f < n; ++f) order[size_t(f)] = f;
    std::shuffle(order.begin(), order.end(), rng);
    for (int f : order) {
      e->input.touch(eng::Phase::ended, at_[size_t(f)].first, at_[size_t(f)].second, f + 1);
      if (chance(0.5)) frames(1);
    }
  }

  void wait() {
    const int n = chance(0.8) ? 1 + pick(15) : 15 + pick(150);
    note("wait " + std::to_string(n) + " frames");
    frames(n);
  }

  void alertButton() {
    const std::vector<std::string> buttons = e->native.alertButtons();
    if (buttons.empty()) return tap();
    const std::string& b = buttons[static_cast<size_t>(pick(static_cast<int>(buttons.size())))];
    note("alert " + b);
    e->native.answerAlert(b);
    frames(1);
  }

  void type() {
    if (!e->native.keyboardFocus()) return tap();
    static const std::string kKeys = "0123456789abcxyzABC -'.\xc3\xa9";
    const int what = pick(5);
    if (what == 0) {
      note("key backspace");
      e->native.backspace();
    } else if (what == 1) {
      note("key return");
      e->native.pressReturn();
    } else {
      std::string text;
      for (int i = 1 + pick(6); i > 0; --i) text += kKeys[static_cast<size_t>(pick(static_cast<int>(kKeys.size()) - 2))];
      if (chance(0.05)) text += "\xc3\xa9";
      note("type \"" + text + "\"");
      e->native.typeText(text);
    }
    frames(1);
  }

  void jump() {
    const std::vector<std::string> names = e->scenes.names();
    const std::string& to = names[static_cast<size_t>(pick(static_cast<int>(names.size())))];
    static const char* kEffects[] = {"", "slideLeft", "slideRight"};
    const char* effect = kEffects[pick(3)];
    note("changeScene " + to + (*effect ? std::string(" ") + effect : ""));
    changeScene(*e, to, {}, effect);
    frames(1);
  }

  void oneEvent() {
    const int r = pick(100);
    if (e->native.alertOpen() && r < 40) return alertButton();
    if (e->native.keyboardFocus() && r < 30) return type();
    if (r < 45) return tap();
    if (r < 57) return press();
    if (r < 69) return drag();
    if (r < 76) return fingers();
    if (r < 94) return wait();
    if (r < 96) return type();
    return jump();
  }

  // The record as saved, read strictly; nothing when it does not decode.
  std::optional<eng::Json> record() {
    std::string text, error;
    if (!eng::readFile(docs() + "/" + kUserDataFile, text)) return std::nullopt;
    return eng::parseJson(text, &error);
  }

  static long long money(const eng::Json& r, const char* key) {
    auto it = r.find(key);
    return it != r.end() && it->is_number_integer() ? it->get<long long>() : -1;
  }

  const std::string* currentTag() {
    auto* screen = dynamic_cast<Screen*>(e->scenes.current());
    if (!screen) return nullptr;
    tagOf[e->scenes.currentName()] = screen->tag;
    return &screen->tag;
  }

  void check(const std::string& sceneBefore, long long sumBefore) {
    const std::optional<eng::Json> r = record();
    if (!r || !r->is_object()) return fail("the save record does not decode");
    const long long bank = money(*r, "user_balance"), cash = money(*r, "user_cash");
    if (bank < 0 || cash < 0)
      return fail("a balance is negative or not a whole number: " + eng::excerpt(*r, 200));
    const bool keeping = sceneBefore == e->scenes.currentName() && kMoneyKeepingScenes.count(sceneBefore);
    moneyMoves += keeping && bank != bankBefore;
    if (keeping && bank + cash != sumBefore)
      return fail("the sum of the balances changed from " + std::to_string(sumBefore) + " to " +
                  std::to_string(bank + cash));

    if (e->scenes.inTransition() || e->scenes.changePending()) return;
    const std::string* tag = currentTag();
    if (!tag) return;
    for (const ListenerEntry& entry : eventManager::entries())
      if (entry.tag.value_or("") != *tag)
        return fail("the listener registry holds \"" + entry.name.value_or("") + "\" of tag \"" +
                    entry.tag.value_or("") + "\" on a screen of tag \"" + *tag + "\"");
    for (const std::string& pending : e->scheduler.pendingTags()) {
      if (pending == *tag) continue;
      for (const auto& [scene, sceneTag] : tagOf)
        if (pending == sceneTag)
          return fail("a tween or wait of the left scene " + scene + " (tag \"" + pending + "\") is still alive");
    }
  }

  long long sumNow() {
    const std::optional<eng::Json> r = record();
    bankBefore = r && r->is_object() ? money(*r, "user_balance") : -1;
    return r && r->is_object() ? money(*r, "user_balance") + money(*r, "user_cash") : -1;
  }

  void play(uint32_t s, long events) {
    seed = s;
    event = 0;
    rng.seed(s);
    recent.clear();
    options.seed = s;
    options.seedGiven = true;
    build();
    startGame(*e);
    frames(3);
    const auto started = std::chrono::steady_clock::now();
    for (event = 1; event <= events && failure.empty(); ++event) {
      const std::string sceneBefore = e->scenes.currentName();
      const long long sumBefore = sumNow();
      oneEvent();
      ++eventsIn[sceneBefore];
      check(sceneBefore, sumBefore);
      eng::log::clear();  // the trace of a long run stays small
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "[ monkey ] seed " << s << ": " << (event - 1) << " events, " << static_cast<long>(e->now() / 1000)
              << " s of play in " << static_cast<long>(secs) << " s" << (failure.empty() ? "" : ", FAILED") << "\n";
  }
};

TEST_F(Monkey, EveryScreenKeepsTheRulesUnderRandomPlay) {
  allowConsole();  // what the screens say is listed below, not judged
  eng::log::setConsoleEcho(false);
  for (uint32_t s : seedsWanted()) {
    play(s, eventsWanted());
    if (!failure.empty()) break;
  }
  eng::log::setConsoleEcho(true);
  std::cout << "[ monkey scenes ]";
  for (const auto& [scene, n] : eventsIn) std::cout << " " << scene << " " << n;
  std::cout << "\n[ monkey ] money moved on the ATM and card machine " << moneyMoves << " times\n";
  std::map<std::string, int> kinds;  // console lines without their numbers and names, counted
  for (const std::string& line : consoleSeen) ++kinds[line.substr(0, 60)];
  for (const auto& [line, n] : kinds) std::cout << "[ monkey console ] " << line << (n > 1 ? " (and alike)" : "") << "\n";
  EXPECT_EQ(failure, "");
}

// The rules catch what they are there for: a listener and a wait left behind
// by a screen that has gone, a record that does not decode.
TEST_F(Monkey, TheRulesCatchWhatTheyWatch) {
  allowConsole();
  options.seed = 1;
  build();
  startGame(*e);
  frames(5);
  changeScene(*e, "scene_modeSelect");
  frames(20);
  changeScene(*e, "scene_menu");
  frames(20);
  ASSERT_FALSE(e->scenes.inTransition());
  check("scene_menu", 0);
  ASSERT_EQ(failure, "") << "the menu after the mode select is clean";
  ASSERT_EQ(tagOf.count("scene_menu"), 1u);

  tagOf["scene_modeSelect"] = "modelect";
  const eng::Handle wait = e->scheduler.after(5000, [] {}, "modelect");
  check("scene_menu", 0);
  EXPECT_NE(failure.find("a tween or wait of the left scene scene_modeSelect"), std::string::npos) << failure;
  e->scheduler.cancel(wait);
  failure.clear();

  eventManager::addEvent({"left_hit", eng::makeHandler([](eng::Event&) { return false; }), &EventBus, "modelect"});
  check("scene_menu", 0);
  EXPECT_NE(failure.find("the listener registry holds \"left_hit\" of tag \"modelect\""), std::string::npos) << failure;
  eventManager::removeAllEvents("modelect");
  failure.clear();

  pwtest::writeText(docs() + "/" + kUserDataFile, R"({"user_balance":5,"user_cash":-1})");
  check("scene_menu", 0);
  EXPECT_NE(failure.find("a balance is negative"), std::string::npos) << failure;
  failure.clear();
  pwtest::writeText(docs() + "/" + kUserDataFile, R"({"user_balance":5,"user_ca)");
  check("scene_menu", 0);
  EXPECT_NE(failure.find("does not decode"), std::string::npos) << failure;
}

}  // namespace

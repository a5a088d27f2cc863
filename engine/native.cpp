/*
 * Puts alerts, text entry and link opening on top of the display tree. An alert is a group of
 * ordinary rectangles and texts on the layer, and a tap or a call by button name ends in the same
 * answer step. A tapped field asks for the keyboard through an event on the stage; typed text then
 * changes the focused field, which is told of it with "userInput" events. Links go to a separate
 * process, which update() must keep polling to learn whether it failed and to notice a focused
 * field that is gone.
 */
#include "engine/native.h"

#include <SDL.h>

#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"

namespace eng {
namespace {
// A field asks for the keyboard with this event on its stage, where the
// engine's Native listens.
constexpr const char* kFocusAsked = "keyboardFocus";
// How long an opener may run before it counts as having opened the link, in
// real milliseconds: it is a process of its own, on the computer's clock.
constexpr double kOpenerPatienceMs = 10000;
}

// The tap climbs to the root of the tree, so a field needs no pointer to Native, and is heard only
// while it sits under the stage. The touch handler swallows touches meant for the field; the tap
// still comes, as a separate event.
TextField::TextField(float w, float h) : DisplayObject(Kind::TextField) {
  width = w;
  height = h;
  addEventListener("tap", makeHandler([this](Event&) {
    DisplayObject* stage = this;
    while (stage->parent()) stage = stage->parent();
    Event ask{kFocusAsked, {}};
    ask.fields["target"] = static_cast<DisplayObject*>(this);
    stage->dispatchEvent(ask);
    return true;
  }));
  addEventListener("touch", makeHandler([](Event&) { return true; }));
}

Native::Native(Engine& e, Group* layer)
    : engine_(e), layer_(layer), focusAsked_(makeHandler([this](Event& ask) {
        // The cast is unchecked: whoever sends this event must put a TextField in its target.
        setKeyboardFocus(static_cast<TextField*>(ask.fields.object("target")));
        return true;
      })) {
  e.stage.addEventListener(kFocusAsked, focusAsked_);
  if (!e.options.headless) opener = "xdg-open";
}
// The handler captures this, so it must leave the stage before the object goes.
Native::~Native() { engine_.stage.removeEventListener(kFocusAsked, focusAsked_); }

void Native::showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                       AlertAnswer onAnswer) {
  std::string line = log::quoted(title) + " " + log::quoted(message);
  for (auto& b : buttons) line += " " + b;
  log::trace("alert", line);

  const float W = engine_.contentWidth(), H = engine_.contentHeight();
  Group* g = layer_->add<Group>();
  g->name = "alert";
  auto* veil = g->add<Rect>(W, H);
  veil->x = W / 2;
  veil->y = H / 2;
  veil->fill = {0, 0, 0, 0.45f};
  auto block = makeHandler([](Event&) { return true; });
  // Lying under the card but over the rest, the veil swallows what misses the buttons.
  veil->addEventListener("touch", block);
  veil->addEventListener("tap", block);

  // The texts are measured first: the card is made to hold them, and drawn beneath them.
  auto heading = std::make_unique<Text>(engine_.fonts, title, "systemBold", 34, 520);
  heading->color = {0.1f, 0.1f, 0.12f, 1};
  auto body = std::make_unique<Text>(engine_.fonts, message, "system", 28, 520);
  body->color = {0.15f, 0.15f, 0.18f, 1};
  const float buttonH = 84;
  // With a heading 40 high and a body 70 high this gives 60 + 40 + 20 + 70 + 40 + 84 = 314.
  const float cardH = 60 + heading->height + 20 + body->height + 40 + buttonH;
  auto* card = g->add<Rect>(600, cardH);
  card->x = W / 2;
  card->y = H / 2;
  card->fill = {0.97f, 0.97f, 0.98f, 1};
  card->cornerRadius = 24;
  float top = H / 2 - cardH / 2;
  heading->x = W / 2;
  heading->y = top + 40 + heading->height / 2;
  body->x = W / 2;
  body->y = heading->y + heading->height / 2 + 20 + body->height / 2;
  g->insert(std::move(heading));
  g->insert(std::move(body));

  const size_t n = std::max<size_t>(1, buttons.size());
  // Two buttons get 300 each: they are drawn 288 wide, centred 150 to either side of the middle.
  const float bw = 600.f / n;
  for (size_t i = 0; i < buttons.size(); ++i) {
    auto* b = g->add<Rect>(bw - 12, buttonH - 16);
    b->x = W / 2 - 300 + bw * (i + 0.5f);
    b->y = top + cardH - buttonH / 2;
    b->fill = {0.18f, 0.5f, 0.93f, 1};
    b->cornerRadius = 18;
    b->name = "alert_" + buttons[i];
    // The label has no listener, so a touch on it passes on to the button beneath.
    auto* label = g->add<Text>(engine_.fonts, buttons[i], "systemBold", 30);
    label->x = b->x;
    label->y = b->y;
    label->name = "alert_label_" + buttons[i];
    const int index = static_cast<int>(i);
    // Only a touch that began once the alert had been up a moment presses a
    // button: the second tap of a double tap, meant for what lay beneath,
    // would otherwise close the alert before it was read.
    const double opened = engine_.now();
    b->addEventListener("touch", makeHandler([this, b, opened](Event& e) {
      if (e.fields.text("phase") == "began") b->fields["armed"] = engine_.now() - opened >= kAlertDeafMs;
      return true;
    }));
    b->addEventListener("tap", makeHandler([this, g, b, index](Event&) {
      if (!b->fields.boolean("armed", false)) return true;
      b->fields["armed"] = false;
      // The alert is found by its group, since its place in the list shifts when an earlier one is
      // answered.
      for (size_t k = 0; k < alerts_.size(); ++k)
        if (alerts_[k].group == g) answer(k, index);
      return true;
    }));
  }
  // Listed before onAlert runs, so that callback can already answer it by name.
  alerts_.push_back({g, buttons, std::move(onAnswer)});
  if (onAlert) onAlert(title, message);
}

// The alert leaves the list and the screen before onAnswer runs, so the callback may show another.
// Both indexes must be valid; neither is checked.
void Native::answer(size_t alertIndex, int button) {
  Alert a = std::move(alerts_[alertIndex]);
  alerts_.erase(alerts_.begin() + static_cast<long>(alertIndex));
  a.group->removeSelf();
  if (a.onAnswer) a.onAnswer(button, a.buttons[static_cast<size_t>(button)]);
}

// Only the newest alert is looked at, and the first of equal names wins. The armed check does not
// apply here.
bool Native::answerAlert(const std::string& button) {
  if (alerts_.empty()) return false;
  auto& top = alerts_.back();
  for (size_t i = 0; i < top.buttons.size(); ++i)
    if (top.buttons[i] == button) {
      answer(alerts_.size() - 1, static_cast<int>(i));
      return true;
    }
  return false;
}

void Native::sendInput(TextField* f, const std::string& phase, const std::string& added, const std::string& old) {
  Event e{"userInput", {}};
  e.fields["phase"] = phase;
  e.fields["target"] = static_cast<DisplayObject*>(f);
  e.fields["text"] = f->text;
  if (phase == "editing") {
    e.fields["newCharacters"] = added;
    e.fields["oldText"] = old;
  }
  f->dispatchEvent(e);
}

void Native::setKeyboardFocus(TextField* field) {
  TextField* old = keyboardFocus();
  if (field == old) return;
  // Focus changes before either event goes out, so a listener asking for it gets the new field.
  focus_ = field;
  focusLife_ = field ? field->lifeToken() : std::weak_ptr<int>();
  if (old) sendInput(old, "ended");
  if (field) {
    if (!engine_.options.headless) SDL_StartTextInput();
    sendInput(field, "began");
  } else if (!engine_.options.headless) {
    SDL_StopTextInput();
  }
}

// focus_ may point to a removed field; the life token tells, so go through here before using it.
TextField* Native::keyboardFocus() const {
  const auto life = focusLife_.lock();
  return life && *life ? focus_ : nullptr;
}

void Native::typeText(const std::string& text) {
  if (!keyboardFocus()) return;
  std::string old = focus_->text;
  focus_->text += text;
  sendInput(focus_, "editing", text, old);
}

void Native::backspace() {
  if (!keyboardFocus() || focus_->text.empty()) return;
  std::string old = focus_->text;
  std::string& t = focus_->text;
  // For "aé" (61 C3 A9) cut moves from 2 to 1, and erasing from there leaves "a".
  size_t cut = t.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 character
  t.erase(cut);
  sendInput(focus_, "editing", "", old);
}

void Native::pressReturn() {
  if (keyboardFocus()) sendInput(focus_, "submitted");
}

void Native::openURL(const std::string& link, std::function<void()> onFailure) {
  log::trace("url", link);
#ifdef __EMSCRIPTEN__
  // The browser opens it in a new tab.
  if (!engine_.options.headless && !link.empty() && SDL_OpenURL(link.c_str()) != 0 && onFailure)
    engine_.scheduler.after(0, onFailure);
  return;
#endif
  if (link.empty() || opener.empty()) return;
  std::vector<char*> argv = {opener.data(), const_cast<char*>(link.c_str()), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    // Scheduled, not called here, so the caller gets control back before it hears of the failure.
    if (onFailure) engine_.scheduler.after(0, onFailure);
    return;
  }
  openings_.push_back({pid, static_cast<double>(SDL_GetTicks64()) + kOpenerPatienceMs, std::move(onFailure)});
}

void Native::update() {
  if (focus_ && !keyboardFocus()) {  // the field with the keyboard was removed
    focus_ = nullptr;
    if (!engine_.options.headless) SDL_StopTextInput();
  }
  for (size_t i = 0; i < openings_.size();) {
    int status = 0;
    const pid_t r = ::waitpid(openings_[i].pid, &status, WNOHANG);
    if (r == 0) {
      // Past the deadline a failure is no longer reported, but polling goes on so the ended
      // process is still reaped.
      if (static_cast<double>(SDL_GetTicks64()) > openings_[i].until) openings_[i].onFailure = nullptr;
      ++i;
      continue;
    }
    const bool failed = r < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    // Taken out before the entry is erased, and called last, since it may open another link and
    // grow the list. The index stays, as the next entry has moved into this place.
    auto onFailure = std::move(openings_[i].onFailure);
    openings_.erase(openings_.begin() + static_cast<long>(i));
    if (failed && onFailure) onFailure();
  }
}

}  // namespace eng

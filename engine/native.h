// What a phone's operating system would give the game: alert boxes, a
// single-line text field with keyboard focus, opening a link, the status bar.
// Alerts never block: the answer comes later through the callback. On the
// desktop the alert and the field are drawn in the game window; headless, the
// robot player answers them ("alert Okay", "type", "key return").
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"

namespace eng {

class Engine;

// A native text field; a tap gives it the keyboard. Sends "userInput" events to its own listeners with
// phase "began" (focus gained), "editing" (text, newCharacters, oldText),
// "submitted" (return key) and "ended" (focus lost).
class TextField : public DisplayObject {
 public:
  TextField(float w, float h);
  std::string text;
  std::string font = "system";
  float fontSize = 18;
  std::string placeholder;
};

class Native {
 public:
  Native(Engine& e, Group* layer);
  ~Native();

  // A button of an alert takes only a tap whose touch began at least this
  // long after the alert opened (ms of the game's clock).
  static constexpr double kAlertDeafMs = 300;

  using AlertAnswer = std::function<void(int index, const std::string& button)>;
  void showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                 AlertAnswer onAnswer);
  // Told of each alert as it opens (the game reads it out).
  std::function<void(const std::string& title, const std::string& message)> onAlert;
  bool alertOpen() const { return !alerts_.empty(); }
  // Presses a button of the topmost alert; false when no alert has it.
  bool answerAlert(const std::string& button);
  // The buttons of the topmost alert; none when no alert is open.
  std::vector<std::string> alertButtons() const { return alerts_.empty() ? std::vector<std::string>{} : alerts_.back().buttons; }

  void setKeyboardFocus(TextField* field);
  TextField* keyboardFocus() const;
  void typeText(const std::string& text);
  void backspace();
  void pressReturn();

  // Opens a link with `opener` (xdg-open on the desktop; nothing headless).
  // `onFailure` runs, on a later frame, when it cannot: no such program, or
  // it reports that nothing here opens links.
  void openURL(const std::string& link, std::function<void()> onFailure = {});
  std::string opener;
  // Every frame: hears how the openers started earlier ended.
  void update();
  void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }
  bool statusBarHidden() const { return statusBarHidden_; }

 private:
  struct Alert {
    Group* group;
    std::vector<std::string> buttons;
    AlertAnswer onAnswer;
  };
  void answer(size_t alertIndex, int button);
  void sendInput(TextField* f, const std::string& phase, const std::string& added = "", const std::string& old = "");
  struct Opening {
    int pid;
    double until;  // real ms; after this, still running counts as opened (a browser in the foreground)
    std::function<void()> onFailure;
  };
  std::vector<Opening> openings_;
  Engine& engine_;
  Group* layer_;
  std::vector<Alert> alerts_;
  // The field with the keyboard, while it lives and is on the stage.
  TextField* focus_ = nullptr;
  std::weak_ptr<int> focusLife_;
  Handler focusAsked_;
  bool statusBarHidden_ = false;
};

}  // namespace eng

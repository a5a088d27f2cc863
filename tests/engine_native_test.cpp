// What the phone's system gives the game: alerts answered later, and a text
// field with keyboard focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "support/headless.h"

namespace {

struct EngineNative : pwtest::Headless {
  void tapAt(eng::DisplayObject* o) {
    eng::Bounds b = o->contentBounds();
    e->input.touch(eng::Phase::began, b.centerX(), b.centerY());
    e->input.touch(eng::Phase::ended, b.centerX(), b.centerY());
  }
  std::vector<std::string> got;
};

TEST_F(EngineNative, AnAlertIsAnsweredLaterThroughItsCallback) {
  auto answer = [this](const std::string& who) {
    return [this, who](int i, const std::string& b) { got.push_back(who + " " + std::to_string(i) + " " + b); };
  };
  e->native.showAlert("Game Over!", "You earned 25 coins!", {"Okay"}, answer("first"));
  e->native.showAlert("Sure?", "Leave now", {"Yes", "No"}, answer("second"));
  EXPECT_EQ(eng::log::lines(), (std::vector<std::string>{"0 alert \"Game Over!\" \"You earned 25 coins!\" Okay",
                                                         "0 alert \"Sure?\" \"Leave now\" Yes No"}));
  e->frames(30);
  EXPECT_TRUE(got.empty());  // the frame loop runs on while they wait

  // Touches under an open alert reach nothing beneath it.
  auto* under = e->sceneLayer->add<eng::Rect>(768, 1136);
  under->x = 384;
  under->y = 568;
  under->addEventListener("tap", eng::makeHandler([this](eng::Event&) {
    got.push_back("under");
    return true;
  }));
  tapAt(under);
  EXPECT_TRUE(got.empty());

  EXPECT_FALSE(e->native.answerAlert("Okay"));  // the top alert has no such button
  EXPECT_TRUE(e->native.answerAlert("No"));
  // Its button on screen answers just the same.
  auto* okay = e->nativeLayer->find("alert_Okay");
  ASSERT_NE(okay, nullptr);
  tapAt(okay);
  EXPECT_EQ(got, (std::vector<std::string>{"second 1 No", "first 0 Okay"}));
  EXPECT_FALSE(e->native.alertOpen());
  e->frame();
  EXPECT_EQ(e->nativeLayer->numChildren(), 0);
  EXPECT_FALSE(e->native.answerAlert("Okay"));
  tapAt(under);
  EXPECT_EQ(got.back(), "under");
}

// The tap that opened an alert, or the next of a double tap, must not close it unread.
TEST_F(EngineNative, AnAlertsButtonsTakeOnlyATapThatBeganOnceItWasUp) {
  auto open = [this] {
    e->native.showAlert("Success!", "Your PIN is updated!", {"Okay"},
                        [this](int, const std::string& b) { got.push_back(b); });
  };
  // Where its button lies: the same alert each time.
  open();
  const eng::Bounds b = e->nativeLayer->find("alert_Okay")->contentBounds();
  e->native.answerAlert("Okay");
  e->frame();
  auto down = [&] { e->input.touch(eng::Phase::began, b.centerX(), b.centerY()); };
  auto up = [&] {
    e->frame();
    e->input.touch(eng::Phase::ended, b.centerX(), b.centerY());
  };
  struct Case {
    const char* what;
    double downAfterMs;  // when the finger goes down, from the alert's opening (negative: before)
    bool answers;
  };
  const Case cases[] = {
      {"the second tap of a double tap, in the same frame", 0, false},
      {"a finger already down when it opened", -100, false},
      {"a quick tap still within 300 ms", 266, false},
      {"a tap once it has been up a third of a second", 334, true},
      {"a tap much later", 2000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    got.clear();
    if (c.downAfterMs < 0) {
      down();
      e->frames(eng::Engine::framesFor(-c.downAfterMs));
      open();
    } else {
      open();
      e->frames(eng::Engine::framesFor(c.downAfterMs));
      down();
    }
    up();
    EXPECT_EQ(got, c.answers ? std::vector<std::string>{"Okay"} : std::vector<std::string>{});
    if (!c.answers) {
      EXPECT_TRUE(e->native.alertOpen());
      // A proper tap still answers it.
      e->frames(10);
      down();
      up();
      EXPECT_EQ(got, std::vector<std::string>{"Okay"});
    }
    EXPECT_FALSE(e->native.alertOpen());
    e->frame();
  }
}

TEST_F(EngineNative, TextFieldPhases) {
  auto* field = e->sceneLayer->add<eng::TextField>(300, 60);
  field->x = 384;
  field->y = 300;
  field->addEventListener("userInput", eng::makeHandler([this, field](eng::Event& ev) {
    EXPECT_EQ(ev.fields.object("target"), field);
    std::string line = ev.fields.text("phase") + " [" + ev.fields.text("text") + "]";
    if (ev.fields.text("phase") == "editing")
      line += " +[" + ev.fields.text("newCharacters") + "] was [" + ev.fields.text("oldText") + "]";
    got.push_back(line);
  }));
  e->native.typeText("lost");  // nobody has the keyboard yet
  tapAt(field);                // a tap gives it the keyboard
  EXPECT_EQ(e->native.keyboardFocus(), field);
  e->native.typeText("12");
  e->native.typeText("3é");
  e->native.backspace();  // takes the whole two-byte character
  e->native.pressReturn();
  e->native.setKeyboardFocus(nullptr);
  e->native.pressReturn();  // nobody has the keyboard any more
  EXPECT_EQ(got, (std::vector<std::string>{"began []", "editing [12] +[12] was []", "editing [123é] +[3é] was [12]",
                                           "editing [123] +[] was [123é]", "submitted [123]", "ended [123]"}));

  // Focus moves from one field to another: the first one ends.
  e->native.setKeyboardFocus(field);
  auto* other = e->sceneLayer->add<eng::TextField>(300, 60);
  got.clear();
  e->native.setKeyboardFocus(other);
  EXPECT_EQ(got, std::vector<std::string>{"ended [123]"});

  // A field freed while it has the keyboard lets it go.
  other->removeSelf();
  e->frame();
  EXPECT_EQ(e->native.keyboardFocus(), nullptr);
  e->native.typeText("x");
  EXPECT_EQ(got.size(), 1u);
}

// A tap gives the keyboard of the engine whose stage the field is on,
// whatever other engines came and went meanwhile.
TEST_F(EngineNative, AFieldTakesTheKeyboardOfItsOwnEngine) {
  auto* field = e->sceneLayer->add<eng::TextField>(300, 60);
  field->x = 384;
  field->y = 300;
  { const eng::Engine other(options); }
  tapAt(field);
  EXPECT_EQ(e->native.keyboardFocus(), field);
}

}  // namespace

// The touch buttons the claw crane and the vending machines share, and the
// click they play themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "main.h"
#include "quillLib.h"
#include "support/headless.h"

namespace {

using quillLib::SimpleButton;
using eng::Phase;

// A 100 x 100 button centred at (200, 300) that writes what it is told.
struct Button : pwtest::Headless {
  // Runs before each test, so every test starts with a new button and an empty list of calls. The
  // callbacks are set after the button is made; tests may replace them.
  void SetUp() override {
    pwtest::Headless::SetUp();
    b = quillLib::newSimpleButton(*e, e->sceneLayer, "assets/images/buttons/button_home.png", 100, 100);
    b->x = 200;
    b->y = 300;
    // Each callback adds one line in the order it is called, such as "began b began": the
    // callback, the button it was given, then the event's phase.
    b->touchBegan = [this](SimpleButton& s, eng::Event& ev) { calls.push_back("began " + who(s) + " " + ev.fields.text("phase")); };
    // The x is cut to a whole number, so a move to 250 reads "moved b 250" with no decimals to
    // match.
    b->touchMoved = [this](SimpleButton& s, eng::Event& ev) {
      calls.push_back("moved " + who(s) + " " + std::to_string(int(ev.fields.number("x"))));
    };
    b->touchEnded = [this](SimpleButton& s) { calls.push_back("ended " + who(s)); };
  }
  // Compares addresses: a callback handed any object but the button under test shows up as "?" and
  // fails the comparison.
  std::string who(SimpleButton& s) { return &s == b ? "b" : "?"; }
  // Empties the list first, so the result holds only what these steps caused. No frame is run
  // between steps: the callbacks have to come from within the touch calls themselves.
  std::vector<std::string> touches(std::initializer_list<std::tuple<Phase, float, float>> steps, int finger = 1) {
    calls.clear();
    for (auto [p, x, y] : steps) e->input.touch(p, x, y, finger);
    return calls;
  }
  SimpleButton* b = nullptr;
  std::vector<std::string> calls;
};

using V = std::vector<std::string>;

TEST_F(Button, APressAndReleaseOverItCallsBeganThenEndedAndHoldsTheFocusMeanwhile) {
  e->input.touch(Phase::began, 200, 300);
  EXPECT_TRUE(b->isFocus);
  EXPECT_EQ(e->input.focus(1), b);
  e->input.touch(Phase::ended, 210, 310);
  EXPECT_FALSE(b->isFocus);
  EXPECT_EQ(e->input.focus(1), nullptr);
  // The extra parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(calls, (V{"began b began", "ended b"}));
}

// The move to 251 ends the press first and is still reported as a move after that. The move to
// 400, the return to 200 and the release then add nothing, so "ended" comes once.
TEST_F(Button, SlidingOffEndsThePressOnceAtTheEdgeAndNothingAfter) {
  // Edges at x 150..250: 250 is still inside, 251 is out.
  EXPECT_EQ(touches({{Phase::began, 200, 300},
                     {Phase::moved, 250, 300},
                     {Phase::moved, 251, 300},
                     {Phase::moved, 400, 300},
                     {Phase::moved, 200, 300},
                     {Phase::ended, 200, 300}}),
            (V{"began b began", "moved b 250", "ended b", "moved b 251"}));
  EXPECT_FALSE(b->isFocus);
}

TEST_F(Button, WithNoStopTouchItFollowsTheFingerEverywhereAndEndsOnlyAtRelease) {
  b->noStopTouch = true;
  EXPECT_EQ(touches({{Phase::began, 200, 300}, {Phase::moved, 600, 900}, {Phase::moved, 10, 10}, {Phase::ended, 10, 10}}),
            (V{"began b began", "moved b 600", "moved b 10", "ended b"}));
}

TEST_F(Button, AFingerThatSlidesOnFromElsewherePressesNothing) {
  // Covers the whole 768 x 1136 content, centred, and goes to the back so that the button stays
  // above it.
  auto* below = e->sceneLayer->add<eng::Rect>(768, 1136);
  below->x = 384;
  below->y = 568;
  below->toBack();
  int belowTold = 0;
  below->addEventListener("touch", eng::makeHandler([&](eng::Event&) {
    ++belowTold;
    return true;
  }));
  // The press at (600, 900) misses the button and reaches the rectangle directly; the other two
  // steps are over the button, which has to let them through to make three.
  EXPECT_EQ(touches({{Phase::began, 600, 900}, {Phase::moved, 200, 300}, {Phase::ended, 200, 300}}), V{});
  EXPECT_FALSE(b->isFocus);
  EXPECT_EQ(belowTold, 3) << "the moves and release over the button pass on to what lies below";
}

TEST_F(Button, ACancelledTouchEndsThePressLikeARelease) {
  EXPECT_EQ(touches({{Phase::began, 200, 300}, {Phase::cancelled, 200, 300}}), (V{"began b began", "ended b"}));
  EXPECT_FALSE(b->isFocus);
  EXPECT_EQ(e->input.focus(1), nullptr);
}

// Finger 2 presses and lifts inside the button while finger 1 holds it: neither adds a call, and
// the focus flag stays set until finger 1 lifts.
TEST_F(Button, ASecondFingerOnAPressedButtonChangesNothingAndOnlyThePressingFingerReleasesIt) {
  e->input.touch(Phase::began, 200, 300, 1);
  e->input.touch(Phase::began, 210, 300, 2);
  e->input.touch(Phase::ended, 210, 300, 2);
  EXPECT_TRUE(b->isFocus);
  e->input.touch(Phase::ended, 200, 300, 1);
  EXPECT_EQ(calls, (V{"began b began", "ended b"}));
}

TEST_F(Button, CallbacksMayBeSetAfterItIsMadeAndItAnswersWithoutAny) {
  b->touchBegan = nullptr;
  b->touchMoved = nullptr;
  b->touchEnded = nullptr;
  e->input.touch(Phase::began, 200, 300);
  EXPECT_TRUE(b->isFocus) << "it answers touches from the moment it is made";
  // Set in the middle of a press: the release uses the callback in place at that moment, not one
  // remembered from the press.
  b->touchEnded = [this](SimpleButton&) { calls.push_back("late"); };
  e->input.touch(Phase::ended, 200, 300);
  EXPECT_EQ(calls, V{"late"});
}

TEST_F(Button, ADetachedButtonLetsGoAndAnswersNothingMore) {
  e->input.touch(Phase::began, 200, 300);
  b->detach();
  EXPECT_FALSE(b->isFocus);
  EXPECT_EQ(e->input.focus(1), nullptr);
  // The first step is the release of the finger that was pressing when the button was detached;
  // the next two are a whole new press.
  EXPECT_EQ(touches({{Phase::ended, 200, 300}, {Phase::began, 200, 300}, {Phase::ended, 200, 300}}), V{});
}

// A width of 0 selects the picture's own size, and the height of 40 passed with it is ignored:
// both sides come out at 200.
TEST_F(Button, WithoutAWidthItShowsThePictureAtItsOwnPixelSizeAndWithNoParentSitsOnTop) {
  auto* own = quillLib::newSimpleButton(*e, nullptr, "assets/images/buttons/button_home.png", 0, 40);
  EXPECT_EQ(own->parent(), e->top);
  EXPECT_EQ(own->width, 200);
  EXPECT_EQ(own->height, 200);
  EXPECT_FLOAT_EQ(b->contentBounds().width(), 100);
}

struct Click : pwtest::Headless {};

TEST_F(Click, TheButtonClickIsLoadedAtStartUpAndPlaysOnTheFirstFreeChannel) {
  allowConsole("the network is not started");
  startGame(*e);
  e->frames(2);
  ASSERT_EQ(quillLib::buttonSFX, "assets/sound/button.wav");
  // Clears whatever the start of the game left playing, so that channel 1 is the only one taken
  // and the first free one must be 2.
  e->audio.stopAll();
  e->audio.play(quillLib::buttonSFX, 1);
  const eng::PlayHandle h = quillLib::playOnFreeChannel(e->audio, quillLib::buttonSFX);
  EXPECT_EQ(h.channel, 2);
  EXPECT_EQ(pwtest::count("sound assets/sound/button.wav ch=2 loops=0"), 1);
  EXPECT_EQ(quillLib::playOnFreeChannel(e->audio, "SFX/not_loaded.mp3").channel, 0)
      << "a sound never loaded plays nothing";
}

}  // namespace

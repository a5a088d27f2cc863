// The vending machines: the machine table, the sliding row and the choice,
// coins, the keypad and its codes, dispensing and taking, and a clean exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "config.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "main.h"
#include "support/binary.h"
#include "support/headless.h"

namespace {

using eng::Phase;
using pwtest::count;

// The middle of the screen, and the distance between neighbouring machines in the row. Machine i
// stands at the row's x plus 678 * i, so machine 1 is centred with the row at -294 and machine 4
// with it at -2328.
constexpr float kCentreX = 384, kCentreY = 568, kStep = 678;

struct Vending : pwtest::Headless {
  void SetUp() override {
    pwtest::Headless::SetUp();
    allowConsole("the network is not started");
    // The screen's own diagnostic lines; the tests that care count them.
    for (const char* line : {"CHOSE MACHINE : ", "BRING OAD", "CURRENT CODE : ", "CLOSING"}) allowConsole(line);
    startGame(*e);
    e->frames(5);
    visit();
  }
  // A new visit, from the main menu as the home button leads.
  void visit() {
    if (e->scenes.currentName() == "selectMachineScene") {
      changeScene(*e, "scene_menu");
      waitMs(200);
    }
    changeScene(*e, "selectMachineScene");
    e->frames(4);
    ASSERT_EQ(e->scenes.currentName(), "selectMachineScene");
  }
  eng::Group* view() { return e->scenes.current()->view; }
  eng::DisplayObject* find(const std::string& name) { return view()->find(name); }
  eng::DisplayObject* row() { return find("machine_row"); }
  eng::DisplayObject* coinButton() { return find("coin_button"); }
  std::string title() { return static_cast<eng::Text*>(find("vending_title"))->text(); }
  // The machine whose centre is in the middle of the screen (0: none is).
  int centred() {
    for (int i = 1; i <= 4; ++i)
      if (std::fabs(row()->x + kStep * i - kCentreX) < 0.01f) return i;
    return 0;
  }
  // A finger dragged from the middle by dx, a move every 2 units, then lifted.
  void swipe(float dx) {
    e->input.touch(Phase::began, kCentreX, kCentreY);
    const int steps = static_cast<int>(std::fabs(dx) / 2);
    for (int k = 1; k <= steps; ++k) e->input.touch(Phase::moved, kCentreX + dx * k / steps, kCentreY);
    e->input.touch(Phase::ended, kCentreX + dx, kCentreY);
    waitMs(300);
  }
  void tapAt(float x, float y) {
    e->input.touch(Phase::began, x, y);
    e->input.touch(Phase::ended, x, y);
  }
  void tap(eng::DisplayObject* o) {
    ASSERT_NE(o, nullptr);
    const eng::Bounds b = o->contentBounds();
    tapAt(b.centerX(), b.centerY());
  }
  // Slides to machine n and chooses it.
  void choose(int n) {
    for (int i = 1; i < n; ++i) swipe(-50);
    ASSERT_EQ(centred(), n);
    tapAt(kCentreX, kCentreY);
    waitMs(1600);
    ASSERT_EQ(count("console CHOSE MACHINE : " + std::to_string(n)), 1);
  }
  eng::Group* keypad(int n) { return static_cast<eng::Group*>(find("keypad_" + std::to_string(n))); }
  void open(int n) {
    tap(find("keypad_opener_" + std::to_string(n)));
    e->frames(1);
  }
  void type(int n, const std::string& keys) {
    for (char k : keys) tap(keypad(n)->find(std::string("key_") + k));
  }
  void okay(int n) { tap(keypad(n)->find("key_okay")); }
  std::string code(int n) {
    auto* t = static_cast<eng::Text*>(keypad(n)->find("keypad_code"));
    return t ? t->text() : "";
  }
  std::string counter(int n) {
    return static_cast<eng::Text*>(find("coin_counter_" + std::to_string(n)))->text();
  }
  // A coin pressed in and given time to sink.
  void coin() {
    tap(coinButton());
    waitMs(2100);
  }
  eng::DisplayObject* product() { return find("vending_product"); }
};

// ---- the machine table --------------------------------------------------------

TEST_F(Vending, EveryPictureOfTheTableIsDrawnAtItsTableSize) {
  for (const eng::Json& machine : machinesData[0]) {
    std::vector<eng::Json> pictures(machine["items"].begin(), machine["items"].end());
    pictures.push_back(machine["machine"]);
    for (const eng::Json& p : pictures) {
      eng::Image img(e->images, p["image"].get<std::string>());
      EXPECT_FALSE(img.missing) << p["image"];
      EXPECT_EQ(img.naturalWidth, p["width"].get<int>()) << p["image"];
      EXPECT_EQ(img.naturalHeight, p["height"].get<int>()) << p["image"];
    }
  }
}

// The screen lays its keypad's tap zone and its coin count over each
// machine's picture, where the picture draws the keypad (silver and white
// keys) and the counter window (navy).
TEST_F(Vending, TheKeypadAndTheCoinCountSitWhereEachPictureDrawsThem) {
  // How much of the square of side 10 round (x, y) is of the colour `is`.
  auto share = [](const std::vector<uint8_t>& rgb, float x, float y, auto&& is) {
    int yes = 0, all = 0;
    for (int py = static_cast<int>(y) - 5; py < y + 5; ++py)
      for (int px = static_cast<int>(x) - 5; px < x + 5; ++px, ++all) {
        const uint8_t* p = &rgb[(static_cast<size_t>(py) * 768 + px) * 3];
        yes += is(p[0], p[1], p[2]);
      }
    return static_cast<double>(yes) / all;
  };
  auto key = [](int r, int g, int b) {
    return std::min({r, g, b}) > 150 && std::max({r, g, b}) - std::min({r, g, b}) < 40;
  };
  auto navy = [](int r, int, int b) { return b - r > 40 && b < 130; };
  auto gold = [](int r, int g, int b) { return r > 200 && g > 140 && b < 110; };
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("machine " + std::to_string(n));
    row()->x = kCentreX - kStep * n;
    eng::DisplayObject* counter = find("coin_counter_" + std::to_string(n));
    const eng::Bounds zone = find("keypad_opener_" + std::to_string(n))->contentBounds();
    const eng::Bounds count = counter->contentBounds();
    counter->isVisible = false;  // the window behind the count
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(e->renderPixels(e->stage, rgb));
    counter->isVisible = true;
    EXPECT_GT(share(rgb, zone.centerX(), zone.centerY(), key), 0.5) << "the keypad's tap zone is off the keypad";
    EXPECT_GT(share(rgb, count.centerX(), count.centerY(), navy), 0.9) << "the count is off its window";
    const eng::Bounds column = find("coin_slot_" + std::to_string(n))->contentBounds();
    EXPECT_GT(share(rgb, column.centerX(), column.yMin + 24, gold), 0.5) << "the coin column misses the big coin";
  }
}

// The big coin drawn on the machine, its counter and its slot say where coins
// go: a child who taps any of them puts a coin in, as with the coin button.
TEST_F(Vending, TheCoinDrawnOnTheMachineAndItsSlotTakeACoin) {
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("machine " + std::to_string(n));
    if (n > 1) visit();
    choose(n);
    const eng::Bounds column = find("coin_slot_" + std::to_string(n))->contentBounds();
    EXPECT_GE(column.width(), 88);
    int coins = 0;
    for (float y : {column.yMin + 24, column.yMax - 14}) {  // the coin, the slot
      tapAt(column.centerX(), y);
      waitMs(2100);
      EXPECT_EQ(counter(n), std::to_string(++coins));
    }
  }
}

// ---- the row and the choice ---------------------------------------------------

TEST_F(Vending, ASwipeSnapsBackUnderThirtyUnitsPastTheHandOverAndMovesOneMachineOver) {
  struct Case {
    int from;
    float dx;
    int to;
  };
  // Moves come in steps of 2, so the row takes over at 12 units. A drag of 20 then leaves 8, which
  // snaps back, and one of 50 leaves 38, which is past thirty and goes one machine over.
  const Case cases[] = {
      {1, -20, 1}, {1, 20, 1},  {1, -50, 2}, {2, 50, 1}, {2, -50, 3},
      {3, -120, 4},  // one machine per drag, however far
      {4, -50, 4},   // past the last
      {1, 50, 1},    // before the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.dx));
    // Placed by hand, so no case depends on where the one before it ended.
    row()->x = kCentreX - kStep * c.from;
    eng::log::clear();
    swipe(c.dx);
    EXPECT_EQ(centred(), c.to);
    EXPECT_EQ(count("sound SFX/slide.mp3"), 1);
    EXPECT_EQ(count("CHOSE MACHINE"), 0) << "a drag handed to the row never chooses";
  }
}

TEST_F(Vending, AMachineHandsTheDragOverOnlyAfterTenUnitsAndThenIgnoresTheRestOfThatTouch) {
  e->input.touch(Phase::began, kCentreX, kCentreY);
  e->input.touch(Phase::moved, kCentreX - 10, kCentreY);
  EXPECT_FLOAT_EQ(row()->x, kCentreX - kStep) << "ten units is still a press";
  EXPECT_FLOAT_EQ(static_cast<eng::Image*>(find("machine_picture_1"))->tint.r, 0.7f);
  e->input.touch(Phase::moved, kCentreX - 15, kCentreY);
  EXPECT_FLOAT_EQ(static_cast<eng::Image*>(find("machine_picture_1"))->tint.r, 1);
  // The machine let go at 15 units, and the row counts from there: at 25 it has moved 10, not 25.
  e->input.touch(Phase::moved, kCentreX - 25, kCentreY);
  EXPECT_FLOAT_EQ(row()->x, kCentreX - kStep - 10) << "the row follows the finger";
  // Back where it began, the finger is over machine 1 again, yet lifting it chooses nothing, since
  // the touch now belongs to the row. The row is 15 units past the hand-over point, so it snaps
  // back.
  e->input.touch(Phase::moved, kCentreX, kCentreY);
  e->input.touch(Phase::ended, kCentreX, kCentreY);
  waitMs(300);
  EXPECT_EQ(count("CHOSE MACHINE"), 0);
  EXPECT_EQ(centred(), 1);
}

TEST_F(Vending, ATouchStopsASlidingRowAndItsReleaseChoosesTheMachineUnderTheFingerAndBringsItToTheMiddle) {
  e->input.touch(Phase::began, kCentreX, kCentreY);
  for (float d = 2; d <= 50; d += 2) e->input.touch(Phase::moved, kCentreX - d, kCentreY);
  e->input.touch(Phase::ended, kCentreX - 50, kCentreY);
  e->frames(2);  // the row is part way to machine 2
  const float stopped = row()->x;
  const float machine1 = stopped + kStep;
  ASSERT_LT(machine1, kCentreX - 60);
  e->input.touch(Phase::began, machine1, kCentreY);
  e->frames(6);
  EXPECT_FLOAT_EQ(row()->x, stopped);
  e->input.touch(Phase::ended, machine1, kCentreY);
  EXPECT_EQ(count("console CHOSE MACHINE : 1"), 1);
  waitMs(300);
  EXPECT_EQ(centred(), 1) << "chosen off-centre, it comes to the middle, whole in view";
  EXPECT_EQ(find("machine_2"), nullptr) << "the others have slid away";
}

TEST_F(Vending, AfterAChoiceNothingElseIsChosenAndTheRowStaysPut) {
  choose(2);
  EXPECT_FLOAT_EQ(coinButton()->x, 700);
  EXPECT_GE(coinButton()->width, 88) << "a finger wide";
  for (int i : {1, 3, 4}) EXPECT_EQ(find("machine_" + std::to_string(i)), nullptr) << i;
  const float x = row()->x;
  swipe(-80);
  swipe(80);
  tapAt(kCentreX, kCentreY);
  e->frames(10);
  EXPECT_FLOAT_EQ(row()->x, x);
  EXPECT_EQ(count("CHOSE MACHINE"), 1);
  EXPECT_EQ(count("sound SFX/slide.mp3"), 1) << "only the swipe before the choice";
}

// The row says it slides: an arrow on each side that has a machine beyond it.
TEST_F(Vending, ArrowsShowWhereMoreMachinesAreAndSlideTheRowAMachineATap) {
  auto* left = find("row_arrow_left");
  auto* right = find("row_arrow_right");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_FALSE(left->isVisible) << "nothing before the first machine";
  EXPECT_TRUE(right->isVisible);
  EXPECT_GE(right->contentBounds().width(), 88);
  const struct {
    const char* arrow;
    int to;
    bool left, right;
  } steps[] = {{"row_arrow_right", 2, true, true}, {"row_arrow_right", 3, true, true},
               {"row_arrow_right", 4, true, false}, {"row_arrow_left", 3, true, true}};
  for (const auto& st : steps) {
    SCOPED_TRACE(std::to_string(st.to));
    eng::log::clear();
    tap(find(st.arrow));
    waitMs(300);
    EXPECT_EQ(centred(), st.to);
    EXPECT_EQ(count("sound SFX/slide.mp3"), 1);
    EXPECT_EQ(count("CHOSE MACHINE"), 0) << "the machine behind the arrow is not pressed";
    EXPECT_EQ(left->isVisible, st.left);
    EXPECT_EQ(right->isVisible, st.right);
  }
  tapAt(kCentreX, kCentreY);
  e->frames(1);
  EXPECT_EQ(count("console CHOSE MACHINE : 3"), 1);
  EXPECT_FALSE(left->isVisible);
  EXPECT_FALSE(right->isVisible);
}

// The relative luminance of an sRGB colour, for the contrast of a text with what is behind it.
double luminance(double r, double g, double b) {
  auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * ch(r) + 0.7152 * ch(g) + 0.0722 * ch(b);
}
double contrast(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

TEST_F(Vending, TheTitleStandsOutFromTheSkyBehindItInEveryMessage) {
  auto* title = static_cast<eng::Text*>(find("vending_title"));
  auto check = [&] {
    waitMs(400);  // the title has popped up to full size
    const eng::Bounds b = title->contentBounds();
    title->isVisible = false;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(e->renderPixels(e->stage, rgb));
    title->isVisible = true;
    const double text = luminance(title->color.r, title->color.g, title->color.b);
    double worst = 100;
    for (int y = static_cast<int>(b.yMin); y < static_cast<int>(b.yMax); y += 2)
      for (int x = static_cast<int>(b.xMin); x < static_cast<int>(b.xMax); x += 2) {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * 768 + x) * 3];
        worst = std::min(worst, contrast(text, luminance(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0)));
      }
    EXPECT_GE(worst, 4.5) << title->text();
  };
  check();  // "Select a Machine"
  choose(1);
  check();  // "Insert Coin!"
}

// ---- coins ----------------------------------------------------------------------

TEST_F(Vending, ACoinFliesToTheSlotSinksInAndCountsOnlyThen) {
  choose(3);
  tap(coinButton());
  EXPECT_EQ(count("sound SFX/coin_drop.mp3"), 1);
  auto* flying = static_cast<eng::Image*>(find("flying_coin"));
  ASSERT_NE(flying, nullptr);
  // Read before any frame has run, so these are the values the flight starts from.
  EXPECT_FLOAT_EQ(flying->xScale, 0.5f);
  EXPECT_FLOAT_EQ(flying->rotation, 360);
  waitMs(1000);
  // Machine 3's coin point, on screen, plus its offset of (230, -190).
  EXPECT_NEAR(flying->x, kCentreX - 63 + 230, 1e-3);
  // 568 + 130 - 190 puts the coin at 508, and x above comes to 551.
  EXPECT_NEAR(flying->y, kCentreY + 130 - 190, 1e-3);
  EXPECT_FLOAT_EQ(flying->xScale, 1);
  EXPECT_FLOAT_EQ(flying->rotation, 0);
  e->frames(15);
  EXPECT_EQ(title(), "Insert Coin!") << "not counted while it sinks";
  waitMs(600);
  // The sinking ends at 484.8, with the coin squashed to a hundredth of its height.
  EXPECT_NEAR(flying->y, kCentreY + 130 - 190 - 23.2, 1e-3);
  EXPECT_NEAR(flying->yScale, 0.01f, 1e-6);
  EXPECT_FLOAT_EQ(flying->fillScaleY, 2);
  EXPECT_FLOAT_EQ(flying->fillY, 1);
  // The coin counts one frame after it has sunk, so the counter and title are read only now.
  e->frames(1);
  EXPECT_EQ(counter(3), "1");
  EXPECT_EQ(title(), "Make a Selection!");
}

TEST_F(Vending, TheTitleIsSpokenOnEachChangeAndNotOnEveryFrame) {
  EXPECT_EQ(count("sound voice/select_a_machine"), 1);
  choose(1);
  EXPECT_EQ(count("sound voice/insert_coin \"Insert Coin!\""), 1);
  coin();
  EXPECT_EQ(count("sound voice/make_a_selection"), 1);
  open(1);
  type(1, "101");
  okay(1);
  waitMs(1100);
  EXPECT_EQ(count("sound voice/take_your_snack"), 1);
  waitMs(3000);
  for (const char* line : {"select_a_machine", "insert_coin", "make_a_selection", "take_your_snack"})
    EXPECT_EQ(count(std::string("sound voice/") + line), 1) << line;
}

TEST_F(Vending, ThreeQuickCoinPressesAddOneCoin) {
  choose(1);
  // The presses come 300 ms apart, all within the first coin's one-second flight. Each one sounds,
  // but only the first sends a coin. The long wait afterwards gives a second coin time to be
  // counted if there were one.
  for (int i = 0; i < 3; ++i) {
    tap(coinButton());
    waitMs(300);
  }
  waitMs(2500);
  EXPECT_EQ(counter(1), "1");
  EXPECT_EQ(count("sound SFX/coin_drop.mp3"), 3);
}

// ---- the keypad -----------------------------------------------------------------

TEST_F(Vending, TheCodeIsTheLastThreeDigitsTyped) {
  choose(1);
  open(1);
  // The fourth digit pushes out the first, so 1234 leaves 234. Delete then empties the whole code,
  // not just its last digit, and leaves the keypad open.
  type(1, "1234");
  EXPECT_EQ(code(1), "234");
  EXPECT_EQ(count("console CURRENT CODE : 234"), 1);
  EXPECT_EQ(count("bus pinpad_sound"), 4);
  tap(keypad(1)->find("key_delete"));
  EXPECT_EQ(code(1), "");
  EXPECT_TRUE(keypad(1)->isVisible);
}

TEST_F(Vending, OnlyAMachinesOwnCodesAreTried) {
  struct Case {
    int machine;
    std::string code;
    bool valid;
  };
  const Case cases[] = {
      {1, "10", false},  {1, "108", false}, {1, "600", false}, {1, "105", true}, {1, "507", true},
      {2, "105", false}, {2, "304", true},  {2, "407", true},  {2, "508", false},
      {3, "105", false}, {3, "404", true},  {3, "506", true},  {3, "507", false},
      {4, "105", true},  {4, "507", true},  {4, "000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.machine) + " " + c.code);
    waitMs(200);
    visit();
    eng::log::clear();
    choose(c.machine);
    open(c.machine);
    type(c.machine, c.code);
    const int said = count("sound voice/insert_coin");
    okay(c.machine);
    e->frames(1);
    EXPECT_EQ(code(c.machine), "") << "tried or not, the code is cleared";
    EXPECT_EQ(keypad(c.machine)->isVisible, !c.valid);
    // No coin is in: a valid code makes the coin button pulse and knocks on
    // the empty box, a wrong one answers "uh-oh"; nothing is dispensed.
    EXPECT_EQ(coinButton()->xScale < 0.99f, c.valid);
    EXPECT_EQ(count("bus no_coin_sound"), c.valid ? 1 : 0);
    EXPECT_EQ(count("bus wrong_code_sound"), c.valid ? 0 : 1);
    EXPECT_EQ(count("sound voice/insert_coin") - said, c.valid ? 1 : 0);
    EXPECT_EQ(product(), nullptr);
  }
}

TEST_F(Vending, AValidCodeWithNoCoinPulsesTheCoinButtonAndDispensesOnceACoinIsIn) {
  choose(4);
  open(4);
  type(4, "205");
  okay(4);
  // The pulse starts at 0.6 and grows back to full size within the second.
  EXPECT_FLOAT_EQ(coinButton()->xScale, 0.6f);
  EXPECT_FALSE(keypad(4)->isVisible);
  waitMs(1000);
  EXPECT_FLOAT_EQ(coinButton()->xScale, 1);
  coin();
  // The code typed before the coin is not kept: the coin alone dispenses nothing, and the code has
  // to be typed again.
  open(4);
  EXPECT_TRUE(keypad(4)->isVisible);
  type(4, "205");
  okay(4);
  ASSERT_NE(product(), nullptr);
  // With rows of seven, 205 is 7 + 5, product 12.
  EXPECT_EQ(static_cast<eng::Image*>(product())->path, "assets/images/vending/vending4/food12.png");
  e->frames(1);
  EXPECT_EQ(counter(4), "0");
  EXPECT_EQ(title(), "Take your Snack!");
}

TEST_F(Vending, TappingOutsideThePadClosesTheKeypadAndKeepsTheCode) {
  choose(1);
  tap(find("keypad_opener_1"));
  EXPECT_TRUE(keypad(1)->isVisible);
  EXPECT_FALSE(find("keypad_dismiss_1")->isVisible) << "not before 10 ms: the opening tap cannot close it";
  e->frames(1);
  EXPECT_TRUE(find("keypad_dismiss_1")->isVisible);
  type(1, "30");
  tapAt(488, 710);  // the bare place beside 0, where no key is
  EXPECT_TRUE(keypad(1)->isVisible) << "the pad itself swallows taps";
  EXPECT_EQ(code(1), "30");
  tapAt(690, 300);
  EXPECT_FALSE(keypad(1)->isVisible);
  EXPECT_EQ(count("console CLOSING"), 1);
  open(1);
  type(1, "1");
  EXPECT_EQ(code(1), "301");
}

// The keypad is shown at full size: each key takes a tap a finger wide, the
// room between keys goes to the nearest, and no key is drawn where none is.
TEST_F(Vending, EachKeyTakesAFingerWideTapAndTheGapsGoToTheNearestKey) {
  choose(1);
  open(1);
  e->frames(1);
  for (const char* k : {"key_1", "key_5", "key_0", "key_delete"}) {
    const eng::Bounds b = keypad(1)->find(k)->contentBounds();
    EXPECT_GE(b.width(), 88) << k;
    EXPECT_GE(b.height(), 88) << k;
  }
  // Where keys are in the keypad's own units; shown as it is laid out.
  auto* layer = keypad(1);
  auto at = [layer](float x, float y) {
    float sx = 0, sy = 0;
    layer->worldTransform().apply(x, y, sx, sy);
    return std::pair<float, float>(sx, sy);
  };
  const struct {
    float x, y;
    const char* typed;  // the code after the tap, the code cleared before it
  } cases[] = {
      {284 + 45, 423, "1"},  // just off the 1, nearer it than the 2
      {388 - 50, 423, "2"},  // nearer the 2
      {388, 423 + 47, "2"},  // above the middle line between 2 and 5
      {388, 423 + 51, "5"},
      {488 + 44, 617, "9"},  // the outer edge of the 9
      {388, 770, "0"},       // between 0 and OK, nearer 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    tap(layer->find("key_delete"));
    auto [sx, sy] = at(c.x, c.y);
    tapAt(sx, sy);
    EXPECT_EQ(code(1), c.typed);
  }
  // No gold star, nor anything else of a key's colours, where no key is.
  auto [bx, by] = at(488, 710);
  std::vector<uint8_t> rgb;
  ASSERT_TRUE(e->renderPixels(e->stage, rgb));
  int bright = 0;
  for (int y = static_cast<int>(by) - 30; y < by + 30; ++y)
    for (int x = static_cast<int>(bx) - 30; x < bx + 30; ++x) {
      const uint8_t* p = &rgb[(static_cast<size_t>(y) * 768 + x) * 3];
      if (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 80) ++bright;
    }
  EXPECT_EQ(bright, 0) << "a coloured thing is drawn beside 0";
}

// ---- dispensing and taking ----------------------------------------------------

TEST_F(Vending, AProductDropsIntoTheWindowIsTakenWithTheDarknessAndFliesOff) {
  choose(2);
  coin();
  open(2);
  type(2, "403");  // row 4 of seven: product 15
  okay(2);
  auto* p = static_cast<eng::Image*>(product());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->path, "assets/images/vending/vending2/snack15.png");
  auto* window = static_cast<eng::Group*>(find("delivery_window_2"));
  EXPECT_EQ(p->parent(), window);
  EXPECT_TRUE(window->clip);
  EXPECT_FLOAT_EQ(window->y, 281);
  EXPECT_FLOAT_EQ(std::max(p->width * p->xScale, p->height * p->yScale), 60);
  const float h = p->height * p->yScale;
  EXPECT_FLOAT_EQ(p->y, -60 - 5 - h / 2) << "just above the window, hidden by the clip";

  tap(find("keypad_opener_2"));
  e->frames(2);
  EXPECT_FALSE(keypad(2)->isVisible) << "no keypad while a product is pending";

  tap(p);  // too soon: nothing happens before it has landed
  EXPECT_EQ(count("Fireworks"), 0);
  waitMs(430);
  EXPECT_EQ(count("bus product_drop_sound"), 1) << "as it first hits the tray, before it has landed";
  EXPECT_EQ(count("sound SFX/end_customer.mp3"), 0);
  waitMs(570);
  EXPECT_EQ(count("sound SFX/end_customer.mp3"), 1);
  EXPECT_EQ(p->parent(), view()) << "out of the window onto the screen";
  EXPECT_NEAR(p->y, kCentreY + 281 + 15 - h / 2, 1e-3) << "resting on the window floor";
  EXPECT_EQ(title(), "Take your Snack!");

  tap(p);
  EXPECT_EQ(count("sound SFX/Fireworks.mp3"), 1);
  auto* dark = find("vending_dark");
  ASSERT_NE(dark, nullptr);
  waitMs(500);
  EXPECT_NEAR(dark->alpha, 0.7, 1e-4);
  EXPECT_FLOAT_EQ(p->x, kCentreX);
  EXPECT_FLOAT_EQ(p->y, kCentreY);
  EXPECT_FLOAT_EQ(p->xScale, 1.2f);
  tap(coinButton());  // swallowed by the darkness
  EXPECT_EQ(count("sound SFX/coin_drop.mp3"), 1);
  EXPECT_EQ(title(), "Take your Snack!");
  waitMs(1100);
  EXPECT_EQ(product(), nullptr);
  EXPECT_EQ(find("vending_dark"), nullptr);
  EXPECT_EQ(title(), "Insert Coin!");
  open(2);
  EXPECT_TRUE(keypad(2)->isVisible) << "openable again";
}

TEST_F(Vending, EachDispenseUsesOneCoinAndTheCounterNeverGoesBelowZero) {
  choose(1);
  coin();
  coin();
  EXPECT_EQ(counter(1), "2");
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    open(1);
    type(1, "101");
    okay(1);
    // Two coins pay for rounds 0 and 1, leaving the counter at 1 and then 0. Round 2 has none, so
    // nothing is dispensed and the counter stays at 0.
    const bool hadCoin = round < 2;
    ASSERT_EQ(product() != nullptr, hadCoin);
    e->frames(1);
    EXPECT_EQ(counter(1), std::to_string(hadCoin ? 1 - round : 0));
    if (!hadCoin) break;
    // The product can be taken only once it has landed, and the keypad opens again only once it
    // has gone.
    waitMs(1000);
    tap(product());
    waitMs(1600);
  }
  EXPECT_EQ(count("sound SFX/end_customer.mp3"), 2);
}

TEST_F(Vending, ACoinDroppedWhileAProductWaitsCountsWhenItHasSunkIn) {
  choose(3);
  coin();
  open(3);
  type(3, "501");  // the bottom row: product 20
  okay(3);
  ASSERT_NE(product(), nullptr);
  EXPECT_EQ(static_cast<eng::Image*>(product())->path, "assets/images/vending/vending3/sweet20.png");
  // Dropping a coin is allowed while a product is pending, unlike opening the keypad. The counter
  // was back at 0 after the dispense, so the 1 below is this coin.
  tap(coinButton());
  waitMs(2100);
  EXPECT_EQ(counter(3), "1");
  EXPECT_EQ(title(), "Take your Snack!") << "the waiting product comes first";
}

// ---- leaving ----------------------------------------------------------------------

TEST_F(Vending, LeavingMidDispenseStopsEverySoundReleasesItsOwnAndLeavesNothingRunning) {
  choose(1);
  coin();
  open(1);
  type(1, "101");
  okay(1);
  tap(coinButton());  // a coin in flight too
  // Looped without end on a channel of its own, so it can fall silent only by being stopped.
  e->audio.play("assets/sound/clink.mp3", 30, -1);  // every channel stops, not only the screen's
  e->frames(3);
  auto* home = find("vending_home");
  e->input.touch(Phase::began, home->x, home->y);
  EXPECT_FLOAT_EQ(home->xScale, 0.9f);
  // No lifting touch follows: the slide off the button is enough to leave.
  e->input.touch(Phase::moved, 400, 600);  // sliding off goes home too
  e->frames(3);
  ASSERT_EQ(e->scenes.currentName(), "scene_menu");
  EXPECT_FALSE(e->audio.isPlaying(30));
  for (const char* s : {"SFX/slide.mp3", "SFX/coin_drop.mp3", "SFX/Fireworks.mp3", "SFX/end_customer.mp3"})
    EXPECT_FALSE(e->audio.loaded(s)) << s;
  // Timers left under this tag would fire into a scene that is gone.
  EXPECT_EQ(e->scheduler.pendingWithTag("vending"), 0);
  // Only lines written after this point are looked at, over 120 more frames, so a late timer or
  // animation of the old scene shows up as a console or SFX line.
  const size_t lines = eng::log::lines().size();
  e->frames(120);
  for (size_t i = lines; i < eng::log::lines().size(); ++i) {
    const std::string& l = eng::log::lines()[i];
    for (const char* v : {"console", "SFX/"}) EXPECT_EQ(l.find(v), std::string::npos) << l;
  }
}

// ---- the robot player ------------------------------------------------------------

TEST(VendingScript, TheRobotBuysAtEachOfTheFourMachinesOnSeparateVisits) {
  const pwtest::TempDir tmp("vending_script");
  const pwtest::Ran r = pwtest::playScript("vending.txt", tmp.path());
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<std::string> lines;
  for (const std::string& l : r.trace) {
    for (const char* what : {"CHOSE MACHINE", "SFX/coin_drop", "SFX/end_customer", "SFX/Fireworks", "scene scene_menu"})
      if (l.find(what) != std::string::npos) lines.push_back(l.substr(l.find(' ') + 1));
  }
  std::vector<std::string> want = {"scene scene_menu"};
  for (int n = 1; n <= 4; ++n)
    for (std::string l : {"console CHOSE MACHINE : " + std::to_string(n), std::string("sound SFX/coin_drop.mp3 ch=1 loops=0"),
                          // the landing's thud still sounds on channel 1
                          std::string("sound SFX/end_customer.mp3 ch=2 loops=0"),
                          std::string("sound SFX/Fireworks.mp3 ch=3 loops=0"), std::string("scene scene_menu")})
      want.push_back(l);
  EXPECT_EQ(lines, want);
}

}  // namespace

// The display-object factory: how each layout type is built and placed, and
// which events its touches send on the bus, in which order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "support/headless.h"
#include "utility/eventBus.h"
#include "utility/factory.h"

namespace {

using eng::Json;
using eng::Phase;
using pwtest::bus;

// Builds display objects from JSON layout entries and checks their size, place, fields and the
// messages their touches put on the event bus. An entry goes through createObject into a fresh
// screen group, touches are fed to the engine's input, and bus() then gives the messages in the
// order they were sent. Clearing the log also empties what bus() reports, so a test that clears it
// halfway sees only what comes after. Objects built later lie above earlier ones, which is why the
// order of the build calls matters wherever two of them overlap.
const char* kPic = "assets/images/numbers/1.png";

// Gives each test its own screen group on the scene layer. The base SetUp has to run first,
// because it is what makes the engine `e` usable here.
struct Factory : pwtest::Headless {
  void SetUp() override {
    Headless::SetUp();
    screen = e->sceneLayer->add<eng::Group>();
  }

  eng::DisplayObject* build(const Json& entry) { return screen->insert(createObject(*e, entry)); }

  // The call to front() is safe on an empty list only because gtest evaluates the streamed message
  // when the check fails, and then there is at least one line.
  static void expectQuiet() { EXPECT_TRUE(eng::log::consoleLines().empty()) << eng::log::consoleLines().front(); }

  // Both touches land on the same point with the default finger, which is what the input code
  // turns into a tap after the touch events themselves.
  void tap(float x, float y) {
    e->input.touch(Phase::began, x, y);
    e->input.touch(Phase::ended, x, y);
  }
  // Records that a touch or tap listener was reached, without swallowing.
  void spy(eng::DisplayObject* o, const std::string& event, const std::string& label) {
    // The label is copied into the handler, since the caller's string may be a temporary that is
    // gone by the time an event arrives. The handler returns nothing, so the event travels on to
    // the objects below.
    o->addEventListener(event, eng::makeHandler([this, label](eng::Event&) { reached.push_back(label); }));
  }

  eng::Group* screen = nullptr;
  std::vector<std::string> reached;
};

TEST_F(Factory, ImagesAreSizedScaledPlacedByFractionsThenRotatedAndTinted) {
  // The screen is 768 by 1136 units, so the fractions give 0.25 * 768 = 192 and 0.5 * 1136 = 568.
  // The colour list mixes the two scales and leaves out the alpha on purpose.
  auto* o = build({{"name", "coin"}, {"type", "image"}, {"filename", kPic}, {"xPos", 0.25}, {"yPos", 0.5},
                   {"width", 80}, {"height", 120}, {"xScale", 2}, {"rotation", 30}, {"color", {255, 0.5, 2}}});
  auto* img = dynamic_cast<eng::Image*>(o);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->name, "coin");
  EXPECT_EQ(img->fields.text("type"), "image");
  EXPECT_EQ(img->fields.text("filename"), kPic);
  EXPECT_FLOAT_EQ(img->width, 80);
  EXPECT_FLOAT_EQ(img->height, 120);
  EXPECT_FLOAT_EQ(img->xScale, 2);
  EXPECT_FLOAT_EQ(img->yScale, 1) << "xScale alone leaves the vertical scale at 1";
  EXPECT_FLOAT_EQ(img->x, 192);
  EXPECT_FLOAT_EQ(img->y, 568);
  // The starting place is also kept in the fields, in units and not as the fractions of the entry.
  EXPECT_DOUBLE_EQ(img->fields.number("originalX"), 192);
  EXPECT_DOUBLE_EQ(img->fields.number("originalY"), 568);
  EXPECT_FLOAT_EQ(img->rotation, 30);
  EXPECT_FLOAT_EQ(img->tint.r, 1) << "255 counts as a full component";
  EXPECT_FLOAT_EQ(img->tint.g, 0.5);
  // A component of 2 is cut down to 1 and not read as 2 out of 255, which would be nearly black.
  EXPECT_FLOAT_EQ(img->tint.b, 1);
  EXPECT_FLOAT_EQ(img->tint.a, 1);

  auto* natural = dynamic_cast<eng::Image*>(build({{"name", "n"}, {"type", "image"}, {"filename", kPic}}));
  EXPECT_FLOAT_EQ(natural->width, natural->naturalWidth) << "no width: the picture's own size";
  // Without this check the comparison above would also pass for a picture that failed to load with
  // both widths at 0.
  EXPECT_GT(natural->naturalWidth, 0);
  expectQuiet();
}

TEST_F(Factory, TextsArePlacedInContentUnits) {
  auto* t = dynamic_cast<eng::Text*>(build({{"name", "label"}, {"type", "text"}, {"text", "Hi"}, {"size", 30},
                                            {"xPos", 0.5}, {"yPos", 0.5}}));
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(t->x, 0.5f) << "half a unit from the left edge, not the middle of the screen";
  EXPECT_FLOAT_EQ(t->y, 0.5f);
  EXPECT_EQ(t->font, config::displayFont);
  EXPECT_FLOAT_EQ(t->color.r, 1) << "no colour: the default text colour stays";

  // Places for a text are plain units, so the middle of the screen has to be written as 384, 568,
  // where an image would say 0.5, 0.5.
  auto* w = dynamic_cast<eng::Text*>(build({{"name", "w"}, {"type", "text"}, {"text", "wrapped words"}, {"size", 20},
                                            {"font", "Arial"}, {"width", 200}, {"xPos", 384}, {"yPos", 568},
                                            {"color", {0, 0, 255}}}));
  EXPECT_FLOAT_EQ(w->x, 384);
  EXPECT_EQ(w->font, "Arial");
  EXPECT_FLOAT_EQ(w->wrapWidth, 200);
  // With a wrap width given, the object reports that width and not the measured width of its
  // words.
  EXPECT_FLOAT_EQ(w->width, 200);
  EXPECT_FLOAT_EQ(w->color.b, 1);
  EXPECT_FLOAT_EQ(w->color.r, 0);
  // The font name "default" stands for the display font, just as leaving the font out does in the
  // first entry.
  EXPECT_EQ(newText(e->fonts, "x", 20, "default")->font, config::displayFont);
  expectQuiet();
}

TEST_F(Factory, RectsAreFaintButStillTakeTaps) {
  auto* r = dynamic_cast<eng::Rect*>(build({{"name", "zone"}, {"type", "rect_one_state_button"}, {"xPos", 0.5},
                                            {"yPos", 0.5}, {"width", 100}, {"height", 50}, {"dispatch", "zone_hit"}}));
  ASSERT_NE(r, nullptr);
  // The zone is all but invisible, yet its alpha stays above 0 and the tap below still reaches it.
  EXPECT_FLOAT_EQ(r->alpha, 0.01f);
  EXPECT_EQ(r->fields.text("dispatch"), "zone_hit");
  tap(384, 568);
  EXPECT_EQ(bus(), std::vector<std::string>{"zone_hit target=zone"});

  auto* plain = dynamic_cast<eng::Rect*>(build({{"name", "tint"}, {"type", "rect"}, {"width", 10}, {"height", 10},
                                                {"color", {1, 0, 0, 0.5}}}));
  EXPECT_FLOAT_EQ(plain->alpha, 0.01f) << "whatever the colour";
  EXPECT_FLOAT_EQ(plain->fill.r, 1);
  // The fourth colour component goes into the fill only. The object's own alpha is a separate
  // value and stays at 0.01, so the 0.5 here does not make the rect easier to see.
  EXPECT_FLOAT_EQ(plain->fill.a, 0.5);
  expectQuiet();
}

// Taps are not swallowed, touches are: the zone below hears the tap (after
// the button) but never the touch.
TEST_F(Factory, OneStateButtonOverTapZone) {
  // The zone is built first so that it lies under the button. It spans 184 to 584 across and the
  // button 334 to 434, so a tap at 384 is inside both.
  auto* zone = build({{"name", "zone"}, {"type", "rect_one_state_button"}, {"xPos", 0.5}, {"yPos", 0.5},
                      {"width", 400}, {"height", 400}, {"dispatch", "zone_hit"}});
  auto* button = build({{"name", "button"}, {"type", "one_state_button"}, {"filename", kPic}, {"xPos", 0.5},
                        {"yPos", 0.5}, {"width", 100}, {"height", 100}, {"dispatch", "button_hit"}});
  spy(zone, "touch", "zone touch");
  const eng::Event* tapEvent = nullptr;
  eng::Event copy;
  EventBus.addEventListener("button_hit", eng::makeHandler([&](eng::Event& ev) {
    EXPECT_EQ(ev.fields.object("target"), button);
    tapEvent = ev.fields.any<eng::Event>("event");
    // The fields are copied while the handler runs. After the tap the pointer is only compared
    // with null, and the values are read from the copy, so nothing depends on how long the event
    // itself lives.
    if (tapEvent) copy = *tapEvent;
  }));

  tap(384, 568);
  // Both touch phases are reported before the tap, as a tap is known only once the finger lifts.
  // The tap then goes from the top object down, button first and zone second.
  EXPECT_EQ(bus(), (std::vector<std::string>{"inputNetTouched phase=began", "inputNetTouched phase=ended",
                                             "button_hit target=button", "zone_hit target=zone"}));
  EXPECT_TRUE(reached.empty()) << "the button swallows touches";
  ASSERT_NE(tapEvent, nullptr) << "the tap event rides along as `event`";
  EXPECT_EQ(copy.name, "tap");
  EXPECT_DOUBLE_EQ(copy.fields.number("x"), 384);
  expectQuiet();
}

TEST_F(Factory, OneStateButtonKeepsTheFingerAfterItLeaves) {
  auto* button = build({{"name", "button"}, {"type", "one_state_button"}, {"filename", kPic}, {"xPos", 0.5},
                        {"yPos", 0.5}, {"width", 100}, {"height", 100}, {"dispatch", "button_hit"}});
  e->input.touch(Phase::began, 384, 568);
  // The press gives the button the focus. That is why the move to 700, 100, far outside its 334 to
  // 434 span, is still reported by the button.
  EXPECT_EQ(e->input.focus(), button);
  e->input.touch(Phase::moved, 700, 100);
  e->input.touch(Phase::ended, 700, 100);
  EXPECT_EQ(e->input.focus(), nullptr);
  EXPECT_EQ(bus(), (std::vector<std::string>{"inputNetTouched phase=began", "inputNetTouched phase=moved",
                                             "inputNetTouched phase=ended"}))
      << "no tap: the finger wandered off";
}

TEST_F(Factory, TwoStateButtonShowsPressedAndSendsOnReleaseOverIt) {
  // The entry becomes a group that carries the place and the rotation, with the resting picture as
  // child 0 and the pressed one as child 1. Exactly one of the two is visible at a time, and the
  // touch handling swaps them.
  auto* g = dynamic_cast<eng::Group*>(build({{"name", "ok"}, {"type", "two_state_button"},
                                             {"untouchedFile", kPic}, {"touchedFile", "assets/images/numbers/2.png"},
                                             {"xPos", 0.5}, {"yPos", 0.5}, {"width", 100}, {"height", 80},
                                             {"rotation", 90}, {"dispatch", "ok_hit"}}));
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->numChildren(), 2);
  auto* rest = g->child(0);
  auto* pressed = g->child(1);
  EXPECT_FLOAT_EQ(g->x, 384);
  EXPECT_FLOAT_EQ(g->rotation, 90);
  // The size is the picture's own, before rotation. Turned by 90 degrees the button covers 80
  // units across and 100 down, so 390, 570 further on is still over it.
  EXPECT_FLOAT_EQ(rest->width, 100);
  EXPECT_TRUE(rest->isVisible);
  EXPECT_FALSE(pressed->isVisible);

  e->input.touch(Phase::began, 384, 568);
  EXPECT_FALSE(rest->isVisible);
  EXPECT_TRUE(pressed->isVisible);
  e->input.touch(Phase::moved, 700, 100);
  EXPECT_TRUE(rest->isVisible) << "off the button it shows at rest";
  e->input.touch(Phase::ended, 700, 100);
  // Unlike a one-state button, this one puts no inputNetTouched lines on the bus, so a press that
  // ends elsewhere leaves it entirely empty.
  EXPECT_TRUE(bus().empty()) << "released away from it";

  // The second press shows that the cancelled one left nothing behind, and that a small slide of 6
  // by 2 units still counts as a release over the button.
  e->input.touch(Phase::began, 384, 568);
  e->input.touch(Phase::moved, 390, 570);
  e->input.touch(Phase::ended, 390, 570);
  EXPECT_EQ(bus(), std::vector<std::string>{"ok_hit target=ok"});
  EXPECT_TRUE(rest->isVisible);
  EXPECT_FALSE(pressed->isVisible);
  expectQuiet();
}

TEST_F(Factory, ToggleFlipsAndSwallowsTheTap) {
  auto* zone = build({{"name", "zone"}, {"type", "rect_one_state_button"}, {"xPos", 0.5}, {"yPos", 0.5},
                      {"width", 400}, {"height", 400}, {"dispatch", "zone_hit"}});
  auto* g = build({{"name", "sound"}, {"type", "toggle_button"}, {"toggleOn", kPic},
                   {"toggleOff", "assets/images/numbers/0.png"}, {"xPos", 0.5}, {"yPos", 0.5}, {"width", 110},
                   {"height", 110}, {"dispatch", "button_sound"}});
  (void)zone;
  // The two pictures are reached through the group's fields, under the same keys that named their
  // files in the entry.
  auto* on = g->fields.object("toggleOn");
  auto* off = g->fields.object("toggleOff");
  ASSERT_TRUE(on && off);
  EXPECT_TRUE(on->isVisible);
  EXPECT_FALSE(off->isVisible);
  // Here the picture itself stands at 384, whereas in the two-state button it is the group that is
  // placed there.
  EXPECT_FLOAT_EQ(on->x, 384);
  EXPECT_FLOAT_EQ(off->width, 110);

  tap(384, 568);
  EXPECT_FALSE(on->isVisible);
  EXPECT_TRUE(off->isVisible);
  tap(384, 568);
  EXPECT_TRUE(on->isVisible);
  EXPECT_FALSE(off->isVisible);
  // The message names the state after the flip. The toggle starts on, so the first tap says off
  // and the second says on.
  EXPECT_EQ(bus(), (std::vector<std::string>{"button_sound toggle=off target=sound", "button_sound toggle=on target=sound"}))
      << "the zone below never hears a toggle's tap";
  expectQuiet();
}

TEST_F(Factory, InputNetIsAVeilThatBlocksEverything) {
  auto* below = build({{"name", "zone"}, {"type", "rect_one_state_button"}, {"xPos", 0.5}, {"yPos", 0.5},
                       {"width", 400}, {"height", 400}, {"dispatch", "zone_hit"}});
  spy(below, "touch", "touch below");
  // At 768 by 1136 around the centre the net covers the whole screen, and being built last it lies
  // above the zone.
  auto* net = dynamic_cast<eng::Rect*>(build({{"name", "net"}, {"type", "input_net"}, {"xPos", 0.5}, {"yPos", 0.5},
                                              {"width", 768}, {"height", 1136}, {"alpha", 50}}));
  ASSERT_NE(net, nullptr);
  // The entry's alpha is a percentage here: 50 becomes 0.5. Without one the net falls back to
  // 0.01, as the smaller net below shows.
  EXPECT_FLOAT_EQ(net->alpha, 0.5f);
  EXPECT_FLOAT_EQ(net->fill.r, 0);
  EXPECT_FLOAT_EQ(net->fill.g, 0);
  EXPECT_FLOAT_EQ(net->fill.b, 0);
  tap(384, 568);
  // The line without a phase is the tap. No zone_hit follows it, so the net swallows the tap as
  // well as the touches, which a one-state button does not do.
  EXPECT_EQ(bus(), (std::vector<std::string>{"inputNetTouched phase=began", "inputNetTouched phase=ended",
                                             "inputNetTouched"}));
  EXPECT_TRUE(reached.empty());

  auto* faint = dynamic_cast<eng::Rect*>(build({{"name", "n2"}, {"type", "input_net"}, {"width", 10}, {"height", 10}}));
  EXPECT_FLOAT_EQ(faint->alpha, 0.01f);

  // Empties the bus record so that the next comparison holds only what the picture net sends. The
  // full-screen net is still there, but the picture built now lies above it.
  eng::log::clear();
  auto* img = build({{"name", "netpic"}, {"type", "input_net_image"}, {"filename", kPic}, {"xPos", 0.5}, {"yPos", 0.5},
                     {"width", 50}, {"height", 50}});
  img->alpha = 0;  // still a blocker while faded out
  tap(384, 568);
  EXPECT_EQ(bus(), (std::vector<std::string>{"inputNetTouched phase=began", "inputNetTouched phase=ended",
                                             "inputNetTouched"}));
  expectQuiet();
}

// minX -0.1 / maxX 0.1 is +-76.8 units around the start.
TEST_F(Factory, ConstrainedHandleClampsAndSnapsBack) {
  auto* h = build({{"name", "stick"}, {"type", "draggable_constrained"}, {"filename", kPic}, {"xPos", 0.5},
                   {"yPos", 0.5}, {"width", 60}, {"height", 60}, {"minX", -0.1}, {"maxX", 0.1}, {"minY", 0},
                   {"maxY", 0}, {"dispatch", "claw_move"}});
  e->input.touch(Phase::began, 384, 568);
  // Ten moves of 20 units each take the finger 200 units to the right, well past the limit of
  // 76.8. The 10 units down test the vertical limits, which are both 0.
  for (int dx = 20; dx <= 200; dx += 20) e->input.touch(Phase::moved, 384.f + dx, 568 + 10);
  EXPECT_NEAR(h->x, 384 + 76.8, 1e-3);
  EXPECT_FLOAT_EQ(h->y, 568) << "no room up or down";
  std::vector<std::string> moves = bus();
  ASSERT_EQ(moves.size(), 10u);
  // From the fourth move on (80 is more than 76.8) the handle is pinned at its limit, yet a
  // direction is still sent for each move of the finger.
  for (auto& m : moves) EXPECT_EQ(m, "claw_move direction=right");

  eng::log::clear();
  e->input.touch(Phase::moved, 384 - 300, 568);
  // One jump from the right limit to 300 units left of the start stops at 384 - 76.8 = 307.2, so
  // the limits count from the start and not from the handle's last place.
  EXPECT_NEAR(h->x, 384 - 76.8, 1e-3);
  e->input.touch(Phase::ended, 384 - 300, 568);
  // On release the sound is stopped first and the direction is reported as stopped after it. The
  // handle itself goes back to its start at 384.
  EXPECT_EQ(bus(), (std::vector<std::string>{"claw_move direction=left", "stopClawSound", "claw_move direction=stopped"}));
  EXPECT_FLOAT_EQ(h->x, 384);
  EXPECT_EQ(e->input.focus(), nullptr);
  expectQuiet();
}

TEST_F(Factory, DraggableFollowsTheFinger) {
  auto* g = dynamic_cast<eng::Group*>(build({{"name", "card"}, {"type", "draggable"}, {"filename", kPic},
                                             {"filename2", "assets/images/numbers/2.png"}, {"xPos", 0.5},
                                             {"yPos", 0.5}, {"width", 100}, {"height", 100},
                                             {"dispatch", "card_drag"},
                                             {"drag_effect", {{"filename", kPic}, {"xPos", 0.5}, {"yPos", 0.5}}},
                                             {"hitbox", {{"width", 20}, {"height", 30}, {"xPos", 384}, {"yPos", 568},
                                                         {"dispatch", "card_box"}}}}));
  ASSERT_NE(g, nullptr);
  // The children are stacked from the bottom up: drag effect, first picture, second picture,
  // hitbox. Code that uses child indexes depends on this order, and the fields give the same
  // objects by name.
  ASSERT_EQ(g->numChildren(), 4);
  EXPECT_EQ(g->child(0), g->fields.object("onImage"));
  EXPECT_EQ(g->child(1), g->fields.object("firstState"));
  EXPECT_EQ(g->child(2), g->fields.object("secondState"));
  EXPECT_EQ(g->child(3), g->fields.object("hitbox"));
  // Until a drag begins only the first picture shows. The effect and the second picture are there
  // but hidden.
  EXPECT_FALSE(g->child(0)->isVisible);
  EXPECT_FALSE(g->child(2)->isVisible);
  EXPECT_EQ(g->child(1)->name, "card") << "the picture carries the entry's name, type and dispatch too";
  EXPECT_EQ(g->child(1)->fields.text("dispatch"), "card_drag");
  EXPECT_FLOAT_EQ(g->child(3)->alpha, 0);
  EXPECT_FLOAT_EQ(g->child(3)->x, 384) << "hitbox in content units within the group";
  EXPECT_EQ(g->child(3)->fields.text("dispatch"), "card_box");

  e->input.touch(Phase::began, 390, 570);
  e->input.touch(Phase::moved, 400, 600);
  e->input.touch(Phase::moved, 450, 620);
  e->input.touch(Phase::ended, 450, 620);
  // The group's own place is the distance dragged, as the pictures inside carry the screen
  // position. The finger went from 390, 570 to 450, 620, which gives 60 and 50.
  EXPECT_FLOAT_EQ(g->x, 60);
  EXPECT_FLOAT_EQ(g->y, 50);
  // Each move asks for one collision check between the start and the stop. The entry's dispatch
  // name card_drag is stored as a field but is not what the drag sends.
  EXPECT_EQ(bus(), (std::vector<std::string>{"began_drag target=card", "check_collision target=card",
                                             "check_collision target=card", "stop_drag target=card"}));
  EXPECT_EQ(e->input.focus(), nullptr);
  expectQuiet();
}

TEST_F(Factory, DraggableWithoutHitboxStillShowsItsPicture) {
  auto* g = dynamic_cast<eng::Group*>(build({{"name", "card"}, {"type", "draggable"}, {"filename", kPic},
                                             {"xPos", 0.5}, {"yPos", 0.5}, {"width", 100}, {"height", 100}}));
  // The effect, second picture and hitbox are optional. An entry without them gives a group with a
  // single child, and dragging has to cope with the missing fields.
  ASSERT_EQ(g->numChildren(), 1);
  e->input.touch(Phase::began, 384, 568);
  e->input.touch(Phase::moved, 394, 568);
  e->input.touch(Phase::ended, 394, 568);
  EXPECT_FLOAT_EQ(g->x, 10);
}

// Two fingers at once: each dragged object follows the finger that took it,
// and a second finger on an object already held neither moves nor drops it.
TEST_F(Factory, EachDraggableFollowsItsOwnFinger) {
  auto card = [&](const char* name, double xPos) {
    return build({{"name", name}, {"type", "draggable"}, {"filename", kPic}, {"xPos", xPos}, {"yPos", 0.5},
                  {"width", 100}, {"height", 100}});
  };
  auto* left = card("left", 0.25);    // centred at 192, 568
  auto* right = card("right", 0.75);  // centred at 576, 568
  // The last argument is the finger's id. The two cards span 142 to 242 and 526 to 626, so each
  // finger lands on its own card.
  e->input.touch(Phase::began, 192, 568, 1);
  e->input.touch(Phase::began, 576, 568, 2);
  e->input.touch(Phase::moved, 202, 578, 1);
  e->input.touch(Phase::moved, 556, 568, 2);
  EXPECT_FLOAT_EQ(left->x, 10);
  EXPECT_FLOAT_EQ(left->y, 10);
  EXPECT_FLOAT_EQ(right->x, -20);
  EXPECT_FLOAT_EQ(right->y, 0);

  // A third finger lands on the left card, moves and lifts: the card stays with finger 1.
  e->input.touch(Phase::began, 180, 560, 3);
  // Finger 3 landed inside the left card, which now spans 152 to 252 across. If its moves counted,
  // the card would jump by -80, -160.
  e->input.touch(Phase::moved, 100, 400, 3);
  e->input.touch(Phase::ended, 100, 400, 3);
  EXPECT_FLOAT_EQ(left->x, 10);
  EXPECT_FLOAT_EQ(left->y, 10);
  e->input.touch(Phase::moved, 212, 578, 1);
  EXPECT_FLOAT_EQ(left->x, 20) << "finger 1 still holds it, from where it last was";
  e->input.touch(Phase::ended, 212, 578, 1);
  e->input.touch(Phase::ended, 556, 568, 2);
  // Three collision checks match the three moves by the fingers that hold a card: two for the left
  // and one for the right. Finger 3 leaves no line at all, neither a start nor a stop.
  EXPECT_EQ(bus(), (std::vector<std::string>{"began_drag target=left", "began_drag target=right",
                                             "check_collision target=left", "check_collision target=right",
                                             "check_collision target=left", "stop_drag target=left",
                                             "stop_drag target=right"}));
  // The field that marks an object as held has to be cleared on release, or the card would look
  // held to the next finger.
  EXPECT_FALSE(left->fields.boolean("isFocus"));
  EXPECT_FALSE(right->fields.boolean("isFocus"));
  expectQuiet();
}

TEST_F(Factory, TwoFingersOnASpawnerEachDragTheirOwnCopy) {
  build({{"name", "coins"}, {"type", "draggable_spawner"}, {"filename", kPic}, {"xPos", 0.5}, {"yPos", 0.5},
         {"width", 200}, {"height", 100}, {"hitbox", {{"width", 30}, {"height", 30}}},
         {"clone", {{"name", "coin"}, {"filename", kPic}, {"width", 20}, {"height", 20}}}});
  // Both presses fall inside the spawner, which spans 284 to 484. The copy made at 300 is small
  // enough that it does not cover the second press at 460.
  e->input.touch(Phase::began, 300, 568, 1);
  e->input.touch(Phase::began, 460, 568, 2);
  ASSERT_EQ(e->top->numChildren(), 2);
  eng::DisplayObject* first = e->top->child(0);
  eng::DisplayObject* second = e->top->child(1);
  e->input.touch(Phase::moved, 310, 500, 1);
  e->input.touch(Phase::moved, 470, 700, 2);
  // A copy is created at the finger, so its place equals the finger's position on the screen. This
  // differs from a plain draggable, whose x and y hold the distance dragged.
  EXPECT_FLOAT_EQ(first->x, 310);
  EXPECT_FLOAT_EQ(first->y, 500);
  EXPECT_FLOAT_EQ(second->x, 470);
  EXPECT_FLOAT_EQ(second->y, 700);
  e->input.touch(Phase::ended, 310, 500, 1);
  EXPECT_EQ(e->top->numChildren(), 1) << "only finger 1's copy goes";
  // `first` must not be read from here on, as its object has been removed. `second` is compared to
  // make sure the right copy went.
  EXPECT_EQ(e->top->child(0), second);
  e->input.touch(Phase::ended, 470, 700, 2);
  EXPECT_EQ(e->top->numChildren(), 0);
  e->frame();
  expectQuiet();
}

TEST_F(Factory, ASecondFingerOnAHeldHandleIsIgnored) {
  auto* h = build({{"name", "stick"}, {"type", "draggable_constrained"}, {"filename", kPic}, {"xPos", 0.5},
                   {"yPos", 0.5}, {"width", 60}, {"height", 60}, {"minX", -0.1}, {"maxX", 0.1}, {"minY", 0},
                   {"maxY", 0}, {"dispatch", "claw_move"}});
  e->input.touch(Phase::began, 384, 568, 1);
  e->input.touch(Phase::moved, 404, 568, 1);
  // Finger 2 lands on the handle, which now spans 374 to 434, and then moves left. If it were
  // followed, the handle would leave 404 and a left direction would be sent.
  e->input.touch(Phase::began, 400, 570, 2);
  e->input.touch(Phase::moved, 340, 570, 2);
  e->input.touch(Phase::ended, 340, 570, 2);
  EXPECT_FLOAT_EQ(h->x, 404) << "still where finger 1 pushed it";
  e->input.touch(Phase::moved, 414, 568, 1);
  EXPECT_FLOAT_EQ(h->x, 414);
  e->input.touch(Phase::ended, 414, 568, 1);
  EXPECT_FLOAT_EQ(h->x, 384);
  // Both right lines come from finger 1. Lifting finger 2 must not send the stop pair either,
  // since that would end a movement still going on.
  EXPECT_EQ(bus(), (std::vector<std::string>{"claw_move direction=right", "claw_move direction=right",
                                             "stopClawSound", "claw_move direction=stopped"}));
  expectQuiet();
}

TEST_F(Factory, SpawnerMakesACopyAboveTheScreenThatGoesOnRelease) {
  build({{"name", "coins"}, {"type", "draggable_spawner"}, {"filename", kPic}, {"xPos", 0.5}, {"yPos", 0.5},
         {"width", 100}, {"height", 100}, {"dispatch", "spawn"},
         {"hitbox", {{"width", 30}, {"height", 40}, {"xPos", 5}, {"yPos", 6}}},
         {"clone", {{"name", "coin"}, {"filename", kPic}, {"width", 50}, {"height", 50}}}});
  // Something drawn later on the screen: the copy must still ride above it.
  build({{"name", "cover"}, {"type", "image"}, {"filename", kPic}, {"xPos", 0.9}, {"yPos", 0.9}});

  e->input.touch(Phase::began, 380, 560);
  // The copy goes into the engine's top layer and not into the screen group, so the order of
  // objects on the screen cannot cover it.
  ASSERT_EQ(e->top->numChildren(), 1);
  auto* copy = dynamic_cast<eng::Group*>(e->top->child(0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "coin");
  EXPECT_FLOAT_EQ(copy->x, 380);
  EXPECT_FLOAT_EQ(copy->y, 560);
  // The box comes from the spawner's own hitbox entry, as the clone entry has none. Its 5 and 6
  // are units measured within the copy.
  auto* box = copy->fields.object("hitbox");
  ASSERT_NE(box, nullptr);
  EXPECT_FLOAT_EQ(box->width, 30);
  EXPECT_FLOAT_EQ(box->x, 5);
  EXPECT_FLOAT_EQ(box->alpha, 0.6f);
  // The press was on the spawner, but the focus passes to the copy. The moves that follow reach
  // the copy only because of this.
  EXPECT_EQ(e->input.focus(), copy);

  e->input.touch(Phase::moved, 400, 500);
  EXPECT_FLOAT_EQ(copy->x, 400);
  EXPECT_FLOAT_EQ(copy->y, 500);
  e->input.touch(Phase::ended, 400, 500);
  // The messages carry the clone's name, not the spawner's, and the spawner's dispatch name is not
  // sent.
  EXPECT_EQ(bus(), (std::vector<std::string>{"began_drag target=coin", "check_collision target=coin",
                                             "stop_drag target=coin"}));
  EXPECT_EQ(e->top->numChildren(), 0) << "the copy is gone";
  EXPECT_EQ(screen->numChildren(), 2);
  // Runs one frame after the copy was removed, to show that the engine carries on without it and
  // logs nothing.
  e->frame();
  expectQuiet();
}

TEST_F(Factory, HitboxObjectHoldsAHiddenBox) {
  auto* g = build({{"name", "slot"}, {"type", "hitbox_object"}, {"filename", kPic}, {"xPos", 0.5}, {"yPos", 0.5},
                   {"hitbox", {{"width", 30}, {"height", 40}, {"xPos", 100}, {"yPos", 200}, {"dispatch", "slot_box"}}}});
  auto* box = g->fields.object("hitbox");
  ASSERT_NE(box, nullptr);
  // Visibility and alpha are set separately: the box is hidden and also has an alpha of 0.4, which
  // would show if it were made visible. The box of a draggable has alpha 0 instead, and that of a
  // spawned copy 0.6.
  EXPECT_FALSE(box->isVisible);
  EXPECT_FLOAT_EQ(box->alpha, 0.4f);
  EXPECT_FLOAT_EQ(box->y, 200);
  EXPECT_EQ(box->fields.text("dispatch"), "slot_box");
  EXPECT_NE(g->fields.object("image"), nullptr);
  expectQuiet();
}

TEST_F(Factory, BadEntriesGiveAConsoleLineAndAHarmlessObject) {
  expectConsole("unknown type \"sparkle\"");
  expectConsole("missing image: assets/images/nowhere.png");
  expectConsole("layout entry \"mute\": ");
  auto* odd = build({{"name", "odd"}, {"type", "sparkle"}});
  // An unknown type still gives an object to insert: a hidden group that keeps the entry's name. A
  // spelling mistake in a layout therefore costs one object and not the whole screen.
  EXPECT_EQ(odd->kind(), eng::Kind::Group);
  EXPECT_FALSE(odd->isVisible);
  EXPECT_EQ(odd->name, "odd");
  ASSERT_EQ(eng::log::consoleLines().size(), 1u);
  EXPECT_NE(eng::log::consoleLines()[0].find("\"sparkle\""), std::string::npos);

  eng::log::clear();
  auto* lost = dynamic_cast<eng::Image*>(build({{"name", "lost"}, {"type", "one_state_button"},
                                                {"filename", "assets/images/nowhere.png"}, {"width", 120},
                                                {"height", 90}, {"dispatch", "lost_hit"}}));
  ASSERT_NE(lost, nullptr);
  EXPECT_TRUE(lost->missing);
  // The size comes from the entry, so a missing picture still takes up the room the layout gave
  // it.
  EXPECT_FLOAT_EQ(lost->width, 120);
  EXPECT_FLOAT_EQ(lost->height, 90);
  ASSERT_EQ(eng::log::consoleLines().size(), 1u);
  EXPECT_EQ(eng::log::consoleLines()[0], "missing image: assets/images/nowhere.png");

  // Sizes past what an int holds (checked by the sanitizer build).
  for (double side : {2147483648.0, 1e12, -3.0}) {
    SCOPED_TRACE(side);
    auto* huge = dynamic_cast<eng::Image*>(build({{"name", "huge"}, {"type", "image"},
                                                  {"filename", "assets/images/nowhere.png"}, {"width", side},
                                                  {"height", side}}));
    ASSERT_NE(huge, nullptr);
    EXPECT_TRUE(huge->missing);
    EXPECT_GE(huge->naturalWidth, 0);
  }

  eng::log::clear();
  // The picture is fine this time. One entry with two mistakes gives two console lines, so the
  // first mistake does not hide the second.
  build({{"name", "mute"}, {"type", "one_state_button"}, {"filename", kPic}, {"color", "red"}});
  EXPECT_EQ(eng::log::consoleLines().size(), 2u) << "no dispatch, and a colour that is not a list";
}

}  // namespace

// "selectMachineScene": four vending machines in a row that slides sideways,
// one in view at a time. A finger on a machine presses it; moving it more than
// 10 units hands the drag to the row, which snaps to the neighbour once the
// finger has gone 30 units further (one machine per drag) or back when lifted
// before. Lifting the finger still on the machine chooses it: the others slide
// away, the coin button comes in and play begins.
//
// Play at the chosen machine: the coin button drops a play coin into the slot
// (it counts when it has sunk in; a new press loses a coin still on its way).
// A tap on the machine's keypad opens the big keypad; a code of row digit, 0,
// column digit and OK, with a coin in, drops that product into the delivery
// window, where a press takes it. The title says what to do next.
//
// Each visit starts afresh: coins and codes live only for the visit.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "config.h"
#include "sound/voice.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "main.h"
#include "quillLib.h"
#include "scenes/scenes.h"
#include "scenes/screen.h"
#include "utility/eventBus.h"
#include "utility/factory.h"
#include "utility/hitArea.h"
#include "utility/keypadEntry.h"

namespace {

constexpr int kMachines = 4;
constexpr float kGap = 90;             // neighbours overlap by this much: the next one peeks in
constexpr float kPictureScale = 0.3f;  // machine pictures are drawn at 0.3 of their pixels
constexpr float kHandOver = 10;        // a finger moving this far on a machine drags the row instead
constexpr float kSnap = 30;            // and this much further snaps the row to the neighbour
constexpr float kBandHeight = 300;     // the touch band across the screen behind each machine
constexpr double kSlideMs = 200, kCoinArriveMs = 1500, kTitleMs = 300;
constexpr float kCoinButtonSide = 96, kCoinButtonMargin = 20;  // wider than a finger
constexpr float kFlyingCoinSide = 56.4f;
constexpr double kCoinFlyMs = 1000, kCoinSinkMs = 1000, kPulseMs = 1000;
constexpr float kDispenseY = 281, kProductSide = 60, kDefaultDrop = 80;
constexpr double kDropMs = 1000, kDismissDelayMs = 10;
constexpr float kPadScale = 0.3f;
constexpr float kOpenerW = 70, kOpenerH = 150;
constexpr float kArrowSide = 96, kArrowX = 62;  // the row's arrows, their centres this far in from the edges

constexpr const char* kSlideSFX = "SFX/slide.mp3";
constexpr const char* kCoinSFX = "SFX/coin_drop.mp3";
constexpr const char* kEndingSFX = "SFX/Fireworks.mp3";
constexpr const char* kItemSFX = "SFX/end_customer.mp3";
constexpr const char* kSounds[] = {kSlideSFX, kCoinSFX, kEndingSFX, kItemSFX};
const char* const kCoinImage = "assets/images/vending/coin.png";

// The title in the art's dark ink: 6.9 to 1 on the sky behind it, where yellow was 1.7.
const eng::Color kWhite{1, 1, 1, 1}, kGrey{0.7f, 0.7f, 0.7f, 1}, kInk{59 / 255.f, 42 / 255.f, 74 / 255.f, 1};

// Where the flying coin aims, from the machine's coin point, machines 1 to 4.
const float kCoinOffset[kMachines][2] = {{250, -220}, {250, -220}, {230, -190}, {230, -190}};

// The codes each machine knows: rows `firstRow` to `lastRow` of `columns`
// columns, code "<row>0<column>", numbered on from `firstProduct`.
struct CodeBlock {
  // Both row bounds are inclusive. Rows and columns must stay single digits, because the keypad
  // keeps three characters and tryCode() accepts no other length.
  int machine, firstRow, lastRow, columns, firstProduct;
};
// A machine needs a new block wherever its row length or its numbering changes, since codesOf()
// assumes equal rows inside a block. Machine 3 jumps from 16 to 20, so its products 17 to 19 have
// no code.
const CodeBlock kCodeBlocks[] = {
    {1, 1, 5, 7, 1},                                      // drinks: 101-507 -> 1-35
    {2, 1, 3, 4, 1},  {2, 4, 4, 7, 13}, {2, 5, 5, 7, 20},  // snacks: 1-12, 13-19, 20-26
    {3, 1, 4, 4, 1},  {3, 5, 5, 6, 20},                    // sweets: 1-16, 20-25
    {4, 1, 5, 7, 1},                                      // fruit and food: 1-35
};

// Builds the table from typed code to product number, counting from 1. Machine 1, "305": row 3,
// column 5 gives 1 + 7 * 2 + 5 - 1 = 19. Machine 2, "403" falls in the block that starts at 13: 13
// + 7 * 0 + 3 - 1 = 15. A machine without blocks gets an empty table.
std::map<std::string, int> codesOf(int machine) {
  std::map<std::string, int> codes;
  for (const CodeBlock& b : kCodeBlocks) {
    if (b.machine != machine) continue;
    for (int row = b.firstRow; row <= b.lastRow; ++row)
      for (int col = 1; col <= b.columns; ++col)
        codes[std::to_string(row) + "0" + std::to_string(col)] = b.firstProduct + b.columns * (row - b.firstRow) + col - 1;
  }
  return codes;
}

// The keys of the big keypad, in the keypad's own full-size coordinates, as
// the pad picture draws them (a digit's face is 80 across).
struct KeyDef {
  // A digit is appended to the code as it stands; "delete" and "okay" are compared by text in
  // keyTouched(), so the spelling matters there.
  const char* index;
  // The same x and y place both the touch zone and the pressed picture.
  float x, y, w, h;
  const char* pressed;
  float pressedSide;  // the pressed picture's larger side
};
const char* const kNumberPress = "assets/images/vending/Number_press.png";
const KeyDef kKeys[] = {
    {"1", 284, 423, 80, 80, kNumberPress, 100},     {"2", 388, 423, 80, 80, kNumberPress, 100},
    {"3", 488, 423, 80, 80, kNumberPress, 100},     {"4", 284, 521, 80, 80, kNumberPress, 100},
    {"5", 388, 521, 80, 80, kNumberPress, 100},     {"6", 488, 521, 80, 80, kNumberPress, 100},
    {"7", 284, 617, 80, 80, kNumberPress, 100},     {"8", 388, 617, 80, 80, kNumberPress, 100},
    {"9", 488, 617, 80, 80, kNumberPress, 100},     {"delete", 284, 710, 80, 80, "assets/images/vending/X_press.png", 100},
    {"0", 388, 710, 80, 80, kNumberPress, 100},     {"okay", 388, 850, 280, 100, "assets/images/vending/OK_press.png", 300},
};
constexpr float kCodeX = 390, kCodeY = 279, kCodeSize = 48;

// Sets only the timing. The caller adds the properties that should change, and Screen::tween()
// adds the tag.
eng::TweenDef timed(double ms, double delay = 0, eng::Easing easing = eng::Easing::linear) {
  eng::TweenDef t;
  t.time = ms;
  t.delay = delay;
  t.easing = easing;
  return t;
}

// A list that is too short, or an entry that is no number, reads as 0, so incomplete machine data
// still builds.
float numberAt(const eng::Json& list, size_t i) { return i < list.size() && list[i].is_number() ? list[i].get<float>() : 0.f; }

// Every image, text and shape in `g` and below, drawn in `c`.
void tintAll(eng::Group* g, eng::Color c) {
  // Rects are recoloured too but keep the alpha of their fill. The touch zones therefore turn from
  // black to grey and white, which their own near-zero alpha keeps out of sight.
  for (int i = 0; i < g->numChildren(); ++i) {
    eng::DisplayObject* o = g->child(i);
    switch (o->kind()) {
      case eng::Kind::Group: tintAll(static_cast<eng::Group*>(o), c); break;
      case eng::Kind::Image: static_cast<eng::Image*>(o)->tint = c; break;
      case eng::Kind::Text: static_cast<eng::Text*>(o)->color = c; break;
      case eng::Kind::Rect: static_cast<eng::Rect*>(o)->fill = {c.r, c.g, c.b, static_cast<eng::Rect*>(o)->fill.a}; break;
      default: break;
    }
  }
}

class SelectMachineScene : public Screen {
 public:
  SelectMachineScene() : Screen("vending") {}

  void create(const eng::Params&) override {
    EventBus.send("showBannerAd", fields({{"isBottom", true}}));
    for (const char* s : kSounds) engine->audio.load(s);
    cx_ = leftSide + totalWidth / 2;
    cy_ = topSide + totalHeight / 2;

    const float bgH = totalHeight;
    auto* bg = quillLib::newImage(engine->images, view, "assets/images/levelselect/levelselectbg.png", 1024 * bgH / 384,
                                  bgH, cx_, cy_);
    bg->name = "vending_background";
    main_ = view->add<eng::Group>();
    main_->name = "vending_main";
    row_ = main_->add<eng::Group>();
    row_->name = "machine_row";
    row_->x = cx_ - (totalWidth - kGap);
    row_->y = cy_;
    listen(row_, "touch", rowHandler_ = eng::makeHandler([this](eng::Event& ev) { return rowTouched(ev); }));

    const eng::Json& set = machinesData.empty() ? eng::Json::array() : machinesData[0];
    if (set.size() < kMachines) eng::log::console("selectMachineScene: machinesData has fewer than four machines");
    for (int i = 1; i <= kMachines && i <= static_cast<int>(set.size()); ++i) buildMachine(i, set[i - 1]);

    buildArrows();
    buildCoinButton();
    buildHome();
    title_ = main_->add<eng::Text>(engine->fonts, "", font1, 40);
    title_->name = "vending_title";
    title_->embossed = true;
    title_->x = cx_;
    title_->y = 0.07f * engine->contentHeight();
    showTitle("Select a Machine");
    for (Machine& m : machines_) buildKeypad(m);
  }

 private:
  struct Key {
    const KeyDef* def = nullptr;
    eng::Rect* zone = nullptr;
    eng::Image* pressed = nullptr;
    int finger = 0;
  };
  struct Machine {
    int index = 0;
    eng::Group* group = nullptr;
    eng::Group* container = nullptr;
    float yDist = kDefaultDrop;
    eng::Text* counter = nullptr;
    eng::Rect* opener = nullptr;
    eng::Json items;
    std::string picture;
    eng::Handler touch;
    int coin = 0;
    // The finger pressing the machine while choosing (0: none), and where it went down.
    int finger = 0;
    float xStart = 0;
    // The keypad.
    eng::Rect* dismiss = nullptr;
    eng::Group* layer = nullptr;
    KeypadEntry code{3, true};  // the last three keys pressed
    bool disabled = false;
    std::map<std::string, int> codes;
    std::vector<Key> keys;
    hitArea::Cells cells;
  };

  // ---- building -------------------------------------------------------------

  eng::Rect* zone(eng::Group* into, float w, float h, float x, float y) {
    // An alpha of 0.01 is too faint to see but still above zero. The machine band goes down to 0
    // and sets isHitTestable instead.
    auto* r = into->add<eng::Rect>(w, h);
    r->fill = {0, 0, 0, 1};
    r->alpha = 0.01f;
    r->x = x;
    r->y = y;
    return r;
  }

  void buildMachine(int index, const eng::Json& data) {
    const eng::Json& pic = data.value("machine", eng::Json::object());
    const eng::Json& coinText = pic.value("coinText", eng::Json::array());
    const eng::Json& box = pic.value("container", eng::Json::array());
    Machine& m = machines_[index - 1];
    m.index = index;
    m.items = data.value("items", eng::Json::array());
    m.picture = pic.value("image", std::string());
    m.codes = codesOf(index);

    m.group = row_->add<eng::Group>();
    m.group->name = "machine_" + std::to_string(index);
    m.group->x = index * (totalWidth - kGap);
    const float w = pic.value("width", 1536.f) * kPictureScale, h = pic.value("height", 2731.f) * kPictureScale;
    quillLib::newImage(engine->images, m.group, pic.value("image", std::string()), w, h, 0, 0)->name =
        "machine_picture_" + std::to_string(index);

    m.opener = zone(m.group, std::max(kOpenerW, hitArea::kLeast), kOpenerH, pic.value("keypadX", 0.f), pic.value("keypadY", 0.f));
    m.opener->name = "keypad_opener_" + std::to_string(index);
    listen(m.opener, "tap", eng::makeHandler([this, &m](eng::Event&) { return openKeypad(m); }));
    // The big coin drawn on the machine, its counter and its slot take a coin as the coin button does.
    const eng::Json& column = pic.value("coinColumn", eng::Json::array());
    auto* slot = zone(m.group, numberAt(column, 2), numberAt(column, 3), numberAt(column, 0), numberAt(column, 1));
    slot->name = "coin_slot_" + std::to_string(index);
    listen(slot, "tap", eng::makeHandler([this, &m](eng::Event&) {
      if (chosen_ == &m) insertCoin();
      return true;
    }));

    m.container = m.group->add<eng::Group>();
    m.container->name = "delivery_window_" + std::to_string(index);
    m.container->clip = true;
    m.container->width = numberAt(box, 0);
    m.container->height = numberAt(box, 1);
    m.container->x = numberAt(box, 2);
    m.container->y = numberAt(box, 3);
    if (box.size() > 4) m.yDist = numberAt(box, 4);

    auto counter = newText(engine->fonts, "0", 16, font1);
    counter->name = "coin_counter_" + std::to_string(index);
    counter->x = numberAt(coinText, 0);
    counter->y = numberAt(coinText, 1);
    m.counter = static_cast<eng::Text*>(m.group->insert(std::move(counter)));
    m.group->fields["xPos"] = double(numberAt(coinText, 2));
    m.group->fields["yPos"] = double(numberAt(coinText, 3));

    auto* band = zone(m.group, totalWidth, kBandHeight, 0, 0);
    band->name = "machine_band_" + std::to_string(index);
    band->alpha = 0;
    band->isHitTestable = true;
    listen(m.group, "touch", m.touch = eng::makeHandler([this, &m](eng::Event& ev) { return machineTouched(m, ev); }));
  }

  // Arrows either side say the row slides, and slide it a machine a tap.
  void buildArrows() {
    for (int side : {-1, 1}) {
      auto* a = quillLib::newImage(engine->images, main_, "assets/images/buttons/arrow1.png", kArrowSide, kArrowSide,
                                   side < 0 ? leftSide + kArrowX : rightSide - kArrowX, cy_);
      a->name = side < 0 ? "row_arrow_left" : "row_arrow_right";
      a->xScale = static_cast<float>(side);  // drawn pointing right
      // The touch is kept, so the machine behind the arrow is not pressed.
      listen(a, "touch", eng::makeHandler([](eng::Event&) { return true; }));
      listen(a, "tap", eng::makeHandler([this, side](eng::Event&) {
        if (!chosen_ && rowFinger_ == 0) slideTo(std::clamp(shown_ + side, 1, kMachines));
        return true;
      }));
      arrows_[side < 0 ? 0 : 1] = a;
    }
    showArrows();
  }

  // No arrow points past the first or the last machine, and none once one is chosen.
  void showArrows() {
    arrows_[0]->isVisible = !chosen_ && shown_ > 1;
    arrows_[1]->isVisible = !chosen_ && shown_ < kMachines;
  }

  void buildCoinButton() {
    coinButton_ = quillLib::newSimpleButton(*engine, main_, kCoinImage, kCoinButtonSide, kCoinButtonSide);
    coinButton_->name = "coin_button";
    coinButton_->x = rightSide + kCoinButtonMargin + kCoinButtonSide / 2;
    coinButton_->y = topSide + kCoinButtonMargin + kCoinButtonSide / 2;
    coinButton_->touchBegan = [](quillLib::SimpleButton& b, eng::Event&) {
      b.tint = kGrey;
      b.xScale = b.yScale = 0.8f;
    };
    // Also when the finger slides off: the button cannot tell the two apart.
    coinButton_->touchEnded = [this](quillLib::SimpleButton&) { insertCoin(); };
  }

  void buildHome() {
    auto* home = quillLib::newSimpleButton(*engine, main_, "assets/images/buttons/button_home.png", 101.25f, 106.5f);
    home->name = "vending_home";
    home->x = leftSide + 10 + home->width / 2;
    home->y = topSide + 10 + home->height / 2;
    home->touchBegan = [](quillLib::SimpleButton& b, eng::Event&) {
      b.tint = {0.5f, 0.5f, 0.5f, 1};
      b.xScale = b.yScale = 0.9f;
    };
    home->touchEnded = [this](quillLib::SimpleButton& b) {
      quillLib::playOnFreeChannel(engine->audio, quillLib::buttonSFX);
      b.tint = kWhite;
      b.xScale = b.yScale = 1;
      changeScene(*engine, "scene_menu");
    };
  }

  // The keypad is laid out and shown at full size round the content centre:
  // its keys are a finger wide and the room between them goes to the nearest.
  void buildKeypad(Machine& m) {
    const std::string n = std::to_string(m.index);
    m.dismiss = view->add<eng::Rect>(engine->contentWidth(), engine->contentHeight());
    m.dismiss->name = "keypad_dismiss_" + n;
    m.dismiss->fill = {0, 0, 0, 1};
    m.dismiss->alpha = 0.01f;
    m.dismiss->x = cx_;
    m.dismiss->y = cy_;
    m.dismiss->isVisible = false;
    listen(m.dismiss, "tap", eng::makeHandler([this, &m](eng::Event&) {
      closeKeypad(m);
      eng::log::console("CLOSING");
      return true;
    }));

    m.layer = view->add<eng::Group>();
    m.layer->name = "keypad_" + n;
    const float padW = 1538 * kPadScale, padH = 2747 * kPadScale;
    auto* pad = quillLib::newImage(engine->images, m.layer, "assets/images/vending/pad.png", padW, padH, cx_, cy_);
    pad->name = "keypad_pad";
    auto swallow = eng::makeHandler([](eng::Event&) { return true; });
    listen(pad, "touch", swallow);
    listen(pad, "tap", swallow);
    for (const KeyDef& def : kKeys) {
      Key& k = m.keys.emplace_back();
      k.def = &def;
      k.zone = zone(m.layer, def.w, def.h, def.x, def.y);
      k.zone->name = std::string("key_") + def.index;
      k.zone->fields["index"] = std::string(def.index);
      k.pressed = m.layer->add<eng::Image>(engine->images, def.pressed, def.pressedSide, def.pressedSide);
      const float nw = std::max(1, k.pressed->naturalWidth), nh = std::max(1, k.pressed->naturalHeight);
      const float s = def.pressedSide / std::max(nw, nh);
      k.pressed->width = nw * s;
      k.pressed->height = nh * s;
      k.pressed->x = def.x;
      k.pressed->y = def.y;
      k.pressed->isVisible = false;
      k.pressed->name = std::string("key_pressed_") + def.index;
    }
    m.code.showIn(engine->fonts, m.layer, {kCodeX, kCodeY, kCodeSize, kWhite, "keypad_code"});
    for (Key& k : m.keys) m.cells.add(k.zone, k.def->w, k.def->h);
    m.cells.spread();
    for (size_t i = 0; i < m.keys.size(); ++i) {
      listen(m.keys[i].zone, "touch", eng::makeHandler([this, &m, i](eng::Event& ev) { return keyTouched(m, m.keys[i], ev); }));
      listen(m.keys[i].zone, "tap", swallow);
    }
    m.layer->isVisible = false;
  }

  // ---- the title ------------------------------------------------------------

  void showTitle(const std::string& text) {
    title_->setText(text);
    voice::say(*engine, text);
    title_->color = kInk;
    title_->xScale = title_->yScale = 0.1f;
    engine->scheduler.cancel(titleTween_);
    eng::TweenDef t = timed(kTitleMs, 0, eng::Easing::outElastic);
    t.xScale = t.yScale = 1;
    titleTween_ = tween(title_, t);
  }

  // ---- choosing -------------------------------------------------------------

  bool machineTouched(Machine& m, eng::Event& ev) {
    if (chosen_) return false;
    const std::string phase = ev.fields.text("phase");
    // A missing id reads as 1, because 0 stands for no finger in Machine, Key and rowFinger_.
    const int finger = static_cast<int>(ev.fields.number("id", 1));
    const float x = static_cast<float>(ev.fields.number("x"));
    if (phase == "began") {
      if (m.finger != 0) return true;
      stopSlide();
      m.finger = finger;
      m.xStart = x;
      // With the focus set, the later phases of this finger come to the machine even when it
      // strays outside.
      engine->input.setFocus(m.group, finger);
      tintAll(m.group, kGrey);
      return true;
    }
    if (finger != m.finger) return true;
    if (phase == "moved") {
      // The machine gives up the finger before the row takes it, and the row receives the same
      // event relabelled "began", so it measures from the present position and does not jump. A
      // finger down at 200 hands over at 189; the row then snaps once the finger is below 159.
      if (std::fabs(x - m.xStart) > kHandOver) {
        letGo(m);
        eng::Event began = ev;
        began.fields["phase"] = std::string("began");
        rowTouched(began);
      }
    } else if (phase == "ended") {
      // Released before choosing, so the machine has its normal colours back and no finger when
      // play begins.
      letGo(m);
      choose(m);
    } else if (phase == "cancelled") {
      letGo(m);
    }
    return true;
  }

  void letGo(Machine& m) {
    if (m.group) tintAll(m.group, kWhite);
    // The focus is looked up by finger, so m.finger may be cleared only after this.
    if (engine->input.focus(m.finger) == m.group) engine->input.setFocus(nullptr, m.finger);
    m.finger = 0;
  }

  void stopSlide() {
    engine->scheduler.cancel(transTo_);
    transTo_ = {};
  }

  // The machine whose centre is nearest the middle of the screen (the first of equals).
  int centredMachine() const {
    // 0 means that nothing has been found yet, and is also the result when no machine was built.
    int best = 0;
    float nearest = 0;
    for (int i = 0; i < kMachines; ++i) {
      if (!machines_[i].group) continue;
      const float d = std::fabs(row_->x + machines_[i].group->x - cx_);
      if (best == 0 || d < nearest) {
        best = i + 1;
        nearest = d;
      }
    }
    return best;
  }

  // Reached only when a machine hands a drag over; the row then holds the finger.
  bool rowTouched(eng::Event& ev) {
    const std::string phase = ev.fields.text("phase");
    const int finger = static_cast<int>(ev.fields.number("id", 1));
    const float x = static_cast<float>(ev.fields.number("x"));
    if (phase == "began") {
      if (rowFinger_ != 0) return true;
      stopSlide();
      // The distance from the row's origin to the finger, kept constant through the drag. With the
      // row at -294 and the finger at 500 it is 794; the finger at 480 then puts the row at -314.
      rowXBase_ = x - row_->x;
      rowXStart_ = x;
      rowFinger_ = finger;
      engine->input.setFocus(row_, finger);
      // Fixed at the start of the drag, so the target is at most one machine away however far the
      // row has been pulled.
      currObj_ = centredMachine();
      return true;
    }
    // slideTo() clears rowFinger_, so what is left of a drag that has already snapped ends here.
    if (finger != rowFinger_) return false;
    if (phase == "moved") {
      row_->x = x - rowXBase_;
      // Positive when the finger has gone left, which brings in the next machine. At either end
      // the target is clamped to the machine already there, so the row slides back.
      const float d = rowXStart_ - x;
      if (d > kSnap) slideTo(std::min(currObj_ + 1, kMachines));
      else if (d < -kSnap) slideTo(std::max(currObj_ - 1, 1));
    } else if (phase == "ended" || phase == "cancelled") {
      slideTo(currObj_);
    }
    return true;
  }

  void slideTo(int target) {
    if (engine->input.focus(rowFinger_) == row_) engine->input.setFocus(nullptr, rowFinger_);
    rowFinger_ = 0;
    if (target < 1 || !machines_[target - 1].group) return;
    eng::TweenDef t = timed(kSlideMs);
    t.x = cx_ - machines_[target - 1].group->x;
    transTo_ = tween(row_, t);
    quillLib::playOnFreeChannel(engine->audio, kSlideSFX);
    shown_ = target;
    showArrows();
  }

  void choose(Machine& m) {
    chosen_ = &m;
    showArrows();
    // Chosen as the row slid: it comes to the middle, whole in view.
    stopSlide();
    if (row_->x + m.group->x != cx_) {
      eng::TweenDef centre = timed(kSlideMs);
      centre.x = cx_ - m.group->x;
      tween(row_, centre);
    }
    row_->removeEventListener("touch", rowHandler_);
    if (rowFinger_ != 0 && engine->input.focus(rowFinger_) == row_) engine->input.setFocus(nullptr, rowFinger_);
    rowFinger_ = 0;
    for (Machine& other : machines_) {
      if (other.finger != 0) letGo(other);
      if (other.group) other.group->removeEventListener("touch", other.touch);
      if (&other == &m || !other.group) continue;
      eng::TweenDef away = timed(kSlideMs);
      away.x = other.group->x + (other.group->x > m.group->x ? totalWidth : -totalWidth);
      eng::Group* g = other.group;
      other.group = nullptr;
      away.onComplete = [g] { g->removeSelf(); };
      tween(g, away);
    }
    eng::log::console("CHOSE MACHINE : " + std::to_string(m.index));
    eng::TweenDef in = timed(kCoinArriveMs, 0, eng::Easing::outElastic);
    in.x = rightSide - kCoinButtonMargin - kCoinButtonSide / 2;
    tween(coinButton_, in);
    coinButton_->fields["xPos"] = m.group->fields.number("xPos");
    coinButton_->fields["yPos"] = m.group->fields.number("yPos");
    coinButton_->fields["machine"] = static_cast<eng::DisplayObject*>(m.group);
    everyFrame([this] { update(); });
  }

  // ---- playing --------------------------------------------------------------

  void update() {
    Machine& m = *chosen_;
    const std::string coins = std::to_string(m.coin);
    if (m.counter->text() != coins) m.counter->setText(coins);
    // A product on its way or waiting comes before the coin count, so a machine with coins left
    // still asks for the snack to be taken first.
    const char* say = pending_ ? "Take your Snack!" : m.coin == 0 ? "Insert Coin!" : "Make a Selection!";
    if (title_->text() != say) showTitle(say);
  }

  void insertCoin() {
    quillLib::playOnFreeChannel(engine->audio, kCoinSFX);
    coinButton_->tint = kWhite;
    coinButton_->xScale = coinButton_->yScale = 1;
    if (flyingCoin_) flyingCoin_->removeSelf();  // its tweens go with it: that coin never counts
    flyingCoin_ = nullptr;
    if (!chosen_) return;
    Machine& m = *chosen_;

    auto* coin = quillLib::newImage(engine->images, main_, kCoinImage, kFlyingCoinSide, kFlyingCoinSide, coinButton_->x,
                                    coinButton_->y);
    coin->name = "flying_coin";
    coin->xScale = coin->yScale = 0.5f;
    coin->rotation = 360;
    flyingCoin_ = coin;
    float tx = 0, ty = 0;
    m.group->worldTransform().apply(static_cast<float>(coinButton_->fields.number("xPos")),
                                    static_cast<float>(coinButton_->fields.number("yPos")), tx, ty);
    main_->worldTransform().inverse().apply(tx, ty, tx, ty);
    eng::TweenDef fly = timed(kCoinFlyMs, 0, eng::Easing::inOutQuad);
    fly.x = tx + kCoinOffset[m.index - 1][0];
    fly.y = ty + kCoinOffset[m.index - 1][1];
    fly.xScale = fly.yScale = 1;
    fly.rotation = 0;
    // Then it sinks into the slot: squashed upward while its picture slides up inside it.
    fly.onComplete = [this, coin, &m] {
      eng::TweenDef sink = timed(kCoinSinkMs);
      sink.y = coin->y - (kFlyingCoinSide / 2 - 5);
      sink.yScale = 0.01f;
      sink.fillScaleY = 2;
      sink.fillY = 1;
      sink.onComplete = [&m] { ++m.coin; };
      tween(coin, sink);
    };
    tween(coin, fly);
  }

  // Only the chosen machine's keypad opens: a short drag on another machine
  // still ends in a tap.
  bool openKeypad(Machine& m) {
    if (chosen_ != &m || m.disabled) return true;
    eng::log::console("BRING OAD");
    m.layer->isVisible = true;
    // Shown a moment later, so the opening tap itself cannot close it.
    after(kDismissDelayMs, [&m] { m.dismiss->isVisible = true; });
    return true;
  }

  void closeKeypad(Machine& m) {
    m.layer->isVisible = false;
    m.dismiss->isVisible = false;
  }

  bool keyTouched(Machine& m, Key& k, eng::Event& ev) {
    const std::string phase = ev.fields.text("phase");
    const int finger = static_cast<int>(ev.fields.number("id", 1));
    if (phase == "began") {
      // A nearer key also under the finger takes it.
      if (!m.cells.owns(k.zone, ev.fields.number("x"), ev.fields.number("y"))) return false;
      engine->input.setFocus(k.zone, finger);
      k.finger = finger;
      k.zone->fields["isFocus"] = true;
      k.pressed->isVisible = true;
      return true;
    }
    if (phase != "ended" && phase != "cancelled") return true;
    if (engine->input.focus(finger) == k.zone) engine->input.setFocus(nullptr, finger);
    k.finger = 0;
    k.zone->fields["isFocus"] = false;
    k.pressed->isVisible = false;
    if (phase == "cancelled") return true;
    EventBus.send("pinpad_sound");
    const std::string index = k.def->index;
    if (index == "delete") {
      m.code.clear();
    } else if (index == "okay") {
      tryCode(m);
      m.code.clear();
    } else {
      m.code.add(index);
      eng::log::console("CURRENT CODE : " + m.code.typed());
    }
    return true;
  }

  void tryCode(Machine& m) {
    auto found = m.codes.find(m.code.typed());
    if (m.code.typed().size() != 3 || found == m.codes.end()) {
      EventBus.send("wrong_code_sound");
      return;
    }
    closeKeypad(m);
    if (m.coin == 0) {
      EventBus.send("no_coin_sound");
      voice::say(*engine, "Insert Coin!");
      coinButton_->xScale = coinButton_->yScale = 0.6f;
      eng::TweenDef pulse = timed(kPulseMs, 0, eng::Easing::outElastic);
      pulse.xScale = pulse.yScale = 1;
      tween(coinButton_, pulse);
      return;
    }
    const size_t position = static_cast<size_t>(found->second);
    if (position > m.items.size()) {
      eng::log::console("selectMachineScene: machine " + std::to_string(m.index) + " has no product " + std::to_string(position));
      return;
    }
    m.disabled = true;
    --m.coin;
    dispense(m, m.items[position - 1]);
  }

  void dispense(Machine& m, const eng::Json& item) {
    auto* p = quillLib::newSimpleButton(*engine, m.container, item.value("image", std::string()));
    p->name = "vending_product";
    p->fields["name"] = item.value("name", std::string());
    m.container->y = kDispenseY;
    const float side = static_cast<float>(std::max(p->width, p->height));
    p->xScale = p->yScale = side > 0 ? kProductSide / side : 1;
    p->x = 0;
    p->y = -(m.container->height / 2) - 5 - p->height * p->yScale / 2;
    pending_ = p;
    eng::TweenDef drop = timed(kDropMs, 0, eng::Easing::outBounce);
    drop.y = p->y + m.yDist;
    drop.onComplete = [this, p] { landed(p); };
    tween(p, drop);
    // It first hits the tray 4/11 of the way through its bounce.
    engine->scheduler.after(kDropMs * 4 / 11, [] { EventBus.send("product_drop_sound"); }, tag);
  }

  // Out of the clipped window onto the screen's top level, where it can be taken.
  void landed(quillLib::SimpleButton* p) {
    prizePhoto::prepare(*engine, {p->path, p->fields.text("name"), chosen_ ? chosen_->picture : std::string()});
    quillLib::playOnFreeChannel(engine->audio, kItemSFX);
    float x = 0, y = 0;
    p->parent()->worldTransform().apply(p->x, p->y, x, y);
    view->worldTransform().inverse().apply(x, y, p->x, p->y);
    view->adopt(p);
    p->touchBegan = [this](quillLib::SimpleButton& b, eng::Event&) { take(&b); };
  }

  void take(quillLib::SimpleButton* p) {
    // detach() drops the callback running now: nothing below may touch its captures.
    p->detach();
    quillLib::playOnFreeChannel(engine->audio, kEndingSFX);

    const prizePhoto::Prize photo{p->path, p->fields.text("name"), chosen_ ? chosen_->picture : std::string()};
    quillLib::showPrize(*engine, view, p, tag, "vending_dark", photo, [this] {
      pending_ = nullptr;
      if (chosen_) chosen_->disabled = false;
    });
  }

  // ---- leaving --------------------------------------------------------------

  void leaving() override {
    quillLib::stopAllButClick(engine->audio);
    for (const char* s : kSounds) engine->audio.unload(s);
    quillLib::detachButtons(view);
    for (Machine& m : machines_) {
      if (m.group) m.group->removeEventListener("touch", m.touch);
      if (m.finger != 0) letGo(m);
      for (Key& k : m.keys)
        if (k.finger != 0 && engine->input.focus(k.finger) == k.zone) engine->input.setFocus(nullptr, k.finger);
    }
    row_->removeEventListener("touch", rowHandler_);
    if (rowFinger_ != 0 && engine->input.focus(rowFinger_) == row_) engine->input.setFocus(nullptr, rowFinger_);
  }

  float cx_ = 384, cy_ = 568;
  eng::Group *main_ = nullptr, *row_ = nullptr;
  eng::Handler rowHandler_;
  float rowXBase_ = 0, rowXStart_ = 0;
  int rowFinger_ = 0, currObj_ = 1;
  int shown_ = 1;  // the machine the row shows, or slides to
  std::array<eng::Image*, 2> arrows_{};
  eng::Handle transTo_, titleTween_;
  // A fixed array, so the references that listeners hold to its elements stay valid.
  std::array<Machine, kMachines> machines_{};
  Machine* chosen_ = nullptr;
  eng::Text* title_ = nullptr;
  quillLib::SimpleButton* coinButton_ = nullptr;
  eng::Image* flyingCoin_ = nullptr;
  // The product from dispense() until the prize display calls back; null otherwise.
  quillLib::SimpleButton* pending_ = nullptr;
};

}  // namespace

std::unique_ptr<eng::Scene> newSelectMachineScene() { return std::make_unique<SelectMachineScene>(); }

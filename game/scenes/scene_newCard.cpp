// "scene_newCard": the card application. Apply once, the new card spins in,
// a tap on it opens the keyboard for the card holder's name, written on the
// card as it is typed; Next keeps what the field shows and goes on to
// choosing a PIN. A name kept before is in the field (and on the card) again.
#include <algorithm>
#include <string>

#include "config.h"
#include "engine/engine.h"
#include "gameplay/animations.h"
#include "main.h"
#include "scenes/scenes.h"
#include "scenes/screen.h"
#include "sound/voice.h"
#include "utility/eventBus.h"
#include "utility/fileParsing.h"
#include "utility/hitArea.h"

namespace {

const char* kTag = "cardapply";
constexpr float kW = config::contentWidth, kH = config::contentHeight;
constexpr size_t kNameBytes = 22;

// The card's name strip, from the card's centre at its own size (card.png).
constexpr float kStripLeft = -180, kStripY = 81.5f, kStripWidth = 270;
constexpr float kNameSize = 20;
const eng::Color kNameInk{0.16f, 0.12f, 0.22f, 1};
const eng::Color kNameHint{0.16f, 0.12f, 0.22f, 0.45f};

// The first `limit` bytes of `text`, never ending inside a character: a cut
// UTF-8 character would show as garbage and could not be saved as it was typed.
std::string cutName(const std::string& text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t cut = limit;
  // Step back over continuation bytes to the start of the character the cut falls in.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

class SceneNewCard : public Screen {
 public:
  SceneNewCard() : Screen(kTag) {}

  void create(const eng::Params&) override {
    EventBus.send("showBannerAd");
    layout("game/newCard");
    for (const char* name : {"bg2", "card", "text_name", "next"}) assets[name]->isVisible = false;
    field_ = view->add<eng::TextField>(400.f, 50.f);
    field_->name = "name_field";
    field_->x = 0.35f * kW;
    field_->y = 0.64f * kH;
    field_->font = "system";
    field_->fontSize = 18;
    field_->isVisible = false;
    hitArea::cover(engine->input, {field_});  // 50 high: a finger a little above or below still finds it
    const UserShopData record = getUserData(engine->files);
    if (record.contains("user_name") && record["user_name"].is_string())
      field_->text = cutName(record["user_name"].get<std::string>(), kNameBytes);
  }

  void enter(const eng::Params&) override {
    listen(field_, "userInput", eng::makeHandler([this](eng::Event& e) { onInput(e); }));
    listen("apply_hit", [this](eng::Event&) { apply(); });
    listen("card_apply_finish", [this](eng::Event&) { cardReady(); });
    listen("next_hit", [this](eng::Event&) { next(); });
    voice::say(*engine, "Get a Card!");
  }

 private:
  void leaving() override {
    if (engine->native.keyboardFocus() == field_) engine->native.setKeyboardFocus(nullptr);
    field_->removeSelf();
  }

  void apply() {
    if (applied_) return;
    applied_ = true;
    EventBus.send("button_sound");
    animations::spinEnlarge(engine->scheduler, {assets["card"], tag, 1000, "card_apply_finish"});
  }

  void cardReady() {
    eng::DisplayObject* card = assets["card"];
    listen(card, "tap", eng::makeHandler([this](eng::Event&) {
      EventBus.send("button_sound");
      assets["next"]->isVisible = true;
      field_->isVisible = true;
      engine->native.setKeyboardFocus(field_);
      return true;
    }));
    assets["bg2"]->isVisible = true;
    assets["bg"]->isVisible = false;
    animations::float_(engine->scheduler, {assets["text_name"], tag, 2500});
    nameOnCard_ = view->add<eng::Text>(engine->fonts, "", "systemBold", kNameSize);
    nameOnCard_->name = "card_name";
    nameOnCard_->anchorX = 0;
    writeOnCard();
    voice::say(*engine, "Tap your card and write your name!");
  }

  // The field's name on the card's strip, made smaller to fit; the strip's
  // own hint while there is none.
  void writeOnCard() {
    if (!nameOnCard_) return;
    eng::DisplayObject* card = assets["card"];
    const bool none = field_->text.empty();
    nameOnCard_->setText(none ? "YOUR NAME" : field_->text);
    nameOnCard_->color = none ? kNameHint : kNameInk;
    const float scale = card->xScale;
    const float fit = nameOnCard_->width > 0 ? std::min(1.f, kStripWidth / nameOnCard_->width) : 1.f;
    nameOnCard_->xScale = nameOnCard_->yScale = scale * fit;
    nameOnCard_->x = card->x + kStripLeft * scale;
    nameOnCard_->y = card->y + kStripY * scale;
  }

  void onInput(eng::Event& e) {
    const std::string phase = e.fields.text("phase");
    if (phase == "editing") {
      const std::string cut = cutName(field_->text, kNameBytes);
      if (cut != field_->text) field_->text = cut;
      writeOnCard();
    } else if (phase == "submitted") {
      engine->native.setKeyboardFocus(nullptr);
    }
  }

  // The name is what the field shows, whether or not the keyboard was closed.
  void next() {
    UserShopData record = getUserData(engine->files);
    record["user_name"] = field_->text;
    saveShopData(engine->files, record);
    EventBus.send("button_sound");
    changeScene(*engine, "scene_changePin", {}, "slideLeft");
  }

  eng::TextField* field_ = nullptr;
  eng::Text* nameOnCard_ = nullptr;
  bool applied_ = false;
};

}  // namespace

std::unique_ptr<eng::Scene> newSceneNewCard() { return std::make_unique<SceneNewCard>(); }

/*
 * Keeps the typed digits and draws them, and lights the key under a finger. The two classes share
 * no state: Entry changes its text in add() and shows it only when redraw() is called, while
 * Presses works from the touch handlers that cover() installs. Both hold plain pointers to display
 * objects and check a life token before removing one, since its group may already have destroyed
 * it.
 */
#include "gameplay/pinPad.h"

#include <memory>

#include "app.h"
#include "config.h"
#include "engine/engine.h"
#include "utility/assetManager.h"
#include "utility/factory.h"

namespace pinpad {

const std::vector<std::string>& pressKeys() {
  static const std::vector<std::string> keys = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "enter", "clear"};
  return keys;
}

std::string savedPin(const UserShopData& record) {
  auto it = record.find("user_pin");
  if (it == record.end()) return "";
  // Text goes back as it is, because dumping it as JSON would put quotes round it.
  if (it->is_string()) return it->get<std::string>();
  return eng::dumpJson(*it);
}

// The limit counts characters, so each call must pass a single one: after "482" a "6" gives
// "4826", and a fifth is refused.
bool Entry::add(const std::string& digit) {
  if (typed_.size() >= kMaxDigits) return false;
  typed_ += digit;
  return true;
}

void Entry::redraw() {
  if (auto l = shownLife_.lock(); l && *l) shown_->removeSelf();
  auto t = newText(typed_, 48);
  t->color = eng::Color{0.2f, 0.85f, 0.35f, 1};
  t->name = "typed_pin";
  t->x = 0.5f * config::contentWidth;
  t->y = y_;
  shown_ = static_cast<eng::Text*>(into_->insert(std::move(t)));
  shownLife_ = shown_->lifeToken();
}

namespace {

const char* litPicture(const std::string& key) {
  if (key == "enter") return "assets/images/ATM/enter_press.png";
  if (key == "clear") return "assets/images/ATM/cancel_press.png";
  return "assets/images/ATM/pin_press.png";
}

}  // namespace

void Presses::cover(eng::Group* into, const AssetTable& keys) {
  into_ = into;
  for (const std::string& name : pressKeys()) {
    eng::DisplayObject* key = keys[name];
    // The area itself is unscaled, so the key's scale is multiplied into its size.
    auto* area = into->add<eng::Rect>(key->width * key->xScale, key->height * key->yScale);
    area->name = "press_" + name;
    area->x = key->x;
    area->y = key->y;
    area->alpha = 0.01f;
    area->isHitTestable = true;
    const std::string picture = litPicture(name);
    // The handler captures this, so the Presses object must outlive the areas.
    area->addEventListener("touch", eng::makeHandler([this, area, picture](eng::Event& e) -> bool {
      const std::string phase = e.fields.text("phase");
      const int finger = static_cast<int>(e.fields.number("id", 1));
      if (phase == "began") {
        // Only one lit picture is remembered, so an earlier one goes before its pointer is
        // overwritten.
        clearLit();
        auto* lit = into_->add<eng::Image>(picture, 91.f, 39.f);
        lit->name = "key_lit";
        lit->width = 91;
        lit->height = 39;
        lit->x = area->x;
        lit->y = area->y;
        lit_ = lit;
        litLife_ = lit->lifeToken();
        engine().input.setFocus(area, finger);
      } else if (phase == "ended" || phase == "cancelled") {
        engine().input.setFocus(nullptr, finger);
        clearLit();
      }
      return true;
    }));
  }
}

void Presses::clearLit() {
  if (auto l = litLife_.lock(); l && *l) lit_->removeSelf();
  lit_ = nullptr;
}

}  // namespace pinpad

/*
 * Supplies keypads with their key names, the typed digits and the lit key under the finger. Cancel
 * is in the longer key list, so it gets a touch cell, but not in the shorter one, so it never
 * lights. A began touch lays one picture over its key, and an ended or cancelled touch takes it
 * off.
 */
#include "gameplay/pinPad.h"

#include <algorithm>
#include <memory>

#include "config.h"
#include "engine/engine.h"
#include "utility/assetManager.h"
#include "utility/factory.h"
#include "utility/hitArea.h"

namespace pinpad {

const std::vector<std::string>& pressKeys() {
  static const std::vector<std::string> keys = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "enter", "clear"};
  return keys;
}

const std::vector<std::string>& padKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> all = pressKeys();
    all.push_back("cancel");
    return all;
  }();
  return keys;
}

std::string savedPin(const UserShopData& record) {
  auto it = record.find("user_pin");
  if (it == record.end()) return "";
  // Text is tested first, since dumping it as JSON would put quotes round the digits.
  if (it->is_string()) return it->get<std::string>();
  return eng::dumpJson(*it);
}

KeypadEntry entry(eng::Fonts& fonts, eng::Group* into, float y) {
  KeypadEntry typed(kMaxDigits);
  typed.showIn(fonts, into, {0.5f * config::contentWidth, y, 48, {0.2f, 0.85f, 0.35f, 1}, "typed_pin"});
  return typed;
}

namespace {

const char* litPicture(const std::string& key) {
  if (key == "enter") return "assets/images/ATM/enter_press.png";
  if (key == "clear") return "assets/images/ATM/cancel_press.png";
  return "assets/images/ATM/pin_press.png";
}

}  // namespace

void Presses::cover(eng::Input& input, eng::Images& images, eng::Group* into, const AssetTable& keys) {
  into_ = into;
  std::vector<eng::DisplayObject*> pad;
  for (const std::string& name : padKeys()) pad.push_back(keys[name]);
  // The callback holds this object and the image store by reference, so both must outlive the
  // cells.
  hitArea::cover(input, pad, [this, &images](eng::DisplayObject* key, const eng::Event& e) {
    const std::string phase = e.fields.text("phase");
    // Lifting a finger from whichever key clears the light, even one another finger lit.
    if (phase == "ended" || phase == "cancelled") {
      clearLit();
      return;
    }
    const auto& lit = pressKeys();
    if (phase != "began" || std::find(lit.begin(), lit.end(), key->name) == lit.end()) return;
    clearLit();
    auto* image = into_->add<eng::Image>(images, litPicture(key->name), 91.f, 39.f);
    image->name = "key_lit";
    image->width = 91;
    image->height = 39;
    image->x = key->x;
    image->y = key->y;
    lit_ = image;
    litLife_ = image->lifeToken();
  });
}

void Presses::clearLit() {
  // The token tells whether the picture still exists; if its group went first, lit_ dangles and
  // must not be followed.
  if (auto l = litLife_.lock(); l && *l) lit_->removeSelf();
  lit_ = nullptr;
}

}  // namespace pinpad

/*
 * Keeps the typed digits in one string and copies it to an on-screen text after each change, for
 * as long as that text exists.
 */
#include "utility/keypadEntry.h"

#include "utility/factory.h"

void KeypadEntry::showIn(eng::Fonts& fonts, eng::Group* into, const Look& look) {
  auto t = newText(fonts, typed_, look.size);
  t->color = look.color;
  t->name = look.name;
  t->x = look.x;
  t->y = look.y;
  text_ = static_cast<eng::Text*>(into->insert(std::move(t)));
  textLife_ = text_->lifeToken();
}

bool KeypadEntry::add(const std::string& digit) {
  if (typed_.size() >= most_) {
    if (!rolls_ || typed_.empty()) return false;
    // With most_ at 3, "123" and then "4" gives "234".
    typed_.erase(0, 1);
  }
  typed_ += digit;
  show();
  return true;
}

void KeypadEntry::clear() {
  typed_.clear();
  show();
}

void KeypadEntry::show() {
  if (auto l = textLife_.lock(); l && *l) text_->setText(typed_);
}

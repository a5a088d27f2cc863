// What a child has typed on a keypad, shown as one text as it is typed: the
// ATM's PIN, a new PIN, a vending machine's code, the grown-up's answer.
// It holds at most `most` digits; past that a digit is ignored, or, for an
// entry that rolls, it pushes out the oldest (a vending machine reads the
// last three pressed).
#pragma once
#include <memory>
#include <string>

#include "engine/display.h"

class KeypadEntry {
 public:
  struct Look {
    float x = 0, y = 0, size = 48;
    eng::Color color = {};
    std::string name = {};
  };

  explicit KeypadEntry(size_t most, bool rolls = false) : most_(most), rolls_(rolls) {}
  // Where it shows: an empty text measured with `fonts`, made on top of `into` now.
  void showIn(eng::Fonts& fonts, eng::Group* into, const Look& look);

  const std::string& typed() const { return typed_; }
  // False when the digit was ignored.
  bool add(const std::string& digit);
  void clear();

 private:
  void show();
  size_t most_;
  bool rolls_;
  std::string typed_;
  eng::Text* text_ = nullptr;
  std::weak_ptr<int> textLife_;
};

// What the ATM and the PIN change share of their keypads: the typed PIN (at
// most four digits, drawn as green text as typed), the lit look of the key
// under the finger, and the saved PIN as text.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "utility/fileParsing.h"
#include "utility/keypadEntry.h"

class AssetTable;
namespace eng {
class DisplayObject;
class Group;
class Input;
class Text;
}  // namespace eng

namespace pinpad {

inline constexpr size_t kMaxDigits = 4;

// The keys that light up under the finger (cancel does not).
const std::vector<std::string>& pressKeys();
// Every key of a pad: the lit ones and cancel.
const std::vector<std::string>& padKeys();

// The saved PIN as the digits the child typed: a number in a new record
// (4826), the text as typed after a change ("0042", "").
std::string savedPin(const UserShopData& record);

// The PIN as typed, drawn centred at (0.5 width, y) on top of `into`.
KeypadEntry entry(eng::Fonts& fonts, eng::Group* into, float y);

// Lays the keypad's cells (utility/hitArea.h) over every key of `keys`, so
// a key takes the finger anywhere near it; while a finger is down on one of
// `pressKeys()`, the key's lit picture lies over it.
class Presses {
 public:
  void cover(eng::Input& input, eng::Images& images, eng::Group* into, const AssetTable& keys);
  void clearLit();

 private:
  eng::Group* into_ = nullptr;
  eng::DisplayObject* lit_ = nullptr;
  std::weak_ptr<int> litLife_;
};

}  // namespace pinpad

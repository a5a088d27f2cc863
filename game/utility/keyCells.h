// Targets a small finger can hit. Each key takes its touches and taps in a
// cell round it: what it draws, and at least 88 x 88 units. Where two keys
// stand side by side with less than a cell between their cells, or cells
// that would overlap, the space between belongs to the nearer key: the two
// meet halfway between their centres, across the way they lie apart (keys
// in rows and columns, as a keypad's, then own exactly what is nearest them).
//
// The cells are invisible areas laid over the keys in the keys' own group. A
// touch or a tap on a cell is handed to the key's own listeners, as if the
// key itself had been touched; a hidden or removed key takes nothing. A cell
// keeps the finger that went down on it, so every phase of that touch comes
// through it (and goes nowhere once its key has been removed).
#pragma once
#include <functional>
#include <vector>

namespace eng {
class DisplayObject;
class Rect;
struct Event;
}  // namespace eng

namespace keyCells {

inline constexpr float kLeast = 88;

// A box by its centre and size.
struct Box {
  float x = 0, y = 0, w = 0, h = 0;
};

// The cell of each key, in the same order.
std::vector<Box> cells(const std::vector<Box>& keys);

// Told of each touch on a cell before its key is.
using TouchHook = std::function<void(eng::DisplayObject* key, const eng::Event& touch)>;

// Lays the cells of `keys` (all in one group) over them, named "cell_" and
// the key's name. Returns them in the same order.
std::vector<eng::Rect*> cover(const std::vector<eng::DisplayObject*>& keys, TouchHook onTouch = nullptr);

}  // namespace keyCells

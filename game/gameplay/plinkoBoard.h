// The coin-drop board as data: every fixed body with its place, size and
// surface, and the six prize zones along the bottom. The scene makes its
// bodies from this table, and the board's picture (art/gen/bank_plinko.py)
// draws the same pegs, dividers and walls at the same places.
//
// Units: content units (768 x 1136), centres; densities, friction and bounce
// as a common 2D rigid-body engine takes them.
#pragma once
#include <string>
#include <vector>

#include "engine/physics.h"

namespace eng {
class DisplayObject;
class Group;
}  // namespace eng

namespace plinko {

inline constexpr float kCoinRadius = 40, kPegRadius = 10;
inline constexpr float kGravity = 30;  // m/s^2, down

struct Part {
  std::string name;  // "peg", "divider", "wall", "ground"
  eng::Shape shape;
  float x, y;
  float w, h;  // a circle's diameter in both
  float friction, bounce;
};
inline constexpr float kDensity = 3;

// Ground, dividers, walls, then the pegs (set A row by row, then set B).
const std::vector<Part>& board();

// Where the coin's centre fits between the walls, left and right.
struct Room {
  float left, right;
};
Room coinRoom();

// The surface of the coin itself.
inline constexpr float kCoinFriction = 0.5f, kCoinBounce = 0;

struct Prize {
  int slot;  // 1 to 6, left to right
  long long prize;
  float x, y;  // zone centre
};
inline constexpr float kZoneSize = 50;
const std::vector<Prize>& prizes();

// The six zones as almost transparent 50 x 50 squares in `into`, slot order.
std::vector<eng::DisplayObject*> makeZones(eng::Group* into);

// The prize of the last zone, in slot order, whose box overlaps the coin's
// (touching edges count); 0 when none does.
long long prizeFor(const std::vector<eng::DisplayObject*>& zones, const eng::DisplayObject* coin);

}  // namespace plinko

/*
 * Holds the fixed bodies and the prizes as tables built once, on first use, and works out the rest
 * from them. coinRoom() finds the walls by name in board(), and makeZones() turns prizes() into
 * squares that prizeFor() tests against the coin. Each square carries its own prize, so prizeFor()
 * never looks back at the table.
 */
#include "gameplay/plinkoBoard.h"

#include <algorithm>

#include "config.h"
#include "engine/display.h"
#include "utility/collision.h"

namespace plinko {
namespace {

constexpr float kW = config::contentWidth, kH = config::contentHeight;

std::vector<Part> build() {
  std::vector<Part> parts;
  // Its top lies at 1155.3 - 25 = 1130.3, just above the bottom edge at 1136.
  parts.push_back({"ground", eng::Shape::box, 0.5f * kW, 1.017f * kH, kW, 50, 0.5f, 0});
  for (float x : {0.164f, 0.328f, 0.492f, 0.664f, 0.833f})
    parts.push_back({"divider", eng::Shape::box, x * kW, 0.945f * kH, 10, 110, 0.5f, 0});
  // The walls are the only springy bodies.
  for (float x : {0.018f, 0.978f}) parts.push_back({"wall", eng::Shape::box, x * kW, 0.48f * kH, 15, kH, 0, 0.3f});
  const float d = 2 * kPegRadius;
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 5; ++col)
      parts.push_back({"peg", eng::Shape::circle, 126 + 128.7f * col, 155.f + 200 * row, d, d, 0.5f, 0});
  // Set B sits between set A's columns, in the rows between.
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 6; ++col)
      parts.push_back({"peg", eng::Shape::circle, 60.f + 129 * col, 258.f + 200 * row, d, d, 0.5f, 0});
  return parts;
}

}  // namespace

const std::vector<Part>& board() {
  static const std::vector<Part> parts = build();
  return parts;
}

// The bounds start reversed, at 768 and 0, so the first wall on each side replaces them. The left
// wall gives 13.8 + 7.5 + 40 = 61.3 and the right one 751.1 - 7.5 - 40 = 703.6.
Room coinRoom() {
  Room room{kW, 0};
  for (const Part& p : board()) {
    if (p.name != "wall") continue;
    if (p.x < kW / 2) room.left = std::min(room.left, p.x + p.w / 2 + kCoinRadius);
    else room.right = std::max(room.right, p.x - p.w / 2 - kCoinRadius);
  }
  return room;
}

const std::vector<Prize>& prizes() {
  static const std::vector<Prize> table = {{1, 0, 58, 1091},   {2, 100, 188, 1091}, {3, 25, 320, 1091},
                                           {4, 500, 454, 1091}, {5, 50, 574, 1091},  {6, 0, 704, 1091}};
  return table;
}

std::vector<eng::DisplayObject*> makeZones(eng::Group* into) {
  std::vector<eng::DisplayObject*> zones;
  for (const Prize& p : prizes()) {
    auto* z = into->add<eng::Rect>(kZoneSize, kZoneSize);
    z->name = "prize_" + std::to_string(p.slot);
    z->x = p.x;
    z->y = p.y;
    z->alpha = 0.01f;
    z->fields["prize"] = double(p.prize);
    zones.push_back(z);
  }
  return zones;
}

long long prizeFor(const std::vector<eng::DisplayObject*>& zones, const eng::DisplayObject* coin) {
  long long won = 0;
  // No early exit, so a later zone overwrites an earlier one: a box 80 wide centred at 123 touches
  // slots 1 and 2 and wins 100.
  for (const eng::DisplayObject* z : zones)
    if (isColliding(z, coin)) won = static_cast<long long>(z->fields.number("prize", 0));
  return won;
}

}  // namespace plinko

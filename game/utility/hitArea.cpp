#include "utility/hitArea.h"

#include <algorithm>
#include <cmath>

#include "engine/display.h"

namespace hitArea {

namespace {

// How many content units one unit of `o`'s parent is on screen.
float screenScale(const eng::DisplayObject* o) {
  if (!o->parent()) return 1;
  const eng::Affine m = o->parent()->worldTransform();
  const float s = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  return s > 0 ? s : 1;
}

}  // namespace

void Cells::add(eng::DisplayObject* zone, float w, float h) { members_.push_back({zone, zone->x, zone->y, w, h}); }

void Cells::spread(float least) {
  for (const Member& m : members_) {
    const float reach = least / screenScale(m.zone);
    float left = std::max(m.w, reach) / 2, right = left;
    float up = std::max(m.h, reach) / 2, down = up;
    for (const Member& n : members_) {
      if (&n == &m) continue;
      const float dx = n.x - m.x, dy = n.y - m.y;
      const bool sameRow = std::fabs(dy) < (m.h + n.h) / 2, sameColumn = std::fabs(dx) < (m.w + n.w) / 2;
      if (sameRow == sameColumn) continue;  // drawn over each other, or diagonal: owns() decides
      const float gap = sameRow ? std::fabs(dx) - (m.w + n.w) / 2 : std::fabs(dy) - (m.h + n.h) / 2;
      if (gap >= reach) continue;  // far apart: the space between is nobody's
      const float halfway = (sameRow ? m.w : m.h) / 2 + gap / 2;
      float& side = sameRow ? (dx > 0 ? right : left) : (dy > 0 ? down : up);
      side = std::max(side, halfway);
    }
    m.zone->width = left + right;
    m.zone->height = up + down;
    m.zone->x = m.x + (right - left) / 2;
    m.zone->y = m.y + (down - up) / 2;
  }
}

bool Cells::owns(const eng::DisplayObject* zone, double x, double y) const {
  const Member* best = nullptr;
  float bestGap = 0, bestCentre = 0;
  for (const Member& m : members_) {
    if (!m.zone->parent() || !m.zone->visibleOnScreen() || !m.zone->boxContains(static_cast<float>(x), static_cast<float>(y))) continue;
    float lx = 0, ly = 0;
    m.zone->parent()->worldTransform().inverse().apply(static_cast<float>(x), static_cast<float>(y), lx, ly);
    // How far the point is from what is drawn (0 on it), then from its centre.
    const float gx = std::max(0.f, std::fabs(lx - m.x) - m.w / 2), gy = std::max(0.f, std::fabs(ly - m.y) - m.h / 2);
    const float gap = std::hypot(gx, gy), centre = std::hypot(lx - m.x, ly - m.y);
    if (!best || gap < bestGap || (gap == bestGap && centre < bestCentre)) {
      best = &m;
      bestGap = gap;
      bestCentre = centre;
    }
  }
  return !best || best->zone == zone;
}

}  // namespace hitArea

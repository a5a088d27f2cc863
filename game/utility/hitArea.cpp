#include "utility/hitArea.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/display.h"
#include "engine/input.h"

namespace hitArea {

namespace {

// How many content units one unit of `o`'s parent is on screen.
float screenScale(const eng::DisplayObject* o) {
  if (!o->parent()) return 1;
  const eng::Affine m = o->parent()->worldTransform();
  const float s = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  return s > 0 ? s : 1;
}

bool alive(const std::weak_ptr<int>& life) {
  auto l = life.lock();
  return l && *l;
}

}  // namespace

void Cells::add(eng::DisplayObject* zone, float w, float h, const eng::DisplayObject* drawn) {
  members_.push_back({zone, drawn, drawn ? drawn->lifeToken() : std::weak_ptr<int>(), zone->x, zone->y, w, h});
}

bool Cells::Member::shown() const {
  if (!zone->parent() || !zone->visibleOnScreen()) return false;
  return !drawn || (alive(drawnLife) && drawn->visibleOnScreen());
}

void Cells::spread(float least) {
  for (const Member& m : members_) {
    const float reach = least / screenScale(m.zone);
    // The member's centre and drawn size, and how far it reaches, each way (0: across, 1: down).
    auto at = [](const Member& o, int way) { return way ? o.y : o.x; };
    auto size = [](const Member& o, int way) { return way ? o.h : o.w; };
    auto band = [&](const Member& o, int way) { return std::max(size(o, way), reach) / 2; };
    float left = band(m, 0), right = left, up = band(m, 1), down = up;
    for (const Member& n : members_) {
      if (&n == &m) continue;
      // Neighbours the way they lie furthest apart, when their bands the other
      // way overlap and no member stands between them in that band.
      const int along = std::fabs(n.x - m.x) >= std::fabs(n.y - m.y) ? 0 : 1, across = 1 - along;
      if (std::fabs(at(n, across) - at(m, across)) >= band(m, across) + band(n, across)) continue;
      const float lo = std::min(at(m, along), at(n, along)), hi = std::max(at(m, along), at(n, along));
      const bool between = std::any_of(members_.begin(), members_.end(), [&](const Member& o) {
        return &o != &m && &o != &n && at(o, along) > lo && at(o, along) < hi &&
               std::fabs(at(o, across) - at(m, across)) < band(o, across) + band(m, across);
      });
      const float gap = hi - lo - (size(m, along) + size(n, along)) / 2;
      if (between || gap >= reach) continue;  // the space between is another's, or nobody's
      const float halfway = size(m, along) / 2 + gap / 2;
      float& side = along == 0 ? (n.x > m.x ? right : left) : (n.y > m.y ? down : up);
      side = std::max(side, halfway);
    }
    const float x0 = m.x - left, x1 = m.x + right, y0 = m.y - up, y1 = m.y + down;
    m.zone->x = (x0 + x1) / 2;
    m.zone->y = (y0 + y1) / 2;
    m.zone->width = x1 - x0;
    m.zone->height = y1 - y0;
  }
}

bool Cells::owns(const eng::DisplayObject* zone, double x, double y) const {
  const Member* best = nullptr;
  float bestGap = 0, bestCentre = 0;
  for (const Member& m : members_) {
    if (!m.shown() || !m.zone->boxContains(static_cast<float>(x), static_cast<float>(y))) continue;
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

std::vector<eng::Rect*> cover(eng::Input& input, const std::vector<eng::DisplayObject*>& keys, TouchHook onTouch) {
  std::vector<eng::Rect*> out;
  if (keys.empty() || !keys[0]->parent()) return out;
  eng::Group* into = keys[0]->parent();
  for (eng::DisplayObject* key : keys) {
    auto* cell = into->add<eng::Rect>(key->width, key->height);
    cell->name = "cell_" + key->name;
    cell->x = key->x;
    cell->y = key->y;
    cell->alpha = 0;
    cell->isHitTestable = true;
    out.push_back(cell);
  }
  // The later key first: a touch exactly between two goes to the one on top.
  auto cells = std::make_shared<Cells>();
  for (size_t i = keys.size(); i-- > 0;)
    cells->add(out[i], keys[i]->width * std::fabs(keys[i]->xScale), keys[i]->height * std::fabs(keys[i]->yScale), keys[i]);
  cells->spread();
  for (size_t i = 0; i < keys.size(); ++i) {
    eng::DisplayObject* key = keys[i];
    eng::Rect* cell = out[i];
    auto alive = [life = key->lifeToken()] {
      auto l = life.lock();
      return l && *l;
    };
    // A shown key, and no other drawn nearer the point.
    auto takes = [cell, key, alive, cells](const eng::Event& e) {
      return alive() && key->visibleOnScreen() && cells->owns(cell, e.fields.number("x"), e.fields.number("y"));
    };
    // The key's own listeners hear it, with the key as the target.
    auto tell = [key](const eng::Event& e) {
      eng::Event told = e;
      told.fields["target"] = key;
      key->dispatchEvent(told);
    };
    cell->addEventListener("touch", eng::makeHandler([&input, cell, key, alive, takes, tell, onTouch](eng::Event& e) -> bool {
      const std::string phase = e.fields.text("phase");
      const int finger = static_cast<int>(e.fields.number("id", 1));
      // Only a finger that went down here, on a key that can take it.
      if (phase == "began" ? !takes(e) : input.focus(finger) != cell) return false;
      // A key removed while the finger was down hears no more of it.
      if (alive()) {
        if (onTouch) onTouch(key, e);
        tell(e);
      }
      if (phase == "began") input.setFocus(cell, finger);
      else if (phase == "ended" || phase == "cancelled") input.setFocus(nullptr, finger);
      return true;
    }));
    cell->addEventListener("tap", eng::makeHandler([takes, tell](eng::Event& e) -> bool {
      if (!takes(e)) return false;
      tell(e);
      return true;
    }));
  }
  return out;
}

}  // namespace hitArea

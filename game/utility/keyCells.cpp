#include "utility/keyCells.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app.h"
#include "engine/engine.h"

namespace keyCells {
namespace {

struct Edges {
  float lo[2], hi[2];  // left and top, right and bottom
};

}  // namespace

std::vector<Box> cells(const std::vector<Box>& keys) {
  std::vector<Edges> e;
  for (const Box& k : keys) {
    const float w = std::max(k.w, kLeast) / 2, h = std::max(k.h, kLeast) / 2;
    e.push_back({{k.x - w, k.y - h}, {k.x + w, k.y + h}});
  }
  for (size_t i = 0; i < keys.size(); ++i)
    for (size_t j = i + 1; j < keys.size(); ++j) {
      const float d[2] = {keys[j].x - keys[i].x, keys[j].y - keys[i].y};
      const int along = std::fabs(d[0]) >= std::fabs(d[1]) ? 0 : 1, across = 1 - along;
      Edges& a = d[along] >= 0 ? e[i] : e[j];  // the one before, the way they lie apart
      Edges& b = d[along] >= 0 ? e[j] : e[i];
      // Neighbours side by side, with less than a cell between them (or
      // overlapping): what lies between goes to the nearer.
      const bool sideBySide = a.lo[across] < b.hi[across] && b.lo[across] < a.hi[across];
      if (!sideBySide || b.lo[along] - a.hi[along] >= kLeast) continue;
      const float mid = ((along ? keys[i].y : keys[i].x) + (along ? keys[j].y : keys[j].x)) / 2;
      a.hi[along] = b.lo[along] = mid;
    }
  std::vector<Box> out;
  for (const Edges& c : e)
    out.push_back({(c.lo[0] + c.hi[0]) / 2, (c.lo[1] + c.hi[1]) / 2, c.hi[0] - c.lo[0], c.hi[1] - c.lo[1]});
  return out;
}

std::vector<eng::Rect*> cover(const std::vector<eng::DisplayObject*>& keys, TouchHook onTouch) {
  std::vector<eng::Rect*> out;
  if (keys.empty() || !keys[0]->parent()) return out;
  eng::Group* into = keys[0]->parent();
  std::vector<Box> boxes;
  for (const eng::DisplayObject* k : keys)
    boxes.push_back({k->x, k->y, k->width * std::fabs(k->xScale), k->height * std::fabs(k->yScale)});
  const std::vector<Box> cs = cells(boxes);
  for (size_t i = 0; i < keys.size(); ++i) {
    eng::DisplayObject* key = keys[i];
    auto* cell = into->add<eng::Rect>(cs[i].w, cs[i].h);
    cell->name = "cell_" + key->name;
    cell->x = cs[i].x;
    cell->y = cs[i].y;
    cell->alpha = 0;
    cell->isHitTestable = true;
    auto alive = [life = key->lifeToken()] {
      auto l = life.lock();
      return l && *l;
    };
    auto takes = [key, alive] { return alive() && key->visibleOnScreen(); };
    // The key's own listeners hear it, with the key as the target.
    auto tell = [key](const eng::Event& e) {
      eng::Event told = e;
      told.fields["target"] = key;
      key->dispatchEvent(told);
    };
    cell->addEventListener("touch", eng::makeHandler([cell, key, alive, takes, tell, onTouch](eng::Event& e) -> bool {
      const std::string phase = e.fields.text("phase");
      const int finger = static_cast<int>(e.fields.number("id", 1));
      // Only a finger that went down here, on a key that can take it.
      if (phase == "began" ? !takes() : engine().input.focus(finger) != cell) return false;
      // A key removed while the finger was down hears no more of it.
      if (alive()) {
        if (onTouch) onTouch(key, e);
        tell(e);
      }
      if (phase == "began") engine().input.setFocus(cell, finger);
      else if (phase == "ended" || phase == "cancelled") engine().input.setFocus(nullptr, finger);
      return true;
    }));
    cell->addEventListener("tap", eng::makeHandler([takes, tell](eng::Event& e) -> bool {
      if (!takes()) return false;
      tell(e);
      return true;
    }));
    out.push_back(cell);
  }
  return out;
}

}  // namespace keyCells

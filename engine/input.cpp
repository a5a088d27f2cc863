#include "engine/input.h"

#include <algorithm>
#include <cmath>

namespace eng {

const char* phaseName(Phase p) {
  switch (p) {
    case Phase::began: return "began";
    case Phase::moved: return "moved";
    case Phase::ended: return "ended";
    case Phase::cancelled: return "cancelled";
  }
  return "";
}

namespace {
// An object's share of the alpha it is drawn with; a hit-testable one counts
// as opaque here, so its own alpha 0 does not stop touches.
float touchAlpha(const DisplayObject& o) { return o.isHitTestable ? 1.f : o.alpha; }

// Where the renderer clips a clipping group's children: its upright on-screen bounds.
bool insideClip(const Group& g, float x, float y) {
  const Bounds b = g.contentBounds();
  return b.width() > 0 && b.height() > 0 && x >= b.xMin && x <= b.xMax && y >= b.yMin && y <= b.yMax;
}

// The renderer's rule: what is not drawn (hidden, faded to 0 with its parents'
// alpha, outside a clipping parent) is not touched.
void collect(const Group* g, float x, float y, float alpha, std::vector<DisplayObject*>& out) {
  if (!g->isVisible || g->inert) return;
  alpha *= touchAlpha(*g);
  if (alpha <= 0) return;
  if (g->clip && !insideClip(*g, x, y)) return;
  for (int i = g->numChildren() - 1; i >= 0; --i) {
    DisplayObject* c = g->child(i);
    if (!c->isVisible || c->inert) continue;
    if (c->kind() == Kind::Group) {
      collect(static_cast<Group*>(c), x, y, alpha, out);
      continue;
    }
    if (alpha * touchAlpha(*c) <= 0) continue;
    if (c->boxContains(x, y)) out.push_back(c);
  }
}
}  // namespace

std::vector<DisplayObject*> Input::hitTest(float x, float y) const {
  std::vector<DisplayObject*> out;
  collect(stage_, x, y, 1.f, out);
  return out;
}

void Input::setFocus(DisplayObject* obj, int finger) {
  Finger& f = fingers_[finger];
  f.focus = obj;
  f.focusLife = obj ? obj->lifeToken() : std::weak_ptr<int>();
}

DisplayObject* Input::focus(int finger) const {
  auto it = fingers_.find(finger);
  if (it == fingers_.end() || !it->second.focus) return nullptr;
  auto l = it->second.focusLife.lock();
  return l && *l ? it->second.focus : nullptr;
}

bool Input::deliver(Event& e, const std::vector<DisplayObject*>& hits) {
  // Each hit object, then its parents; a group shared by several hits is told once.
  std::vector<DisplayObject*> order;
  for (DisplayObject* h : hits)
    for (DisplayObject* o = h; o && o != stage_; o = o->parent())
      if (std::find(order.begin(), order.end(), o) == order.end()) order.push_back(o);
  std::vector<std::weak_ptr<int>> lives;
  for (auto* o : order) lives.push_back(o->lifeToken());
  for (size_t i = 0; i < order.size(); ++i) {
    auto l = lives[i].lock();
    if (!l || !*l) continue;  // removed by an earlier listener
    // An earlier listener may have left the scene: what is leaving hears no more.
    if (!order[i]->hasListener(e.name) || order[i]->withinInert()) continue;
    e.fields["target"] = order[i];
    if (order[i]->dispatchEvent(e)) return true;
  }
  return false;
}

void Input::touch(Phase phase, float x, float y, int finger) {
  Finger& f = fingers_[finger];
  if (phase == Phase::began) {
    f = Finger{x, y, false, {}, nullptr};
  } else if (std::hypot(x - f.xStart, y - f.yStart) > kTapSlop) {
    f.wandered = true;
  }
  Event e{"touch", {}};
  e.fields["phase"] = std::string(phaseName(phase));
  e.fields["x"] = double(x);
  e.fields["y"] = double(y);
  e.fields["xStart"] = double(f.xStart);
  e.fields["yStart"] = double(f.yStart);
  e.fields["id"] = double(finger);

  // The tap belongs to what was under the finger when it lifted, not to what
  // the release itself put there (a button that changes the scene on release).
  const bool tap = phase == Phase::ended && !f.wandered;
  const std::vector<DisplayObject*> tapHits = tap ? hitTest(x, y) : std::vector<DisplayObject*>();

  if (DisplayObject* focused = focus(finger)) {
    // The finger stays with its object; once that is leaving, it tells no one.
    if (!focused->withinInert()) {
      e.fields["target"] = focused;
      focused->dispatchEvent(e);
    }
  } else {
    deliver(e, hitTest(x, y));
  }

  if (phase == Phase::ended || phase == Phase::cancelled) {
    fingers_.erase(finger);
    if (tap) {
      Event t{"tap", {}};
      t.fields["x"] = double(x);
      t.fields["y"] = double(y);
      t.fields["numTaps"] = 1.0;
      deliver(t, tapHits);
    }
  }
}

}  // namespace eng

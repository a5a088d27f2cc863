/*
 * Implements the display tree: the affine maths from local to content positions, the ownership and
 * removal of objects, their bounds and hit tests, and the sizing of pictures and texts. World
 * transforms are worked out from the parent chain at each call, so nothing has to be refreshed
 * when an object moves. Removal takes two steps: removeSelf() detaches an object, ends its life
 * tokens and parks it with the topmost group, and sweepRemoved() frees it later.
 */
#include "engine/display.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/fonts.h"
#include "engine/images.h"

namespace eng {
namespace {
constexpr float kPi = 3.14159265358979f;
}  // namespace

// ---- Affine ----

Affine Affine::operator*(const Affine& o) const {
  // The offset of o passes through this map's linear part before tx and ty are added: with a = 2,
  // c = 0, tx = 10 and o.tx = 5 the new tx is 20.
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
          a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

void Affine::apply(float x, float y, float& ox, float& oy) const {
  ox = a * x + c * y + tx;
  oy = b * x + d * y + ty;
}

Affine Affine::inverse() const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The new offset is the inverted linear part applied to (-tx, -ty), so the point (tx, ty) maps
  // back to the origin.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// ---- DisplayObject ----

DisplayObject::DisplayObject(Kind k) : kind_(k), life_(std::make_shared<int>(1)) {}
// The token is zeroed as well as released, so a holder that has locked it still sees that the
// object is gone.
DisplayObject::~DisplayObject() { *life_ = 0; }

const char* DisplayObject::typeName() const {
  switch (kind_) {
    case Kind::Group: return "group";
    case Kind::Image: return "image";
    case Kind::Rect: return "rect";
    case Kind::Text: return "text";
    case Kind::TextField: return "textfield";
  }
  return "object";
}

bool DisplayObject::visibleOnScreen() const {
  for (const DisplayObject* o = this; o; o = o->parent_)
    if (!o->isVisible) return false;
  return inTree();
}

bool DisplayObject::withinInert() const {
  for (const DisplayObject* o = this; o; o = o->parent_)
    if (o->inert) return true;
  return false;
}

bool DisplayObject::inTree() const {
  // Climbs to the top of the tree. Only a group marked by setRoot() counts, so a detached object
  // or a tree of its own gives false.
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->kind_ == Kind::Group && static_cast<const Group*>(o)->isRoot();
}

Affine DisplayObject::localTransform() const {
  float r = rotation * kPi / 180.f;
  float cs = std::cos(r), sn = std::sin(r);
  // Scales first, then turns, then moves. At 90 degrees and scale 1 the point (1, 0) goes to (0,
  // 1), before x and y are added.
  return {cs * xScale, sn * xScale, -sn * yScale, cs * yScale, x, y};
}

Affine DisplayObject::worldTransform() const {
  Affine m = localTransform();
  // Each parent's map goes in front, so the object's own is applied first and the topmost group's
  // last.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
  return m;
}

// Maps all four corners, because a turn can make any of them the outermost: a 100 x 100 square
// turned by 45 degrees gets bounds about 141 wide.
Bounds DisplayObject::contentBounds() const {
  Affine m = worldTransform();
  float x0 = -anchorX * width, y0 = -anchorY * height;
  float x1 = x0 + width, y1 = y0 + height;
  float px[4], py[4];
  m.apply(x0, y0, px[0], py[0]);
  m.apply(x1, y0, px[1], py[1]);
  m.apply(x1, y1, px[2], py[2]);
  m.apply(x0, y1, px[3], py[3]);
  Bounds b{px[0], py[0], px[0], py[0]};
  for (int i = 1; i < 4; ++i) {
    b.xMin = std::min(b.xMin, px[i]);
    b.yMin = std::min(b.yMin, py[i]);
    b.xMax = std::max(b.xMax, px[i]);
    b.yMax = std::max(b.yMax, py[i]);
  }
  return b;
}

bool DisplayObject::boxContains(float cx, float cy) const {
  float lx, ly;
  // The point is brought into the object's own space, where the box is upright, so a turned object
  // is tested by its real outline and not by its wider contentBounds(). The edges count as inside.
  worldTransform().inverse().apply(cx, cy, lx, ly);
  float x0 = -anchorX * width, y0 = -anchorY * height;
  return lx >= x0 && lx <= x0 + width && ly >= y0 && ly <= y0 + height;
}

// Reaches the whole subtree: removed objects stay allocated until the sweep, so tweens and focus
// on a child must learn from its token that it is gone.
void DisplayObject::markDead() {
  *life_ = 0;
  if (kind_ == Kind::Group)
    for (auto& c : static_cast<Group*>(this)->children_) c->markDead();
}

void DisplayObject::removeSelf() {
  if (!parent_) return;
  // The topmost group is looked up first because detach() clears parent_, the only way up. After
  // that, `owned` keeps this object alive until the top group takes it.
  Group* top = parent_;
  while (top->parent_) top = top->parent_;
  auto owned = parent_->detach(this);
  markDead();
  top->removed_.push_back(std::move(owned));
}

void DisplayObject::toFront() {
  if (!parent_) return;
  // Kept in a local because detach() clears parent_. Unlike removeSelf(), this leaves the life
  // token alone, so tweens on the object go on.
  Group* p = parent_;
  p->insert(p->detach(this));
}

void DisplayObject::toBack() {
  if (!parent_) return;
  Group* p = parent_;
  p->insert(p->detach(this), 0);
}

// ---- Group ----

Group::Group() : DisplayObject(Kind::Group) {}
Group::~Group() {
  // The children are freed after this body. With no parent set, a removeSelf() during their
  // destruction does nothing instead of reaching into this dying group.
  for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObject* Group::insert(std::unique_ptr<DisplayObject> obj, int index) {
  if (!obj) return nullptr;
  DisplayObject* raw = obj.get();
  raw->parent_ = this;
  // Any index out of range appends, so the default of -1 puts the object on top.
  if (index < 0 || index > numChildren())
    children_.push_back(std::move(obj));
  else
    children_.insert(children_.begin() + index, std::move(obj));
  return raw;
}

DisplayObject* Group::adopt(DisplayObject* obj, int index) {
  // An object without a parent is handed back unmoved: no group owns it, so there is no ownership
  // to take over.
  if (!obj || !obj->parent_) return obj;
  // The index counts after the detach. Moving child 0 of three to index 2 within the same group
  // leaves two others, so it ends up last.
  return insert(obj->parent_->detach(obj), index);
}

std::unique_ptr<DisplayObject> Group::detach(DisplayObject* child) {
  for (auto it = children_.begin(); it != children_.end(); ++it)
    if (it->get() == child) {
      auto owned = std::move(*it);
      children_.erase(it);
      owned->parent_ = nullptr;
      return owned;
    }
  return nullptr;
}

void Group::sweepRemoved() {
  // Destructors may remove more objects; keep sweeping until none are left.
  while (!removed_.empty()) {
    // Moved to a local first, because a destructor run by batch.clear() may push onto removed_
    // again.
    auto batch = std::move(removed_);
    removed_.clear();
    batch.clear();
  }
}

int Group::indexOf(const DisplayObject* child) const {
  for (int i = 0; i < numChildren(); ++i)
    if (children_[i].get() == child) return i;
  return -1;
}

DisplayObject* Group::find(const std::string& wanted) const {
  // Goes from the top child down and looks inside a group before at its own name, so a nested
  // match wins over a group of the same name.
  for (int i = numChildren() - 1; i >= 0; --i) {
    DisplayObject* c = children_[i].get();
    if (c->kind() == Kind::Group)
      if (DisplayObject* f = static_cast<Group*>(c)->find(wanted)) return f;
    if (c->name == wanted) return c;
  }
  return nullptr;
}

Bounds Group::contentBounds() const {
  // Nothing shows outside a clipping group's box, so the box is the answer however far the
  // children reach.
  if (clip) return DisplayObject::contentBounds();
  bool any = false;
  Bounds b;
  for (auto& c : children_) {
    if (!c->isVisible) continue;
    Bounds cb = c->contentBounds();
    // An empty group reports a point at its origin, which would stretch the union to a place where
    // nothing is drawn.
    if (cb.width() <= 0 && cb.height() <= 0 && c->kind() == Kind::Group) continue;
    if (!any) {
      b = cb;
      any = true;
    } else {
      b.xMin = std::min(b.xMin, cb.xMin);
      b.yMin = std::min(b.yMin, cb.yMin);
      b.xMax = std::max(b.xMax, cb.xMax);
      b.yMax = std::max(b.yMax, cb.yMax);
    }
  }
  if (!any) {
    float px, py;
    worldTransform().apply(0, 0, px, py);
    return {px, py, px, py};
  }
  return b;
}

// ---- Image, Rect, Text ----

Image::~Image() { images_->drop(held_); }

Image::Image(Images& images, const std::string& p, float fallbackW, float fallbackH)
    : DisplayObject(Kind::Image), path(p), images_(&images), held_(p) {
  const ImageInfo* info = images.get(p);
  // Held under held_, a private copy, so the destructor drops the same name even if the public
  // `path` has been changed since.
  images.hold(held_);
  if (info && info->ok) {
    naturalWidth = info->width;
    naturalHeight = info->height;
    width = static_cast<float>(naturalWidth);
    height = static_cast<float>(naturalHeight);
  } else {
    // A layout's size may be anything: the whole-number natural size is
    // clamped into what an int holds (NaN and negatives as 0).
    auto side = [](float v) { return v > 0 ? (v < 2147483520.f ? static_cast<int>(v) : INT_MAX) : 0; };
    missing = true;
    naturalWidth = side(fallbackW);
    naturalHeight = side(fallbackH);
    width = static_cast<float>(naturalWidth);
    height = static_cast<float>(naturalHeight);
  }
}

Rect::Rect(float w, float h) : DisplayObject(Kind::Rect) {
  width = w;
  height = h;
}

Text::Text(Fonts& fonts, const std::string& t, const std::string& f, float s, float ww, float bh)
    : DisplayObject(Kind::Text), font(f), size(s), wrapWidth(ww), boxHeight(bh), fonts_(&fonts), text_(t) {
  measure();
}

void Text::setText(const std::string& t) {
  text_ = t;
  measure();
}

void Text::measure() {
  int w = 0, h = 0;
  fonts_->measure(font, size, text_, wrapWidth, w, h);
  // A given wrap width or box height wins over the measured size, however short the text. The
  // fields used here are public, but changing one does not measure again; setText() does.
  width = wrapWidth > 0 ? wrapWidth : static_cast<float>(w);
  height = boxHeight > 0 ? boxHeight : static_cast<float>(h);
}

}  // namespace eng

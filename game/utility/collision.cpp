/*
 * Compares the boxes on both axes; they overlap when neither lies wholly beyond the other on
 * either axis.
 */
#include "utility/collision.h"

#include "engine/display.h"

bool isColliding(const eng::DisplayObject* a, const eng::DisplayObject* b) {
  if (!a || !b || !a->inTree() || !b->inTree()) return false;
  const eng::Bounds p = a->contentBounds(), q = b->contentBounds();
  return p.xMin <= q.xMax && q.xMin <= p.xMax && p.yMin <= q.yMax && q.yMin <= p.yMax;
}

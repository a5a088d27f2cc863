// Overlap of two display objects' on-screen bounding boxes (content units).
#pragma once

namespace eng {
class DisplayObject;
}

// True when the boxes overlap; boxes that only touch at an edge count. False
// when either object is missing or has no bounds (it is not on the display,
// for example because it was removed).
bool isColliding(const eng::DisplayObject* a, const eng::DisplayObject* b);

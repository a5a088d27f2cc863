// A small demonstration scene: shapes, text, an image, a spinning group, a
// slide between two scenes and a draggable square. Used by the demo binary,
// the engine tests and the benchmarks.
#pragma once

namespace eng {
class Engine;
namespace demo {
// Registers "demo_a" and "demo_b" and goes to "demo_a".
void start(Engine& e);
}  // namespace demo
}  // namespace eng

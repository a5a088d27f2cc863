// The engine's demonstration: a scene that shows what the engine draws and
// how it takes touches, without any game code.
#include "engine/demo/demo_scene.h"
#include "engine/engine.h"

int main(int argc, char** argv) {
  return eng::run(argc, argv, [](eng::Engine& e) { eng::demo::start(e); });
}

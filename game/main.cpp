#include "main.h"

#include "engine/engine.h"

void startGame(eng::Engine& engine) {
  (void)engine;
}

std::vector<std::string> gameFlags() { return {"--demo-ads"}; }

/*
 * Keeps a plain pointer to the engine the game modules share; asking for it before it is set
 * aborts.
 */
#include "app.h"

#include <cstdio>
#include <cstdlib>

namespace {
eng::Engine* current = nullptr;
}

eng::Engine& engine() {
  if (!current) {
    std::fprintf(stderr, "the game used the engine before start-up\n");
    std::abort();
  }
  return *current;
}
void setEngine(eng::Engine* e) { current = e; }
bool hasEngine() { return current != nullptr; }

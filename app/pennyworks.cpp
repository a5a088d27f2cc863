/*
 * Starts the engine with startGame and the flags from gameFlags.
 */
#include "engine/engine.h"
#include "main.h"

int main(int argc, char** argv) { return eng::run(argc, argv, startGame, gameFlags()); }

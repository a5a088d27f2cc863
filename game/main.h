// Start-up of the game.
#pragma once
#include <string>
#include <vector>

namespace eng {
class Engine;
}

// Builds the game on a fresh engine and shows the main menu.
void startGame(eng::Engine& engine);
// Command-line flags the game understands beyond the engine's.
std::vector<std::string> gameFlags();

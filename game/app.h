// The engine the game runs on, set once by start-up. Game modules reach the
// clock, the display, the audio and the files through it.
#pragma once

namespace eng {
class Engine;
}

eng::Engine& engine();
void setEngine(eng::Engine* e);
bool hasEngine();

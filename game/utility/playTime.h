// The play-time reminder a grown-up may set in the grown-ups' corner: after
// so many minutes of play the game goes to the calm screen ("scene_rest"),
// which says kindly that it is time for a break. Only the grown-up's answer
// to the gate's question goes on playing, back on the screen the child was
// on, and the count starts again.
//
// Play is the time the game runs on the engine's clock (virtual time under
// the robot player), menus included, less the time on the calm screen and in
// the corner. The break waits for an open alert to be answered and for a
// change of scene to end. Each start of the game counts from 0.
#pragma once

#include "engine/scene.h"

namespace eng {
class Engine;
}

namespace playTime {

constexpr const char* kRestScene = "scene_rest";
// What the corner offers: none, or minutes.
constexpr int kChoices[] = {0, 15, 30, 60};

// Start-up: counts from 0 with `minutes` (0: no reminder), for as long as `e` runs.
void start(eng::Engine& e, int minutes);
// A new choice counts from 0.
void setMinutes(int minutes);
int minutes();
double playedMs();

// The calm screen's params for the screen it interrupted: where to go on.
eng::Params breakParams(const std::string& scene, const eng::Params& params);
// The grown-up's answer: back to the screen in `breakParams`, counting from 0.
void goOn(eng::Engine& e, const eng::Params& breakParams);

}  // namespace playTime

// Start-up and scene navigation.
#pragma once
#include <string>
#include <vector>

#include "engine/scene.h"

namespace eng {
class Engine;
struct GameFlag;
}

// Builds the game on a fresh engine and shows the main menu.
void startGame(eng::Engine& engine);
// Command-line flags the game understands beyond the engine's.
std::vector<eng::GameFlag> gameFlags();

// Goes to a scene of `e`: effect "slideLeft" (deeper), "slideRight" (back) or
// none. A second request within 100 ms of an accepted one is dropped, not
// queued (a double tap, or two handlers answering one touch).
void changeScene(eng::Engine& e, const std::string& sceneName, const eng::Params& params = {},
                 const std::string& effect = "");
// Asks the ad waterfall for an interstitial ("showInterstitial").
void ShowAds();
// A family computer a small child uses alone: the window covers the screen
// and leaving it asks the grown-up's question. Traced as "window kiosk" and
// "window kiosk off" when it changes.
void setKiosk(eng::Engine& e, bool on);

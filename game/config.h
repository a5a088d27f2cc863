// The content settings and the global values that start-up publishes for
// every screen. Deployment settings (links, ad ids, the parental gate) are
// read from "settings.json" in the resource folder at start-up.
#pragma once
#include <string>
#include <vector>

#include "engine/files.h"

// Content settings of the app.
namespace config {
constexpr float contentWidth = 768;
constexpr float contentHeight = 1136;
constexpr int fps = 30;
constexpr const char* scaleMode = "zoomStretch";
constexpr bool multitouch = true;
constexpr bool statusBarHidden = true;
}  // namespace config

// One entry of WATERFALL_ORDER: which adapter, and its ids (empty = none).
struct AdNetworkEntry {
  std::string adType;  // "applovin" or "admob"
  std::string INT_ID;
  std::string BANNER_ID;
};

// Screen edges, computed at start-up from the content size and origin.
extern float totalWidth, totalHeight, leftSide, rightSide, topSide, bottomSide;
extern std::string FONT, font1;
extern long long STARTING_ATM_BALANCE, STARTING_CASH_BALANCE;
extern bool ENABLE_DEMO_GAME_BUTTON;
extern std::string DEMO_GAME_URL, MORE_GAMES_LINK;
extern std::vector<AdNetworkEntry> WATERFALL_ORDER;
// A grown-up's question stands before every link that leaves the game.
extern bool PARENTAL_GATE;
// The prize table of the claw crane and the machines of the vending machines.
extern eng::Json toysData, machinesData;

// Reads the deployment settings file (a console line and empty values when it
// is missing or broken). Nothing secret is ever written out.
void loadDeploymentSettings(const std::string& path);

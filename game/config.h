// The content settings and the global values that start-up publishes for
// every screen. Deployment settings (links, ad ids, the parental gate) are
// read from "settings.json" in the resource folder at start-up.
#pragma once
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/files.h"

// Content settings of the app.
namespace config {
// The engine draws in the content area, so it owns its size.
constexpr float contentWidth = eng::Engine::contentWidth();
constexpr float contentHeight = eng::Engine::contentHeight();
// The game's display face, a logical font name; start-up publishes it as
// FONT and font1.
constexpr const char* displayFont = "GrilledCheese BTN Toasted";
constexpr int fps = eng::Engine::kFps;
constexpr const char* scaleMode = "zoomStretch";
constexpr bool multitouch = true;
constexpr bool statusBarHidden = true;
// No alternative image resolutions: every picture ships at one size, so
// there is no image-suffix table.
constexpr const char* settingsFile = "settings.json";
// The bars beside the content in a desktop window of another shape: the ink
// of the game's outlines.
constexpr eng::Color backdrop{0x3B / 255.f, 0x2A / 255.f, 0x4A / 255.f, 1};
constexpr const char* windowIcon = "assets/images/icon/pennyworks_64.png";
// The art's colours (art/README.md) for what the game draws in code: cards,
// keys and switches.
namespace palette {
constexpr eng::Color ink{0x3B / 255.f, 0x2A / 255.f, 0x4A / 255.f, 1};
constexpr eng::Color cream{1, 0xF4 / 255.f, 0xD6 / 255.f, 1};
constexpr eng::Color sky{0x6E / 255.f, 0xC6 / 255.f, 1, 1};
constexpr eng::Color grass{0x6F / 255.f, 0xCF / 255.f, 0x57 / 255.f, 1};
constexpr eng::Color coral{1, 0x5A / 255.f, 0x5F / 255.f, 1};
constexpr eng::Color navy{0x1F / 255.f, 0x4E / 255.f, 0x9A / 255.f, 1};
constexpr eng::Color white{1, 1, 1, 1};
}  // namespace palette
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
// The game reads its messages out to children who cannot read yet; a family
// can turn the spoken words off.
extern bool SPOKEN_WORDS;
// A family computer a small child uses alone: full screen, and leaving asks
// the grown-up's question first.
extern bool KIOSK;
// The prize table of the claw crane and the machines of the vending machines.
//
// toysData: a list of {"image": path, "width": px, "height": px, "name": what
// the prize photo calls it ("Teddy Bear")}; a toy is
// drawn at one eighth of its pixel size.
//
// machinesData: a list of machine sets; the vending screen uses the first,
// the four machines in row order. Each machine is
//   {"items":   [{"image", "width", "height", "name"}, ...]   products in selection order,
//    "machine": {"image", "width", "height",          the picture (drawn at 0.3)
//                "keypadX", "keypadY",                centre of the keypad opener
//                "coinText":  [x, y, slotX, slotY],   coin counter, coin slot point
//                "container": [w, h, x, y (, yDist)]}} delivery window (yDist 80 when absent)
// all positions in the machine's own coordinates (origin at its picture's centre).
extern eng::Json toysData, machinesData;

// What settings.json holds. A missing or broken file gives empty links and
// ids (the waterfall keeps its shipped order with no ids) and the gate on.
struct DeploymentSettings {
  std::string DEMO_GAME_URL, MORE_GAMES_LINK;
  bool PARENTAL_GATE = true;
  bool SPOKEN_WORDS = true;
  bool KIOSK = false;
  std::vector<AdNetworkEntry> WATERFALL_ORDER;
  // How the stand-in ad clients behave on a machine without the networks'
  // software (load delays, failures); null when not set.
  eng::Json AD_STANDIN;
};
// The shipped waterfall order, with no ids: applovin, then admob.
std::vector<AdNetworkEntry> defaultWaterfallOrder();
// Reads the file; every problem is one console line naming the setting, never
// its value (ids and keys are the publisher's and stay out of logs).
DeploymentSettings readDeploymentSettings(const std::string& path);
// Reads the deployment settings file (a console line and empty values when it
// is missing or broken). Nothing secret is ever written out.
void loadDeploymentSettings(const std::string& path);

// The six edge globals from the content size and the screen-origin offsets.
void setScreenEdges(float contentW, float contentH, float originX, float originY);
// The two data tables, as start-up publishes them.
eng::Json makeToysData();
eng::Json makeMachinesData();

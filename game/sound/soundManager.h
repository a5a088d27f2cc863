// Sounds played by name. Screens send a sound event on the EventBus
// ("button_sound", "hello_sound", ...) and the manager plays its file on the
// first free channel of 30; sounds with several variants pick one at random
// (the engine's seeded random). Channel 10 carries the menu music.
//
// Events it answers:
//   <sound event> [loops]  play once, or loops extra times (-1: until stopped);
//                          a hum (the claw's motor) loops, one at a time
//   "menu_music"           start the music on channel 10 unless it already plays there
//   "stop_sound" sound     stop that name's sound, if its channel still plays it
//   "stopClawSound"        stop the hum
//   "button_sound" toggle  "off"/"on": mute or restore channels 1 to 30 (then a click)
//   "button_music" toggle  a click, then mute or restore channel 10
// The two toggles are remembered between runs in "preferences.json" beside
// the save record (never in the child's record).
#pragma once
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace soundManager {

constexpr int kMusicChannel = 10;
constexpr const char* kSoundFolder = "assets/sound/";
constexpr const char* kPreferencesFile = "preferences.json";

struct CatalogueEntry {
  std::string event;
  std::vector<std::string> files;  // under kSoundFolder
  // A motor's hum: it loops until "stopClawSound", and one plays at a time.
  bool hum = false;
};
// The sound events and their files, in the order they are registered.
const std::vector<CatalogueEntry>& catalogue();
// The music events: "menu_music".
const std::vector<CatalogueEntry>& musicCatalogue();

// Loads every file into `e`'s audio (a console line for each missing one; its
// event then plays nothing), sets the volumes the remembered toggles ask for
// and registers the listeners. Start-up calls it once per engine.
void initialize(eng::Engine& e);

}  // namespace soundManager

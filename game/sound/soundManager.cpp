/*
 * Turns named events into sound: a table pairs each event name with its files, initialize loads
 * those files and registers a listener for each entry, and from then on all the work happens
 * inside the listeners. The shared state remembers what each name last started, the hum, the music
 * and the two toggles, so that a later stop or repeat can first ask whether its own play still
 * holds the channel. The toggles act through channel volumes and are saved at each valid switch.
 * initialize has to run first, because playback chooses only among files it has recorded as
 * loaded.
 */
#include "sound/soundManager.h"

#include <map>
#include <optional>

#include "engine/engine.h"
#include "engine/log.h"
#include "sound/voice.h"
#include "utility/eventBus.h"
#include "utility/preferences.h"

namespace soundManager {
namespace {

std::vector<CatalogueEntry> buildCatalogue() {
  std::vector<CatalogueEntry> c = {
      {"button_sound", {"button.wav"}},
      {"cash_dispense_sound", {"atm_money.mp3"}},
      {"card_sound", {"card_insert.mp3"}},
      {"pinpad_sound", {"atm_beep.mp3"}},
      {"grab_sound", {"pluck.mp3"}},
      {"prize_caught_sound", {"prize_caught.mp3"}},
      {"prize_fell_sound", {"prize_fell.mp3"}},
      {"claw_detach_sound", {"claw_detach.wav"}},
      {"prize_release_sound", {"claw_release_item.wav"}},
      {.event = "claw_move_sound", .files = {"machine.wav"}, .hum = true},
      {"win_sound", {"win1.mp3", "win2.mp3", "win3.mp3", "win4.mp3"}},
      {"phone_lever_1920_sound", {"antique_phone.mp3"}},
      {"phone_pickup_sound", {"handset_pickup.mp3"}},
      {"coin_insert_1920_sound", {"coin_insert2.mp3"}},
      {"coin_insert_1960_sound", {"coin_insert2.mp3"}},
      {"coin_insert_prompt_sound", {"payphone_depositcoin.mp3"}},
      {"three_minutes_sound", {"payphone_deposit_3mins.mp3"}},
      {"phone_1920_ring_sound", {"antique_ring.mp3"}},
      {"phone_1940_ring_sound", {"antique_ring2.mp3"}},
      {"hello_sound",
       {"hello1.mp3", "hello2.mp3", "hello3.mp3", "hello4.mp3", "hello5.mp3", "hello6.mp3", "hello7.mp3",
        "hello8.mp3"}},
      {"button_1980_1_sound", {"dial_1.mp3"}},
      {"button_1980_2_sound", {"dial_2.mp3"}},
      {"button_1980_3_sound", {"dial_3.mp3"}},
      {"button_1980_4_sound", {"dial_4.mp3"}},
      {"button_1980_5_sound", {"dial_5.mp3"}},
      {"button_1980_6_sound", {"dial_6.mp3"}},
      {"button_1980_7_sound", {"dial_7.mp3"}},
      {"button_1980_8_sound", {"dial_8.mp3"}},
      {"button_1980_9_sound", {"dial_9.mp3"}},
      {"button_1980_0_sound", {"dial_0.mp3"}},
      {"button_1980_star_sound", {"dial_star.mp3"}},
      {"button_1980_pound_sound", {"dial_pound.mp3"}},
      {"piggy_break_sound", {"coins_drop.mp3"}},
      {"clink_sound", {"clink.mp3"}},
      {"photo_sound", {"camera_shutter.wav"}},
      {"product_drop_sound", {"product_drop.mp3"}},
      {"wrong_code_sound", {"wrong_code.mp3"}},
      {"no_coin_sound", {"no_coin.mp3"}},
  };
  // The rotary dial: hole n turns the wheel to it and sends n pulses back.
  for (int n = 1; n <= 10; ++n)
    c.push_back({"rotary_" + std::to_string(n) + "_sound", {"rotary_" + std::to_string(n) + ".mp3"}});
  return c;
}

// What the manager remembers between events.
struct State {
  // The sound each name last started: stopping by name checks that the
  // channel still plays it (a channel is reused by whatever comes next).
  std::map<std::string, eng::PlayHandle> started;
  // Empty while no hum is remembered. It is kept apart from started, so "stop_sound" cannot reach
  // the hum by name.
  std::optional<eng::PlayHandle> hum;
  // The event whose music last started; empty at first, which matches no entry, so the first
  // request always goes through.
  std::string currentMusic;
  eng::PlayHandle music;
  // Files that loaded; a missing one is never tried again.
  std::map<std::string, bool> present;
  // Removing a listener takes both its name and its handler, so the pairs are kept for the next
  // initialize.
  std::vector<std::pair<std::string, eng::Handler>> handlers;
  // The toggles as last switched, kept in the preferences file.
  bool soundOn = true, musicOn = true;
};
State state;

std::string pathOf(const std::string& file) { return std::string(kSoundFolder) + file; }

// Returns the lowest free channel, or 0 when there is none; channels count from 1, so 0 cannot be
// mistaken for one. Only the voice channel is left out: the music channel counts as free while
// nothing plays on it.
int freeChannel(eng::Audio& audio) {
  for (int ch = 1; ch <= eng::Audio::kChannels; ++ch)
    if (ch != voice::kChannel && !audio.isPlaying(ch)) return ch;
  return 0;
}

// The variants whose files loaded; the choice is among these.
std::vector<std::string> playable(const CatalogueEntry& e) {
  // Looking up a path the map lacks adds it as false, so a file that was never loaded counts as
  // not playable.
  std::vector<std::string> out;
  for (auto& f : e.files)
    if (state.present[pathOf(f)]) out.push_back(pathOf(f));
  return out;
}

void playSound(eng::Engine& e, const CatalogueEntry& entry, const eng::Event& ev) {
  std::vector<std::string> files = playable(entry);
  if (files.empty()) return;
  // The random source is drawn from only when there is a real choice, so single-file sounds do not
  // advance its sequence. If one of the four win files is missing, three are left and the index
  // runs from 0 to 2.
  const std::string& path = files.size() == 1 ? files[0] : files[e.randomInt(0, static_cast<int>(files.size()) - 1)];
  const int ch = freeChannel(e.audio);
  // With every channel busy the sound is dropped, not queued, and the handle remembered for its
  // name stays as it was.
  if (ch == 0) return;
  if (entry.hum) {
    // A remembered hum that no longer plays (every channel was stopped) is
    // forgotten, so the claw is heard again.
    if (state.hum && e.audio.stillPlaying(*state.hum)) return;
    state.hum = e.audio.play(path, ch, -1);
    return;
  }
  // Each start overwrites the name's handle: when a sound overlaps itself, a later "stop_sound"
  // acts on the newest play only.
  const int loops = static_cast<int>(ev.fields.number("loops", 0));
  state.started[entry.event] = e.audio.play(path, ch, loops);
}

void playMusic(eng::Audio& audio, const CatalogueEntry& entry) {
  std::vector<std::string> files = playable(entry);
  if (files.empty()) return;
  // Not restarted while it plays; started again when something has stopped it.
  if (state.currentMusic == entry.event && audio.stillPlaying(state.music)) return;
  state.currentMusic = entry.event;
  // An effect may have taken this channel while no music was playing, so it is cleared before the
  // music starts.
  audio.stop(kMusicChannel);
  state.music = audio.play(files[0], kMusicChannel, -1);
}

void stopSound(eng::Audio& audio, const eng::Event& ev) {
  const std::string name = ev.fields.text("sound");
  if (name.empty()) {
    eng::log::console("stop_sound without a sound name; nothing stopped");
    return;
  }
  // The entry stays in the map after a stop; a second stop does nothing because stillPlaying then
  // says no.
  auto it = state.started.find(name);
  if (it == state.started.end()) return;
  // Only our own sound: the channel may since carry someone else's.
  if (audio.stillPlaying(it->second)) audio.stop(it->second.channel);
}

void stopHum(eng::Audio& audio) {
  if (!state.hum) return;
  if (audio.stillPlaying(*state.hum)) audio.stop(state.hum->channel);
  state.hum.reset();
}

// Only our two keys: the grown-ups' corner keeps its own beside them.
void savePreferences(const eng::Files& files) {
  preferences::write(files, {{"sound", state.soundOn}, {"music", state.musicOn}});
}

// A missing file is a first start; anything unreadable leaves both on.
void loadPreferences(const eng::Files& files) {
  const std::string path = files.documentPath(kPreferencesFile);
  if (!eng::fileExists(path)) return;
  std::string error;
  std::optional<eng::Json> j = eng::loadJsonFile(path, &error);
  if (!j || !j->is_object()) {
    eng::log::console(std::string(kPreferencesFile) + ": " + (j ? "not a JSON object" : error) +
                      "; sound and music are on");
    return;
  }
  // Only a real boolean replaces the default, and each key is judged alone: {"sound": 1, "music":
  // false} leaves sound on and turns music off.
  auto flag = [&](const char* key, bool& out) {
    auto it = j->find(key);
    if (it != j->end() && it->is_boolean()) out = it->get<bool>();
  };
  flag("sound", state.soundOn);
  flag("music", state.musicOn);
}

// Only ever lowers volumes, so the two toggles cannot undo each other here: with sound off and
// music on, channel 10 still ends at 0.
void applyVolumes(eng::Audio& audio) {
  if (!state.soundOn)
    for (int ch = 1; ch <= eng::Audio::kChannels; ++ch) audio.setVolume(ch, 0);
  if (!state.musicOn) audio.setVolume(kMusicChannel, 0);
}

// Returns true only when `on` was set from a valid value. An event without the field is an
// ordinary click and passes silently; any other value is logged and changes nothing.
bool toggleValue(const eng::Event& ev, bool& on) {
  if (!ev.fields.has("toggle")) return false;
  const std::string t = ev.fields.text("toggle");
  if (t != "on" && t != "off") {
    eng::log::console(ev.name + ": toggle is \"on\" or \"off\", not \"" + eng::valueText(*ev.fields.find("toggle")) +
                      "\"; nothing changed");
    return false;
  }
  on = t == "on";
  return true;
}

// Shares "button_sound" with the plain click. The click sent at the end carries no toggle, so the
// nested call returns at toggleValue and does not loop.
void soundToggle(eng::Engine& e, const eng::Event& ev) {
  bool on = false;
  if (!toggleValue(ev, on)) return;
  // Muting alone would leave the spoken line running unheard with the other channels ducked;
  // stopping it also lifts the duck.
  if (!on) voice::stop(e);
  for (int ch = 1; ch <= eng::Audio::kChannels; ++ch) e.audio.setVolume(ch, on ? 1.f : 0.f);
  state.soundOn = on;
  savePreferences(e.files);
  // A click, so the child hears that sound is back.
  if (on) EventBus.send("button_sound");
}

void musicToggle(eng::Engine& e, const eng::Event& ev) {
  bool on = false;
  if (!toggleValue(ev, on)) return;
  EventBus.send("button_sound");
  e.audio.setVolume(kMusicChannel, on ? 1.f : 0.f);
  state.musicOn = on;
  savePreferences(e.files);
}

void listen(const std::string& name, std::function<void(eng::Event&)> fn) {
  eng::Handler h = eng::makeHandler(std::move(fn));
  EventBus.addEventListener(name, h);
  state.handlers.emplace_back(name, h);
}

}  // namespace

const std::vector<CatalogueEntry>& catalogue() {
  // Built on first use and kept until the program ends. The listeners hold references to these
  // entries, so the vector must not be rebuilt or changed.
  static const std::vector<CatalogueEntry> c = buildCatalogue();
  return c;
}

const std::vector<CatalogueEntry>& musicCatalogue() {
  static const std::vector<CatalogueEntry> c = {{"menu_music", {"music.mp3"}}};
  return c;
}

void initialize(eng::Engine& e) {
  // Must come before the state is replaced, since the list of handlers lives in it. Without this a
  // second start would leave the old listeners answering as well, with references to the earlier
  // engine.
  for (auto& [name, h] : state.handlers) EventBus.removeEventListener(name, h);
  state = State{};
  eng::Audio& audio = e.audio;
  for (auto* list : {&catalogue(), &musicCatalogue()})
    for (const CatalogueEntry& e : *list)
      for (const std::string& f : e.files) {
        const std::string path = pathOf(f);
        // Two coin events share coin_insert2.mp3; the check loads it once and keeps the first
        // result, even a failure.
        if (!state.present.count(path)) state.present[path] = audio.load(path);
      }
  // The toggles have to be read before the volumes are set from them.
  loadPreferences(e.files);
  applyVolumes(audio);
  // `e` is captured by reference, so the engine must outlive these listeners.
  for (const CatalogueEntry& c : catalogue()) listen(c.event, [&e, &c](eng::Event& ev) { playSound(e, c, ev); });
  for (const CatalogueEntry& c : musicCatalogue()) listen(c.event, [&audio, &c](eng::Event&) { playMusic(audio, c); });
  // A second listener on this name, beside the one that plays the click; it acts only on events
  // with a toggle field.
  listen("button_sound", [&e](eng::Event& ev) { soundToggle(e, ev); });
  listen("button_music", [&e](eng::Event& ev) { musicToggle(e, ev); });
  listen("stop_sound", [&audio](eng::Event& ev) { stopSound(audio, ev); });
  listen("stopClawSound", [&audio](eng::Event&) { stopHum(audio); });
  voice::initialize(e);
}

}  // namespace soundManager

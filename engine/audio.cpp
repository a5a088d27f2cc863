#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdlib>

#include "engine/log.h"

namespace eng {
namespace {

void quiet(const char*, int, const char*, int, const char*, ...) {}

// ALSA's library prints its own complaints when a computer has no sound card;
// the game says what matters in one line. The library stays loaded, so SDL
// finds it with the quiet handler in place.
void quietAlsa() {
  void* lib = dlopen("libasound.so.2", RTLD_LAZY);
  if (!lib) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"))) set(quiet);
}

}  // namespace

Audio::Audio(const std::string& resourceDir, bool headless) : dir_(resourceDir), headless_(headless) {
  volume_.fill(1.f);
  // Headless runs still decode files with SDL_mixer (for their real length)
  // through the dummy driver, but never play them. Without a sound device
  // the game does the same: it plays silently, its sounds still checked.
  if (!headless_) quietAlsa();
  if (!open()) {
    if (!headless_) {
      close();
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      headless_ = true;
      if (open()) log::console("no sound device: the game plays silently");
    }
    if (!open_) log::console(std::string("the sounds cannot be read: ") + SDL_GetError());
  }
  if (open_) {
    Mix_AllocateChannels(kChannels + 1);  // channel 0 unused: ours are 1..30
    if (headless_) Mix_Pause(-1);
  }
}

bool Audio::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  subsystem_ = true;
  Mix_Init(MIX_INIT_MP3);
  open_ = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  return open_;
}

void Audio::close() {
  if (open_) Mix_CloseAudio();
  open_ = false;
  Mix_Quit();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

Audio::~Audio() {
  release();
  close();
}

bool Audio::load(const std::string& path) {
  if (sounds_.count(path)) return true;
  Sound s;
  if (open_) s.chunk = Mix_LoadWAV((dir_ + "/" + path).c_str());
  if (!s.chunk) {
    log::console("missing sound: " + path);
    return false;
  }
  int freq = 44100, channels = 2;
  Uint16 format = MIX_DEFAULT_FORMAT;
  Mix_QuerySpec(&freq, &format, &channels);
  const double bytesPerFrame = channels * (SDL_AUDIO_BITSIZE(format) / 8.0);
  s.ms = s.chunk->alen / bytesPerFrame / freq * 1000.0;
  sounds_[path] = s;
  return true;
}

bool Audio::loaded(const std::string& path) const { return sounds_.count(path) > 0; }

double Audio::durationMs(const std::string& path) const {
  auto it = sounds_.find(path);
  return it == sounds_.end() ? 0 : it->second.ms;
}

bool Audio::busy(int ch) {
  Channel& c = ch_[ch];
  if (!c.busy) return false;
  if (headless_) {
    // The same tolerance as the scheduler: a start and a length that sum to
    // a frame's time must end on that frame, not one later.
    if (c.endMs >= 0 && now_ >= c.endMs - 1e-6) c.busy = false;
  } else if (!Mix_Playing(ch) || Mix_Paused(ch)) {
    // Mix_Playing counts a paused channel as playing; ours are never paused.
    c.busy = false;
  }
  return c.busy;
}

PlayHandle Audio::play(const std::string& path, int channel, int loops) {
  if (!valid(channel)) return {};
  auto it = sounds_.find(path);
  if (it == sounds_.end() && !load(path)) return {};
  it = sounds_.find(path);
  if (busy(channel)) stop(channel);
  Channel& c = ch_[channel];
  c.serial = ++serial_;
  c.path = path;
  c.busy = true;
  c.endMs = loops < 0 ? -1 : now_ + it->second.ms * (loops + 1);
  if (!headless_ && open_) {
    Mix_Volume(channel, static_cast<int>(std::lround(volume_[channel] * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, it->second.chunk, loops) < 0) c.busy = false;
  }
  log::trace("sound", path + " ch=" + std::to_string(channel) + " loops=" + std::to_string(loops));
  return {channel, c.serial};
}

void Audio::stop(int channel) {
  if (!valid(channel)) return;
  bool was = busy(channel);
  ch_[channel].busy = false;
  if (!headless_ && open_) Mix_HaltChannel(channel);
  if (was) log::trace("stop", "ch=" + std::to_string(channel));
}

void Audio::stopAll() {
  for (int ch = 1; ch <= kChannels; ++ch)
    if (busy(ch)) stop(ch);
}

bool Audio::isPlaying(int channel) { return valid(channel) && busy(channel); }

bool Audio::stillPlaying(const PlayHandle& h) {
  return valid(h.channel) && busy(h.channel) && ch_[h.channel].serial == h.serial;
}

std::string Audio::playingPath(int channel) { return isPlaying(channel) ? ch_[channel].path : std::string(); }

void Audio::setVolume(int channel, float v) {
  if (!valid(channel)) return;
  v = v < 0 ? 0 : v > 1 ? 1 : v;
  volume_[channel] = v;
  if (!headless_ && open_) Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  log::trace("volume", "ch=" + std::to_string(channel) + " " + buf);
}

float Audio::volume(int channel) const { return valid(channel) ? volume_[channel] : 0; }

void Audio::unload(const std::string& path) {
  auto it = sounds_.find(path);
  if (it == sounds_.end()) return;
  for (int ch = 1; ch <= kChannels; ++ch)
    if (busy(ch) && ch_[ch].path == path) stop(ch);
  if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
  sounds_.erase(it);
}

void Audio::release() {
  if (open_) Mix_HaltChannel(-1);
  for (auto& [p, s] : sounds_)
    if (s.chunk) Mix_FreeChunk(s.chunk);
  sounds_.clear();
}

void Audio::update(double nowMs) { now_ = nowMs; }

}  // namespace eng

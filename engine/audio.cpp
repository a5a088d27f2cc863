#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <cstdlib>

#include "engine/log.h"

namespace eng {
namespace {

uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint32_t be32(const unsigned char* p) { return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// PCM or float WAV: the data chunk's size over the frame size.
long wavFrames(const std::vector<unsigned char>& d, long fileSize, int rate) {
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4)) return -1;
  unsigned block = 0;
  for (size_t i = 12; i + 8 <= d.size();) {
    const uint32_t size = le32(&d[i + 4]);
    if (!std::memcmp(&d[i], "fmt ", 4) && i + 24 <= d.size()) {
      const unsigned format = d[i + 8] | d[i + 9] << 8, channels = d[i + 10] | d[i + 11] << 8;
      const unsigned bits = d[i + 22] | d[i + 23] << 8;
      block = d[i + 20] | d[i + 21] << 8;
      if ((format != 1 && format != 3) || le32(&d[i + 12]) != static_cast<uint32_t>(rate) || channels == 0 ||
          bits % 8 || block != channels * bits / 8)
        return -1;
    } else if (!std::memcmp(&d[i], "data", 4)) {
      // A data chunk that runs past the file's end is decoded to see what is there.
      if (!block || static_cast<long>(i + 8 + size) > fileSize) return -1;
      return size / block;
    }
    i += 8 + size + (size & 1);
  }
  return -1;
}

// MPEG-1 layer III with a Xing/Info frame count and the encoder's delay and
// padding, which the decoder drops.
long mp3Frames(const std::vector<unsigned char>& d, int rate) {
  size_t i = 0;
  if (d.size() >= 10 && !std::memcmp(d.data(), "ID3", 3))
    i = 10 + ((d[6] & 0x7f) << 21 | (d[7] & 0x7f) << 14 | (d[8] & 0x7f) << 7 | (d[9] & 0x7f));
  if (i + 4 > d.size() || d[i] != 0xff || (d[i + 1] & 0xfe) != 0xfa) return -1;  // MPEG-1, layer III
  static const int rates[3] = {44100, 48000, 32000};
  const int r = (d[i + 2] >> 2) & 3;
  if (r == 3 || rates[r] != rate) return -1;
  size_t x = i + 4 + ((d[i + 3] >> 6) == 3 ? 17 : 32);
  if (x + 8 > d.size() || (std::memcmp(&d[x], "Xing", 4) && std::memcmp(&d[x], "Info", 4))) return -1;
  const uint32_t flags = be32(&d[x + 4]);
  if (!(flags & 1)) return -1;
  size_t o = x + 8;
  const long frames = be32(&d[o]);
  o += 4 + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
  if (o + 24 > d.size() || (std::memcmp(&d[o], "LAME", 4) && std::memcmp(&d[o], "Lavc", 4) && std::memcmp(&d[o], "Lavf", 4)))
    return -1;
  const long delay = d[o + 21] << 4 | d[o + 22] >> 4, padding = (d[o + 22] & 15) << 8 | d[o + 23];
  const long n = frames * 1152 - delay - padding;
  return n > 0 ? n : -1;
}

// FLAC: the stream info block's sample count.
long flacFrames(const std::vector<unsigned char>& d, int rate) {
  if (d.size() < 26 || std::memcmp(d.data(), "fLaC", 4) || (d[4] & 0x7f) != 0) return -1;
  const long fileRate = d[18] << 12 | d[19] << 4 | d[20] >> 4;
  const long long n = static_cast<long long>(d[21] & 0x0f) << 32 | be32(&d[22]);
  return fileRate == rate && n > 0 ? static_cast<long>(n) : -1;
}

// Ogg Vorbis: the rate in the first page's header, the length in the last
// page's granule position (`tail`: the file's end, holding at least that page).
long vorbisFrames(const std::vector<unsigned char>& d, const std::vector<unsigned char>& tail, int rate) {
  if (d.size() < 58 || std::memcmp(d.data(), "OggS", 4) || d[26] != 1 || d[28] != 1 || std::memcmp(&d[29], "vorbis", 6))
    return -1;
  if (static_cast<int>(le32(&d[40])) != rate) return -1;
  for (size_t i = tail.size() >= 27 ? tail.size() - 27 : 0; i-- > 0;)
    if (!std::memcmp(&tail[i], "OggS", 4) && tail[i + 4] == 0 && (tail[i + 5] & 4)) {  // the last page
      const uint64_t g = le32(&tail[i + 6]) | static_cast<uint64_t>(le32(&tail[i + 10])) << 32;
      return g > 0 && g < (1u << 31) ? static_cast<long>(g) : -1;
    }
  return -1;
}

}  // namespace

long Audio::headerFrames(const std::string& file, int rate) {
  std::ifstream f(file, std::ios::binary | std::ios::ate);
  if (!f) return -1;
  const long size = static_cast<long>(f.tellg());
  std::vector<unsigned char> d(static_cast<size_t>(std::min(size, 4096L)));
  f.seekg(0);
  if (!f.read(reinterpret_cast<char*>(d.data()), static_cast<std::streamsize>(d.size()))) return -1;
  if (d.size() >= 10 && !std::memcmp(d.data(), "ID3", 3)) {  // a large tag first: read past it
    const size_t tag = 10 + ((d[6] & 0x7f) << 21 | (d[7] & 0x7f) << 14 | (d[8] & 0x7f) << 7 | (d[9] & 0x7f));
    if (static_cast<long>(tag) >= size) return -1;
    d.resize(static_cast<size_t>(std::min<long>(size, static_cast<long>(tag) + 4096)));
    f.seekg(0);
    if (!f.read(reinterpret_cast<char*>(d.data()), static_cast<std::streamsize>(d.size()))) return -1;
  }
  if (d.size() >= 4 && !std::memcmp(d.data(), "OggS", 4)) {
    std::vector<unsigned char> tail(static_cast<size_t>(std::min(size, 65536L)));
    f.seekg(size - static_cast<long>(tail.size()));
    if (!f.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()))) return -1;
    return vorbisFrames(d, tail, rate);
  }
  long n = wavFrames(d, size, rate);
  if (n < 0) n = flacFrames(d, rate);
  return n >= 0 ? n : mp3Frames(d, rate);
}

namespace {

void quiet(const char*, int, const char*, int, const char*, ...) {}

// ALSA's library prints its own complaints when a computer has no sound card;
// the game says what matters in one line. The library stays loaded, so SDL
// finds it with the quiet handler in place.
void quietAlsa() {
#ifndef __EMSCRIPTEN__  // the browser's sound is not ALSA
  void* lib = dlopen("libasound.so.2", RTLD_LAZY);
  if (!lib) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"))) set(quiet);
#endif
}

}  // namespace

Audio::Audio(const std::string& resourceDir, bool headless) : dir_(resourceDir), headless_(headless) {
  volume_.fill(1.f);
  // Headless runs never play: a sound's length comes from its file's header,
  // and SDL_mixer (through the dummy driver) is opened only for a file whose
  // header does not tell it. Without a sound device the game does the same:
  // it plays silently, its sounds still checked.
  if (headless_) return;
  quietAlsa();
  if (openMixer()) return;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  headless_ = true;
  if (openMixer()) log::console("no sound device: the game plays silently");
}

bool Audio::openMixer() {
  triedOpen_ = true;
  if (!open()) {
    // A window without a device tries the dummy driver next.
    if (headless_) log::console(std::string("the sounds cannot be read: ") + SDL_GetError());
    close();
    return false;
  }
  Mix_AllocateChannels(kChannels + 1);  // channel 0 unused: ours are 1..30
  Uint16 format = MIX_DEFAULT_FORMAT;
  int channels = 2;
  Mix_QuerySpec(&freq_, &format, &channels);
  if (headless_) Mix_Pause(-1);
  return true;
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
  // A sound is read by what is in it, not by its name: the browser's pack
  // keeps FLAC or Ogg Vorbis under the names the game asks for.
  const std::string file = dir_ + "/" + path;
  // Headless, only the length is needed; in a window a sound is decoded when
  // first played (a millisecond or so for an effect), so only what is heard
  // takes memory.
  if (long n = headerFrames(file, freq_); n >= 0) {
    s.ms = static_cast<double>(n) / freq_ * 1000.0;
    s.file = file;
#ifndef __EMSCRIPTEN__  // the browser plays every sound from memory
    s.stream = !headless_ && s.ms > kStreamMs;  // opened when first played
#endif
    sounds_[path] = s;
    return true;
  }
  // The header does not tell the length: decoded here.
  if (!open_ && headless_ && !triedOpen_) openMixer();
  if (open_) s.chunk = Mix_LoadWAV(file.c_str());
  if (!s.chunk) {
    log::console("missing sound: " + path);
    return false;
  }
  int freq = 44100, channels = 2;
  Uint16 format = MIX_DEFAULT_FORMAT;
  Mix_QuerySpec(&freq, &format, &channels);
  const double bytesPerFrame = channels * (SDL_AUDIO_BITSIZE(format) / 8.0);
  s.ms = s.chunk->alen / bytesPerFrame / freq * 1000.0;
  if (headless_) {  // only its length is needed
    Mix_FreeChunk(s.chunk);
    s.chunk = nullptr;
  }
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
  if (c.waiting) return true;
  if (headless_) {
    // The same tolerance as the scheduler: a start and a length that sum to
    // a frame's time must end on that frame, not one later.
    if (c.endMs >= 0 && now_ >= c.endMs - 1e-6) c.busy = false;
  } else if (ch == musicChannel_) {
    if (!Mix_PlayingMusic() || Mix_PausedMusic()) c.busy = false;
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
  c.waiting = false;
  if (!headless_ && open_) {
    if (it->second.stream && frames_ < 2) {  // starts on the second frame, so the first shows at once
      c.waiting = true;
      c.loops = loops;
    } else if (!startChannel(channel, it->second, loops)) {
      return {};  // not heard, so not traced as played
    }
  }
  log::trace("sound", path + " ch=" + std::to_string(channel) + " loops=" + std::to_string(loops));
  return {channel, c.serial};
}

int Audio::mixVolume(int channel) const {
  const float duck = channel == duckSpared_ ? 1.f : duckNow_;
  return static_cast<int>(std::lround(volume_[channel] * duck * kHeadroom * MIX_MAX_VOLUME));
}

void Audio::applyVolume(int channel) {
  if (headless_ || !open_) return;
  if (channel == musicChannel_)
    Mix_VolumeMusic(mixVolume(channel));
  else
    Mix_Volume(channel, mixVolume(channel));
}

bool Audio::startChannel(int channel, Sound& s, int loops) {
  const int volume = mixVolume(channel);
  // A sound that is not heard frees its channel; the mixer's refusal is said
  // (an undecodable file was said when it was decoded).
  auto notHeard = [&](const char* call) {
    if (call) log::console("cannot play sound: " + ch_[channel].path + " (" + call + ": " + Mix_GetError() + ")");
    ch_[channel].busy = false;
    return false;
  };
  if (!s.stream && !s.chunk && !s.file.empty()) {
    s.chunk = Mix_LoadWAV(s.file.c_str());
    if (!s.chunk) log::console("cannot decode sound: " + ch_[channel].path);
    s.file.clear();  // said once; never tried again
  }
  if (!s.stream) {
    Mix_Volume(channel, volume);
    if (!s.chunk) return notHeard(nullptr);
    return Mix_PlayChannel(channel, s.chunk, loops) >= 0 || notHeard("Mix_PlayChannel");
  }
  if (!s.music) {
    s.music = Mix_LoadMUS((dir_ + "/" + ch_[channel].path).c_str());
    if (!s.music) log::console("cannot decode sound: " + ch_[channel].path);
  }
  if (musicChannel_ && musicChannel_ != channel) ch_[musicChannel_].busy = false;  // one stream at a time
  musicChannel_ = channel;
  Mix_VolumeMusic(volume);
  if (!s.music) return notHeard(nullptr);
  return Mix_PlayMusic(s.music, loops < 0 ? -1 : loops + 1) >= 0 || notHeard("Mix_PlayMusic");
}

void Audio::stop(int channel) {
  if (!valid(channel)) return;
  bool was = busy(channel);
  ch_[channel].busy = false;
  ch_[channel].waiting = false;
  if (!headless_ && open_) {
    if (channel == musicChannel_) {
      Mix_HaltMusic();
      musicChannel_ = 0;
    } else {
      Mix_HaltChannel(channel);
    }
  }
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
  applyVolume(channel);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  log::trace("volume", "ch=" + std::to_string(channel) + " " + buf);
}

float Audio::volume(int channel) const { return valid(channel) ? volume_[channel] : 0; }

void Audio::duck(float gain, double rampMs, int spared) {
  gain = gain < 0 ? 0 : gain > 1 ? 1 : gain;
  if (rampMs < 0) rampMs = 0;
  duckFrom_ = duckNow_;
  duckTo_ = gain;
  duckStart_ = now_;
  duckRamp_ = rampMs;
  duckSpared_ = spared;
  if (rampMs == 0) {
    duckNow_ = gain;
    for (int ch = 1; ch <= kChannels; ++ch) applyVolume(ch);
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "duck=%g ramp=%g spared=%d", gain, rampMs, spared);
  log::trace("volume", buf);
}

void Audio::unload(const std::string& path) {
  auto it = sounds_.find(path);
  if (it == sounds_.end()) return;
  for (int ch = 1; ch <= kChannels; ++ch)
    if (busy(ch) && ch_[ch].path == path) stop(ch);
  if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
  if (it->second.music) Mix_FreeMusic(it->second.music);
  sounds_.erase(it);
}

void Audio::release() {
  if (open_) Mix_HaltChannel(-1);
  if (open_) Mix_HaltMusic();
  musicChannel_ = 0;
  for (auto& [p, s] : sounds_) {
    if (s.chunk) Mix_FreeChunk(s.chunk);
    if (s.music) Mix_FreeMusic(s.music);
  }
  sounds_.clear();
}

void Audio::update(double nowMs) {
  now_ = nowMs;
  if (duckNow_ != duckTo_) {
    // Step by step with the frames: a sudden drop or rise of 8 dB is a jolt.
    const double u = duckRamp_ > 0 ? std::min(1.0, (now_ - duckStart_) / duckRamp_) : 1.0;
    duckNow_ = u >= 1 ? duckTo_ : static_cast<float>(duckFrom_ + (duckTo_ - duckFrom_) * u);
    for (int ch = 1; ch <= kChannels; ++ch) applyVolume(ch);
  }
  if (headless_ || ++frames_ != 2) return;
  for (int ch = 1; ch <= kChannels; ++ch)  // streams asked for on the first frame
    if (ch_[ch].waiting) {
      auto it = sounds_.find(ch_[ch].path);
      ch_[ch].waiting = false;
      if (it != sounds_.end()) startChannel(ch, it->second, ch_[ch].loops);
    }
}

}  // namespace eng

// Sound on 30 channels numbered 1 to 30. Sounds are loaded ahead by path
// (relative to the resource folder). loops: extra repetitions, -1 = until
// stopped. Volumes 0..1. Everything plays kHeadroom under full scale, so
// sounds that play together do not clip; a duck lowers every channel but one
// (a spoken line over the effects). The real backend plays through SDL_mixer; the
// headless one records and keeps each channel busy for exactly as long as its
// sound lasts in virtual time (durations are read from the files' headers, so
// headless runs decode nothing). The window decodes a sound when it is first
// played and keeps it; the music streams from its file from the second frame.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

// Which sound a channel is playing: a channel is reused, so a handle lets
// "stop the sound I started" check it is still that sound.
struct PlayHandle {
  int channel = 0;
  uint64_t serial = 0;
};

class Audio {
 public:
  static constexpr int kChannels = 30;
  static constexpr double kStreamMs = 15000;  // longer sounds stream from their file
  // Each file peaks 2 dB under full scale; the mix keeps 2.5 dB more for the
  // sounds that play at once.
  static constexpr float kHeadroom = 0.75f;
  // headless: no device; clock: the frame clock in ms. A game that finds no
  // sound device plays silently, as headless.
  Audio(const std::string& resourceDir, bool headless);
  ~Audio();

  bool load(const std::string& path);  // console line when missing
  bool loaded(const std::string& path) const;
  double durationMs(const std::string& path) const;

  PlayHandle play(const std::string& path, int channel, int loops = 0);
  void stop(int channel);
  void stopAll();
  bool isPlaying(int channel);
  bool stillPlaying(const PlayHandle& h);
  std::string playingPath(int channel);
  void setVolume(int channel, float v);
  float volume(int channel) const;
  // Every channel but `spared` plays at `gain` of its volume, reached over
  // rampMs as the frames go by (1: none lowered). Traced as
  // "volume duck=G ramp=MS spared=CH".
  void duck(float gain, double rampMs, int spared);
  float duckTarget() const { return duckTo_; }
  // Releases one loaded sound, stopping any channel that plays it.
  void unload(const std::string& path);
  // Releases every loaded sound.
  void release();

  // The frame's start: the headless clock moves on; from the second frame a
  // stream asked for on the first starts.
  void update(double nowMs);
  // Length in sample frames from a WAV, MP3 (LAME/Xing), FLAC or Ogg Vorbis header at `rate`;
  // -1 when the header does not tell.
  static long headerFrames(const std::string& file, int rate);

 private:
  struct Sound {
    Mix_Chunk* chunk = nullptr;
    double ms = 0;
    std::string file;  // to decode when first played
    // Long sounds (the music) are streamed from the file, one at a time.
    bool stream = false;
    Mix_Music* music = nullptr;
  };
  struct Channel {
    uint64_t serial = 0;
    std::string path;
    double endMs = 0;  // headless; < 0: until stopped
    bool busy = false;
    bool waiting = false;  // a stream asked for on the first frame
    int loops = 0;
  };
  // False (the channel free again) when the sound cannot be played; a
  // failure of the mixer is said on the console.
  bool startChannel(int channel, Sound& s, int loops);
  int mixVolume(int channel) const;  // what SDL_mixer is given, 0..128
  void applyVolume(int channel);
  bool open();
  bool openMixer();  // open() and set up; false (and closed) when it cannot
  void close();
  bool valid(int ch) const { return ch >= 1 && ch <= kChannels; }
  bool busy(int ch);
  std::string dir_;
  bool headless_;
  bool open_ = false, subsystem_ = false, triedOpen_ = false;
  double now_ = 0;
  uint64_t serial_ = 0;
  std::map<std::string, Sound> sounds_;
  std::array<Channel, kChannels + 1> ch_{};
  std::array<float, kChannels + 1> volume_{};
  int freq_ = 44100;
  int musicChannel_ = 0;  // the channel whose sound streams, if any
  long frames_ = 0;
  // The duck: from duckFrom_ at duckStart_ to duckTo_ duckRamp_ ms later.
  float duckNow_ = 1, duckFrom_ = 1, duckTo_ = 1;
  double duckStart_ = 0, duckRamp_ = 0;
  int duckSpared_ = 0;
};

}  // namespace eng

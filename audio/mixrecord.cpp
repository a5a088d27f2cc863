// Records the game's real mix of a played moment: the sound, stop and volume
// lines of a trace (a headless robot run) are played again at their times
// through the engine's own Audio, that is SDL2_mixer with the game's
// volumes, ducking and headroom, into SDL's "disk" audio driver; the capture
// is written as a 16-bit stereo WAV.
//
//   audio_mixrecord RESOURCES TRACE OUT.wav [--only CH | --without CH]
//
// --only / --without keep or drop the sounds started on one channel (the
// voice's, to hear it apart from the rest); volumes and ducks always apply.
//
// The trace is played in step with the mixer: after each buffer is mixed,
// the lines due before the middle of the next one are played from the mixer's
// own thread (SDL's audio lock is recursive), so a sound starts within half a
// buffer of its frame, as it does in the game, and the run takes no longer
// than the decoding. The recording is those same buffers, kept as they are
// mixed: the driver may mix a few more before the replay starts listening,
// more on a busy machine, which must not move the recording against the trace.
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/log.h"

namespace {

constexpr int kRate = 44100;
constexpr double kFrameMs = 1000.0 / 30;
constexpr double kTailMs = 1500;  // heard after the last line

struct Line {
  double ms = 0;
  enum Kind { play, stop, volume, duck } kind = play;
  std::string path;
  int channel = 0, loops = 0;
  float value = 0;
  double ramp = 0;
};

int fail(const std::string& what) {
  std::fprintf(stderr, "mixrecord: %s\n", what.c_str());
  return 1;
}

// "ch=3" in a line's words -> 3
bool field(const std::string& word, const char* key, double& out) {
  const size_t n = std::strlen(key);
  if (word.compare(0, n, key) != 0 || word.size() == n) return false;
  char* end = nullptr;
  out = std::strtod(word.c_str() + n, &end);
  return *end == 0;
}

std::vector<Line> readTrace(const std::string& file, bool& ok) {
  std::vector<Line> out;
  std::ifstream f(file);
  ok = static_cast<bool>(f);
  std::string text;
  while (std::getline(f, text)) {
    std::istringstream in(text);
    Line l;
    std::string kind, word;
    if (!(in >> l.ms >> kind)) continue;
    std::vector<std::string> words;
    while (in >> word) words.push_back(word);
    double v = 0;
    if (kind == "sound" && words.size() == 3 && field(words[1], "ch=", v)) {
      l.path = words[0];
      l.channel = static_cast<int>(v);
      if (field(words[2], "loops=", v)) l.loops = static_cast<int>(v);
    } else if (kind == "stop" && words.size() == 1 && field(words[0], "ch=", v)) {
      l.kind = Line::stop;
      l.channel = static_cast<int>(v);
    } else if (kind == "volume" && words.size() == 2 && field(words[0], "ch=", v)) {
      l.kind = Line::volume;
      l.channel = static_cast<int>(v);
      l.value = static_cast<float>(std::strtod(words[1].c_str(), nullptr));
    } else if (kind == "volume" && words.size() == 3 && field(words[0], "duck=", v)) {
      l.kind = Line::duck;
      l.value = static_cast<float>(v);
      if (field(words[1], "ramp=", v)) l.ramp = v;
      if (field(words[2], "spared=", v)) l.channel = static_cast<int>(v);
    } else {
      continue;
    }
    out.push_back(l);
  }
  return out;
}

struct Replay {
  eng::Audio* audio = nullptr;
  std::vector<Line> lines;
  size_t next = 0;
  long frame = -1;      // the last frame whose start was played
  long mixed = 0;       // samples mixed so far, after the first buffer
  long firstFrames = -1;  // the first buffer, mixed before anything is played
  std::vector<char> recorded;  // every buffer after it, as mixed
  double endMs = 0;
  int only = 0, without = 0;
  std::atomic<bool> done{false};

  void playFrame(long f) {
    const double ms = f * kFrameMs;
    audio->update(ms);
    for (; next < lines.size() && lines[next].ms < ms + kFrameMs / 2; ++next) {
      const Line& l = lines[next];
      switch (l.kind) {
        case Line::play:
          if ((only && l.channel != only) || (without && l.channel == without)) break;
          audio->play(l.path, l.channel, l.loops);
          break;
        case Line::stop: audio->stop(l.channel); break;
        case Line::volume: audio->setVolume(l.channel, l.value); break;
        case Line::duck: audio->duck(l.value, l.ramp, l.channel); break;
      }
    }
  }

  // After a buffer is mixed: play every frame that starts before the middle
  // of the next one.
  void mixedBuffer(int frames) {
    if (firstFrames < 0) {
      firstFrames = frames;  // mixed before anything was asked: not recorded
    } else {
      mixed += frames;
    }
    const double upToMs = (mixed + frames / 2.0) * 1000.0 / kRate;
    while ((frame + 1) * kFrameMs <= upToMs) playFrame(++frame);
    if (mixed * 1000.0 / kRate > endMs) done = true;
  }
};

Replay replay;

void postMix(void*, Uint8* stream, int len) {
  if (replay.done) return;
  if (replay.firstFrames >= 0) replay.recorded.insert(replay.recorded.end(), stream, stream + len);
  replay.mixedBuffer(len / 4);  // 16-bit stereo
}

void quietLog(void*, int, SDL_LogPriority, const char*) {}

void le(std::ofstream& f, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) f.put(static_cast<char>(v >> (8 * i) & 0xff));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 6) {
    std::fprintf(stderr, "usage: %s RESOURCES TRACE OUT.wav [--only CH | --without CH]\n", argv[0]);
    return 2;
  }
  const std::string resources = argv[1], trace = argv[2], out = argv[3];
  if (argc == 6) {
    const int ch = std::atoi(argv[5]);
    if (!std::strcmp(argv[4], "--only")) replay.only = ch;
    else if (!std::strcmp(argv[4], "--without")) replay.without = ch;
    else return fail(std::string("unknown option ") + argv[4]);
    if (ch < 1 || ch > eng::Audio::kChannels) return fail("no channel " + std::string(argv[5]));
  }
  bool ok = false;
  replay.lines = readTrace(trace, ok);
  if (!ok) return fail("cannot read " + trace);
  if (replay.lines.empty()) return fail(trace + " has no sound lines");
  replay.endMs = replay.lines.back().ms + kTailMs;

  SDL_LogSetOutputFunction(quietLog, nullptr);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);  // the buffers are kept as they are mixed
  setenv("SDL_DISKAUDIODELAY", "0", 1);  // as fast as the decoding lets it
  {
    eng::Audio audio(resources, false);
    replay.audio = &audio;
    Mix_SetPostMix(postMix, nullptr);  // takes the mixer's lock itself
    while (!replay.done) SDL_Delay(5);
    Mix_SetPostMix(nullptr, nullptr);
    audio.release();
  }

  // What was mixed after the first buffer (mixed before the first line), as a WAV.
  const size_t bytes = static_cast<size_t>(replay.mixed) * 4;
  if (replay.recorded.size() < bytes) return fail("the recording is shorter than what was mixed");
  const char* start = replay.recorded.data();
  std::ofstream wav(out, std::ios::binary);
  wav.write("RIFF", 4);
  le(wav, static_cast<uint32_t>(36 + bytes), 4);
  wav.write("WAVEfmt ", 8);
  le(wav, 16, 4);
  le(wav, 1, 2);
  le(wav, 2, 2);
  le(wav, kRate, 4);
  le(wav, kRate * 4, 4);
  le(wav, 4, 2);
  le(wav, 16, 2);
  wav.write("data", 4);
  le(wav, static_cast<uint32_t>(bytes), 4);
  wav.write(start, static_cast<std::streamsize>(bytes));
  if (!wav) return fail("cannot write " + out);
  std::printf("mixrecord: %s: %.2f s from %zu lines\n", out.c_str(), replay.mixed / double(kRate),
              replay.lines.size());
  return 0;
}

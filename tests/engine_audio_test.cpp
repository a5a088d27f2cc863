// The headless mixer: a channel is busy for exactly as long as its sound
// lasts in virtual time. The sounds are made here, so their length is known.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "support/headless.h"

namespace {
bool mixerRefuses = false;  // Mix_PlayChannel fails, as with a chunk the device cannot take
}  // namespace

// Stands in for SDL_mixer's own in this test program, to make it refuse.
extern "C" int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
  using Play = int (*)(int, Mix_Chunk*, int);
  static const Play real = reinterpret_cast<Play>(dlsym(RTLD_NEXT, "Mix_PlayChannel"));
  if (mixerRefuses) {
    Mix_SetError("Tried to play a chunk with a bad frame");
    return -1;
  }
  return real(channel, chunk, loops);
}

namespace {

// Sounds of our own: two tones whose length is known.
struct EngineAudio : pwtest::Headless {
  void SetUp() override {
    std::filesystem::create_directories(root + "/res/sfx");
    pwtest::writeTone(root + "/res/sfx/tone500.wav", 500);
    pwtest::writeTone(root + "/res/sfx/tone250.wav", 250);
    std::error_code ec;  // made again by the tests that start over
    std::filesystem::create_symlink(std::string(PENNY_RESOURCES_DIR) + "/fonts", root + "/res/fonts", ec);
    options.resources = root + "/res";
    options.documents = root + "/docs";
    Headless::SetUp();
  }
  // How many frames the channel stays busy after the sound starts.
  int busyFrames(int channel) {
    int n = 0;
    while (e->audio.isPlaying(channel) && n < 1000) {
      e->frame();
      ++n;
    }
    return n;
  }
  const std::string root = dir.path();
};

TEST_F(EngineAudio, AChannelIsBusyExactlyAsLongAsItsSound) {
  ASSERT_TRUE(e->audio.load("sfx/tone500.wav"));
  ASSERT_TRUE(e->audio.load("sfx/tone250.wav"));
  EXPECT_DOUBLE_EQ(e->audio.durationMs("sfx/tone500.wav"), 500);
  struct Case {
    const char* file;
    int loops, startFrame, frames;
  };
  const Case cases[] = {
      {"sfx/tone500.wav", 0, 0, 15},  // 500 ms is 15 frames
      {"sfx/tone250.wav", 0, 0, 8},   // 250 ms ends between frames 7 and 8
      {"sfx/tone250.wav", 1, 0, 15},  // played twice
      {"sfx/tone500.wav", 0, 8, 15},  // start and length that sum a hair off a frame
      {"sfx/tone500.wav", 2, 11, 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " loops " + std::to_string(c.loops) + " from frame " +
                 std::to_string(c.startFrame));
    while (e->frameCount() < c.startFrame) e->frame();
    eng::PlayHandle h = e->audio.play(c.file, 4, c.loops);
    EXPECT_TRUE(e->audio.stillPlaying(h));
    EXPECT_EQ(e->audio.playingPath(4), c.file);
    EXPECT_EQ(busyFrames(4), c.frames);
    EXPECT_FALSE(e->audio.stillPlaying(h));
    EXPECT_EQ(e->audio.playingPath(4), "");
    TearDown();
    SetUp();
  }
}

TEST_F(EngineAudio, ALoopOfMinusOnePlaysUntilStopped) {
  eng::PlayHandle h = e->audio.play("sfx/tone250.wav", 7, -1);
  e->frames(300);
  EXPECT_TRUE(e->audio.isPlaying(7));
  EXPECT_TRUE(e->audio.stillPlaying(h));
  e->audio.stop(7);
  EXPECT_FALSE(e->audio.isPlaying(7));
  EXPECT_EQ(eng::log::lines().back(), "10000 stop ch=7");
  e->audio.stop(7);  // a second stop of an idle channel writes nothing
  EXPECT_EQ(eng::log::lines().back(), "10000 stop ch=7");
  EXPECT_NE(std::find(eng::log::lines().begin(), eng::log::lines().end(), "0 sound sfx/tone250.wav ch=7 loops=-1"),
            eng::log::lines().end());
}

TEST_F(EngineAudio, AHandleKnowsItsOwnSoundOnAReusedChannel) {
  eng::PlayHandle first = e->audio.play("sfx/tone500.wav", 2);
  e->frames(3);
  eng::PlayHandle second = e->audio.play("sfx/tone500.wav", 2);  // replaces the first
  EXPECT_FALSE(e->audio.stillPlaying(first));
  EXPECT_TRUE(e->audio.stillPlaying(second));
  EXPECT_EQ(busyFrames(2), 15);

  // stopAll writes a stop line for each busy channel only.
  e->audio.play("sfx/tone500.wav", 1);
  e->audio.play("sfx/tone250.wav", 30, -1);
  eng::log::clear();
  e->audio.stopAll();
  EXPECT_EQ(eng::log::lines(), (std::vector<std::string>{"600 stop ch=1", "600 stop ch=30"}));
}

TEST_F(EngineAudio, BadChannelsAndMissingSoundsAreRefused) {
  expectConsole("missing sound: sfx/nothing.wav");
  for (int ch : {0, 31, -1}) {
    eng::PlayHandle h = e->audio.play("sfx/tone250.wav", ch);
    EXPECT_EQ(h.channel, 0) << ch;
    EXPECT_FALSE(e->audio.isPlaying(ch));
  }
  eng::log::clear();
  EXPECT_FALSE(e->audio.stillPlaying(e->audio.play("sfx/nothing.wav", 3)));
  EXPECT_EQ(eng::log::consoleLines(), std::vector<std::string>{"missing sound: sfx/nothing.wav"});
  EXPECT_FALSE(e->audio.isPlaying(3));
}

}  // namespace

// The length read from a file's header is the length the decoder gives, for
// every shipped sound and for our own tones.
TEST(EngineAudioHeaders, TheHeaderLengthIsTheDecodedLength) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
  Mix_Init(MIX_INIT_MP3);
  ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0);
  pwtest::TempDir dir("audio-headers");
  pwtest::writeTone(dir.path() + "/tone.wav", 250);
  std::vector<std::string> files{dir.path() + "/tone.wav"};
  for (auto& f : std::filesystem::recursive_directory_iterator(PENNY_RESOURCES_DIR))
    for (const char* kind : {".mp3", ".wav", ".flac", ".ogg"})
      if (f.path().extension() == kind) files.push_back(f.path().string());
  ASSERT_GT(files.size(), 10u);
  for (auto& f : files) {
    Mix_Chunk* c = Mix_LoadWAV(f.c_str());
    ASSERT_NE(c, nullptr) << f;
    EXPECT_EQ(eng::Audio::headerFrames(f, 44100), static_cast<long>(c->alen / 4)) << f;
    Mix_FreeChunk(c);
  }
  // Not at the device's rate, or not a sound: the header does not tell.
  EXPECT_EQ(eng::Audio::headerFrames(dir.path() + "/tone.wav", 48000), -1);
  std::ofstream(dir.path() + "/junk.mp3") << "not a sound at all";
  EXPECT_EQ(eng::Audio::headerFrames(dir.path() + "/junk.mp3", 44100), -1);
  EXPECT_EQ(eng::Audio::headerFrames(dir.path() + "/none.wav", 44100), -1);
  Mix_CloseAudio();
  Mix_Quit();
}

// In a window, a sound is decoded when first played and starts at once; one
// that cannot be decoded is said once and the channel is free again.
TEST(EngineAudioWindow, ASoundIsDecodedWhenFirstPlayedAndStartsAtOnce) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const pwtest::TempDir res("lazy-decode");
  std::filesystem::create_directories(res.path() + "/SFX");
  std::filesystem::copy_file(std::string(PENNY_RESOURCES_DIR) + "/SFX/slide.mp3", res.path() + "/SFX/slide.mp3");
  pwtest::writeTone(res.path() + "/SFX/spoilt.wav", 500);
  pwtest::ConsoleListener console;
  {
    eng::Audio audio(res.path(), false);
    ASSERT_TRUE(audio.load("SFX/slide.mp3"));
    EXPECT_GT(audio.durationMs("SFX/slide.mp3"), 400);
    audio.update(0);
    audio.play("SFX/slide.mp3", 3, -1);
    EXPECT_TRUE(Mix_Playing(3)) << "on the frame it was asked for";
    EXPECT_TRUE(audio.isPlaying(3));
    EXPECT_EQ(audio.playingPath(3), "SFX/slide.mp3");
    audio.stop(3);
    EXPECT_FALSE(audio.isPlaying(3));
    audio.play("SFX/slide.mp3", 4);  // decoded once, kept
    EXPECT_TRUE(Mix_Playing(4));
    // Its header read at load; the file spoilt before it is first played.
    ASSERT_TRUE(audio.load("SFX/spoilt.wav"));
    pwtest::writeText(res.path() + "/SFX/spoilt.wav", "not a sound any more");
    audio.play("SFX/spoilt.wav", 5);
    audio.play("SFX/spoilt.wav", 6);
    EXPECT_FALSE(audio.isPlaying(5));
    EXPECT_FALSE(audio.isPlaying(6));
  }
  EXPECT_EQ(console.said, std::vector<std::string>{"cannot decode sound: SFX/spoilt.wav"}) << "said once";
}

// A sound the mixer refuses to play is said on the console, its channel is
// free, and it is not traced as played: nobody heard it.
TEST(EngineAudioWindow, ASoundTheMixerRefusesIsSaidAndNotTracedAsPlayed) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  eng::log::keepAll();
  eng::log::clear();
  pwtest::ConsoleListener console;
  {
    eng::Audio audio(PENNY_RESOURCES_DIR, false);
    audio.update(0);
    mixerRefuses = true;
    const eng::PlayHandle refused = audio.play("SFX/slide.mp3", 3);
    mixerRefuses = false;
    EXPECT_FALSE(audio.isPlaying(3));
    EXPECT_FALSE(audio.stillPlaying(refused));
    audio.play("SFX/slide.mp3", 4);
    EXPECT_TRUE(audio.isPlaying(4));
  }
  EXPECT_EQ(console.said, std::vector<std::string>{
                      "cannot play sound: SFX/slide.mp3 (Mix_PlayChannel: Tried to play a chunk with a bad frame)"});
  EXPECT_EQ(pwtest::count("sound SFX/slide.mp3 ch=3"), 0);
  EXPECT_EQ(pwtest::count("sound SFX/slide.mp3 ch=4"), 1);
}

namespace {

// A computer with no sound device: one line, and the game goes on silently
// with its sounds still read (their lengths, a missing one named).
TEST(EngineAudioDevice, WithoutADeviceTheGamePlaysSilentlyAndStillChecksItsSounds) {
  const pwtest::TempDir res("nodevice");
  std::filesystem::create_directories(res.path() + "/sfx");
  pwtest::writeTone(res.path() + "/sfx/tone500.wav", 500);
  pwtest::ConsoleListener console;
  setenv("SDL_AUDIODRIVER", "no-such-device", 1);
  {
    eng::Audio audio(res.path(), false);
    EXPECT_EQ(console.said, std::vector<std::string>{"no sound device: the game plays silently"});
    EXPECT_TRUE(audio.load("sfx/tone500.wav"));
    EXPECT_NEAR(audio.durationMs("sfx/tone500.wav"), 500, 1);
    EXPECT_FALSE(audio.load("sfx/none.wav"));
    EXPECT_EQ(console.said.back(), "missing sound: sfx/none.wav");
    audio.update(0);
    audio.play("sfx/tone500.wav", 3);
    audio.update(400);
    EXPECT_TRUE(audio.isPlaying(3));
    audio.update(500);
    EXPECT_FALSE(audio.isPlaying(3));
  }
  EXPECT_EQ(console.said.size(), 2u);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace

namespace {

// The music streams from its file rather than being decoded whole; it starts
// from the second frame, and stops and takes its volume like any sound.
TEST(EngineAudioWindow, TheMusicStreamsAndStopsLikeAnySound) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  eng::Audio audio(PENNY_RESOURCES_DIR, false);
  const std::string music = "assets/sound/music.mp3";
  ASSERT_TRUE(audio.load(music));
  EXPECT_GT(audio.durationMs(music), eng::Audio::kStreamMs);
  audio.update(33);
  audio.play(music, 5, -1);
  EXPECT_TRUE(audio.isPlaying(5));
  EXPECT_FALSE(Mix_PlayingMusic()) << "not on the first frame";
  audio.update(66);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_TRUE(audio.isPlaying(5));
  audio.setVolume(5, 0.5f);
  EXPECT_EQ(Mix_VolumeMusic(-1), std::lround(0.5f * eng::Audio::kHeadroom * MIX_MAX_VOLUME));
  audio.play("SFX/slide.mp3", 6);  // a sound beside it leaves the music alone
  EXPECT_TRUE(Mix_PlayingMusic());
  audio.stop(5);
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_FALSE(audio.isPlaying(5));
}

}  // namespace

namespace {

// Everything plays with the mix's headroom; a duck lowers every channel but
// the spared one step by step over its ramp, the music stream too, and what
// starts meanwhile starts lowered.
TEST(EngineAudioWindow, ADuckLowersEveryChannelButOneOverItsRamp) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  eng::Audio audio(PENNY_RESOURCES_DIR, false);
  const std::string music = "assets/sound/music.mp3", slide = "SFX/slide.mp3";
  ASSERT_TRUE(audio.load(music));
  ASSERT_TRUE(audio.load(slide));
  auto mixed = [](float v) { return static_cast<int>(std::lround(v * eng::Audio::kHeadroom * MIX_MAX_VOLUME)); };
  audio.update(0);
  audio.play(music, 10, -1);
  audio.update(33);
  audio.play(slide, 3, -1);
  audio.play(slide, 30, -1);
  EXPECT_EQ(Mix_Volume(3, -1), mixed(1));
  EXPECT_EQ(Mix_VolumeMusic(-1), mixed(1));
  audio.duck(0.4f, 100, 30);
  EXPECT_EQ(Mix_Volume(3, -1), mixed(1)) << "not before the next frame";
  audio.update(83);
  EXPECT_EQ(Mix_Volume(3, -1), mixed(0.7f)) << "half way";
  EXPECT_EQ(Mix_VolumeMusic(-1), mixed(0.7f));
  EXPECT_EQ(Mix_Volume(30, -1), mixed(1)) << "the spared channel";
  audio.update(150);
  EXPECT_EQ(Mix_Volume(3, -1), mixed(0.4f));
  audio.setVolume(3, 0.5f);
  EXPECT_EQ(Mix_Volume(3, -1), mixed(0.2f)) << "a volume set meanwhile is ducked too";
  audio.play(slide, 4);
  EXPECT_EQ(Mix_Volume(4, -1), mixed(0.4f));
  audio.duck(1, 0, 30);
  EXPECT_EQ(Mix_Volume(4, -1), mixed(1)) << "no ramp: at once";
  EXPECT_EQ(Mix_Volume(3, -1), mixed(0.5f));
}

}  // namespace

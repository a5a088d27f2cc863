// The headless mixer: a channel is busy for exactly as long as its sound
// lasts in virtual time. The sounds are made here, so their length is known.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

// A 16-bit mono 44.1 kHz tone of `ms` milliseconds.
void writeWav(const std::string& path, int ms) {
  const uint32_t rate = 44100, samples = rate * ms / 1000, bytes = samples * 2;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.06))));
}

struct EngineAudio : ::testing::Test {
  void SetUp() override {
    eng::log::clear();
    root = (std::filesystem::temp_directory_path() / "pw_audio_XXXXXX").string();
    root = mkdtemp(root.data());
    std::filesystem::create_directories(root + "/res/sfx");
    writeWav(root + "/res/sfx/tone500.wav", 500);
    writeWav(root + "/res/sfx/tone250.wav", 250);
    eng::Options o;
    o.headless = true;
    o.resources = root + "/res";
    o.documents = root + "/docs";
    e = std::make_unique<eng::Engine>(o);
  }
  void TearDown() override {
    e.reset();
    std::filesystem::remove_all(root);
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
  std::string root;
  std::unique_ptr<eng::Engine> e;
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

// What the test files share: a temp folder that tidies itself away, a
// headless engine built on one, and the few helpers every suite reached for.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace pwtest {

// A fresh folder "pw_<what>_XXXXXX" in the system temp folder, removed with
// all it holds when this goes.
class TempDir {
 public:
  explicit TempDir(const std::string& what);
  TempDir(TempDir&& other) noexcept;
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  TempDir& operator=(TempDir&&) = delete;
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Hears every console line while it lives, in the place of the listener
// before it (a fixture's), which hears again once this goes: however a test
// ends, it leaves no listener behind. Without a function of its own it keeps
// the lines in `said`.
class ConsoleListener {
 public:
  ConsoleListener();
  explicit ConsoleListener(std::function<void(const std::string&)> heard);
  ConsoleListener(const ConsoleListener&) = delete;
  ConsoleListener& operator=(const ConsoleListener&) = delete;
  ~ConsoleListener();

  std::vector<std::string> said;

 private:
  void listen();
  std::function<void(const std::string&)> heard_;
  ConsoleListener* hidden_;
};

// Headless, on the shipped resources, saving into `documents`.
eng::Options headlessOptions(const std::string& documents);

// A headless engine on a fresh documents folder.
// SetUp empties the log and the bus, then builds it from `options`; a fixture
// with its own resource folder or flags changes `options` first, and one that
// lays out files before the start skips SetUp and calls build() itself.
//
// The console is quiet: a console line fails the test at tear-down, naming
// it, unless the test said it may come. expectConsole(text) wants at least
// one line holding `text` and lets every such line through; allowConsole(text)
// lets lines holding `text` through without wanting one; allowConsole() lets
// any line through.
struct Headless : ::testing::Test {
  Headless();
  void SetUp() override;
  void TearDown() override;

  void expectConsole(const std::string& text) { expectedConsole_.push_back(text); }
  void allowConsole(const std::string& text) { allowedConsole_.push_back(text); }
  void allowConsole() { anyConsole_ = true; }

  // A new engine on `options` (the one before, if any, goes after it is made).
  void build();
  const std::string& docs() const { return options.documents; }
  // Runs whole frames up to `ms` from now.
  void waitMs(double ms) { e->frames(eng::Engine::framesFor(ms)); }
  // Plays robot commands in this process; a failed expect fails the test with its line.
  void play(const std::string& script);

  TempDir dir;  // the documents folder, unless a fixture puts more in it
  eng::Options options;
  std::unique_ptr<eng::Engine> e;

 private:
  void checkConsole();
  ConsoleListener console_;
  std::vector<std::string> expectedConsole_, allowedConsole_;
  bool anyConsole_ = false;
};

// How many trace lines hold `text`; the same of lines read elsewhere.
int count(const std::string& text);
int count(const std::vector<std::string>& lines, const std::string& text);
// The bus traffic since the last clear, without the time stamps.
std::vector<std::string> bus();

// The answer to the grown-up's question last asked ("gate What is six times
// four?" in the trace), -1 when none was; and the robot's taps that type it.
int gateAnswer();
// The same, of trace lines read elsewhere (a trace file of the binary).
int gateAnswerIn(const std::vector<std::string>& traceLines);
std::string typedAnswer(int n);

void writeText(const std::string& path, const std::string& text);
// What the file holds; empty when there is none.
std::string readText(const std::string& path);
// A 16-bit mono 44.1 kHz tone of `ms` milliseconds.
void writeTone(const std::string& path, int ms);
// Saves the player's bank balance and cash in hand into the record of `files`.
void saveMoney(const eng::Files& files, long long bank, long long cash);

}  // namespace pwtest

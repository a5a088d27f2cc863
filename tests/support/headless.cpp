/*
 * Gives tests a headless engine and the means to read what it did. A Headless fixture makes its
 * temp folder, builds the engine in SetUp, and at TearDown ends it before judging the console
 * lines its listener kept. Listeners form a chain through the one pointer `listening`, and the
 * newest takes the log's console lines. count(), bus() and gateAnswer() read the log's kept lines,
 * so clearing the log between steps narrows what they see.
 */
#include "headless.h"

#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/log.h"
#include "engine/robot.h"
#include "utility/eventBus.h"
#include "utility/fileParsing.h"
#include "utility/parentalGate.h"

namespace pwtest {

TempDir::TempDir(const std::string& what) {
  std::string t = (std::filesystem::temp_directory_path() / ("pw_" + what + "_XXXXXX")).string();
  if (mkdtemp(t.data()) == nullptr) ADD_FAILURE() << "cannot make a temp folder " << t;
  path_ = t;
}

// Emptied by hand, since a moved-from string may hold anything; otherwise the old object's
// destructor could remove the folder the new one owns.
TempDir::TempDir(TempDir&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

namespace {
ConsoleListener* listening = nullptr;  // the newest, which hears
}  // namespace

ConsoleListener::ConsoleListener() : ConsoleListener(nullptr) {}

ConsoleListener::ConsoleListener(std::function<void(const std::string&)> heard)
    : heard_(std::move(heard)), hidden_(listening) {
  listening = this;
  listen();
}

// Listeners must end newest first: ending an older one would put back the one before it while a
// newer still lives.
ConsoleListener::~ConsoleListener() {
  listening = hidden_;
  if (hidden_)
    hidden_->listen();
  else
    eng::log::setConsoleListener(nullptr);
}

void ConsoleListener::listen() {
  eng::log::setConsoleListener([this](const std::string& line) {
    if (heard_)
      heard_(line);
    else
      said.push_back(line);
  });
}

eng::Options headlessOptions(const std::string& documents) {
  eng::Options o;
  o.headless = true;
  o.resources = PENNY_RESOURCES_DIR;
  o.documents = documents;
  return o;
}

// Needs a running test, whose suite names the folder. dir is declared before options, so its path
// is ready when options takes it.
Headless::Headless()
    : dir(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()),
      options(headlessOptions(dir.path())) {}

void Headless::checkConsole() {
  for (const std::string& line : console_.said) {
    bool expected = anyConsole_;
    for (auto* texts : {&expectedConsole_, &allowedConsole_})
      for (const std::string& text : *texts) expected = expected || line.find(text) != std::string::npos;
    if (!expected) ADD_FAILURE() << "an unexpected console line: " << line;
  }
  for (const std::string& text : expectedConsole_) {
    bool seen = false;
    for (const std::string& line : console_.said) seen = seen || line.find(text) != std::string::npos;
    if (!seen) ADD_FAILURE() << "no console line holds \"" << text << "\"";
  }
  console_.said.clear();
  expectedConsole_.clear();
  allowedConsole_.clear();
  anyConsole_ = false;
}

void Headless::SetUp() {
  eng::log::keepAll();  // count() and bus() read every line
  eng::log::clear();
  EventBus.reset();
  build();
}

void Headless::TearDown() {
  EventBus.reset();
  e.reset();
  checkConsole();  // after the engine went, so what its end says is heard too
}

void Headless::build() {
  e = std::make_unique<eng::Engine>(options);
}

void Headless::play(const std::string& script) {
  eng::Robot robot(*e);
  std::string error;
  ASSERT_TRUE(robot.load(script, error)) << error;
  EXPECT_EQ(robot.run(), 0) << robot.error();
}

int count(const std::string& text) { return count(eng::log::lines(), text); }

int count(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (auto& l : lines) n += l.find(text) != std::string::npos;
  return n;
}

std::vector<std::string> bus() {
  std::vector<std::string> out;
  for (auto& l : eng::log::lines()) {
    auto p = l.find(" bus ");
    if (p != std::string::npos) out.push_back(l.substr(p + 5));
  }
  return out;
}

int gateAnswer() { return gateAnswerIn(eng::log::lines()); }

int gateAnswerIn(const std::vector<std::string>& lines) {
  const std::string lead = " gate What is ", times = " times ";
  auto value = [](const std::string& w) {
    for (int n = 0; n <= 9; ++n)
      if (w == parentalGate::numberWord(n)) return n;
    return -100;
  };
  // Searched from the end, so the newest question wins; a malformed one gives -1 rather than
  // falling back to an older.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    const size_t at = it->find(lead);
    if (at == std::string::npos) continue;
    const std::string q = it->substr(at + lead.size());
    // In "six times four?" t is 3 and end is 14, so the second word starts at 3 + 7 = 10 and is 14
    // - 3 - 7 = 4 letters long.
    const size_t t = q.find(times), end = q.find('?');
    if (t == std::string::npos || end == std::string::npos) return -1;
    return value(q.substr(0, t)) * value(q.substr(t + times.size(), end - t - times.size()));
  }
  return -1;
}

std::string typedAnswer(int n) {
  std::string s;
  for (char c : std::to_string(n)) s += std::string("tap @gate_") + c + "\n";
  return s + "tap @gate_ok\n";
}

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string readText(const std::string& path) {
  std::string s;
  eng::readFile(path, s);
  return s;
}

void writeTone(const std::string& path, int ms) {
  // For 1000 ms this is 44100 samples and 88200 bytes. The product is 32-bit, so ms must stay
  // below about 97 seconds.
  const uint32_t rate = 44100, samples = rate * ms / 1000, bytes = samples * 2;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size leaves out the file's first 8 bytes: the 44-byte header less 8 is 36.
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
  // 0.06 radians a sample is about 421 Hz at this rate, and 8000 is about a quarter of full scale.
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.06))));
}

void saveMoney(const eng::Files& files, long long bank, long long cash) {
  // The record is read first, so its other entries go back with the two changed ones.
  UserShopData r = getUserData(files);
  r["user_balance"] = bank;
  r["user_cash"] = cash;
  saveShopData(files, r);
}

}  // namespace pwtest

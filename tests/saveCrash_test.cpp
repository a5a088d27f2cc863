// The save survives being killed at any moment: a child process saves records
// in a loop and is killed with SIGKILL at random moments; every time the
// record left decodes and is one the child wrote, no later than the newest it
// could have finished, and the next start leaves no temporary file. A write
// that fails (the file size limit standing in for a full disk) leaves the old
// record.
//
// CI kills the child 60 times; PENNY_SAVE_KILLS=1000 is the long run (README).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/files.h"
#include "support/headless.h"
#include "utility/fileParsing.h"

namespace {

// Record n: the two balances always add up to kTotal, the name says n again,
// and a filler makes each write take a moment.
constexpr long long kTotal = 1'000'000;
UserShopData recordNumber(long long n) {
  return {{"user_balance", kTotal - n},
          {"user_cash", n},
          {"user_pin", "0042"},
          {"user_name", "child " + std::to_string(n)},
          {"filler", std::string(4096 + n % 1000, 'f')}};
}

int killsWanted() {
  const char* env = std::getenv("PENNY_SAVE_KILLS");
  return env ? std::max(1, std::atoi(env)) : 60;
}

struct SaveCrash : pwtest::Headless {
  std::string record() const { return docs() + "/" + kUserDataFile; }
  int tempFiles() const {
    int n = 0;
    for (const auto& f : std::filesystem::directory_iterator(docs()))
      n += f.path().filename().string().rfind("." + std::string(kUserDataFile) + ".", 0) == 0;
    return n;
  }
};

TEST_F(SaveCrash, AKillAtAnyMomentLeavesTheOldOrTheNewRecord) {
  ASSERT_TRUE(saveShopData(e->files, recordNumber(0)));
  std::mt19937 rng(20261225);
  long long newest = 0;
  int tempsLeft = 0;  // kills that came between a temp file's write and its rename
  const int kills = killsWanted();
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k + 1));
    const long long from = newest + 1;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Only files from here on: no engine call that could touch a thread.
      for (long long n = from;; ++n) saveShopData(e->files, recordNumber(n));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::string text;
    ASSERT_TRUE(eng::readFile(record(), text));
    std::string error;
    const std::optional<eng::Json> r = eng::parseJson(text, &error);
    ASSERT_TRUE(r.has_value()) << error << ": " << text.substr(0, 80);
    const long long n = (*r)["user_cash"].get<long long>();
    EXPECT_EQ(*r, recordNumber(n)) << "a record the child wrote, whole";
    EXPECT_GE(n, newest) << "never older than the last one seen";
    newest = n;

    // The next start tidies what the kill left and reads the record cleanly.
    tempsLeft += eng::removeStaleTemps(record());
    EXPECT_EQ(tempFiles(), 0);
    RecordState state;
    readRecordText(text, state);
    EXPECT_EQ(state, RecordState::good);
  }
  EXPECT_GT(newest, 0) << "the child got some saves done";
  std::cout << "[ kills ] " << kills << " kills, " << newest << " records written, " << tempsLeft
            << " temporary files left by a kill and removed\n";
}

// The file size limit makes every write fail as a full disk does.
TEST_F(SaveCrash, AWriteThatFailsLeavesTheOldRecord) {
  ASSERT_TRUE(saveShopData(e->files, recordNumber(1)));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = saveShopData(e->files, recordNumber(2));
    ::_exit(saved ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save says so";
  EXPECT_EQ(getUserData(e->files), recordNumber(1));
  EXPECT_EQ(tempFiles(), 0) << "a failed write removes its own temporary file";
}

}  // namespace

// The decode pool's thread rule: a job wanted now never waits behind one
// wanted ahead, its workers run at the frame's own priority, and where no
// worker can start every job runs on the caller.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include <SDL.h>

#include "engine/images.h"
#include "engine/log.h"
#include "engine/pool.h"

namespace {

using When = eng::DecodePool::When;

// A job that holds its worker until let go.
struct Held {
  std::promise<void> started, go;
  std::shared_future<void> goes{go.get_future().share()};
  std::function<void()> job() {
    return [this] {
      started.set_value();
      goes.wait();
    };
  }
};

// Waits (a while at most) until the pool says the job has run.
bool finishes(eng::DecodePool& pool, const eng::DecodePool::Ticket& job) {
  for (int i = 0; i < 2000; ++i) {
    if (pool.finished(job)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

TEST(DecodePool, AJobWantedNowNeverWaitsBehindOneWantedAhead) {
  eng::DecodePool pool(1);
  Held held;
  auto ahead = pool.run(held.job(), When::ahead);
  held.started.get_future().wait();  // the only worker is at it, and stays
  std::thread::id ranOn[2];
  auto later = pool.run([&] { ranOn[0] = std::this_thread::get_id(); }, When::ahead);
  auto now = pool.run([&] { ranOn[1] = std::this_thread::get_id(); }, When::now);
  pool.wait(now);  // no worker is free: done here
  EXPECT_EQ(ranOn[1], std::this_thread::get_id());
  pool.hurry(later);  // queued ahead, then wanted now
  pool.wait(later);
  EXPECT_EQ(ranOn[0], std::this_thread::get_id());
  EXPECT_FALSE(pool.finished(ahead));
  held.go.set_value();
  pool.wait(ahead);
}

TEST(DecodePool, OneWorkerAtATimeRunsAheadAndTheOthersTakeWhatIsWantedNow) {
  eng::DecodePool pool(2);
  Held held;
  auto first = pool.run(held.job(), When::ahead);
  held.started.get_future().wait();
  std::atomic<bool> secondRan{false};
  auto second = pool.run([&] { secondRan = true; }, When::ahead);
  std::thread::id ranOn;
  auto now = pool.run([&] { ranOn = std::this_thread::get_id(); }, When::now);
  ASSERT_TRUE(finishes(pool, now)) << "the free worker takes it";
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_FALSE(secondRan) << "a second job ahead waits for the first";
  held.go.set_value();
  ASSERT_TRUE(finishes(pool, second));
  EXPECT_TRUE(secondRan);
  pool.wait(first);
}

TEST(DecodePool, WorkersRunAtTheFramesOwnPriority) {
  eng::DecodePool pool(1);
  int policy = -1, nice = 99;
  const int ours = getpriority(PRIO_PROCESS, 0);
  auto job = pool.run(
      [&] {
        policy = sched_getscheduler(0);
        nice = getpriority(PRIO_PROCESS, 0);
      },
      When::ahead);
  pool.wait(job);
  EXPECT_EQ(policy, SCHED_OTHER) << "not SCHED_IDLE: a busy machine would starve it";
  EXPECT_EQ(nice, ours);
}

TEST(DecodePool, WithoutWorkersEveryJobRunsOnTheCallerAndADroppedOneNever) {
  eng::DecodePool pool(0);
  int ran = 0;
  std::thread::id on;
  auto job = [&] {
    ++ran;
    on = std::this_thread::get_id();
  };
  auto now = pool.run(job, When::now), ahead = pool.run(job, When::ahead), dropped = pool.run(job, When::ahead);
  EXPECT_EQ(ran, 0) << "nothing runs until it is wanted";
  EXPECT_TRUE(pool.finished(now));
  pool.wait(ahead);
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(on, std::this_thread::get_id());
  EXPECT_TRUE(pool.drop(dropped));
  pool.wait(dropped);
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(pool.helpers(), 0);
}

// Where no thread can be made (here no address space is left for a
// thread's stack), a picture decoded ahead and then wanted is still decoded
// and the game goes on. The address-space limit cannot be set under the
// sanitizer, whose shadow memory needs terabytes of it.
TEST(DecodePool, WhereNoThreadCanStartThePicturesAreDecodedOnTheCaller) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than any limit leaves";
#else
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    eng::log::setConsoleEcho(false);
    SDL_Init(0);
    eng::DecodePool pool(3);
    eng::Images images(PENNY_RESOURCES_DIR, pool);
    const char* coin = "assets/images/vending/coin.png";
    const eng::ImageInfo* info = images.get(coin);
    std::ifstream status("/proc/self/status");
    long kb = 0;
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmSize:", 0) == 0) kb = std::stol(line.substr(7));
    const rlimit few{rlim_t(kb + 4096) * 1024, rlim_t(kb + 4096) * 1024};  // 4 MB more: no thread's stack
    if (kb == 0 || setrlimit(RLIMIT_AS, &few) != 0) _exit(3);
    images.decode(coin, info->width, info->height, When::ahead);
    SDL_Surface* s = images.take(coin, info->width, info->height);
    const bool whole = s && s->w == info->width;
    SDL_FreeSurface(s);
    bool said = false;
    for (const std::string& line : eng::log::consoleLines()) said |= line.find("no worker thread could start") != std::string::npos;
    // A stack kept from a thread of an earlier test in this process is used again.
    if (!said && pool.helpers() > 0) _exit(4);
    _exit(whole && said ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  if (WEXITSTATUS(status) == 4) GTEST_SKIP() << "a thread could still start (run this test alone)";
  EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

}  // namespace

// The decode pool: a few worker threads at the game's own priority that
// decode pictures and deflate a shot's strips beside the frame's thread.
//
// The thread rule. The game runs on one thread; the pool's workers only
// decode, and what they make is taken over on the game's thread, at a
// frame's start or when the frame needs it. A job is wanted now (this frame
// waits for it) or ahead (it will be wanted later). A job wanted now never
// waits behind one wanted ahead: workers take the jobs wanted now first, at
// most one worker at a time runs a job wanted ahead, and waiting for a job
// that no worker has started takes it off its queue and runs it on the
// caller. Waiting is only ever for a job already running on a worker, at the
// same priority as the frame. Where no worker can start (a thread limit, no
// address space left, the browser build) every job runs on the caller when it
// is waited for, and nothing is lost.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class DecodePool {
 public:
  enum class When { now, ahead };
  struct Job;
  using Ticket = std::shared_ptr<Job>;

  // At most `threads` workers, started as work comes.
  explicit DecodePool(int threads);
  ~DecodePool();  // jobs no worker has started are dropped; running ones finish
  DecodePool(const DecodePool&) = delete;
  DecodePool& operator=(const DecodePool&) = delete;

  // From now on at most this many workers (those already started stay).
  void setThreads(int threads);
  // How many more strips of one piece of work are worth making: the workers
  // that may run beside the caller.
  int helpers() const;

  Ticket run(std::function<void()> work, When when);
  // A job queued ahead is wanted now after all.
  void hurry(const Ticket& job);
  // Returns once the job has run: here, if no worker had started it.
  void wait(const Ticket& job);
  // Whether the job has run, without waiting; where no worker was ever
  // started it runs here.
  bool finished(const Ticket& job);
  // A job no worker has started never runs; false when it has started.
  bool drop(const Ticket& job);

 private:
  void startWorker();
  void work();
  bool take(std::deque<Ticket>& queue, const Ticket& job);

  mutable std::mutex m_;
  std::condition_variable cv_;
  std::deque<Ticket> now_, ahead_;
  std::vector<std::thread> workers_;
  int most_ = 0, idle_ = 0;
  bool aheadRunning_ = false, closing_ = false, refused_ = false;
};

}  // namespace eng

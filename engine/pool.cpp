/*
 * Hands jobs from two queues to worker threads, or runs them on the thread that asks for them. A
 * job's state and its place in a queue change together under one mutex, so whoever takes it off
 * the queue is the one that runs it. The work itself runs with the mutex released. One condition
 * variable serves both workers looking for jobs and callers waiting for a result.
 */
#include "engine/pool.h"

#include <algorithm>
#include <system_error>

#include "engine/log.h"

namespace eng {

struct DecodePool::Job {
  enum class State { now, ahead, running, done, dropped };
  std::function<void()> work;
  State state;
};

DecodePool::DecodePool(int threads) : most_(std::max(0, threads)) {}

DecodePool::~DecodePool() {
  {
    std::lock_guard<std::mutex> l(m_);
    closing_ = true;
    for (auto* q : {&now_, &ahead_}) {
      for (const Ticket& j : *q) j->state = Job::State::dropped;
      q->clear();
    }
  }
  cv_.notify_all();
  // Joined with m_ released, since a worker needs it to mark its job done and see closing_.
  for (std::thread& t : workers_) t.join();
}

void DecodePool::setThreads(int threads) {
  std::lock_guard<std::mutex> l(m_);
  most_ = std::max(0, threads);
}

int DecodePool::helpers() const {
  std::lock_guard<std::mutex> l(m_);
  // After a refusal only the workers that did start count: with most_ 4 and the third thread
  // refused, this gives 2.
  return refused_ ? static_cast<int>(workers_.size()) : most_;
}

// Under m_. A thread that cannot be made (a limit on threads or on memory)
// leaves the work to the caller; it is not asked for again.
void DecodePool::startWorker() {
#ifndef __EMSCRIPTEN__  // the browser build has no threads
  if (refused_ || static_cast<int>(workers_.size()) >= most_ || idle_ > 0) return;
  try {
    workers_.emplace_back([this] { work(); });
  } catch (const std::system_error& e) {
    refused_ = true;
    log::console(std::string("pictures are decoded on the game's own thread: no worker thread could start (") +
                 e.what() + ")");
  }
#endif
}

void DecodePool::work() {
  std::unique_lock<std::mutex> l(m_);
  for (;;) {
    ++idle_;
    // With two jobs ahead and two idle workers, one runs the first and the other sleeps on until
    // aheadRunning_ clears.
    cv_.wait(l, [&] { return closing_ || !now_.empty() || (!ahead_.empty() && !aheadRunning_); });
    --idle_;
    if (closing_) return;
    const bool ahead = now_.empty();
    std::deque<Ticket>& q = ahead ? ahead_ : now_;
    Ticket job = std::move(q.front());
    q.pop_front();
    job->state = Job::State::running;
    if (ahead) aheadRunning_ = true;
    l.unlock();
    job->work();
    // Cleared before the state becomes done, so a waiter that sees done knows the captures are
    // gone; m_ is not held while they are destroyed.
    job->work = nullptr;  // what it held goes now, on this thread
    l.lock();
    job->state = Job::State::done;
    if (ahead) aheadRunning_ = false;
    // Wakes callers in wait() as well as a worker held back by aheadRunning_.
    cv_.notify_all();
  }
}

DecodePool::Ticket DecodePool::run(std::function<void()> work, When when) {
  auto job = std::make_shared<Job>();
  job->work = std::move(work);
  {
    std::lock_guard<std::mutex> l(m_);
    job->state = when == When::now ? Job::State::now : Job::State::ahead;
    (when == When::now ? now_ : ahead_).push_back(job);
    startWorker();
  }
  cv_.notify_all();
  return job;
}

// Call with m_ held.
bool DecodePool::take(std::deque<Ticket>& queue, const Ticket& job) {
  auto it = std::find(queue.begin(), queue.end(), job);
  if (it == queue.end()) return false;
  queue.erase(it);
  return true;
}

void DecodePool::hurry(const Ticket& job) {
  {
    std::lock_guard<std::mutex> l(m_);
    // A job already running, done, dropped or wanted now is left alone.
    if (job->state != Job::State::ahead || !take(ahead_, job)) return;
    job->state = Job::State::now;
    now_.push_back(job);
  }
  cv_.notify_all();
}

void DecodePool::wait(const Ticket& job) {
  std::unique_lock<std::mutex> l(m_);
  if (job->state == Job::State::now || job->state == Job::State::ahead) {
    // Off the queue before m_ is released, so no worker can run it too.
    take(job->state == Job::State::now ? now_ : ahead_, job);
    job->state = Job::State::running;
    l.unlock();
    job->work();  // not started: done here rather than waited for
    job->work = nullptr;
    l.lock();
    job->state = Job::State::done;
    return;
  }
  cv_.wait(l, [&] { return job->state == Job::State::done || job->state == Job::State::dropped; });
}

bool DecodePool::finished(const Ticket& job) {
  {
    std::lock_guard<std::mutex> l(m_);
    if (job->state == Job::State::done || job->state == Job::State::dropped) return true;
    // Workers stay in the list until the destructor, so empty means none ever started. The lock
    // ends before wait(), which takes m_ itself.
    if (!workers_.empty()) return false;
  }
  wait(job);
  return true;
}

bool DecodePool::drop(const Ticket& job) {
  std::lock_guard<std::mutex> l(m_);
  if (job->state == Job::State::now || job->state == Job::State::ahead) {
    take(job->state == Job::State::now ? now_ : ahead_, job);
    job->state = Job::State::dropped;
    job->work = nullptr;
  }
  // Also true for a job dropped earlier; false once running or done.
  return job->state == Job::State::dropped;
}

}  // namespace eng

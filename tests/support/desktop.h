// What the tests on a real X display share: programs started beside the
// test, an X server of the test's own, and waiting for what they do.
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pwtest {

// Polls `done` every 20 ms for up to `seconds`; whether it came true.
bool waitFor(double seconds, const std::function<bool()>& done);

// A program started beside the test, with `env` changed (NAME=value sets,
// NAME alone unsets) and its stdout on /dev/null. It never outlives the
// test: stop() or the end of this ends it, and so does the test's own end.
class Spawned {
 public:
  Spawned(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});
  Spawned(const Spawned&) = delete;
  Spawned& operator=(const Spawned&) = delete;
  ~Spawned() { stop(); }

  pid_t pid() const { return pid_; }
  bool running();
  // Asks it to end (SIGTERM; SIGKILL after 20 s) and returns its wait status
  // (-1 when it never started).
  int stop();

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

// An X server of its own (Xvfb) with a screen of `screen` ("1280x1024x24"),
// on the first free display.
class XServer {
 public:
  explicit XServer(const std::string& screen);
  // ":N"; empty when it did not start.
  const std::string& display() const { return display_; }

 private:
  std::unique_ptr<Spawned> xvfb_;
  std::string display_;
};

}  // namespace pwtest

/*
 * Starts helper programs with fork and exec, and tracks each through its pid and wait status.
 * XServer holds an Xvfb as a Spawned and learns its display from a pipe. running() reaps an ended
 * child and forgets its pid, so stop() can be called again without signalling a pid already
 * reaped.
 */
#include "desktop.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace pwtest {

bool waitFor(double seconds, const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // One last look, so a condition that came true during the final sleep still counts.
  return done();
}

Spawned::Spawned(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  pid_ = ::fork();
  // A failed fork returns here too: pid_ is -1, so running() is false and stop() returns -1.
  if (pid_ != 0) return;
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // gone with the test, however it ends
  for (const std::string& kv : env) {
    const size_t eq = kv.find('=');
    if (eq == std::string::npos)
      ::unsetenv(kv.c_str());
    else
      ::setenv(kv.substr(0, eq).c_str(), kv.substr(eq + 1).c_str(), 1);
  }
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 1);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  ::execvp(args[0], args.data());
  ::_exit(127);
}

bool Spawned::running() {
  if (pid_ > 0 && ::waitpid(pid_, &status_, WNOHANG) == pid_) pid_ = -1;
  return pid_ > 0;
}

int Spawned::stop() {
  if (running()) {
    ::kill(pid_, SIGTERM);
    if (!waitFor(20, [&] { return !running(); })) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status_, 0);
      pid_ = -1;
    }
  }
  return status_;
}

XServer::XServer(const std::string& screen) {
  int fds[2];
  if (::pipe(fds) != 0) return;
  // Xvfb writes the display's number on the pipe once it listens.
  xvfb_ = std::make_unique<Spawned>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen",
                                                             "0", screen, "-nolisten", "tcp"});
  ::close(fds[1]);
  // The parent's write end is closed by now, so if Xvfb ends without writing, read gives 0 and
  // display_ stays empty.
  std::string number;
  char c;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(fds[0]);
  if (!number.empty()) display_ = ":" + number;
}

}  // namespace pwtest

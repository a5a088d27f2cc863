// Started again from the desktop while its window is open, the game brings
// that window to the front and ends at once, asking nothing. Played on a
// private Xvfb display with no window manager, where the order of the
// screen's windows is plain to read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/binary.h"
#include "support/headless.h"

// Last: Xlib's macros (None, Status, True) would clash with what comes before.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

bool waitFor(double seconds, const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

bool onPath(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// A display of its own, on the first free number; gone with this.
class PrivateDisplay {
 public:
  PrivateDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
      ::close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) return;
    name_ = ":" + number;
    // A window the game makes and drops while starting may be gone by the
    // time it is asked about: no reason for Xlib to end the test.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    x_ = XOpenDisplay(name_.c_str());
  }
  ~PrivateDisplay() {
    if (x_) XCloseDisplay(x_);
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Display* x() const { return x_; }
  const std::string& name() const { return name_; }

  // The top-level windows, bottom first.
  std::vector<Window> stack() const {
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    std::vector<Window> out;
    if (XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &n)) out.assign(children, children + n);
    if (children) XFree(children);
    return out;
  }
  // The shown window of a process (SDL names its process on it), 0 for none.
  Window windowOf(pid_t pid) const {
    const Atom wmPid = XInternAtom(x_, "_NET_WM_PID", False);
    for (Window w : stack()) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(x_, w, &a) || a.map_state != IsViewable) continue;
      Atom type;
      int format;
      unsigned long count, after;
      unsigned char* data = nullptr;
      const bool his = XGetWindowProperty(x_, w, wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                                          &data) == Success &&
                       data && count == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
      if (data) XFree(data);
      if (his) return w;
    }
    return 0;
  }
  bool above(Window upper, Window lower) const {
    const std::vector<Window> s = stack();
    int iu = -1, il = -1;
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
      if (s[i] == upper) iu = i;
      if (s[i] == lower) il = i;
    }
    return iu >= 0 && il >= 0 && iu > il;
  }

 private:
  pid_t pid_ = -1;
  std::string name_;
  Display* x_ = nullptr;
};

// In the sanitizer build, a window's desktop libraries, which SDL loads and
// unloads, leave allocations at exit that the leak checker cannot even name:
// the windowed copies are not leak-checked (every headless test is).
std::string windowedAsanOptions() {
  const char* given = std::getenv("ASAN_OPTIONS");
  return std::string(given ? given : "") + (given && *given ? ":" : "") + "detect_leaks=0";
}

// The game in a window on `display`, saving into `documents`.
pid_t startWindowed(const std::string& display, const std::string& documents) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::setenv("DISPLAY", display.c_str(), 1);
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);  // cheaper on a busy machine; the raise is the same
    ::setenv("ASAN_OPTIONS", windowedAsanOptions().c_str(), 1);
    ::execl(PENNY_BINARY, PENNY_BINARY, "--documents", documents.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

TEST(SecondStart, BringsTheRunningWindowToTheFrontAndEndsAtOnce) {
  if (!onPath("Xvfb")) GTEST_SKIP() << "no Xvfb (scripts/setup.sh installs it)";
  const PrivateDisplay display;
  ASSERT_NE(display.x(), nullptr) << "Xvfb did not start";
  const pwtest::TempDir docs("second_start");

  const pid_t first = startWindowed(display.name(), docs.path());
  ASSERT_GT(first, 0);
  struct Reaper {  // however the test ends, the first copy does not outlive it
    pid_t pid;
    ~Reaper() {
      if (::waitpid(pid, nullptr, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
      }
    }
  } reaper{first};
  Window game = 0;
  EXPECT_TRUE(waitFor(30, [&] { return (game = display.windowOf(first)) != 0; })) << "the game's window never showed";
  if (game) {
    // Another program's window over the game's, as when the child went on to something else.
    Display* x = display.x();
    const Window cover = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1280, 1024, 0, 0, 0);
    XMapRaised(x, cover);
    XSync(x, False);
    ASSERT_TRUE(waitFor(5, [&] { return display.above(cover, game); }));

    // A message box would hold the second start until someone closed it: `timeout` ends it instead.
    const auto started = std::chrono::steady_clock::now();
    const pwtest::Ran second = pwtest::runGame("--documents \"" + docs.path() + "\"",
                                               "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=" + display.name() +
                                                   " SDL_AUDIODRIVER=dummy ASAN_OPTIONS='" + windowedAsanOptions() +
                                                   "' timeout -k 2 20");
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::string& said = second.output;
    EXPECT_EQ(second.status, 0) << said;
    EXPECT_LT(took, 10) << "the second start waited for something";
    EXPECT_NE(said.find("Pennyworks is already running"), std::string::npos) << said;
    EXPECT_NE(said.find("its window comes to the front"), std::string::npos) << said;
    EXPECT_TRUE(waitFor(10, [&] { return display.above(game, cover); })) << "the running game's window stayed behind";
    XDestroyWindow(x, cover);
    XSync(x, False);
  }
  // The first copy plays on, then ends as the system asks it to.
  EXPECT_EQ(::waitpid(first, nullptr, WNOHANG), 0) << "the running game ended";
  ::kill(first, SIGTERM);
  int st = 0;
  ASSERT_EQ(::waitpid(first, &st, 0), first);
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "status " << st;
}

}  // namespace

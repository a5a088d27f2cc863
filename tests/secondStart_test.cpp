// Started again from the desktop while its window is open, the game brings
// that window to the front and ends at once, asking nothing. Played on a
// private Xvfb display with no window manager, where the order of the
// screen's windows is plain to read.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/binary.h"
#include "support/desktop.h"
#include "support/headless.h"

// Last: Xlib's macros (None, Status, True) would clash with what comes before.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

bool onPath(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// A display of its own, on the first free number; gone with this.
class PrivateDisplay {
 public:
  PrivateDisplay() : server_("1280x1024x24") {
    if (server_.display().empty()) return;
    // A window the game makes and drops while starting may be gone by the
    // time it is asked about: no reason for Xlib to end the test.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    x_ = XOpenDisplay(server_.display().c_str());
  }
  ~PrivateDisplay() {
    if (x_) XCloseDisplay(x_);
  }
  Display* x() const { return x_; }
  const std::string& name() const { return server_.display(); }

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
  pwtest::XServer server_;
  Display* x_ = nullptr;
};

// In the sanitizer build, a window's desktop libraries, which SDL loads and
// unloads, leave allocations at exit that the leak checker cannot even name:
// the windowed copies are not leak-checked (every headless test is).
std::string windowedAsanOptions() {
  const char* given = std::getenv("ASAN_OPTIONS");
  return std::string(given ? given : "") + (given && *given ? ":" : "") + "detect_leaks=0";
}

TEST(SecondStart, BringsTheRunningWindowToTheFrontAndEndsAtOnce) {
  if (!onPath("Xvfb")) GTEST_SKIP() << "no Xvfb (scripts/setup.sh installs it)";
  const PrivateDisplay display;
  ASSERT_NE(display.x(), nullptr) << "Xvfb did not start";
  const pwtest::TempDir docs("second_start");

  // The game in a window on the display.
  pwtest::Spawned first({PENNY_BINARY, "--documents", docs.path()},
                        {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "SDL_AUDIODRIVER=dummy",
                         "SDL_RENDER_DRIVER=software",  // cheaper on a busy machine; the raise is the same
                         "ASAN_OPTIONS=" + windowedAsanOptions()});
  ASSERT_GT(first.pid(), 0);
  Window game = 0;
  EXPECT_TRUE(pwtest::waitFor(30, [&] { return (game = display.windowOf(first.pid())) != 0; })) << "the game's window never showed";
  if (game) {
    // Another program's window over the game's, as when the child went on to something else.
    Display* x = display.x();
    const Window cover = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1280, 1024, 0, 0, 0);
    XMapRaised(x, cover);
    XSync(x, False);
    ASSERT_TRUE(pwtest::waitFor(5, [&] { return display.above(cover, game); }));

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
    EXPECT_TRUE(pwtest::waitFor(10, [&] { return display.above(game, cover); })) << "the running game's window stayed behind";
    XDestroyWindow(x, cover);
    XSync(x, False);
  }
  // The first copy plays on, then ends as the system asks it to.
  EXPECT_TRUE(first.running()) << "the running game ended";
  const int st = first.stop();
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "status " << st;
}

}  // namespace

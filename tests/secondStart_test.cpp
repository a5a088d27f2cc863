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
  // The process that owns a shown window (SDL names its process on it), 0 for none.
  pid_t ownerOf(Window w) const {
    XWindowAttributes a;
    if (!XGetWindowAttributes(x_, w, &a) || a.map_state != IsViewable) return 0;
    const Atom wmPid = XInternAtom(x_, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    pid_t owner = 0;
    if (XGetWindowProperty(x_, w, wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && count == 1)
      owner = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return owner;
  }
  bool shows(pid_t pid) const {
    for (Window w : stack())
      if (ownerOf(w) == pid) return true;
    return false;
  }
  // The owner of the topmost shown window. Asked anew each time rather than
  // keeping a window's id: a renderer may make the game's window again.
  pid_t onTop() const {
    const std::vector<Window> s = stack();
    for (auto w = s.rbegin(); w != s.rend(); ++w) {
      XWindowAttributes a;
      if (XGetWindowAttributes(x_, *w, &a) && a.map_state == IsViewable) return ownerOf(*w);
    }
    return 0;
  }
  // The shown windows' owners, bottom first, for a failure to say what it saw.
  std::string described() const {
    std::string out;
    for (Window w : stack()) {
      XWindowAttributes a;
      if (XGetWindowAttributes(x_, w, &a) && a.map_state == IsViewable)
        out += (out.empty() ? "" : ", ") + std::to_string(w) + " of " + std::to_string(ownerOf(w));
    }
    return out;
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
  const bool shown = pwtest::waitFor(30, [&] { return display.shows(first.pid()); });
  EXPECT_TRUE(shown) << "the game's window never showed";
  if (shown) {
    // Another program's window over the game's, as when the child went on to something else.
    Display* x = display.x();
    const Window cover = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1280, 1024, 0, 0, 0);
    XMapRaised(x, cover);
    XSync(x, False);
    // The game raises its own window once while it starts (giving the window
    // its least size does): raised again until it stays on top for a second.
    ASSERT_TRUE(pwtest::waitFor(30, [&] {
      XRaiseWindow(x, cover);
      XSync(x, False);
      return !pwtest::waitFor(1, [&] { return display.onTop() != 0; });
    })) << "the covering window stays under the game's: " << display.described();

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
    // At its next drawing, which a busy machine may hold back a while.
    EXPECT_TRUE(pwtest::waitFor(20, [&] { return display.onTop() == first.pid(); }))
        << "the running game's window (its process " << first.pid() << ") stayed behind; shown, bottom first: "
        << display.described();
    XDestroyWindow(x, cover);
    XSync(x, False);
  }
  // The first copy plays on, then ends as the system asks it to.
  EXPECT_TRUE(first.running()) << "the running game ended";
  const int st = first.stop();
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "status " << st;
}

}  // namespace

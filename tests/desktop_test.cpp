// The game as a family's desktop runs it: where the content sits in a window
// of any shape, the window's smallest size under a real X server and window
// manager, no display, one copy at a time per save folder, and the kiosk a
// small child cannot leave alone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/render.h"
#include "main.h"
#include "support/binary.h"
#include "support/desktop.h"
#include "support/headless.h"
// Last: X's names (None, Bool, Window) must not meet the game's.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using pwtest::Ran;
using pwtest::runGame;

// ---- the window ----

TEST(DesktopWindow, ContentIsScaledUniformlyAndCentred) {
  struct Case {
    const char* what;
    float w, h;
    float scale, x, y;
  } cases[] = {
      {"the content's own size", 768, 1136, 1, 0, 0},
      {"a phone-shaped window", 384, 568, 0.5f, 0, 0},
      {"portrait, taller than the content", 768, 1400, 1, 0, 132},
      {"landscape full HD", 1920, 1080, 1080 / 1136.f, (1920 - 768 * 1080 / 1136.f) / 2, 0},
      {"tiny", 100, 100, 100 / 1136.f, (100 - 768 * 100 / 1136.f) / 2, 0},
      {"high-DPI pixels of a 768 x 1136 window", 1536, 2272, 2, 0, 0},
      {"a square 4K screen", 3840, 3840, 3840 / 1136.f, (3840 - 768 * 3840 / 1136.f) / 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const eng::Fit f = eng::fitContent(c.w, c.h);
    EXPECT_NEAR(f.scale, c.scale, 1e-4);
    EXPECT_NEAR(f.x, c.x, 1e-2);
    EXPECT_NEAR(f.y, c.y, 1e-2);
    // Same proportions as the content, and inside the window.
    EXPECT_NEAR(f.w / f.h, 768.f / 1136.f, 1e-4);
    EXPECT_LE(f.x + f.w, c.w + 1e-2);
    EXPECT_LE(f.y + f.h, c.h + 1e-2);
    // The content's corners and centre land where they should, and back.
    float cx, cy;
    EXPECT_TRUE(eng::toContent(f, f.x, f.y, cx, cy));
    EXPECT_NEAR(cx, 0, 1e-2);
    EXPECT_NEAR(cy, 0, 1e-2);
    EXPECT_TRUE(eng::toContent(f, f.x + f.w / 2, f.y + f.h / 2, cx, cy));
    EXPECT_NEAR(cx, 384, 1e-2);
    EXPECT_NEAR(cy, 568, 1e-2);
    EXPECT_TRUE(eng::toContent(f, f.x + f.w, f.y + f.h, cx, cy));
    EXPECT_NEAR(cx, 768, 1e-1);
    EXPECT_NEAR(cy, 1136, 1e-1);
  }
}

TEST(DesktopWindow, TouchesInTheBarsReachNothing) {
  const eng::Fit landscape = eng::fitContent(1920, 1080);
  float cx, cy;
  // Left bar, right bar: outside, and held to the content's nearest edge.
  EXPECT_FALSE(eng::toContent(landscape, 10, 540, cx, cy));
  EXPECT_EQ(cx, 0);
  EXPECT_NEAR(cy, 568, 1e-2);
  EXPECT_FALSE(eng::toContent(landscape, 1910, 20, cx, cy));
  EXPECT_EQ(cx, 768);
  // Bars above and below in a tall window.
  const eng::Fit tall = eng::fitContent(768, 1400);
  EXPECT_FALSE(eng::toContent(tall, 300, 50, cx, cy));
  EXPECT_EQ(cy, 0);
  EXPECT_FALSE(eng::toContent(tall, 300, 1350, cx, cy));
  EXPECT_EQ(cy, 1136);
  EXPECT_TRUE(eng::toContent(tall, 300, 700, cx, cy));
  EXPECT_NEAR(cy, 568, 1e-2);
  // A window with no area has no content.
  EXPECT_FALSE(eng::toContent(eng::fitContent(0, 0), 0, 0, cx, cy));
}

TEST(DesktopWindow, WithoutADisplayTheGameSaysSoAndStops) {
  const pwtest::TempDir docs("nodisplay");
  // SDL's drivers that draw nowhere, and no desktop session at all.
  for (const char* env : {"SDL_VIDEODRIVER=offscreen", "SDL_VIDEODRIVER=dummy",
                          "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY"}) {
    SCOPED_TRACE(env);
    const Ran r = runGame("--documents \"" + docs.path() + "\"", env);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("cannot open a window"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_FALSE(eng::fileExists(docs.path() + "/userShopData.json"));
  }
}

// A real X server (Xvfb) with a window manager (evilwm, which holds a
// window to its size hints as a desktop's does), and the game in it.
class RealDesktop {
 public:
  RealDesktop() : x_("1024x1280x24") {
    if (x_.display().empty()) return;
    dpy_ = XOpenDisplay(x_.display().c_str());
    if (!dpy_) return;
    // The window the game makes first is made again with its renderer: asked
    // about after it is gone, X's answer is an error, not the end of the test.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    wm_ = std::make_unique<pwtest::Spawned>(std::vector<std::string>{"evilwm"},
                                            std::vector<std::string>{"DISPLAY=" + x_.display()});
    // Managing: it has taken the root window's requests to map and resize.
    wmUp_ = pwtest::waitFor(5, [&] {
      XWindowAttributes a{};
      XGetWindowAttributes(dpy_, XDefaultRootWindow(dpy_), &a);
      return (a.all_event_masks & SubstructureRedirectMask) != 0;
    });
  }
  ~RealDesktop() {
    if (dpy_) XCloseDisplay(dpy_);
  }
  // Why it could not start, or empty.
  std::string broken() const {
    if (!dpy_) return "no X server: Xvfb is needed (scripts/setup.sh installs it)";
    if (!wmUp_) return "no window manager: evilwm is needed (scripts/setup.sh installs it)";
    return "";
  }
  void startGame(const std::string& documents) {
    game_ = std::make_unique<pwtest::Spawned>(
        std::vector<std::string>{PENNY_BINARY, "--documents", documents},
        std::vector<std::string>{"DISPLAY=" + x_.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
  }
  // The game's window, once it states a minimum size for the window manager
  // to hold it to (or after 10 s, as it is); 0 if it never showed.
  Window gameWindow() {
    Window w = 0;
    pwtest::waitFor(10, [&] { return (w = named(XDefaultRootWindow(dpy_), "Pennyworks")) && statesMinimum(w); });
    return w;
  }
  bool statesMinimum(Window w) {
    XSizeHints hints{};
    long supplied = 0;
    return XGetWMNormalHints(dpy_, w, &hints, &supplied) && (hints.flags & PMinSize);
  }
  XWindowAttributes size(Window w) {
    XWindowAttributes a{};
    XGetWindowAttributes(dpy_, w, &a);
    return a;
  }
  Display* display() { return dpy_; }

 private:
  Window named(Window w, const char* name) {
    char* got = nullptr;
    if (XFetchName(dpy_, w, &got) && got) {
      const bool same = std::strcmp(got, name) == 0;
      XFree(got);
      if (same) return w;
    }
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(dpy_, w, &root, &parent, &kids, &n))
      for (unsigned i = 0; i < n && !found; ++i) found = named(kids[i], name);
    if (kids) XFree(kids);
    return found;
  }
  pwtest::XServer x_;  // last to go, after the game and the window manager
  std::unique_ptr<pwtest::Spawned> wm_, game_;
  Display* dpy_ = nullptr;
  bool wmUp_ = false;
};

TEST(DesktopWindow, CannotBeMadeSmallerThanItsMinimum) {
  RealDesktop desk;
  ASSERT_EQ(desk.broken(), "");
  const pwtest::TempDir docs("minsize");
  desk.startGame(docs.path());
  const Window w = desk.gameWindow();
  ASSERT_NE(w, 0u) << "the game's window never showed";
  EXPECT_TRUE(desk.statesMinimum(w)) << "the window states no minimum size";
  // Asked for 100 x 100 (as a drag of its corner would), it stops at the minimum.
  const int width0 = desk.size(w).width;
  // Asked again until answered: a window manager still taking the new window
  // in may let a first request go by.
  pwtest::waitFor(3, [&] {
    XResizeWindow(desk.display(), w, 100, 100);
    XSync(desk.display(), False);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return desk.size(w).width != width0;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // any second answer
  const XWindowAttributes a = desk.size(w);
  EXPECT_GE(a.width, 320);
  EXPECT_GE(a.height, 320 * 1136 / 768);
  EXPECT_LT(a.width, width0) << "the window did not shrink at all";
}

// The grown-ups' corner's choice, kept in preferences.json, is the window's at the next start.
TEST(DesktopWindow, StartsFullScreenWhenAGrownUpChoseIt) {
  RealDesktop desk;
  ASSERT_EQ(desk.broken(), "");
  const pwtest::TempDir docs("fullscreen");
  pwtest::writeText(docs.path() + "/preferences.json", R"({"fullscreen": true})");
  desk.startGame(docs.path());
  const Window w = desk.gameWindow();
  ASSERT_NE(w, 0u) << "the game's window never showed";
  const bool covers = pwtest::waitFor(5, [&] { return desk.size(w).width == 1024 && desk.size(w).height == 1280; });
  EXPECT_TRUE(covers) << "the window is " << desk.size(w).width << " x " << desk.size(w).height
                      << ", not the display's 1024 x 1280";
}

// ---- the command line ----

TEST(DesktopCommandLine, HelpAndVersionAnswerAndAnUnknownOptionIsRefused) {
  struct Case {
    const char* args;
    int status;
    std::vector<std::string> said;  // each somewhere in the output
  };
  const Case cases[] = {
      {"--help", 0, {"usage: pennyworks [OPTION]...\n", "  --headless ", "  --script FILE ", "  --trace FILE|- ",
                     "  --shots DIR ", "  --documents DIR ", "  --resources DIR ", "  --seed N ", "  --simulator ",
                     "  --demo-ads ", "  --help ", "  --version "}},
      {"-h", 0, {"usage: pennyworks"}},
      {"--version", 0, {"pennyworks " PENNY_VERSION "\n"}},
      {"--headless --version", 0, {"pennyworks " PENNY_VERSION "\n"}},
      {"--bogus", 2, {"pennyworks: unknown option --bogus\n", "pennyworks --help"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Ran r = runGame(c.args);
    EXPECT_EQ(r.status, c.status) << r.output;
    for (const std::string& s : c.said) EXPECT_NE(r.output.find(s), std::string::npos) << s << " in:\n" << r.output;
  }
  // The version alone: what a package tool reads.
  EXPECT_EQ(runGame("--version").output, "pennyworks " PENNY_VERSION "\n");
}

TEST(DesktopCommandLine, TheManualPageTellsOfEveryOptionTheHelpLists) {
  const std::string help = runGame("--help").output;
  std::string page;
  ASSERT_TRUE(eng::readFile(std::string(PENNY_SOURCE_DIR) + "/app/linux/pennyworks.6", page));
  int seen = 0;
  for (size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at)) {
    size_t end = at + 2;
    while (end < help.size() && (std::islower(static_cast<unsigned char>(help[end])) || help[end] == '-')) ++end;
    const std::string name = help.substr(at, end - at);
    std::string roff;  // the manual writes each hyphen as \-
    for (char ch : name) roff += ch == '-' ? std::string("\\-") : std::string(1, ch);
    EXPECT_NE(page.find(roff), std::string::npos) << name << " is not in the manual page";
    ++seen;
    at = end;
  }
  EXPECT_GE(seen, 11) << help;
}

// ---- one copy at a time ----

TEST(DesktopWindow, ASecondCopyIsRefusedUntilTheFirstIsGone) {
  const pwtest::TempDir docs("lock");
  const std::string record = docs.path() + "/userShopData.json";
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) {  // the first copy: takes the lock and plays on
    const char held = eng::lockFolder(docs.path()) == eng::FolderLock::held ? 'y' : 'n';
    (void)!::write(ready[1], &held, 1);
    for (;;) ::pause();
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  ASSERT_EQ(held, 'y');

  const std::string args = "--headless --documents \"" + docs.path() + "\"";
  const Ran second = runGame(args);
  EXPECT_EQ(second.status, 0);
  EXPECT_NE(second.output.find("Pennyworks is already running"), std::string::npos) << second.output;
  EXPECT_FALSE(eng::fileExists(record)) << "the second copy wrote the save record";

  // Killed, the first copy frees the lock with no say of its own.
  ::kill(first, SIGKILL);
  ::waitpid(first, nullptr, 0);
  const Ran after = runGame(args);
  EXPECT_EQ(after.status, 0) << after.output;
  EXPECT_EQ(after.output.find("already running"), std::string::npos) << after.output;
  EXPECT_TRUE(eng::fileExists(record));
}

}  // namespace

namespace {

// ---- the kiosk ----

// The shipped resources with settings of our own: every entry but
// settings.json is a link to the shipped one.
struct Kiosk : pwtest::Headless {
  void SetUp() override {
    for (auto& entry : std::filesystem::directory_iterator(PENNY_RESOURCES_DIR))
      if (entry.path().filename() != "settings.json")
        std::filesystem::create_symlink(entry.path(), res.path() + "/" + entry.path().filename().string());
    std::string shipped;
    ASSERT_TRUE(eng::readFile(std::string(PENNY_RESOURCES_DIR) + "/settings.json", shipped));
    eng::Json settings = eng::Json::parse(shipped);
    settings["KIOSK"] = true;
    pwtest::writeText(res.path() + "/settings.json", settings.dump());
    options.resources = res.path();
    allowConsole("the network is not started");  // the shipped settings name no ad ids
    Headless::SetUp();
    startGame(*e);
    waitMs(500);
  }
  void TearDown() override {
    Headless::TearDown();
    KIOSK = false;
  }
  const pwtest::TempDir res{"kiosk_res"};
};

TEST_F(Kiosk, ACloseRequestAsksAndOnlyTheRightAnswerQuits) {
  EXPECT_TRUE(KIOSK);
  EXPECT_TRUE(e->options.kiosk);  // the window starts full screen
  ASSERT_TRUE(e->onCloseRequest);

  e->onCloseRequest();
  e->onCloseRequest();  // asked again while the question is open: one card
  play("expect visible gate_ok");
  EXPECT_EQ(pwtest::count(" gate What is "), 1);
  play(pwtest::typedAnswer(pwtest::gateAnswer() + 1) + "expect hidden gate_ok\nexpect scene scene_menu");
  EXPECT_FALSE(e->quitting());

  e->onCloseRequest();
  play("tap @gate_close\nexpect hidden gate_ok");
  EXPECT_FALSE(e->quitting());

  // The card stands above the scenes: the game goes on beneath it.
  e->onCloseRequest();
  play("tap @button_play\nexpect scene scene_menu");
  play(pwtest::typedAnswer(pwtest::gateAnswer()));
  EXPECT_TRUE(e->quitting());
}

TEST(KioskSetting, IsOffUnlessTrue) {
  const pwtest::TempDir dir("kiosk_setting");
  const std::string path = dir.path() + "/settings.json";
  pwtest::ConsoleListener console;
  const std::string rest = R"("DEMO_GAME_URL":"d","MORE_GAMES_LINK":"m","PARENTAL_GATE":true,"WATERFALL_ORDER":[])";
  struct Case {
    const char* kiosk;  // nullptr: not in the file
    bool on;
    bool complains;
  } cases[] = {{nullptr, false, false}, {"false", false, false}, {"true", true, false}, {"\"yes\"", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kiosk ? c.kiosk : "absent");
    console.said.clear();
    pwtest::writeText(path, "{" + rest + (c.kiosk ? std::string(",\"KIOSK\":") + c.kiosk : "") + "}");
    EXPECT_EQ(readDeploymentSettings(path).KIOSK, c.on);
    EXPECT_EQ(console.said.size(), c.complains ? 1u : 0u);
    if (c.complains && !console.said.empty()) {
      EXPECT_EQ(console.said[0], "settings.json: KIOSK must be true or false; it stays off");
    }
  }
}

}  // namespace

// The robot player: every script command, and the exit status a script run
// ends with. Most cases run the engine's demo binary as CI does; the commands
// the demo has nothing for (a text field, an alert, a save record) play
// against a small scene in this process.
#include "engine/robot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "support/headless.h"

namespace fs = std::filesystem;

namespace {

// What one run of the demo binary leaves behind: its exit code, its two output streams and its
// trace file. A status of -1 means there was no exit code to read, and no case expects it.
struct DemoRun {
  int status = -1;
  std::string out, err, trace;
};

// Each test gets its own temporary folder for scripts, save data, shots and output, and starts
// with a cleared log. The log belongs to the whole process, so lines from an earlier test could
// otherwise reach the in-process cases.
struct EngineRobot : ::testing::Test {
  void SetUp() override { eng::log::clear(); }

  // Runs the demo binary headless on `script`; `args` replaces the usual command line when given.
  DemoRun demo(const std::string& script, const std::string& args = "") {
    // Written even when `args` is given, so a caller's own command line can still name this
    // script.txt.
    pwtest::writeText(dir + "/script.txt", script);
    // Tests that loop call demo() repeatedly in one folder. Without this, a run that wrote no
    // trace would be judged by the trace of the run before.
    fs::remove(dir + "/trace.txt");
    // The shell splits this line, so the paths stand in single quotes to survive spaces. `args`
    // replaces the options only: the binary in front and the two redirections behind are always
    // there.
    const std::string line = std::string("'") + PENNY_DEMO_BINARY + "' " +
                             (args.empty() ? "--headless --script '" + dir + "/script.txt' --resources '" +
                                                 PENNY_RESOURCES_DIR + "' --documents '" + dir + "/docs' --shots '" +
                                                 dir + "/shots' --trace '" + dir + "/trace.txt'"
                                           : args) +
                             " >'" + dir + "/out.txt' 2>'" + dir + "/err.txt'";
    DemoRun r;
    const int raw = std::system(line.c_str());
    // std::system returns a wait status, not the exit code: an exit with 2 has to be unpacked
    // before it reads as 2. If the shell could not be started or did not exit normally, the result
    // is -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = pwtest::readText(dir + "/out.txt");
    r.err = pwtest::readText(dir + "/err.txt");
    r.trace = pwtest::readText(dir + "/trace.txt");
    return r;
  }
  // Must stay above `dir`: members are initialised in the order they are declared, and `dir` is
  // made from tmp.path().
  const pwtest::TempDir tmp{"robot"};
  const std::string dir = tmp.path();
};

TEST_F(EngineRobot, AScriptThatHoldsEndsWithStatusZero) {
  DemoRun r = demo(R"(# the demo's two scenes, found by name and by coordinates
expect scene demo_a
expect visible next
expect hidden nothing_called_this
expect no-trace scene demo_b
tap @next                  # slides to the second scene
expect scene demo_b
wait 500
expect trace scene demo_b
tap 580 950
wait 400
expect scene demo_a
drag @drag_me 500 1000 300
dump
expect trace rect drag_me - 500,1000 140x140 true 1
down @drag_me 2
move 300 320 2
up 300 320 2
dump
expect trace rect drag_me - 300,320 140x140 true 1
type nobody has the keyboard
key return
key backspace
shot frame.png
)");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The trace file holds the scene changes at their virtual times and the tree.
  EXPECT_NE(r.trace.find("0 scene demo_a\n"), std::string::npos) << r.trace;
  // One logic step of 1/30 s is 33 ms in whole numbers, so the tap changes the scene one step
  // after the start. The waits count in this virtual time too, not in wall time.
  EXPECT_NE(r.trace.find("33 scene demo_b\n"), std::string::npos);
  EXPECT_NE(r.trace.find(" tree 0 group stage - "), std::string::npos);

  // The shot is a full 768 x 1136 frame of the first scene.
  SDL_Surface* shot = IMG_Load((dir + "/shots/frame.png").c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 768);
  EXPECT_EQ(shot->h, 1136);
  // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, whatever format the
  // PNG was loaded in. The pixel reader below relies on that order and on four bytes a pixel.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  auto pixel = [&](int x, int y) {
    // Rows are stepped by pitch, not by width times 4, because a surface may pad its rows.
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return std::vector<int>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(pixel(40, 1100), (std::vector<int>{110, 199, 255}));  // the sky-blue background
  EXPECT_EQ(pixel(300, 320), (std::vector<int>{112, 207, 87}));   // the green square, dragged there
  // The conversion made a second surface, so both have to be freed.
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);
}

TEST_F(EngineRobot, TraceToStandardOutput) {
  // A separate file, because demo() overwrites script.txt with the empty script passed to it.
  pwtest::writeText(dir + "/s.txt", "wait 100\n");
  DemoRun r = demo("", "--headless --script '" + dir + "/s.txt' --trace - --resources '" PENNY_RESOURCES_DIR "' --documents '" +
                       dir + "/docs'");
  EXPECT_EQ(r.status, 0) << r.err;
  // The whole output is compared, so anything else the demo printed there would fail the test.
  EXPECT_EQ(r.out, "0 scene demo_a\n");
}

// A failed expect stops the script: status 1, and stderr names the line and
// what was found instead.
TEST_F(EngineRobot, AFailedExpectEndsWithStatusOne) {
  struct Case {
    std::string last, err;
  };
  const Case cases[] = {
      {"expect scene demo_b", "script line 3: expect scene demo_b: the current scene is \"demo_a\""},
      {"expect trace scene demo_b", "script line 3: expect trace scene demo_b: no trace line contains \"scene demo_b\""},
      {"expect no-trace scene demo_a", "script line 3: expect no-trace scene demo_a: found the trace line: 0 scene demo_a"},
      {"expect visible ghost", "script line 3: expect visible ghost: nothing visible is named ghost"},
      {"expect hidden drag_me", "script line 3: expect hidden drag_me: a visible rect named drag_me is at 200,950"},
      {"tap @ghost", "script line 3: tap @ghost: no visible object named ghost"},
      {"drag @drag_me @ghost 100", "script line 3: drag @drag_me @ghost 100: no visible object named ghost"},
      {"alert Okay", "script line 3: alert Okay: no alert is open"},
      {"expect save user_cash 0", "script line 3: expect save user_cash 0: the game names no save record"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last);
    // The shot after the failing command is the witness: its file would exist had the script gone
    // on.
    DemoRun r = demo("# a comment, then a blank line\n\n" + c.last + "\nshot after.png\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err + "\n");
    EXPECT_FALSE(fs::exists(dir + "/shots/after.png"));  // nothing after the failure ran
  }
}

TEST_F(EngineRobot, ABadCommandLineOrScriptEndsWithStatusTwo) {
  struct Case {
    std::string script, args, err;
  };
  // A sound command line, for the cases where the script itself is at fault. The others keep a
  // good script and spoil the options.
  const std::string run = "--headless --script '" + dir + "/script.txt'";
  const Case cases[] = {
      {"wait 10", "--headless --bogus", "pennyworks: unknown option --bogus"},
      {"wait 10", "--headless --seed many", "pennyworks: --seed needs a whole number, not \"many\""},
      {"wait 10", "--headless --trace", "pennyworks: --trace needs a value"},
      {"wait 10", "--script '" + dir + "/script.txt'", "pennyworks: --script needs --headless"},
      {"wait 10", "--headless --script '" + dir + "/none.txt'", "cannot read script " + dir + "/none.txt"},
      {"wait 10\njump 1 2", run, "script line 2: unknown command: jump 1 2"},
      {"wait", run, "script line 1: wait needs MS: wait"},
      {"wait soon", run, "script line 1: wait needs MS: wait soon"},
      {"tap 10", run, "script line 1: tap needs X Y or @NAME: tap 10"},
      {"tap 10 20 1", run, "script line 1: too many words: tap 10 20 1"},
      {"down 10 20 first", run, "script line 1: bad finger: down 10 20 first"},
      {"drag 1 2 3 4", run, "script line 1: drag needs two points and MS: drag 1 2 3 4"},
      {"type", run, "script line 1: type needs TEXT: type"},
      {"key escape", run, "script line 1: key needs return or backspace: key escape"},
      {"alert", run, "script line 1: alert needs BUTTON: alert"},
      {"shot", run, "script line 1: shot needs NAME.png: shot"},
      {"dump all", run, "script line 1: dump takes nothing: dump all"},
      {"expect colour red", run, "script line 1: unknown expect colour: expect colour red"},
      {"expect scene", run, "script line 1: expect needs what and a value: expect scene"},
      {"expect save user_cash {1", run, "script line 1: expect save needs valid JSON: expect save user_cash {1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script + " | " + c.args);
    DemoRun r = demo(c.script + "\nshot never.png\n", "--shots '" + dir + "/shots' --documents '" + dir + "/docs' " + c.args);
    EXPECT_EQ(r.status, 2);
    // Only the first line of stderr is compared, so more text may follow it. With no line break at
    // all, find gives npos and substr keeps everything.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.err);
    EXPECT_FALSE(fs::exists(dir + "/shots/never.png"));
  }
}

// A field, an alert, a button known only by its dispatch name and a save
// record: the commands the demo scene has nothing for.
class FormScene : public eng::Scene {
 public:
  void create(const eng::Params&) override {
    auto* field = view->add<eng::TextField>(300, 60);
    field->name = "field";
    field->x = 384;
    field->y = 200;
    // Each input event becomes a trace line of phase and text, which is how a script can check
    // what was typed.
    field->addEventListener("userInput", eng::makeHandler([](eng::Event& e) {
      eng::log::trace("field", e.fields.text("phase") + " " + e.fields.text("text"));
    }));
    auto* ask = view->add<eng::Rect>(200, 100);
    // This rect is given no name, so @button_ask can be found only through its dispatch field.
    ask->fields["dispatch"] = std::string("button_ask");
    ask->x = 384;
    ask->y = 600;
    ask->addEventListener("tap", eng::makeHandler([this](eng::Event&) {
      // The callback gets the button's position from zero and its label, so No is traced as
      // "answer 1 No".
      engine->native.showAlert("Sure?", "Really", {"Yes", "No"}, [](int i, const std::string& b) {
        eng::log::trace("answer", std::to_string(i) + " " + b);
      });
      return true;
    }));
  }
};

TEST_F(EngineRobot, FieldsAlertsAndTheSaveRecordInProcess) {
  eng::Engine e(pwtest::headlessOptions(dir + "/docs"));
  e.scenes.registerScene("form", [] { return std::make_unique<FormScene>(); });
  e.scenes.gotoScene("form");
  // The engine knows no game's record: the one it reads is the one it is told.
  e.options.saveRecord = "record.json";
  // The two files disagree on purpose: 5 in the named record, 6 in the other. An expect that read
  // the wrong file would show it.
  ASSERT_TRUE(eng::atomicWrite(dir + "/docs/record.json", R"({"user_cash":5,"name":"Sam","tags":[1,2]})"));
  ASSERT_TRUE(eng::atomicWrite(dir + "/docs/userShopData.json", R"({"user_cash":6})"));

  struct Case {
    std::string script;
    int status;
    std::string error;
  };
  // All cases play on the same engine and scene, so their order matters. In the first, ab loses
  // its b to the backspace and cé is added, giving acé. The tags case has a space the file lacks
  // and still holds, so values are compared as JSON, not as text.
  const Case cases[] = {
      {"tap @field\ntype ab\nkey backspace\ntype cé\nkey return\n"
       "expect trace field began\nexpect trace field editing acé\nexpect trace field submitted acé",
       0, ""},
      {"tap @button_ask\nexpect trace alert \"Sure?\" \"Really\" Yes No\nalert No\nexpect trace answer 1 No\n"
       "expect no-trace answer 0",
       0, ""},
      {"tap @button_ask\nalert Maybe", 1, "script line 2: alert Maybe: the open alert has no button Maybe"},
      {"alert Yes\nexpect trace answer 0 Yes", 0, ""},  // the alert left open by the case before
      {"expect save user_cash 5\nexpect save name \"Sam\"\nexpect save tags [1, 2]", 0, ""},
      {"expect save user_cash 6", 1, "script line 1: expect save user_cash 6: the save record holds user_cash = 5"},
      {"expect save user_balance 0", 1, "script line 1: expect save user_balance 0: the save record has no user_balance"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // A new robot for each case, so line numbers start again at 1 and no error is carried over,
    // while the engine keeps its state, such as an open alert.
    eng::Robot robot(e);
    std::string error;
    ASSERT_TRUE(robot.load(c.script, error)) << error;
    EXPECT_EQ(robot.run(), c.status);
    EXPECT_EQ(robot.error(), c.error);
  }
}

TEST_F(EngineRobot, ASaveRecordNobodyNamedCannotBeExpected) {
  eng::Engine e(pwtest::headlessOptions(dir + "/docs"));
  // The file is there and holds the expected value, so the failure below can come only from
  // options.saveRecord not being set.
  ASSERT_TRUE(eng::atomicWrite(dir + "/docs/userShopData.json", R"({"user_cash":5})"));
  eng::Robot robot(e);
  std::string error;
  // The line is well formed, so loading succeeds. The lack of a record shows only when the step
  // runs, which makes the status 1 and not the 2 of a bad script.
  ASSERT_TRUE(robot.load("expect save user_cash 5", error)) << error;
  EXPECT_EQ(robot.run(), 1);
  EXPECT_EQ(robot.error(), "script line 1: expect save user_cash 5: the game names no save record");
}

}  // namespace

// The trace: every line goes to the trace file as it comes, and memory keeps
// only what is asked for: every line for the tests, the lines a robot script
// looks for, or none.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "support/headless.h"

namespace {

struct EngineLog : ::testing::Test {
  void SetUp() override {
    eng::log::keepAll();
    eng::log::clear();
  }
  void TearDown() override {
    eng::log::setTraceFile(nullptr);
    eng::log::keepAll();
    eng::log::clear();
  }
  static std::string slurp(std::FILE* f) {
    std::string out;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
    return out;
  }
  const pwtest::TempDir tmp{"log"};
};

TEST_F(EngineLog, TheFileHasEveryLineAndMemoryWhatIsKept) {
  struct Case {
    const char* what;
    void (*keep)();
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {"all", [] { eng::log::keepAll(); }, {"0 scene menu", "0 bus play_hit", "0 scene play", "0 console lost"}},
      {"none", [] { eng::log::keepNone(); }, {}},
      {"matching", [] { eng::log::keepMatching({"scene", "lost"}); }, {"0 scene menu", "0 scene play", "0 console lost"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    eng::log::setTraceFile(file);
    eng::log::keepAll();
    eng::log::clear();
    eng::log::trace("scene", "menu");  // before the choice: dropped unless it is kept after
    c.keep();
    eng::log::trace("bus", "play_hit");
    eng::log::trace("scene", "play");
    eng::log::console("lost");
    EXPECT_EQ(eng::log::lines(), c.kept);
    EXPECT_EQ(slurp(file), "0 scene menu\n0 bus play_hit\n0 scene play\n0 console lost\n");
    EXPECT_EQ(eng::log::consoleLines().size(), c.keep == cases[0].keep ? 1u : 0u);
    eng::log::setTraceFile(nullptr);
    std::fclose(file);
  }
}

// A whole headless run: the game traces a line every frame; a run with a
// script keeps only what its expects look for (they still hold), one
// without a script keeps nothing.
TEST_F(EngineLog, AHeadlessRunKeepsOnlyWhatItsScriptLooksFor) {
  struct Case {
    const char* script;  // nullptr: no script
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {"wait 1000\nexpect trace scene only\nexpect no-trace tick 5\n", {"0 scene only"}},
      {"wait 100\nexpect trace tick\n", {"33 noise tick", "67 noise tick", "100 noise tick"}},
      {nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script ? c.script : "no script");
    eng::log::keepAll();
    eng::log::clear();
    const std::string script = tmp.path() + "/script.txt", trace = tmp.path() + "/trace.txt";
    std::vector<std::string> args = {"pennyworks", "--headless", "--resources", PENNY_RESOURCES_DIR, "--documents",
                                     tmp.path() + "/docs", "--trace", trace};
    if (c.script) {
      pwtest::writeText(script, c.script);
      args.insert(args.end(), {"--script", script});
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    const int status = eng::run(static_cast<int>(argv.size()), argv.data(), [](eng::Engine& e) {
      e.scenes.registerScene("only", [] { return std::make_unique<eng::Scene>(); });
      e.scenes.gotoScene("only");
      e.scheduler.onFrame([] { eng::log::trace("noise", "tick"); });
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(eng::log::lines(), c.kept);
    std::string written;
    ASSERT_TRUE(eng::readFile(trace, written));
    EXPECT_NE(written.find("0 scene only\n33 noise tick\n"), std::string::npos) << written;
  }
}

}  // namespace

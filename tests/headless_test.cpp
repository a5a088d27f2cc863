// The shared fixture's quiet console: a console line fails the test that made
// it unless the test said it may come, and an expected line that never came
// fails it too; a test's own listener hears in the fixture's place and goes
// with its scope.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "support/headless.h"

namespace {

struct QuietConsole : pwtest::Headless {
  static QuietConsole* self;
  QuietConsole() { self = this; }
  // Ends the test as the fixture does.
  static void end() { self->TearDown(); }
};
QuietConsole* QuietConsole::self = nullptr;

TEST_F(QuietConsole, ALineFailsTheTestUnlessItWasSaidToCome) {
  struct Case {
    const char* what;
    std::function<void(QuietConsole&)> test;
    const char* failure;  // nullptr: the test passes
  };
  const Case cases[] = {
      {"a line nobody asked for", [](QuietConsole&) { eng::log::console("missing image: a.png"); },
       "an unexpected console line: missing image: a.png"},
      {"a line the log was cleared of since",
       [](QuietConsole&) {
         eng::log::console("missing image: a.png");
         eng::log::clear();
       },
       "an unexpected console line: missing image: a.png"},
      {"an expected line",
       [](QuietConsole& t) {
         t.expectConsole("image: a");
         eng::log::console("missing image: a.png");
         eng::log::console("missing image: a.png");
       },
       nullptr},
      {"an expected line that never came", [](QuietConsole& t) { t.expectConsole("image: a"); },
       "no console line holds \"image: a\""},
      {"another line beside an expected one",
       [](QuietConsole& t) {
         t.expectConsole("image: a");
         eng::log::console("missing image: a.png");
         eng::log::console("missing sound: b.wav");
       },
       "an unexpected console line: missing sound: b.wav"},
      {"an allowed line that never came", [](QuietConsole& t) { t.allowConsole("image: a"); }, nullptr},
      {"any line, allowed", [](QuietConsole& t) {
         t.allowConsole();
         eng::log::console("missing sound: b.wav");
       },
       nullptr},
      {"quiet", [](QuietConsole&) {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.test(*this);
    if (c.failure)
      EXPECT_NONFATAL_FAILURE(end(), c.failure);
    else
      end();
    SetUp();
  }
}

// However a scope ends, its listener goes with it and the one before hears again.
TEST_F(QuietConsole, ATestsOwnListenerHearsInTheFixturesPlaceUntilItsScopeEnds) {
  std::vector<std::string> inner;
  {
    const pwtest::ConsoleListener mine;
    eng::log::console("missing image: a.png");
    [&] {
      const pwtest::ConsoleListener nested([&](const std::string& line) { inner.push_back(line); });
      eng::log::console("missing font: b");
      if (!inner.empty()) return;  // an early return, as a failed ASSERT makes
      ADD_FAILURE() << "the nested listener heard nothing";
    }();
    eng::log::console("missing sound: c.wav");
    EXPECT_EQ(mine.said, (std::vector<std::string>{"missing image: a.png", "missing sound: c.wav"}));
  }
  EXPECT_EQ(inner, std::vector<std::string>{"missing font: b"});
  eng::log::console("missing sound: d.wav");  // the fixture's again, and only this
  EXPECT_NONFATAL_FAILURE(end(), "an unexpected console line: missing sound: d.wav");
  SetUp();
}

}  // namespace

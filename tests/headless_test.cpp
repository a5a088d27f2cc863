// The shared fixture's quiet console: a console line fails the test that made
// it unless the test said it may come, and an expected line that never came
// fails it too.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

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

}  // namespace

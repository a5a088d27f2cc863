// The font table: files beside it, or a packaged game's fonts taken from the
// system by absolute path; a font that is not there is named on the console.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/fonts.h"
#include "engine/log.h"
#include "support/headless.h"

namespace {

const std::string kShipped = std::string(PENNY_RESOURCES_DIR) + "/fonts/LiberationSans-Regular.ttf";

TEST(EngineFonts, TheTableNamesFilesBesideItOrAbsolutePaths) {
  struct Case {
    const char* what;
    std::string file;  // fonts.json's value for "Arial"
    bool ok;
    std::string console;  // the line wanted, empty for none
  };
  const Case cases[] = {
      {"a file beside the table", "Beside.ttf", true, ""},
      {"a system font by absolute path", kShipped, true, ""},
      {"a missing file beside the table", "Gone.ttf", false, "missing font file: fonts/Gone.ttf (for \"Arial\")"},
      {"a missing system font", "/usr/share/fonts/none/Gone.ttf", false,
       "missing font file: /usr/share/fonts/none/Gone.ttf (for \"Arial\"): is its font package installed?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const pwtest::TempDir res("fonts");
    std::filesystem::create_directory(res.path() + "/fonts");
    std::filesystem::copy_file(kShipped, res.path() + "/fonts/Beside.ttf");
    pwtest::writeText(res.path() + "/fonts/fonts.json", "{\"Arial\": \"" + c.file + "\"}");
    eng::log::clear();
    eng::log::setConsoleEcho(false);
    eng::Fonts fonts(res.path());
    eng::log::setConsoleEcho(true);
    EXPECT_EQ(fonts.ok(), c.ok);
    EXPECT_EQ(fonts.get("Arial", 20) != nullptr, c.ok);
    const auto& lines = eng::log::consoleLines();
    if (c.console.empty()) {
      EXPECT_TRUE(lines.empty()) << lines.front();
    } else {
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.front(), c.console);
    }
  }
  eng::log::clear();
}

}  // namespace

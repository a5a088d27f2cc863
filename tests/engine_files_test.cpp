// Saving must survive a crash at the worst moment, and JSON must never throw
// on what a child's device may hand us.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/files.h"
#include "engine/log.h"
#include "support/headless.h"

namespace fs = std::filesystem;

namespace {
// close() of a file whose path holds this fails with EIO, as it may where the
// file system reports a failed write only then (a network share, a full quota).
const char* failCloseOf = nullptr;
}  // namespace

// Stands in for the C library's close in this test program.
extern "C" int close(int fd) {
  using Close = int (*)(int);
  static const Close real = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "close"));
  if (failCloseOf) {
    char path[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
    if (n > 0 && std::strstr(std::string(path, static_cast<size_t>(n)).c_str(), failCloseOf)) {
      real(fd);
      errno = EIO;
      return -1;
    }
  }
  return real(fd);
}

namespace {

struct EngineFiles : ::testing::Test {
  void SetUp() override { eng::log::clear(); }
  void TearDown() override { eng::setBeforeRenameHook(nullptr); }
  std::string read(const std::string& path) {
    std::string s;
    EXPECT_TRUE(eng::readFile(path, s)) << path;
    return s;
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (auto& f : fs::directory_iterator(dir)) out.push_back(f.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  const pwtest::TempDir tmp{"files"};
  const std::string dir = tmp.path();
};

TEST_F(EngineFiles, ACrashBetweenWriteAndRenameLeavesTheOldRecord) {
  const std::string path = dir + "/userShopData.json";
  ASSERT_TRUE(eng::atomicWrite(path, R"({"user_cash":10})"));
  std::string tempSeen, tempHeld;
  eng::setBeforeRenameHook([&](const std::string& temp) {
    tempSeen = temp;
    tempHeld = read(temp);
    return false;  // the power goes here
  });
  EXPECT_FALSE(eng::atomicWrite(path, R"({"user_cash":99})"));
  EXPECT_EQ(read(path), R"({"user_cash":10})");
  // The new record was complete on disk beside the old one, in the same folder.
  EXPECT_EQ(fs::path(tempSeen).parent_path(), fs::path(dir));
  EXPECT_EQ(tempHeld, R"({"user_cash":99})");

  // After the restart the next save goes through and replaces it whole.
  eng::setBeforeRenameHook(nullptr);
  ASSERT_TRUE(eng::atomicWrite(path, R"({"user_cash":7})"));
  EXPECT_EQ(read(path), R"({"user_cash":7})");
  auto loaded = eng::loadJsonFile(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ((*loaded)["user_cash"], 7);
}

TEST_F(EngineFiles, ASaveThatCannotBeWrittenSaysSoAndReturnsFalse) {
  EXPECT_FALSE(eng::atomicWrite(dir + "/no/such/folder/record.json", "{}"));
  ASSERT_EQ(eng::log::consoleLines().size(), 1u);
  EXPECT_NE(eng::log::consoleLines()[0].find("cannot save record.json"), std::string::npos);
  // Two saves in a row leave one file, no temporary ones.
  EXPECT_TRUE(eng::atomicWrite(dir + "/a.json", "1"));
  EXPECT_TRUE(eng::atomicWrite(dir + "/a.json", "2"));
  EXPECT_EQ(names(), std::vector<std::string>{"a.json"});
}

// A close that fails is a save that failed: said, the old file kept, no
// temporary file left.
TEST_F(EngineFiles, ASaveWhoseCloseFailsSaysSoAndKeepsTheOldFile) {
  const std::string path = dir + "/userShopData.json";
  ASSERT_TRUE(eng::atomicWrite(path, R"({"user_cash":10})"));
  failCloseOf = "/.userShopData.json.";
  const bool saved = eng::atomicWrite(path, R"({"user_cash":99})");
  failCloseOf = nullptr;
  EXPECT_FALSE(saved);
  EXPECT_EQ(eng::log::consoleLines(),
            std::vector<std::string>{"cannot save userShopData.json (close): " + std::string(std::strerror(EIO))});
  EXPECT_EQ(read(path), R"({"user_cash":10})");
  EXPECT_EQ(names(), std::vector<std::string>{"userShopData.json"});
}

TEST_F(EngineFiles, JsonNeverThrows) {
  // Text that is not UTF-8 is written with replacement characters.
  eng::Json j = {{"name", std::string("Sam\xff\xfe")}, {"ok", true}};
  std::string out;
  EXPECT_NO_THROW(out = eng::dumpJson(j));
  EXPECT_EQ(out, "{\"name\":\"Sam\xEF\xBF\xBD\xEF\xBF\xBD\",\"ok\":true}");
  EXPECT_FALSE(eng::Json::parse(out, nullptr, false).is_discarded());

  struct Case {
    const char* what;
    const char* content;  // nullptr: no file
    bool loads;
    const char* error;
  };
  const Case cases[] = {
      {"missing", nullptr, false, "cannot read"},
      {"empty", "", false, "not valid JSON"},
      {"cut short", "{\"user_cash\":1", false, "not valid JSON"},
      {"bytes", "\x89PNG\r\n", false, "not valid JSON"},
      {"fine", "{\"user_cash\":1}", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir + "/" + c.what + ".json";
    if (c.content) {
      ASSERT_TRUE(eng::atomicWrite(path, c.content));
    }
    std::string error;
    std::optional<eng::Json> got;
    EXPECT_NO_THROW(got = eng::loadJsonFile(path, &error));
    EXPECT_EQ(got.has_value(), c.loads);
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(EngineFiles, DeletingIsTracedOnlyWhenThereWasAFile) {
  ASSERT_TRUE(eng::atomicWrite(dir + "/picture1.png", "x"));
  EXPECT_TRUE(eng::deleteFile(dir + "/picture1.png"));
  EXPECT_FALSE(eng::deleteFile(dir + "/picture1.png"));
  EXPECT_EQ(eng::log::lines(), std::vector<std::string>{"0 delete picture1.png"});
}

}  // namespace

namespace {

TEST(EngineFolders, FoldersGivenRelativeToTheWorkingFolderBecomeAbsolute) {
  pwtest::TempDir work("folders");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(work.path());
  eng::Options o;
  o.headless = true;
  o.resources = PENNY_RESOURCES_DIR;
  o.documents = "docs/";
  {
    eng::Engine e(o);
    EXPECT_EQ(e.options.documents, work.path() + "/docs");
    // A picture of the documents folder is found by its full path, not under the resources.
    std::filesystem::copy_file(std::string(PENNY_RESOURCES_DIR) + "/assets/images/numbers/1.png",
                               e.files.documentPath("1.png"));
    eng::Image picture(e.images, e.files.documentPath("1.png"));
    EXPECT_FALSE(picture.missing);
  }
  std::filesystem::current_path(before);
}

}  // namespace

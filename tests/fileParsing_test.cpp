// The save record: created with its defaults, read fresh every time, written
// whole and atomically, and mended field by field when it comes back damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "support/headless.h"
#include "utility/fileParsing.h"

namespace {

// Runs the save-record functions against real files and compares the record they return, the text
// on disk, the copy kept aside and the log. Reading takes one of three ways: a missing file is
// created with defaults, a file that is no record is set aside and replaced, and a damaged one is
// mended field by field and written back. Loops remove the kept copy before each case, since a
// later copy would otherwise get a new name. This constant has to agree with the two starting
// balances that SetUp sets.
const eng::Json kNewRecord = {{"user_balance", 2000}, {"user_cash", 0}, {"user_pin", 4826}, {"user_name", ""}};

// Fixture for the record tests. It sets the starting balances, which are global variables, before
// each test so that a new record always equals kNewRecord, and adds short ways to write and read
// raw files in the documents folder.
struct FileParsingTest : pwtest::Headless {
  void SetUp() override {
    Headless::SetUp();
    STARTING_ATM_BALANCE = 2000;
    STARTING_CASH_BALANCE = 0;
  }
  void TearDown() override {
    // The hook is global, so it is cleared here as well: a failed ASSERT leaves a test early and
    // would otherwise make the saves of later tests fail.
    eng::setBeforeRenameHook(nullptr);
    Headless::TearDown();
  }

  std::string path(const std::string& name = "userShopData.json") const { return docs() + "/" + name; }
  void writeRaw(const std::string& text, const std::string& name = "userShopData.json") const {
    pwtest::writeText(path(name), text);
  }
  std::string readRaw(const std::string& name = "userShopData.json") const {
    std::string s;
    eng::readFile(path(name), s);
    return s;
  }
  // With exceptions turned off, text that is not JSON gives a discarded value instead of throwing,
  // so a damaged file shows up as a failed comparison.
  eng::Json onDisk() const { return eng::Json::parse(readRaw(), nullptr, false); }
  // The spaces around the kind keep it from matching inside a longer word.
  static int traced(const std::string& kind) { return pwtest::count(" " + kind + " "); }

};

TEST_F(FileParsingTest, FirstReadCreatesTheNewRecord) {
  // Asked before the first read, because reading is what creates the file. The question itself
  // must not create it.
  EXPECT_FALSE(getIfStoreDataExists(e->files));
  EXPECT_EQ(getUserData(e->files), kNewRecord);
  EXPECT_TRUE(getIfStoreDataExists(e->files));
  EXPECT_EQ(onDisk(), kNewRecord);
  EXPECT_TRUE(onDisk()["user_pin"].is_number_integer()) << "the default PIN is a number";
  EXPECT_EQ(traced("save"), 1);
  EXPECT_NE(eng::log::lines()[0].find("save " + eng::dumpJson(kNewRecord)), std::string::npos);
  EXPECT_EQ(getStoreData(e->files), kNewRecord);
  EXPECT_EQ(traced("save"), 1) << "an existing good record is read, not written";
  EXPECT_TRUE(eng::log::consoleLines().empty());
}

TEST_F(FileParsingTest, ChangesPersistAndDeletingStartsANewRecord) {
  UserShopData r = getUserData(e->files);
  r["user_balance"] = 1500;
  r["user_cash"] = 500;
  r["user_name"] = "Ada";
  ASSERT_TRUE(saveShopData(e->files, r));
  EXPECT_EQ(getUserData(e->files), r);
  r["user_cash"] = 9;  // a copy: changing it changes nothing on disk
  EXPECT_EQ(getUserData(e->files)["user_cash"], 500);

  deleteUserData(e->files);
  EXPECT_FALSE(getIfStoreDataExists(e->files));
  EXPECT_NE(eng::log::lines().back().find("delete userShopData.json"), std::string::npos);
  EXPECT_EQ(getUserData(e->files), kNewRecord);
  // The read just above has made the file again, so this first call deletes a real record and the
  // second finds none.
  deleteUserData(e->files);
  deleteUserData(e->files);  // nothing there: nothing happens
}

TEST_F(FileParsingTest, APinKeepsItsForm) {
  getUserData(e->files);
  // As a number 0042 would become 42, and the leading zeros would be lost. This is why a typed PIN
  // is stored as text while the default one is a number.
  cachePin(e->files, "0042");
  EXPECT_EQ(onDisk()["user_pin"], "0042") << "the typed text, zeros included";
  EXPECT_EQ(getUserData(e->files)["user_pin"], "0042");
  EXPECT_EQ(onDisk()["user_balance"], 2000);
  cachePin(e->files, "4826");
  // The digits equal those of the default PIN, but the typed form must stay text and not turn back
  // into a number.
  EXPECT_TRUE(onDisk()["user_pin"].is_string());
}

TEST_F(FileParsingTest, BalancesAreWhole64BitNumbers) {
  UserShopData r = getUserData(e->files);
  // Far more than 32 bits can hold. The cash uses kMaxMoney itself, which is still allowed: a
  // quiet console shows that neither value was mended.
  r["user_balance"] = 9'000'000'000'000LL;
  r["user_cash"] = kMaxMoney;
  saveShopData(e->files, r);
  EXPECT_EQ(getUserData(e->files)["user_balance"].get<long long>(), 9'000'000'000'000LL);
  EXPECT_EQ(getUserData(e->files)["user_cash"].get<long long>(), kMaxMoney);
  EXPECT_TRUE(eng::log::consoleLines().empty());
}

TEST_F(FileParsingTest, ARecordThatIsNotAnObjectIsKeptAsideAndStartedAgain) {
  expectConsole("could not be read as a record; kept as userShopData.json.bad");
  // The first two texts are not JSON at all. The last two are valid JSON, but neither is an
  // object, so they have no fields to save.
  const std::string cases[] = {
      "\x01\xff garbage \x7f",
      "",
      "[1, 2, 3]",
      "42",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 20));
    // Without this the second case would be kept as .bad2, and the check below would read the text
    // of the first.
    std::filesystem::remove(path("userShopData.json.bad"));
    eng::log::clear();
    writeRaw(text);
    EXPECT_EQ(getUserData(e->files), kNewRecord);
    EXPECT_EQ(onDisk(), kNewRecord);
    EXPECT_EQ(readRaw("userShopData.json.bad"), text) << "the damaged file is kept as it was";
    ASSERT_EQ(eng::log::consoleLines().size(), 1u);
    EXPECT_NE(eng::log::consoleLines()[0].find("userShopData.json.bad"), std::string::npos);
  }
  // A second damaged file does not replace the first one kept.
  writeRaw("nope");
  getUserData(e->files);
  // The text 42 is the loop's last case, whose kept copy was not removed. The new damaged file
  // therefore goes to the next free name.
  EXPECT_EQ(readRaw("userShopData.json.bad"), "42");
  EXPECT_EQ(readRaw("userShopData.json.bad2"), "nope");
}

// A record over 1 MB is none the game wrote: it is said to be too large, and
// what can be read of the record's own fields is carried over as for any
// damaged record; the rest is left out, so the mended record is small again.
TEST_F(FileParsingTest, ARecordOver1MbIsSaidTooLargeAndKeepsItsReadableFields) {
  expectConsole("userShopData.json: too large (more than 1 MB); only its own fields are read from it");
  expectConsole("mended; the record as it was is kept as userShopData.json.bad");
  allowConsole("was missing; set to the value of a new record");
  // The filler alone is as long as the limit, so whatever stands around it takes the file over.
  const std::string junk(eng::kMaxJsonBytes, 'x');
  struct Case {
    std::string text;
    eng::Json want;
  };
  // The first case has its fields on both sides of the filler, so reading has to go on past it. In
  // the second the filler is the name itself, which is given up for an empty one. The third holds
  // no fields, so all four get their defaults.
  const Case cases[] = {
      {R"({"user_balance":777,"junk":")" + junk + R"(","user_cash":55,"user_pin":"0042","user_name":"Sam"})",
       {{"user_balance", 777}, {"user_cash", 55}, {"user_pin", "0042"}, {"user_name", "Sam"}}},
      {R"({"user_name":")" + junk + R"(","user_balance":5,"user_cash":6,"user_pin":1234})",
       {{"user_balance", 5}, {"user_cash", 6}, {"user_pin", 1234}, {"user_name", ""}}},
      {std::string(eng::kMaxJsonBytes + 1, ' ') + "{}", kNewRecord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 30));
    std::filesystem::remove(path("userShopData.json.bad"));
    eng::log::clear();
    writeRaw(c.text);
    EXPECT_EQ(getUserData(e->files), c.want);
    EXPECT_EQ(onDisk(), c.want);
    EXPECT_LT(readRaw().size(), 200u);
    EXPECT_EQ(readRaw("userShopData.json.bad"), c.text) << "the damaged file is kept as it was";
    EXPECT_EQ(getUserData(e->files), c.want) << "mended once, then read as it is";
  }
}

TEST_F(FileParsingTest, AKeptFileIsNeverReplaced) {
  allowConsole("could not be read as a record");
  // Takes the names .bad, .bad2 and so on up to .bad1000, so the next damaged file has to get
  // 1001. A search that gave up at a round number would lose it or overwrite a kept one.
  for (int i = 1; i <= 1000; ++i)
    writeRaw("kept " + std::to_string(i), "userShopData.json" + std::string(".bad") + (i == 1 ? "" : std::to_string(i)));
  writeRaw("nope");
  getUserData(e->files);
  EXPECT_EQ(readRaw("userShopData.json.bad999"), "kept 999");
  EXPECT_EQ(readRaw("userShopData.json.bad1000"), "kept 1000");
  EXPECT_EQ(readRaw("userShopData.json.bad1001"), "nope");
  EXPECT_EQ(onDisk(), kNewRecord);
}

TEST_F(FileParsingTest, AWrongOrMissingFieldIsMendedAndTheOriginalKept) {
  expectConsole("userShopData.json: user_");
  expectConsole("mended; the record as it was is kept as userShopData.json.bad");
  // The extra field belongs to no known part of the record. It is in the expected result of each
  // case, so mending one field must not drop the fields it does not know.
  const eng::Json good = {{"user_balance", 1234}, {"user_cash", 56}, {"user_pin", "0007"}, {"user_name", "Ada"},
                          {"favourite", "blue"}};
  struct Case {
    const char* key;
    eng::Json value;  // null: the field is left out
    eng::Json repaired;
    bool reported;
  };
  // Whole numbers are accepted in other forms, but 12.5 and a text with a leading space go back to
  // the default. Values below 0 become 0 and not the default. 9'000'000'000'000'000'000 fits a
  // signed 64-bit number and is cut to kMaxMoney, while 18446744073709551615 does not fit and
  // gives 2000.
  const Case cases[] = {
      {"user_cash", nullptr, 0, true},
      {"user_balance", "lots", 2000, true},
      {"user_balance", 12.5, 2000, true},
      {"user_balance", 18446744073709551615ull, 2000, true},
      {"user_balance", 1500.0, 1500, true},  // whole, written with a decimal point
      {"user_balance", "5000", 5000, true},  // whole, written as a text
      {"user_balance", " 5000", 2000, true},
      {"user_balance", -3, 0, true},
      {"user_cash", "-7", 0, true},
      {"user_balance", 9'000'000'000'000'000'000ull, kMaxMoney, true},
      {"user_cash", kMaxMoney + 1, kMaxMoney, true},
      {"user_pin", nullptr, 4826, true},
      {"user_pin", true, 4826, true},
      {"user_pin", 4321, 4321, false},
      {"user_name", nullptr, "", true},
      {"user_name", 5, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
    eng::Json r = good;
    // Null only marks a field to leave out. The key is erased so that the file lacks it, rather
    // than holding a JSON null.
    if (c.value.is_null())
      r.erase(c.key);
    else
      r[c.key] = c.value;
    std::filesystem::remove(path("userShopData.json.bad"));
    writeRaw(r.dump());
    eng::log::clear();
    eng::Json want = good;
    want[c.key] = c.repaired;
    const UserShopData got = getUserData(e->files);
    EXPECT_EQ(got, want);
    // JSON numbers compare equal across types, so 1500.0 would pass as 1500 above. The type is
    // checked too, but signed and unsigned integers count as the same, because the parser reads a
    // positive number as unsigned.
    EXPECT_TRUE(got[c.key].type() == c.repaired.type() ||
                (got[c.key].is_number_integer() && c.repaired.is_number_integer()));
    EXPECT_EQ(onDisk(), want) << "the mended record is written back";
    // A mended record gives two lines, one for the field and one for the kept copy. A number as
    // PIN is valid, so that case gives none and writes nothing.
    EXPECT_EQ(eng::log::consoleLines().size(), c.reported ? 2u : 0u);
    EXPECT_EQ(traced("save"), c.reported ? 1 : 0);
    if (c.reported) {
      EXPECT_EQ(readRaw("userShopData.json.bad"), r.dump()) << "the original, before the repair";
    }
  }
}

// One bad byte or a value nothing can decode costs that field only.
TEST_F(FileParsingTest, ADamagedRecordIsReadFieldByField) {
  allowConsole("userShopData.json: user_");
  expectConsole("mended; the record as it was is kept as userShopData.json.bad");
  const std::string rest = R"("user_balance":777,"user_cash":55,"user_pin":"0042")";
  // At 100000 levels, code that calls itself once for each level could run out of stack, so the
  // value has to be skipped some other way.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    std::string text;
    eng::Json name;  // what user_name reads as
  };
  // A bad byte, half a surrogate pair and a zero byte each become one U+FFFD. The literals are
  // split before "da" because d and a are hex digits and would join the escape. The zero byte is
  // added as its own string, since a plain literal would end there. One case has the deep value
  // first, to show that the fields after it are still found.
  const Case cases[] = {
      {"{" + rest + ",\"user_name\":\"A\xff" "da\"}", "A\xEF\xBF\xBD" "da"},
      {"{" + rest + R"(,"user_name":"A\ud800da"})", "A\xEF\xBF\xBD" "da"},
      {"{" + rest + ",\"user_name\":\"A" + std::string(1, '\0') + "da\"}", "A\xEF\xBF\xBD" "da"},
      {"{" + rest + R"(,"user_name":"Ada"} trailing bytes)", "Ada"},
      {"{" + rest + R"(,"user_name":"Ada","cut":)", "Ada"},
      {"{" + rest + R"(,"user_name":"Ada","huge":1e400})", "Ada"},
      {"{" + rest + R"(,"user_name":"Ada","deep":)" + deep + "}", "Ada"},
      {"{\"deep\":" + deep + "," + rest + R"(,"user_name":"Ada"})", "Ada"},
      {"{" + rest + R"(,"user_name":1e400})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 100));
    std::filesystem::remove(path("userShopData.json.bad"));
    writeRaw(c.text);
    const eng::Json want = {{"user_balance", 777}, {"user_cash", 55}, {"user_pin", "0042"}, {"user_name", c.name}};
    EXPECT_EQ(getUserData(e->files), want);
    EXPECT_EQ(onDisk(), want);
    EXPECT_EQ(readRaw("userShopData.json.bad"), c.text);
    EXPECT_EQ(getUserData(e->files), want) << "mended once, then read as it is";
  }
}

TEST_F(FileParsingTest, AnInterruptedSaveLeavesTheOldRecord) {
  UserShopData r = getUserData(e->files);
  r["user_balance"] = 100;
  ASSERT_TRUE(saveShopData(e->files, r));
  const int saves = traced("save");

  // Returning false stops a save before the new file takes the old one's place, so both the save
  // and the cachePin below leave the record untouched.
  eng::setBeforeRenameHook([](const std::string&) { return false; });  // the power goes here
  r["user_balance"] = 50;
  EXPECT_FALSE(saveShopData(e->files, r));
  cachePin(e->files, "1111");
  // Cleared before reading again, so that the checks below run under normal conditions.
  eng::setBeforeRenameHook(nullptr);

  EXPECT_EQ(traced("save"), saves) << "only finished writes are traced";
  const UserShopData after = getUserData(e->files);
  EXPECT_EQ(after["user_balance"], 100);
  EXPECT_EQ(after["user_pin"], 4826);
  EXPECT_TRUE(eng::log::consoleLines().empty()) << "the old record reads cleanly";
}

TEST_F(FileParsingTest, OnlyAnObjectIsSavedAsTheRecord) {
  expectConsole("userShopData.json: not saved");
  getUserData(e->files);
  // The array is valid JSON but no record. It is refused before anything is written, so the good
  // record on disk stays.
  EXPECT_FALSE(saveShopData(e->files, eng::Json::array({1, 2})));
  EXPECT_EQ(eng::log::consoleLines().size(), 1u);
  EXPECT_EQ(onDisk(), kNewRecord);
}

TEST_F(FileParsingTest, FilePrimitives) {
  expectConsole("broken.json: not valid JSON");
  expectConsole("deep.json: nested too deeply");
  EXPECT_FALSE(loadData(e->files, "nothing.json").has_value());
  writeRaw("", "empty.json");
  EXPECT_FALSE(loadData(e->files, "empty.json").has_value());
  EXPECT_TRUE(getIfFileExists(e->files, "empty.json"));
  EXPECT_FALSE(getIfFileExists(e->files, "nothing.json"));
  writeRaw("{oops", "broken.json");
  EXPECT_FALSE(loadData(e->files, "broken.json").has_value());
  // The one line is for the broken file. The missing and the empty file gave no data either, but
  // neither is reported.
  EXPECT_EQ(eng::log::consoleLines().size(), 1u);
  // 70 levels are refused and the 64 below are accepted, although both texts are valid JSON.
  writeRaw(std::string(70, '[') + std::string(70, ']'), "deep.json");
  EXPECT_FALSE(loadData(e->files, "deep.json").has_value());
  writeRaw(std::string(64, '[') + std::string(64, ']'), "deep.json");
  EXPECT_TRUE(loadData(e->files, "deep.json").has_value());

  // Writes go to the documents folder, whatever folder is named.
  ASSERT_TRUE(saveData(e->files, {{"a", 1}}, "other.json", Folder::resources));
  EXPECT_EQ(loadData(e->files, "other.json", Folder::documents), eng::Json({{"a", 1}}));
  EXPECT_FALSE(std::filesystem::exists(std::string(PENNY_RESOURCES_DIR) + "/other.json"));
  EXPECT_EQ(traced("save"), 0) << "only the record is traced";

  EXPECT_TRUE(getIfFileExists(e->files, "fonts/fonts.json", Folder::resources));
  EXPECT_TRUE(loadData(e->files, "fonts/fonts.json", Folder::resources).has_value());
}

}  // namespace

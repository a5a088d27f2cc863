#include "utility/fileParsing.h"

#include <climits>
#include <cmath>
#include <fstream>

#include "app.h"
#include "config.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace {

const std::string kRecord = kUserDataFile;
constexpr long long kDefaultPin = 4826;

std::string pathFor(const std::string& fileName, Folder folder) {
  const eng::Files& f = engine().files;
  return folder == Folder::resources ? f.resourcePath(fileName) : f.documentPath(fileName);
}

std::string recordPath() { return pathFor(kRecord, Folder::documents); }

void say(const std::string& line) { eng::log::console(kRecord + ": " + line); }

UserShopData newRecord() {
  return {{"user_name", ""},
          {"user_pin", kDefaultPin},
          {"user_balance", STARTING_ATM_BALANCE},
          {"user_cash", STARTING_CASH_BALANCE}};
}

// A balance as a 64-bit whole number. A whole value written with a decimal
// point (2000.0) still counts; 12.5, texts and numbers past 64 bits do not.
bool wholeNumber(const eng::Json& v, long long& out) {
  if (v.is_number_unsigned()) {
    if (v.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX)) return false;
    out = static_cast<long long>(v.get<unsigned long long>());
    return true;
  }
  if (v.is_number_integer()) {
    out = v.get<long long>();
    return true;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // 2^63 is exact as a double; everything below it converts without loss.
    if (!std::isfinite(d) || d != std::floor(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
      return false;
    out = static_cast<long long>(d);
    return true;
  }
  return false;
}

// Puts right what a record holds wrongly, one field at a time; every other
// field stays as it was. True when something changed.
bool repairRecord(UserShopData& r) {
  bool changed = false;
  const UserShopData fresh = newRecord();
  auto reset = [&](const char* key, const std::string& why) {
    say(std::string(key) + " " + why + "; set to the value of a new record");
    r[key] = fresh[key];
    changed = true;
  };
  for (const char* key : {"user_balance", "user_cash"}) {
    auto it = r.find(key);
    long long n = 0;
    if (it == r.end()) {
      reset(key, "was missing");
    } else if (!wholeNumber(*it, n)) {
      reset(key, "was not a whole number");
    } else if (!it->is_number_integer()) {
      say(std::string(key) + " is now written without a decimal point");
      *it = n;
      changed = true;
    }
  }
  // The PIN keeps its form: a number, or the text of the digits typed.
  auto pin = r.find("user_pin");
  long long n = 0;
  if (pin == r.end()) {
    reset("user_pin", "was missing");
  } else if (!pin->is_string()) {
    if (!wholeNumber(*pin, n)) {
      reset("user_pin", "was neither a whole number nor a text");
    } else if (!pin->is_number_integer()) {
      say("user_pin is now written without a decimal point");
      *pin = n;
      changed = true;
    }
  }
  auto name = r.find("user_name");
  if (name == r.end())
    reset("user_name", "was missing");
  else if (!name->is_string())
    reset("user_name", "was not a text");
  return changed;
}

// Moves a record that cannot be read out of the way, keeping it for a grown-up
// to look at: userShopData.json.bad, or .bad2, .bad3, ... if that is taken.
bool setAside(const std::string& path, const std::string& text, bool haveText) {
  std::string aside = path + ".bad";
  for (int i = 2; eng::fileExists(aside) && i < 1000; ++i) aside = path + ".bad" + std::to_string(i);
  const std::string shortName = aside.substr(aside.find_last_of('/') + 1);
  if (eng::renameFile(path, aside) || (haveText && eng::atomicWrite(aside, text))) {
    say("could not be read as a record; kept as " + shortName + " and a new record started");
    return true;
  }
  say("could not be read as a record, and could not be kept aside; it is left as it is");
  return false;
}

}  // namespace

std::optional<eng::Json> loadData(const std::string& fileName, Folder folder) {
  std::string text;
  if (!eng::readFile(pathFor(fileName, folder), text) || text.empty()) return std::nullopt;
  eng::Json j = eng::Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    eng::log::console(fileName + ": not valid JSON; read as no data");
    return std::nullopt;
  }
  return j;
}

bool saveData(const eng::Json& data, const std::string& fileName, Folder) {
  // Only the documents folder is ours to write.
  const std::string text = eng::dumpJson(data);
  if (!eng::atomicWrite(pathFor(fileName, Folder::documents), text)) return false;
  if (fileName == kRecord) eng::log::trace("save", text);
  return true;
}

bool getIfFileExists(const std::string& fileName, Folder folder) {
  const std::string path = pathFor(fileName, folder);
  if (!eng::fileExists(path)) return false;
  std::ifstream in(path, std::ios::binary);
  return static_cast<bool>(in);
}

bool getIfStoreDataExists() { return getIfFileExists(kRecord); }

void cacheInitialStoreData() { saveData(newRecord(), kRecord); }

UserShopData getStoreData() {
  const std::string path = recordPath();
  if (!eng::fileExists(path)) {
    UserShopData fresh = newRecord();
    saveData(fresh, kRecord);
    return fresh;
  }
  std::string text;
  const bool haveText = eng::readFile(path, text);
  UserShopData r = haveText ? eng::Json::parse(text, nullptr, false) : eng::Json(eng::Json::value_t::discarded);
  if (r.is_discarded() || !r.is_object()) {
    UserShopData fresh = newRecord();
    if (setAside(path, text, haveText)) saveData(fresh, kRecord);
    return fresh;
  }
  if (repairRecord(r)) saveData(r, kRecord);
  return r;
}

UserShopData getUserData() { return getStoreData(); }

bool saveShopData(const UserShopData& record) {
  if (!record.is_object()) {
    say("not saved: a record is a JSON object; the saved one is kept");
    return false;
  }
  return saveData(record, kRecord);
}

void deleteUserData() {
  const std::string path = recordPath();
  if (eng::fileExists(path)) eng::deleteFile(path);
}

void cachePin(const std::string& pin) {
  UserShopData r = getUserData();
  r["user_pin"] = pin;
  saveShopData(r);
}

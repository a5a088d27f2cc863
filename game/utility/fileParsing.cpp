#include "utility/fileParsing.h"

#include <climits>
#include <cctype>
#include <cmath>
#include <fstream>
#include <string_view>

#include "config.h"
#include "engine/log.h"

namespace {

const std::string kRecord = kUserDataFile;
constexpr long long kDefaultPin = 4826;

std::string pathFor(const eng::Files& f, const std::string& fileName, Folder folder) {
  return folder == Folder::resources ? f.resourcePath(fileName) : f.documentPath(fileName);
}

std::string recordPath(const eng::Files& f) { return pathFor(f, kRecord, Folder::documents); }

void say(const std::string& line) { eng::log::console(kRecord + ": " + line); }

UserShopData newRecord() {
  return {{"user_name", ""},
          {"user_pin", kDefaultPin},
          {"user_balance", STARTING_ATM_BALANCE},
          {"user_cash", STARTING_CASH_BALANCE}};
}

// A whole number: a JSON integer, a whole value written with a decimal point
// (2000.0), or a text of digits ("5000", "-3"). 12.5, other texts and numbers
// past 64 bits are not.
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
  if (v.is_string()) {
    const std::string& t = v.get_ref<const std::string&>();
    const size_t digits = t.size() - (!t.empty() && t[0] == '-');
    if (digits == 0 || digits > 18) return false;
    for (size_t i = t.size() - digits; i < t.size(); ++i)
      if (t[i] < '0' || t[i] > '9') return false;
    out = std::stoll(t);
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
    } else if (n < 0 || n > kMaxMoney) {
      const long long kept = n < 0 ? 0 : kMaxMoney;
      say(std::string(key) + " was " + (n < 0 ? "below 0" : "beyond what the bank holds") + "; set to " +
          std::to_string(kept));
      *it = kept;
      changed = true;
    } else if (!it->is_number_integer()) {
      say(std::string(key) + " is now written as a plain whole number");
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

// Keeps a copy of a record for a grown-up to look at before anything is
// written over it: userShopData.json.bad, or .bad2, .bad3, ... at the first
// free name; a kept file is never replaced. The name kept, or "" on failure.
std::string keepAside(const std::string& path, const std::string& text) {
  for (long i = 1; i < 1000000; ++i) {
    const std::string aside = path + ".bad" + (i == 1 ? "" : std::to_string(i));
    if (eng::fileExists(aside)) continue;
    if (eng::createNewFile(aside, text)) return aside.substr(aside.find_last_of('/') + 1);
    if (!eng::fileExists(aside)) break;  // the folder refuses it (full, read-only)
  }
  return "";
}

// Reads a damaged record member by member ({"key": value, ...}): a member
// whose value does not decode is left out, a text with bad bytes is read with
// them replaced, what follows the closing brace is ignored. Nothing when the
// text does not begin as an object.
class FieldReader {
 public:
  explicit FieldReader(const std::string& t) : t_(t) {}

  std::optional<UserShopData> read() {
    space();
    if (!take('{')) return std::nullopt;
    UserShopData out = eng::Json::object();
    while (true) {
      space();
      if (i_ >= t_.size() || take('}')) break;
      const size_t k = i_;
      if (!skipString()) break;
      const std::optional<eng::Json> key = decode(t_.substr(k, i_ - k));
      space();
      if (!take(':')) break;
      space();
      const size_t v = i_;
      if (!skipValue()) break;
      if (key && key->is_string())
        if (std::optional<eng::Json> value = decode(t_.substr(v, i_ - v))) out[key->get<std::string>()] = *value;
      space();
      if (!take(',')) break;
    }
    return out;
  }

 private:
  void space() {
    while (i_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[i_]))) ++i_;
  }
  bool take(char c) {
    if (i_ >= t_.size() || t_[i_] != c) return false;
    ++i_;
    return true;
  }
  bool skipString() {
    if (!take('"')) return false;
    for (; i_ < t_.size(); ++i_) {
      if (t_[i_] == '\\') {
        ++i_;
      } else if (t_[i_] == '"') {
        ++i_;
        return true;
      }
    }
    return false;
  }
  // A value's extent: a text, a bracketed value (counted, not descended into)
  // or a bare number or word up to the next comma or brace.
  bool skipValue() {
    if (i_ >= t_.size()) return false;
    if (t_[i_] == '"') return skipString();
    if (t_[i_] == '[' || t_[i_] == '{') {
      size_t depth = 0;
      while (i_ < t_.size()) {
        const char c = t_[i_];
        if (c == '"') {
          if (!skipString()) return false;
          continue;
        }
        ++i_;
        if (c == '[' || c == '{') ++depth;
        if ((c == ']' || c == '}') && --depth == 0) return true;
      }
      return false;
    }
    const size_t from = i_;
    while (i_ < t_.size() && t_[i_] != ',' && t_[i_] != '}' && !std::isspace(static_cast<unsigned char>(t_[i_]))) ++i_;
    return i_ > from;
  }

  static std::optional<eng::Json> decode(const std::string& token) {
    if (std::optional<eng::Json> j = eng::parseJson(token)) return j;
    if (token.size() < 2 || token[0] != '"') return std::nullopt;
    return eng::parseJson(mendText(token));
  }

  static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // A quoted text with every byte that is not valid UTF-8, every control
  // character and every lone surrogate escape replaced by U+FFFD.
  static std::string mendText(const std::string& q) {
    static const std::string kReplacement = "\\ufffd";
    const size_t end = q.size() - 1;  // the closing quote
    auto hex4 = [&](size_t at, unsigned& u) {
      if (at + 4 > end) return false;
      u = 0;
      for (size_t k = at; k < at + 4; ++k) {
        const int d = hexDigit(q[k]);
        if (d < 0) return false;
        u = u * 16 + static_cast<unsigned>(d);
      }
      return true;
    };
    std::string out = "\"";
    for (size_t i = 1; i < end;) {
      const unsigned char c = static_cast<unsigned char>(q[i]);
      if (c == '\\') {
        unsigned u = 0, low = 0;
        if (i + 1 < end && q[i + 1] == 'u' && hex4(i + 2, u)) {
          const bool pair = u >= 0xD800 && u <= 0xDBFF && i + 7 < end && q[i + 6] == '\\' && q[i + 7] == 'u' &&
                            hex4(i + 8, low) && low >= 0xDC00 && low <= 0xDFFF;
          if (pair) {
            out.append(q, i, 12);
            i += 12;
          } else {
            if (u >= 0xD800 && u <= 0xDFFF)
              out += kReplacement;
            else
              out.append(q, i, 6);
            i += 6;
          }
        } else if (i + 1 < end && std::string_view("\"\\/bfnrt").find(q[i + 1]) != std::string_view::npos) {
          out.append(q, i, 2);
          i += 2;
        } else {
          out += kReplacement;
          i += 1;
        }
        continue;
      }
      const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
      bool ok = len > 0 && i + len <= end && c >= 0x20;
      for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(q[i + k]) & 0xC0) == 0x80;
      if (ok && len > 1) {
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        const unsigned char c1 = static_cast<unsigned char>(q[i + 1]);
        ok = !(len == 2 && c < 0xC2) && !(len == 3 && c == 0xE0 && c1 < 0xA0) &&
             !(len == 3 && c == 0xED && c1 >= 0xA0) && !(len == 4 && c == 0xF0 && c1 < 0x90) &&
             !(len == 4 && (c > 0xF4 || (c == 0xF4 && c1 >= 0x90)));
      }
      if (ok) {
        out.append(q, i, len);
        i += len;
      } else {
        out += kReplacement;
        i += 1;
      }
    }
    return out + "\"";
  }

  const std::string& t_;
  size_t i_ = 0;
};

}  // namespace

std::optional<eng::Json> loadData(const eng::Files& files, const std::string& fileName, Folder folder) {
  std::string text;
  if (!eng::readFile(pathFor(files, fileName, folder), text) || text.empty()) return std::nullopt;
  std::string error;
  std::optional<eng::Json> j = eng::parseJson(text, &error);
  if (!j) eng::log::console(fileName + ": " + error + "; read as no data");
  return j;
}

bool saveData(const eng::Files& files, const eng::Json& data, const std::string& fileName, Folder) {
  // Only the documents folder is ours to write.
  const std::string text = eng::dumpJson(data);
  if (!eng::atomicWrite(pathFor(files, fileName, Folder::documents), text)) return false;
  if (fileName == kRecord) eng::log::trace("save", text);
  return true;
}

bool getIfFileExists(const eng::Files& files, const std::string& fileName, Folder folder) {
  const std::string path = pathFor(files, fileName, folder);
  if (!eng::fileExists(path)) return false;
  std::ifstream in(path, std::ios::binary);
  return static_cast<bool>(in);
}

bool getIfStoreDataExists(const eng::Files& files) { return getIfFileExists(files, kRecord); }

void cacheInitialStoreData(const eng::Files& files) { saveData(files, newRecord(), kRecord); }

UserShopData readRecordText(const std::string& text, RecordState& state) {
  std::string error;
  std::optional<UserShopData> r = eng::parseJson(text, &error);
  state = RecordState::good;
  if (!r || !r->is_object()) {
    r = FieldReader(text).read();
    if (text.size() > eng::kMaxJsonBytes) {
      // Nothing the game writes is that large: only the record's own fields
      // are kept, so the mended record is small again.
      say(error + "; only its own fields are read from it");
      if (r) {
        UserShopData own = eng::Json::object();
        const UserShopData fresh = newRecord();
        for (const auto& [key, value] : fresh.items())
          if (r->contains(key)) own[key] = (*r)[key];
        r = own;
      }
    }
    if (!r) {
      state = RecordState::unreadable;
      return newRecord();
    }
    state = RecordState::mended;
  }
  if (repairRecord(*r)) state = RecordState::mended;
  return *r;
}

UserShopData getStoreData(const eng::Files& files) {
  const std::string path = recordPath(files);
  if (!eng::fileExists(path)) {
    UserShopData fresh = newRecord();
    saveData(files, fresh, kRecord);
    return fresh;
  }
  std::string text;
  if (!eng::readFile(path, text)) {
    say("cannot be read; a new record is used and the file is left as it is");
    return newRecord();
  }
  RecordState state;
  UserShopData r = readRecordText(text, state);
  if (state == RecordState::good) return r;
  const std::string kept = keepAside(path, text);
  if (kept.empty()) {
    say("could not be kept aside before mending; it is left as it is");
    return r;
  }
  say(state == RecordState::unreadable ? "could not be read as a record; kept as " + kept + " and a new record started"
                                       : "mended; the record as it was is kept as " + kept);
  saveData(files, r, kRecord);
  return r;
}

UserShopData getUserData(const eng::Files& files) { return getStoreData(files); }

bool saveShopData(const eng::Files& files, const UserShopData& record) {
  if (!record.is_object()) {
    say("not saved: a record is a JSON object; the saved one is kept");
    return false;
  }
  return saveData(files, record, kRecord);
}

void deleteUserData(const eng::Files& files) {
  const std::string path = recordPath(files);
  if (eng::fileExists(path)) eng::deleteFile(path);
}

void cachePin(const eng::Files& files, const std::string& pin) {
  UserShopData r = getUserData(files);
  r["user_pin"] = pin;
  saveShopData(files, r);
}

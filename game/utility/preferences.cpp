/*
 * Reads and updates one JSON object of settings, treating an unusable file or value as absent
 * instead of failing. load() returns the object that flag() and reminderMinutes() look into;
 * write() reads the file again itself, so it never relies on an earlier load().
 */
#include "utility/preferences.h"

#include <optional>

#include "engine/log.h"
#include "utility/playTime.h"

namespace preferences {

eng::Json load(const eng::Files& files, const std::string& fallsBack) {
  const std::string path = files.documentPath(kFile);
  if (!eng::fileExists(path)) return eng::Json::object();
  std::string error;
  std::optional<eng::Json> j = eng::loadJsonFile(path, &error);
  if (!j || !j->is_object()) {
    eng::log::console(std::string(kFile) + ": " + (j ? "not a JSON object" : error) + "; " + fallsBack);
    return eng::Json::object();
  }
  return *j;
}

bool write(const eng::Files& files, const eng::Json& changes) {
  const std::string path = files.documentPath(kFile);
  // Quietly: whoever read the file first has said what was wrong with it.
  std::optional<eng::Json> j = eng::fileExists(path) ? eng::loadJsonFile(path) : std::nullopt;
  eng::Json all = j && j->is_object() ? *j : eng::Json::object();
  // Merges top-level keys only: {"sound": false} leaves "music" alone, but a nested object would
  // be replaced whole.
  for (auto it = changes.begin(); it != changes.end(); ++it) all[it.key()] = it.value();
  return eng::atomicWrite(path, eng::dumpJson(all));
}

bool flag(const eng::Json& prefs, const char* key, bool fallback) {
  auto it = prefs.find(key);
  if (it == prefs.end()) return fallback;
  if (it->is_boolean()) return it->get<bool>();
  eng::log::console(std::string(kFile) + ": " + key + " must be true or false, not " + eng::excerpt(*it) +
                    "; it stays " + (fallback ? "on" : "off"));
  return fallback;
}

int reminderMinutes(const eng::Json& prefs) {
  auto it = prefs.find("reminder");
  if (it == prefs.end()) return 0;
  // Compared as double, so 15.0 counts as 15, while 20 or a quoted "15" is logged and gives 0.
  if (it->is_number())
    for (int m : playTime::kChoices)
      if (it->get<double>() == m) return m;
  eng::log::console(std::string(kFile) + ": reminder is 0, 15, 30 or 60 minutes, not " + eng::excerpt(*it) +
                    "; there is no reminder");
  return 0;
}

}  // namespace preferences

// The documents folder (writable, the child's record and pictures) and the
// read-only resource folder. JSON reading and writing never throws.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

using Json = nlohmann::json;

class Files {
 public:
  Files(std::string documents, std::string resources);
  const std::string& documents() const { return documents_; }
  const std::string& resources() const { return resources_; }
  std::string documentPath(const std::string& name) const { return documents_ + "/" + name; }
  std::string resourcePath(const std::string& name) const { return resources_ + "/" + name; }

 private:
  std::string documents_, resources_;
};

// Whole-file read; false when it does not exist or cannot be read.
bool readFile(const std::string& path, std::string& out);
bool fileExists(const std::string& path);  // a plain file
// Whether anything at all has that name (a file, a folder, a link).
bool pathTaken(const std::string& path);
// The cores this process may run on (under a CPU mask, those it allows).
int usableCores();
// What the JSON readers accept: far more than any file the game ships or
// writes, far less than what would run the writer's recursion out of stack
// or fill the memory.
inline constexpr size_t kMaxJsonDepth = 64;
inline constexpr size_t kMaxJsonBytes = 1 << 20;
// Decodes JSON within those limits; nullopt for text that is not JSON, too
// large or too deeply nested (the reason goes to `error` when given).
std::optional<Json> parseJson(const std::string& text, std::string* error = nullptr);
// True when no bracket of the text (outside strings) lies deeper than `limit`.
bool jsonDepthWithin(std::string_view text, size_t limit = kMaxJsonDepth);
// Same as parseJson, of a file; "cannot read" for a missing one.
std::optional<Json> loadJsonFile(const std::string& path, std::string* error = nullptr);
// At most `max` bytes of a value (as JSON) or a text (as it is) for a
// console line, "..." when cut; never in the middle of a character.
std::string excerpt(const Json& v, size_t max = 40);
std::string shortText(std::string s, size_t max = 40);
// Compact JSON; text that is not valid UTF-8 is replaced, never thrown on.
std::string dumpJson(const Json& j);

// Replaces a file atomically and durably: a uniquely named temporary file in
// the same folder, fsync, rename over the old one, fsync of the folder. A
// failure at any step leaves the old file as it was and returns false.
bool atomicWrite(const std::string& path, const std::string& data);
// For tests: called after the temporary file is written and synced, before
// the rename; returning false stops there as a crash would.
void setBeforeRenameHook(std::function<bool(const std::string& tempPath)> hook);

// Deletes a file (traced as "delete <name>"); false when it was not there.
bool deleteFile(const std::string& path);
bool renameFile(const std::string& from, const std::string& to);
// Writes a new file and never replaces one: false when `path` exists already.
bool createNewFile(const std::string& path, const std::string& data);
// Removes the temporary files atomicWrite left beside `path` when the program
// was killed between writing and renaming them; returns how many.
int removeStaleTemps(const std::string& path);
bool makeDirs(const std::string& path);

// One copy of the game at a time per documents folder: an exclusive lock on
// a file in it, held until the process ends (the system frees it however the
// process ends, a crash or a kill included).
enum class FolderLock { held, heldElsewhere, unavailable };
FolderLock lockFolder(const std::string& dir);
// The process id of the copy holding the folder's lock elsewhere; 0 when
// none is known (nobody, our own lock, or a copy too old to say).
long lockHolder(const std::string& dir);

}  // namespace eng

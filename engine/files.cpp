/*
 * Reads, writes, renames and deletes files, decodes and prints JSON, and keeps a second copy of
 * the game out of a documents folder. Loading a JSON file goes from readFile to parseJson, which
 * checks size and nesting before the parser sees the text. Functions here report trouble through
 * their return value, some with a console line as well. Two things are shared across the process:
 * the hook that atomicWrite consults before its rename, and the list of folders locked here, which
 * lockFolder fills and lockHolder checks.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {
namespace {
std::function<bool(const std::string&)> beforeRename;

// The browser keeps the documents folder in IndexedDB (web/pre.js): a
// change is written out to it at once, so a reload keeps the child's money.
void persist() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.pwPersist) Module.pwPersist();
  });
#endif
}
}  // namespace

Files::Files(std::string documents, std::string resources)
    : documents_(std::move(documents)), resources_(std::move(resources)) {}

// Opening at the end makes tellg give the size, so a plain file needs one allocation and one read.
// An empty file succeeds with an empty `out`.
bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size >= 0 && in.seekg(0)) {  // a plain file: read in one go
    out.resize(static_cast<size_t>(size));
    in.read(out.data(), size);
    if (in.gcount() == size) return true;
    // A short read leaves the end and fail flags set; until they are cleared the stream would
    // refuse the seek back to the start.
    in.clear();
    in.seekg(0);
  }
  std::ostringstream ss;  // one that does not tell its size, or changed meanwhile
  ss << in.rdbuf();
  out = ss.str();
  return !in.bad();
}

int usableCores() {
#ifndef __EMSCRIPTEN__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  // hardware_concurrency may answer 0 when it cannot tell, hence the floor of 1.
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

bool fileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// lstat does not follow links, so a link to nothing still counts as taken. An error other than "no
// such entry" counts as taken too: the name is not known to be free.
bool pathTaken(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// Counts open brackets without recursion. With limit 2, [{"a":"[["}] passes, since the brackets in
// the string are skipped, while [[[ fails at the third. A closing bracket too many is ignored here
// and left for the parser to reject.
bool jsonDepthWithin(std::string_view text, size_t limit) {
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

std::optional<Json> parseJson(const std::string& text, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return std::nullopt;
  };
  if (text.size() > kMaxJsonBytes) return fail("too large (more than 1 MB)");
  if (!jsonDepthWithin(text)) return fail("nested too deeply (more than 64 levels)");
  // With exceptions switched off, bad text comes back as a discarded value instead of a throw.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return fail("not valid JSON");
  return j;
}

std::optional<Json> loadJsonFile(const std::string& path, std::string* error) {
  std::string text;
  if (!readFile(path, text)) {
    if (error) *error = "cannot read";
    return std::nullopt;
  }
  return parseJson(text, error);
}

std::string dumpJson(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Cuts to `max` bytes, then drops trailing continuation bytes and the lead byte before them. "aé"
// is 61 C3 A9: with max 2 the cut leaves 61 C3, C3 goes, and the result is "a...". The dots come
// on top of `max`.
std::string shortText(std::string s, size_t max) {
  if (s.size() <= max) return s;
  s.resize(max);
  while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
  if (!s.empty() && static_cast<unsigned char>(s.back()) >= 0xC0) s.pop_back();
  return s + "...";
}

// With max 40 at most 41 bytes of a long text are written out as JSON; with the opening quote that
// is already over 40, so shortText still adds its dots.
std::string excerpt(const Json& v, size_t max) {
  // A long text is cut before it is written out, not after.
  if (v.is_string()) return shortText(dumpJson(Json(v.get_ref<const std::string&>().substr(0, max + 1))), max);
  return shortText(dumpJson(v), max);
}

void setBeforeRenameHook(std::function<bool(const std::string&)> hook) { beforeRename = std::move(hook); }

bool atomicWrite(const std::string& path, const std::string& data) {
  std::filesystem::path p(path);
  std::string dir = p.has_parent_path() ? p.parent_path().string() : ".";
  // The temporary file must be in the target's folder, because rename cannot move a file between
  // file systems. removeStaleTemps relies on this name pattern.
  std::string tmpl = dir + "/." + p.filename().string() + ".XXXXXX";
  // mkstemp writes the chosen name into its argument, so it needs a writable array ending in a
  // zero byte.
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) {
    log::console("cannot save " + p.filename().string() + ": " + std::strerror(errno));
    return false;
  }
  std::string tmp(name.data());
  auto fail = [&](const char* what) {
    log::console(std::string("cannot save ") + p.filename().string() + " (" + what + "): " + std::strerror(errno));
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  };
  ::fchmod(fd, 0644);
  size_t done = 0;
  // write may take only part of the data, or be interrupted by a signal before taking any; the
  // loop goes on from `done`.
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("write");
    }
    done += static_cast<size_t>(n);
  }
  // The data must be on disk before the rename, or a power cut could leave the new name on an
  // incomplete file.
  if (::fsync(fd) != 0) return fail("fsync");
  if (::close(fd) != 0) {
    // Some file systems report a failed write only here.
    log::console("cannot save " + p.filename().string() + " (close): " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  if (beforeRename && !beforeRename(tmp)) return false;  // a simulated crash: the temp file stays
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    log::console("cannot save " + p.filename().string() + " (rename): " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // Syncing the folder makes the rename itself last. The new file is already in place by now, so a
  // folder that cannot be opened does not fail the save.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  persist();
  return true;
}

bool deleteFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return false;
  persist();
  log::trace("delete", std::filesystem::path(path).filename().string());
  return true;
}

// A file already at `to` is replaced.
bool renameFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  persist();
  return true;
}

bool createNewFile(const std::string& path, const std::string& data) {
  // O_EXCL makes the check and the creation one step, so no other process can slip a file in
  // between.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      ::unlink(path.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // The result is kept rather than returned at once, so that the descriptor is closed either way.
  const bool ok = ::fsync(fd) == 0;
  if (::close(fd) != 0 || !ok) {
    ::unlink(path.c_str());
    return false;
  }
  return true;
}

// For "save.json" the prefix is ".save.json.", 11 characters, so only names of 17 match, such as
// ".save.json.a1B2c3". A file that another writer is still filling matches as well: call this when
// nobody else is saving there.
int removeStaleTemps(const std::string& path) {
  // atomicWrite's names: "." + file name + "." + six characters from mkstemp.
  std::filesystem::path p(path);
  const std::string prefix = "." + p.filename().string() + ".";
  std::error_code ec;
  int removed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(p.has_parent_path() ? p.parent_path() : ".", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 && entry.is_regular_file(ec) &&
        ::unlink(entry.path().c_str()) == 0)
      ++removed;
  }
  return removed;
}

bool makeDirs(const std::string& path) {
  // The error code decides, not the return value, which is also false when the folder exists
  // already.
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return !ec;
}

}  // namespace eng

namespace eng {

namespace {

// A process may start the game more than once (the tests do): its own lock
// is no other copy's.
std::vector<std::string> heldFolders;

// Compares resolved paths, so "docs" and "./docs" are one folder. `key` is filled in whatever the
// answer, for lockFolder to store.
bool heldHere(const std::string& dir, std::string* key = nullptr) {
  std::error_code ec;
  const std::string k = std::filesystem::weakly_canonical(dir, ec).string();
  if (key) *key = k;
  return std::find(heldFolders.begin(), heldFolders.end(), k) != heldFolders.end();
}

// The zeroed start and length mean from the first byte to the end, however long the file grows.
struct flock wholeFile(short type) {
  struct flock f {};
  f.l_type = type;
  f.l_whence = SEEK_SET;
  return f;
}

}  // namespace

FolderLock lockFolder(const std::string& dir) {
  std::string key;
  // flock on a second descriptor would clash with this process's own first one and report the
  // folder as held elsewhere, so the list is asked first.
  if (heldHere(dir, &key)) return FolderLock::held;
  // Never closed: the lock lives exactly as long as the process.
  const int fd = ::open((dir + "/pennyworks.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return FolderLock::unavailable;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    // A record lock as well: unlike flock's, it tells a second start which
    // process holds it.
    struct flock whole = wholeFile(F_WRLCK);
    ::fcntl(fd, F_SETLK, &whole);
    heldFolders.push_back(key);
    return FolderLock::held;
  }
  // Saved before close, which may overwrite errno.
  const int err = errno;
  ::close(fd);
  return err == EWOULDBLOCK ? FolderLock::heldElsewhere : FolderLock::unavailable;
}

long lockHolder(const std::string& dir) {
  // Closing a file drops this process's record locks on it: never for our own folder.
  if (heldHere(dir)) return 0;
  const int fd = ::open((dir + "/pennyworks.lock").c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return 0;
  // F_GETLK takes no lock: it overwrites `probe` with a lock that stands in the way, or sets its
  // type to F_UNLCK when there is none.
  struct flock probe = wholeFile(F_WRLCK);
  const bool known = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK && probe.l_pid > 0;
  ::close(fd);
  return known ? static_cast<long>(probe.l_pid) : 0;
}

}  // namespace eng

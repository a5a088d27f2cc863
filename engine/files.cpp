#include "engine/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace eng {
namespace {
std::function<bool(const std::string&)> beforeRename;
}

Files::Files(std::string documents, std::string resources)
    : documents_(std::move(documents)), resources_(std::move(resources)) {}

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return !in.bad();
}

bool fileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<Json> loadJsonFile(const std::string& path, std::string* error) {
  std::string text;
  if (!readFile(path, text)) {
    if (error) *error = "cannot read";
    return std::nullopt;
  }
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    if (error) *error = "not valid JSON";
    return std::nullopt;
  }
  return j;
}

std::string dumpJson(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

void setBeforeRenameHook(std::function<bool(const std::string&)> hook) { beforeRename = std::move(hook); }

bool atomicWrite(const std::string& path, const std::string& data) {
  std::filesystem::path p(path);
  std::string dir = p.has_parent_path() ? p.parent_path().string() : ".";
  std::string tmpl = dir + "/." + p.filename().string() + ".XXXXXX";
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
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("write");
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) return fail("fsync");
  if (::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  if (beforeRename && !beforeRename(tmp)) return false;  // a simulated crash: the temp file stays
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    log::console("cannot save " + p.filename().string() + " (rename): " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool deleteFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return false;
  log::trace("delete", std::filesystem::path(path).filename().string());
  return true;
}

bool renameFile(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

bool makeDirs(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return !ec;
}

}  // namespace eng

namespace eng {

FolderLock lockFolder(const std::string& dir) {
  // A process may start the game more than once (the tests do): its own lock
  // is no other copy's.
  static std::vector<std::string> held;
  std::error_code ec;
  const std::string key = std::filesystem::weakly_canonical(dir, ec).string();
  if (std::find(held.begin(), held.end(), key) != held.end()) return FolderLock::held;
  // Never closed: the lock lives exactly as long as the process.
  const int fd = ::open((dir + "/pennyworks.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return FolderLock::unavailable;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    held.push_back(key);
    return FolderLock::held;
  }
  const int err = errno;
  ::close(fd);
  return err == EWOULDBLOCK ? FolderLock::heldElsewhere : FolderLock::unavailable;
}

}  // namespace eng

// What the fuzz targets share: a quiet headless engine, made once, on a
// resource folder of their own that reaches the shipped pictures and fonts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"

namespace fuzz {

inline std::string workDir() {
  static const std::string dir = [] {
    std::string t = (std::filesystem::temp_directory_path() / "pw_fuzz_XXXXXX").string();
    if (!::mkdtemp(t.data())) std::abort();
    for (const char* sub : {"assets", "fonts", "SFX"}) {
      std::error_code ec;
      std::filesystem::create_directory_symlink(std::string(PENNY_RESOURCES_DIR) + "/" + sub, t + "/" + sub, ec);
    }
    std::filesystem::create_directories(t + "/assetData");
    std::filesystem::create_directories(t + "/documents");
    return t;
  }();
  return dir;
}

inline eng::Engine& headless() {
  static eng::Engine* e = [] {
    eng::log::setConsoleEcho(false);
    eng::log::keepNone();
    eng::Options o;
    o.headless = true;
    o.resources = workDir();
    o.documents = workDir() + "/documents";
    auto* made = new eng::Engine(o);
    return made;
  }();
  return *e;
}

// The input as a file (no fsync: thousands a second).
inline void put(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace fuzz

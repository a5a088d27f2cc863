// A headless engine on the game's resources, its documents in a temporary
// folder that goes with it: what every benchmark starts from.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"

namespace bench {

struct HeadlessEngine {
  HeadlessEngine() {
    dir = (std::filesystem::temp_directory_path() / "pw_bench_XXXXXX").string();
    dir = mkdtemp(dir.data());
    eng::log::setConsoleEcho(false);
    eng::Options o;
    o.headless = true;
    o.resources = PENNY_RESOURCES_DIR;
    o.documents = dir;
    engine = std::make_unique<eng::Engine>(o);
  }
  ~HeadlessEngine() {
    engine.reset();
    std::filesystem::remove_all(dir);
  }
  std::string dir;
  std::unique_ptr<eng::Engine> engine;
};

}  // namespace bench

// settings.json: read, then the stand-in networks configured from it, as at
// start-up. No console line may be long, whatever the file holds.
#include <cstdlib>

#include "adWaterfall/adClient.h"
#include "common.h"
#include "config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::headless();
  static const std::string path = fuzz::workDir() + "/settings.json";
  fuzz::put(path, data, size);
  size_t longest = 0;
  eng::log::setConsoleListener([&](const std::string& line) { longest = std::max(longest, line.size()); });
  const DeploymentSettings s = readDeploymentSettings(path);
  configureStandIns(s.AD_STANDIN);
  ads::resetStandIns();
  eng::log::setConsoleListener(nullptr);
  if (longest > 400) std::abort();
  return 0;
}

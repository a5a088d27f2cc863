// A layout file through the loader and the factory: built into a group,
// every name looked up, a frame run (now and then drawn), then removed.
#include "common.h"
#include "utility/assetManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Engine& e = fuzz::headless();
  static const std::string path = fuzz::workDir() + "/assetData/fuzz.json";
  fuzz::put(path, data, size);
  auto* group = e.stage.add<eng::Group>();
  const AssetTable table = getAssets(e, "fuzz", group);
  for (const std::string& name : table.names()) (void)table[name]->contentBounds();
  (void)table["not in the layout"];
  e.frames(1);
  // Drawing costs more than the rest: one input in fifty is drawn.
  static int n = 0;
  if (++n % 50 == 0) e.shot(fuzz::workDir() + "/shot.png");
  group->removeSelf();
  e.frames(1);
  return 0;
}

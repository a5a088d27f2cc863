// What a shot of the game's busiest screen costs: the claw crane, its toys
// drawn small, scaled and turned, by the software renderer shots use. The
// first shot of a run also decodes the screen's pictures; these measure the
// shots after it, the screen moving between them (the claw swings).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "headless.h"
#include "main.h"

namespace {

struct ClawCrane : bench::HeadlessEngine {
  ClawCrane() {
    startGame(*engine);
    engine->frames(5);
    changeScene(*engine, "clawPrizeScene");
    engine->frames(30);
  }
};

// A shot written to a file, as the robot's `shot` does.
void BM_ShotClawCrane(benchmark::State& state) {
  ClawCrane c;
  const std::string path = c.dir + "/claw.png";
  c.engine->shot(path);  // its pictures decoded
  for (auto _ : state) {
    c.engine->frame();
    if (!c.engine->shot(path)) {
      state.SkipWithError("shot failed");
      return;
    }
  }
}
BENCHMARK(BM_ShotClawCrane)->Unit(benchmark::kMillisecond);

// The drawing alone, without the PNG.
void BM_DrawClawCrane(benchmark::State& state) {
  ClawCrane c;
  std::vector<uint8_t> rgb;
  c.engine->renderPixels(c.engine->stage, rgb);
  for (auto _ : state) {
    c.engine->frame();
    c.engine->renderPixels(c.engine->stage, rgb);
    benchmark::DoNotOptimize(rgb.data());
  }
}
BENCHMARK(BM_DrawClawCrane)->Unit(benchmark::kMillisecond);

}  // namespace

// What one prize photo costs each frame it takes: drawing a band of the
// card into a pixel buffer (the first frames) and deflating kRowsPerFrame
// rows (each later frame). Both must stay well inside the 33 ms of a frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/png.h"
#include "prizePhoto.h"

namespace {

struct Card {
  Card() {
    dir = (std::filesystem::temp_directory_path() / "pw_bench_XXXXXX").string();
    dir = mkdtemp(dir.data());
    eng::log::setConsoleEcho(false);
    eng::Options o;
    o.headless = true;
    o.resources = PENNY_RESOURCES_DIR;
    o.documents = dir;
    engine = std::make_unique<eng::Engine>(o);
    setEngine(engine.get());
    tree = prizePhoto::card({"assets/images/toys/toy18.png", "Teddy Bear", "assets/images/photo/claw_machine.png"});
  }
  ~Card() {
    tree.reset();
    setEngine(nullptr);
    engine.reset();
    std::filesystem::remove_all(dir);
  }
  std::string dir;
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<eng::Group> tree;
};

// The whole card at once (what a shot costs), and the slowest band of the
// kDrawRowsPerFrame-row bands the photo draws, one a frame.
void BM_PhotoDrawCard(benchmark::State& state) {
  Card c;
  std::vector<uint8_t> rgb;
  for (auto _ : state) {
    c.engine->renderPixels(*c.tree, rgb);
    benchmark::DoNotOptimize(rgb.data());
  }
}
BENCHMARK(BM_PhotoDrawCard)->Unit(benchmark::kMillisecond);

void BM_PhotoDrawBand(benchmark::State& state) {
  Card c;
  std::vector<uint8_t> rgb;
  const int from = static_cast<int>(state.range(0)) * prizePhoto::kDrawRowsPerFrame;
  for (auto _ : state) {
    c.engine->renderPixels(*c.tree, rgb, from, from + prizePhoto::kDrawRowsPerFrame);
    benchmark::DoNotOptimize(rgb.data());
  }
}
BENCHMARK(BM_PhotoDrawBand)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// One frame's step of the encoder, averaged over a whole picture.
void BM_PhotoDeflateStep(benchmark::State& state) {
  Card c;
  std::vector<uint8_t> rgb;
  c.engine->renderPixels(*c.tree, rgb);
  const int steps = (1136 + prizePhoto::kRowsPerFrame - 1) / prizePhoto::kRowsPerFrame;
  for (auto _ : state) {
    state.PauseTiming();
    eng::PngStream png(768, 1136, rgb);
    state.ResumeTiming();
    while (!png.done()) png.step(prizePhoto::kRowsPerFrame);
    benchmark::DoNotOptimize(png.bytes().size());
  }
  state.counters["steps"] = steps;
  state.SetItemsProcessed(state.iterations() * steps);
}
BENCHMARK(BM_PhotoDeflateStep)->Unit(benchmark::kMillisecond);

}  // namespace

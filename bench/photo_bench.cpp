// What one prize photo costs each frame it takes: drawing a band of the
// card into a pixel buffer (the first frames) and deflating kRowsPerFrame
// rows (each later frame). Both must stay well inside the 33 ms of a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/png.h"
#include "headless.h"
#include "prizePhoto.h"

namespace {

struct Card : bench::HeadlessEngine {
  explicit Card(bool withTree = true) {
    if (withTree)
      tree = prizePhoto::card(*engine,
                              {"assets/images/toys/toy18.png", "Teddy Bear", "assets/images/photo/claw_machine.png"});
  }
  ~Card() { tree.reset(); }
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

// The first two frames of a run's first photo at the vending machines:
// building the card, which reads the pictures the screen has not shown (the
// card's background) (0), then the first band, which makes the pictures'
// textures (1).
void BM_PhotoFirstFramesCold(benchmark::State& state) {
  const prizePhoto::Prize drink{"assets/images/vending/vending1/drink31.png", "Melon Fizz",
                                "assets/images/vending/vending1.png"};
  const bool band = state.range(0) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    auto c = std::make_unique<Card>(false);
    for (const std::string& p : {drink.image, drink.machine}) c->engine->images.get(p);  // the screen shows them
    std::vector<uint8_t> rgb;
    if (band) c->tree = prizePhoto::card(*c->engine, drink);
    state.ResumeTiming();
    if (band) {
      c->engine->renderPixels(*c->tree, rgb, 0, prizePhoto::kDrawRowsPerFrame);
    } else {
      c->tree = prizePhoto::card(*c->engine, drink);
    }
    state.PauseTiming();
    c.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PhotoFirstFramesCold)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

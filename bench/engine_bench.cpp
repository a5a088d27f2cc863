// Engine benchmarks on the demonstration scene: how fast the headless clock
// runs (what bounds the robot player and the scene tests), and what one
// software-rendered 768 x 1136 frame costs (what bounds `shot`).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/demo/demo_scene.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render.h"
#include "headless.h"

namespace {

struct Demo : bench::HeadlessEngine {
  Demo() { eng::demo::start(*engine); }
};

// One virtual second per iteration: 30 frames of the spinning demo scene,
// with the square dragged about and a slide to the other scene and back
// every few seconds, as a played script would do.
void BM_HeadlessVirtualSeconds(benchmark::State& state) {
  Demo d;
  eng::Engine& e = *d.engine;
  long second = 0;
  for (auto _ : state) {
    e.input.touch(eng::Phase::began, 200, 950);
    for (int i = 0; i < eng::Engine::kFps; ++i) {
      e.frame();
      e.input.touch(eng::Phase::moved, 200 + i * 5.f, 950 - i * 3.f);
    }
    e.input.touch(eng::Phase::ended, 345, 863);
    if (++second % 3 == 0) {
      e.scenes.gotoScene(e.scenes.currentName() == "demo_a" ? "demo_b" : "demo_a", eng::Effect::slideLeft);
    }
    // The trace grows with every scene change; a long run should not measure that.
    if (second % 100 == 0) eng::log::clear();
  }
  state.counters["virtual_s_per_wall_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                              benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessVirtualSeconds)->Unit(benchmark::kMillisecond);

// Drawing the whole tree into a 768 x 1136 surface with the software
// renderer, as `shot` does, without the PNG encoding.
void BM_SoftwareFrame(benchmark::State& state) {
  Demo d;
  eng::Engine& e = *d.engine;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 768, 1136, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!r) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  {
    eng::Renderer drawer(r, e.images, e.fonts);
    for (auto _ : state) {
      e.frame();  // the spinner turns, so every frame differs
      drawer.draw(e.stage, eng::fitContent(e.contentWidth(), e.contentHeight()), &e.native);
      SDL_RenderPresent(r);
      benchmark::DoNotOptimize(surface->pixels);
    }
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

// The same with the PNG written to a file: the whole cost of one `shot`.
void BM_ShotToPng(benchmark::State& state) {
  Demo d;
  eng::Engine& e = *d.engine;
  const std::string path = d.dir + "/frame.png";
  for (auto _ : state) {
    e.frame();
    if (!e.shot(path)) {
      state.SkipWithError("shot failed");
      return;
    }
  }
}
BENCHMARK(BM_ShotToPng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

#include "utility/playTime.h"

#include "engine/engine.h"
#include "main.h"

namespace playTime {
namespace {

constexpr const char* kCorner = "scene_grownups";

struct State {
  int minutes = 0;
  double played = 0;
};
State state;

void tick(eng::Engine& e) {
  const std::string& scene = e.scenes.currentName();
  if (scene == kRestScene || scene == kCorner) return;
  state.played += 1000.0 / eng::Engine::kFps;
  if (!state.minutes || state.played < state.minutes * 60'000.0) return;
  // Not over a question the child is answering, nor in the middle of a change.
  if (e.native.alertOpen() || e.scenes.inTransition() || e.scenes.changePending()) return;
  changeScene(e, kRestScene, breakParams(scene, e.scenes.currentParams()));
}

}  // namespace

void start(eng::Engine& e, int minutes) {
  state = State{};
  state.minutes = minutes;
  e.scheduler.onFrame([&e] { tick(e); });
}

void setMinutes(int minutes) {
  state.minutes = minutes;
  state.played = 0;
}

int minutes() { return state.minutes; }
double playedMs() { return state.played; }

eng::Params breakParams(const std::string& scene, const eng::Params& params) {
  return {{"scene", scene}, {"params", params}};
}

void goOn(eng::Engine& e, const eng::Params& p) {
  state.played = 0;
  const bool named = p.is_object() && p.contains("scene") && p["scene"].is_string();
  const std::string scene = named ? p["scene"].get<std::string>() : "";
  const eng::Params params = p.is_object() && p.contains("params") ? p["params"] : eng::Params{};
  // A calm screen shown some other way goes on at the menu.
  changeScene(e, scene.empty() || scene == kRestScene ? "scene_menu" : scene, params);
}

}  // namespace playTime

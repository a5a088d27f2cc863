/*
 * Turns EventBus messages into calls on the ad adapters that initialize builds. An interstitial
 * request and a failure both go through step, which moves pos on and holds busy until adFailed or
 * adShown arrives. Banner messages leave pos and busy alone, so they work during a pass.
 */
#include "adWaterfall/waterfall.h"

#include <memory>
#include <utility>
#include <vector>

#include "adWaterfall/admob.h"
#include "adWaterfall/applovin.h"
#include "config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "utility/eventBus.h"

namespace waterfall {
namespace {

std::vector<std::unique_ptr<ads::Adapter>> adapters;
int pos = 0;
bool busy = false;
std::vector<std::pair<std::string, eng::Handler>> handlers;

std::unique_ptr<ads::Adapter> makeAdapter(eng::Engine& e, const std::string& adType) {
  if (adType == "applovin") return std::make_unique<applovin::Adapter>(e.scheduler, ads::makeClient(e, adType));
  if (adType == "admob") return std::make_unique<admob::Adapter>(e.scheduler, ads::makeClient(e, adType));
  return nullptr;
}

// With two adapters, a request sets pos to 1 and a failure to 2; a second failure makes it 3, past
// the end, so pos returns to 0. busy is set before the adapter is called, so an answer sent from
// inside that call is not overwritten.
void step() {
  if (busy) return;
  ++pos;
  busy = true;
  if (pos > static_cast<int>(adapters.size())) {
    // Every network failed: no interstitial this time; the next request
    // starts again with the first one.
    pos = 0;
    busy = false;
    return;
  }
  adapters[static_cast<size_t>(pos - 1)]->showInterstitial();
}

// Keeps the handler with its name, since initialize needs both to remove it.
void on(const std::string& name, std::function<void(eng::Event&)> fn) {
  auto h = eng::makeHandler(std::move(fn));
  EventBus.addEventListener(name, h);
  handlers.emplace_back(name, h);
}

bool bottomFlag(const eng::Event& e) {
  const eng::Value* v = e.fields.find("isBottom");
  if (!v || std::holds_alternative<std::monostate>(*v)) return false;
  if (const bool* b = std::get_if<bool>(v)) return *b;
  eng::log::console("showBannerAd: isBottom should be true or false, not \"" + eng::valueText(*v) +
                    "\": the banner goes to the top");
  return false;
}

}  // namespace

void initialize(eng::Engine& e) {
  // Old listeners go first: with two adFailed handlers, one failure would advance the waterfall
  // twice.
  for (auto& [name, h] : handlers) EventBus.removeEventListener(name, h);
  handlers.clear();
  adapters.clear();
  pos = 0;
  busy = false;

  for (size_t i = 0; i < WATERFALL_ORDER.size(); ++i) {
    const AdNetworkEntry& entry = WATERFALL_ORDER[i];
    auto adapter = makeAdapter(e, entry.adType);
    if (!adapter) {
      eng::log::console("waterfall: entry " + std::to_string(i + 1) + " of WATERFALL_ORDER has unknown adType " +
                        eng::excerpt(entry.adType) + " (known: applovin, admob): skipped");
      // A skipped entry leaves no gap, so pos counts adapters built, not entries of
      // WATERFALL_ORDER.
      continue;
    }
    adapter->hasBanner = !entry.BANNER_ID.empty() && adapter->canShowBanners();
    adapter->initialize(entry.INT_ID, entry.BANNER_ID);
    adapters.push_back(std::move(adapter));
  }

  on("showInterstitial", [](eng::Event&) { step(); });
  on("adFailed", [](eng::Event&) {
    busy = false;
    step();
  });
  on("adShown", [](eng::Event&) {
    pos = 0;
    busy = false;
  });
  on("showBannerAd", [](eng::Event& e) {
    const bool isBottom = bottomFlag(e);
    for (auto& a : adapters)
      if (a->hasBanner) {
        a->showBannerAd(isBottom);
        return;
      }
  });
  on("hideAd", [](eng::Event&) {
    for (auto& a : adapters) a->hideAd();
  });
}

int position() { return pos; }
bool passBusy() { return busy; }

}  // namespace waterfall

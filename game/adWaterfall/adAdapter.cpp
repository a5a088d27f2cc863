#include "adWaterfall/adAdapter.h"

#include "engine/tween.h"
#include "engine/log.h"
#include "utility/eventBus.h"

namespace ads {

void Adapter::answer(const char* outcome) {
  if (!awaited_) return;
  // Cleared first: the waterfall may ask this adapter again from inside the send.
  awaited_ = false;
  timing_ = false;
  EventBus.send(outcome);
}

void Adapter::showInterstitial() {
  startWaiting();
  if (!hasInterstitials()) {
    answer("adFailed");
    return;
  }
  interstitialWanted_ = true;
  if (client_->isLoaded(Format::interstitial))
    showIfWanted();
  else
    loadInterstitial();
}

void Adapter::showIfWanted() {
  if (!interstitialWanted_) return;
  interstitialWanted_ = false;
  client_->show(Format::interstitial);
}

void Adapter::startWaiting() {
  awaited_ = true;
  timing_ = true;
  const unsigned id = ++request_;
  // Its own tag, so no screen's cancelling of its tweens stops the clock.
  scheduler_.after(
      kNetworkWaitMs,
      [this, id, alive = std::weak_ptr<int>(life_)] {
        if (alive.expired() || id != request_ || !awaited_ || !timing_) return;
        eng::log::console(std::string("waterfall: ") + network() + " did not answer within " +
                          std::to_string(int(kNetworkWaitMs / 1000)) + " s; counted as a failure");
        interstitialWanted_ = false;
        answer("adFailed");
      },
      "adNetworkWait");
}

}  // namespace ads

/*
 * Answers the waterfall from the client's notices: it loads an interstitial on "init" and another
 * each time one is displayed, and a loaded ad waits until a request wants it.
 */
#include "adWaterfall/applovin.h"

#include "engine/log.h"

namespace applovin {

void Adapter::initialize(const std::string& intId, const std::string& bannerId) {
  key_ = intId;
  if (!bannerId.empty()) eng::log::console("waterfall: applovin shows no banners; its BANNER_ID is not used");
  if (key_.empty()) {
    eng::log::console("waterfall: applovin entry has no INT_ID (its key): the network is not started");
    return;
  }
  client_->start({.key = key_}, [this](const ads::Notice& n) { onNotice(n); });
}

void Adapter::loadInterstitial() { client_->load({.format = ads::Format::interstitial, .unitId = {}, .childDirected = true}); }

void Adapter::onNotice(const ads::Notice& n) {
  if (n.phase == "init") {
    loadInterstitial();
  } else if (n.phase == "loaded") {
    showIfWanted();
  } else if (n.phase == "displayed") {
    // Have the next one ready for the next pass.
    loadInterstitial();
    // Sent when the ad appears, not when it closes; answer() also stops the wait clock, so
    // adIsUp() is not needed.
    answer("adShown");
  } else if (n.phase == "failed") {
    interstitialWanted_ = false;
    answer("adFailed");
  }
}

}  // namespace applovin

#include "adWaterfall/admob.h"

#include "engine/log.h"
#include "utility/eventBus.h"

namespace admob {

void Adapter::initialize(const std::string& intId, const std::string& bannerId) {
  intId_ = intId;
  bannerId_ = bannerId;
  hasInterstitials_ = !intId.empty();
  hasBanners_ = !bannerId.empty();
  if (!hasInterstitials_ && !hasBanners_) {
    eng::log::console("waterfall: admob entry has neither INT_ID nor BANNER_ID: the network is not started");
    return;
  }
  client_->start({.key = hasInterstitials_ ? intId_ : bannerId_, .testMode = false},
                 [this](const ads::Notice& n) { onNotice(n); });
}

void Adapter::load(ads::Format format) {
  const bool banner = format == ads::Format::banner;
  client_->load({.format = format, .unitId = banner ? bannerId_ : intId_, .childDirected = true});
}

void Adapter::showBannerAd(bool isBottom) {
  if (!hasBanners_) return;
  client_->hide();
  bannerPosition_ = isBottom ? "bottom" : "top";
  bannerWanted_ = true;
  if (client_->isLoaded(ads::Format::banner)) {
    bannerWanted_ = false;
    client_->show(ads::Format::banner, bannerPosition_);
  } else {
    load(ads::Format::banner);
  }
}

void Adapter::hideAd() {
  // A banner still loading must not appear after the screen asked for none.
  bannerWanted_ = false;
  client_->hide();
}

void Adapter::onNotice(const ads::Notice& n) {
  if (n.phase == "init") {
    if (hasBanners_) load(ads::Format::banner);
    if (hasInterstitials_) load(ads::Format::interstitial);
  } else if (n.phase == "loaded") {
    // Each notice concerns its own format only: a banner arriving must not
    // show an interstitial that is still loading.
    if (n.isBanner) {
      if (bannerWanted_) {
        bannerWanted_ = false;
        client_->show(ads::Format::banner, bannerPosition_);
        bannerPosition_.clear();
      }
    } else {
      showIfWanted();
    }
  } else if (n.phase == "displayed") {
    if (!n.isBanner) adIsUp();
  } else if (n.phase == "closed") {
    if (n.isBanner) return;
    answer("adShown");
    load(ads::Format::interstitial);
  } else if (n.phase == "failed") {
    // A failed banner stays wanted: the banner the network loads once it has
    // started still goes where the screen asked.
    if (n.isBanner) return;
    interstitialWanted_ = false;
    // Failed, before or after the network started: the waterfall moves on, so
    // a pass never stays open.
    answer("adFailed");
  }
}

}  // namespace admob

// The AdMob adapter: banners and interstitials, from the entry's BANNER_ID
// and INT_ID. Every request is child-directed.
#pragma once
#include <memory>
#include <string>

#include "adWaterfall/adAdapter.h"
#include "adWaterfall/adClient.h"

namespace admob {

class Adapter : public ads::Adapter {
 public:
  using ads::Adapter::Adapter;
  void initialize(const std::string& intId, const std::string& bannerId) override;
  void hideAd() override;
  bool canShowBanners() const override { return true; }
  void showBannerAd(bool isBottom) override;

 private:
  const char* network() const override { return "admob"; }
  bool hasInterstitials() const override { return hasInterstitials_; }
  void loadInterstitial() override { load(ads::Format::interstitial); }
  void onNotice(const ads::Notice& n);
  void load(ads::Format format);
  std::string intId_, bannerId_;
  bool hasInterstitials_ = false, hasBanners_ = false;
  bool bannerWanted_ = false;
  std::string bannerPosition_;  // "top" or "bottom" while a banner is wanted
};

}  // namespace admob

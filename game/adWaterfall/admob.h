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
  explicit Adapter(std::unique_ptr<ads::Client> client);
  void initialize(const std::string& intId, const std::string& bannerId) override;
  void showInterstitial() override;
  void hideAd() override;
  bool canShowBanners() const override { return true; }
  void showBannerAd(bool isBottom) override;

 private:
  const char* network() const override { return "admob"; }
  void forgetRequest() override { interstitialWanted_ = false; }
  void onNotice(const ads::Notice& n);
  void load(ads::Format format);
  std::unique_ptr<ads::Client> client_;
  std::string intId_, bannerId_;
  bool hasInterstitials_ = false, hasBanners_ = false;
  bool interstitialWanted_ = false, bannerWanted_ = false;
  std::string bannerPosition_;  // "top" or "bottom" while a banner is wanted
};

}  // namespace admob

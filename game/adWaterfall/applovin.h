// The AppLovin adapter: interstitials only. Its key comes from the entry's
// INT_ID.
#pragma once
#include <memory>
#include <string>

#include "adWaterfall/adAdapter.h"
#include "adWaterfall/adClient.h"

namespace applovin {

class Adapter : public ads::Adapter {
 public:
  using ads::Adapter::Adapter;
  void initialize(const std::string& intId, const std::string& bannerId) override;
  void hideAd() override {}  // this network shows no banners

 private:
  const char* network() const override { return "applovin"; }
  bool hasInterstitials() const override { return !key_.empty(); }
  void loadInterstitial() override;
  void onNotice(const ads::Notice& n);
  std::string key_;
};

}  // namespace applovin

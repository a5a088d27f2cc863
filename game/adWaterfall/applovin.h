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
  explicit Adapter(std::unique_ptr<ads::Client> client);
  void initialize(const std::string& intId, const std::string& bannerId) override;
  void showInterstitial() override;
  void hideAd() override {}  // this network shows no banners

 private:
  const char* network() const override { return "applovin"; }
  void forgetRequest() override { interstitialWanted_ = false; }
  void onNotice(const ads::Notice& n);
  void loadInterstitial();
  std::unique_ptr<ads::Client> client_;
  std::string key_;
  bool interstitialWanted_ = false;
};

}  // namespace applovin

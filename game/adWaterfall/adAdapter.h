// One entry of the waterfall: drives one network's client for the waterfall.
// An adapter answers each interstitial request exactly once, with "adShown"
// or "adFailed" on the EventBus, possibly from inside showInterstitial().
#pragma once
#include <string>

namespace ads {

class Adapter {
 public:
  virtual ~Adapter() = default;
  virtual void initialize(const std::string& intId, const std::string& bannerId) = 0;
  virtual void showInterstitial() = 0;
  virtual void hideAd() = 0;
  virtual bool canShowBanners() const { return false; }
  virtual void showBannerAd(bool isBottom) { (void)isBottom; }

  // Set by the waterfall: this entry has a banner unit and gets banner requests.
  bool hasBanner = false;

 protected:
  // Sends the outcome if the waterfall is waiting on this adapter. A network
  // may also fail a preload nobody asked for; that must not move the waterfall.
  void answer(const char* outcome);
  bool awaited_ = false;
};

}  // namespace ads

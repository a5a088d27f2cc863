// One entry of the waterfall: drives one network's client for the waterfall.
// An adapter answers each interstitial request exactly once, with "adShown"
// or "adFailed" on the EventBus, possibly from inside showInterstitial().
#pragma once
#include <memory>
#include <string>

namespace ads {

// How long a network may take to put up an interstitial it was asked for;
// past it the request counts as failed and the waterfall moves on. Once the
// ad is up, the child may keep it open as long as the ad allows.
inline constexpr double kNetworkWaitMs = 8000;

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
  // The waterfall waits on this network from now, for at most kNetworkWaitMs.
  void startWaiting();
  // The ad is on the screen: the network has answered in time.
  void adIsUp() { timing_ = false; }
  // The time ran out: a late "loaded" must not show an ad nobody waits for.
  virtual void forgetRequest() {}
  virtual const char* network() const = 0;
  bool awaited_ = false;

 private:
  bool timing_ = false;
  unsigned request_ = 0;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace ads

// One entry of the waterfall: drives one network's client for the waterfall.
// An adapter answers each interstitial request exactly once, with "adShown"
// or "adFailed" on the EventBus, possibly from inside showInterstitial().
#pragma once
#include <memory>
#include <string>

#include "adWaterfall/adClient.h"

namespace eng {
class Scheduler;
}

namespace ads {

// How long a network may take to put up an interstitial it was asked for;
// past it the request counts as failed and the waterfall moves on. Once the
// ad is up, the child may keep it open as long as the ad allows.
inline constexpr double kNetworkWaitMs = 8000;

class Adapter {
 public:
  // The network's waits run on `scheduler` (the engine's).
  Adapter(eng::Scheduler& scheduler, std::unique_ptr<Client> client)
      : scheduler_(scheduler), client_(std::move(client)) {}
  virtual ~Adapter() = default;
  virtual void initialize(const std::string& intId, const std::string& bannerId) = 0;
  // Shows a loaded interstitial, or loads one to show when it comes; a
  // network without an interstitial unit fails at once.
  void showInterstitial();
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
  // An interstitial has loaded: shown if one is wanted.
  void showIfWanted();
  virtual bool hasInterstitials() const = 0;
  virtual void loadInterstitial() = 0;
  virtual const char* network() const = 0;
  eng::Scheduler& scheduler_;
  std::unique_ptr<Client> client_;
  bool awaited_ = false;
  // Asked for and not yet shown; forgotten when the time runs out, so a late
  // "loaded" shows no ad nobody waits for.
  bool interstitialWanted_ = false;

 private:
  bool timing_ = false;
  unsigned request_ = 0;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace ads

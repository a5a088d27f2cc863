// What the adapters need of an ad network's own client software, and the
// stand-in clients this machine has instead of it.
//
// Contract of every client: each call answers later, on the game thread,
// through the notice handler given to start() (never inside the call that
// asked). Notices: "init" (the network has started), "loaded", "displayed",
// "closed", "failed"; each says whether it is about a banner.
//
// Keys and unit ids are deployment secrets: a client never prints a key, and
// an id only as masked(id).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/files.h"

namespace eng {
class Engine;
}

namespace ads {

enum class Format { interstitial, banner };

struct Notice {
  std::string phase;
  bool isBanner = false;
  std::string reason;  // why a "failed" failed; empty otherwise
};
using NoticeHandler = std::function<void(const Notice&)>;

struct StartRequest {
  std::string key;  // the network's key or application id
  bool testMode = false;
};

struct LoadRequest {
  Format format = Format::interstitial;
  std::string unitId;  // empty for networks that load by their key alone
  // Our players are children: every request asks the network not to profile them.
  bool childDirected = true;
};

class Client {
 public:
  virtual ~Client() = default;
  virtual void start(const StartRequest& request, NoticeHandler onNotice) = 0;
  virtual void load(const LoadRequest& request) = 0;
  virtual bool isLoaded(Format format) const = 0;
  // `position` is "top" or "bottom" for a banner and unused for an interstitial.
  virtual void show(Format format, const std::string& position = "") = 0;
  // Hides the banner.
  virtual void hide() = 0;
};

// The client of a network ("applovin" or "admob"), answering on `e`'s clock.
// The networks' software is not on this machine, so this is the stand-in below.
std::unique_ptr<Client> makeClient(eng::Engine& e, const std::string& network);

// "****7890": enough to tell two ids apart in a trace, not enough to use one.
std::string masked(const std::string& id);

// How a stand-in network behaves; times in ms of the game clock.
struct StandInBehaviour {
  double startDelayMs = 100;  // until it reports "init"
  double loadDelayMs = 300;   // until a load reports "loaded" (or "failed")
  bool failStart = false;     // never starts; every load then fails
  bool failLoads = false;
  bool failShows = false;
  // A shown interstitial closes by itself after this long when nobody can
  // press its close button (headless, or no placeholder drawn).
  double closeAfterMs = 1000;
};

// Read at each call, so a change takes effect on the next load or show.
void setStandInBehaviour(const std::string& network, const StandInBehaviour& behaviour);
StandInBehaviour standInBehaviour(const std::string& network);
void resetStandIns();

}  // namespace ads

// Applies the optional "AD_STANDIN" object of the settings, e.g.
// {"admob": {"loadDelayMs": 2000, "failLoads": true}, "applovin": {"failShows": true}}.
// Keys: startDelayMs, loadDelayMs, closeAfterMs (ms, >= 0); failStart,
// failLoads, failShows (true/false). A bad entry is a console line and is
// skipped; null does nothing.
void configureStandIns(const eng::Json& settings);

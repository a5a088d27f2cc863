// Stand-ins for the ad networks' software, which this machine does not have.
// They keep the networks' contract (see adClient.h), trace every call as
// "ad <network> <call> ..." and every notice as "ad <network> notice ...", and
// behave as told by setStandInBehaviour() or the settings' "AD_STANDIN".
//
// What the child sees: nothing, unless the game runs with --demo-ads; then a
// labelled banner strip and an interstitial card with a close button
// ("ad_close") show where real ads would appear.
#include <map>

#include "adWaterfall/adClient.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace ads {
namespace {

const char* kTag = "adStandIn";
const float kBannerHeight = 90;

// Kept per network name, not per client, so behaviour can be set before a client exists.
std::map<std::string, StandInBehaviour>& behaviours() {
  static std::map<std::string, StandInBehaviour> m;
  return m;
}

std::string displayName(const std::string& network) {
  if (network == "applovin") return "AppLovin";
  if (network == "admob") return "AdMob";
  return network;
}

const char* formatName(Format f) { return f == Format::banner ? "banner" : "interstitial"; }

// A placeholder in the native layer; it may die with its engine before us.
struct Placeholder {
  eng::Group* group = nullptr;
  std::weak_ptr<int> life;
  // The group is gone if its token has expired, or if someone still holds the token but its value
  // is 0. Both are checked before the pointer is used.
  bool alive() const {
    auto l = life.lock();
    return group && l && *l != 0;
  }
  void remove() {
    if (alive()) group->removeSelf();
    group = nullptr;
    life.reset();
  }
};

eng::Text* label(eng::Fonts& fonts, eng::Group* g, const std::string& text, float size, float x, float y) {
  auto* t = g->add<eng::Text>(fonts, text, "Arial", size);
  t->x = x;
  t->y = y;
  t->color = {0.15f, 0.15f, 0.2f, 1};
  return t;
}

// Plays one network. Calls check the state, then queue their outcome with later(), which ends in
// deliver() and the handler. load() raises a loaded flag; showing an interstitial spends it, while
// a banner stays loaded and can be shown again without a new load.
class StandIn : public Client {
 public:
  StandIn(eng::Engine& e, std::string network) : engine_(e), network_(std::move(network)) {}
  // The card has to go with the client, because its close button calls back into it. Queued timers
  // are not cancelled; they find life_ expired and do nothing.
  ~StandIn() override {
    banner_.remove();
    card_.remove();
  }

  void start(const StartRequest& request, NoticeHandler onNotice) override {
    (void)request;  // the key is a secret and a stand-in needs none
    trace("start" + std::string(request.testMode ? " testMode=true" : ""));
    onNotice_ = std::move(onNotice);
    const StandInBehaviour b = standInBehaviour(network_);
    // No notice is sent, not even "failed": started_ stays false, and the adapter hears of it when
    // its next load fails with "not started".
    if (b.failStart) return;
    later(b.startDelayMs, [this] {
      started_ = true;
      deliver("init");
    });
  }

  void load(const LoadRequest& r) override {
    std::string line = std::string("load ") + formatName(r.format) + " childDirected=" + (r.childDirected ? "true" : "false");
    if (!r.unitId.empty()) line += " unit=" + masked(r.unitId);
    trace(line);
    const bool banner = r.format == Format::banner;
    if (!started_) {
      fail(banner, "not started");
      return;
    }
    const StandInBehaviour b = standInBehaviour(network_);
    // failLoads is copied now, so a change made during the delay does not touch this load.
    // Overlapping loads are not merged: two in flight bring two "loaded" notices for one flag.
    later(b.loadDelayMs, [this, banner, failing = b.failLoads] {
      if (failing) {
        deliver("failed", banner, "no fill");
        return;
      }
      (banner ? bannerLoaded_ : interstitialLoaded_) = true;
      deliver("loaded", banner);
    });
  }

  bool isLoaded(Format f) const override { return f == Format::banner ? bannerLoaded_ : interstitialLoaded_; }

  void show(Format f, const std::string& position) override {
    const bool banner = f == Format::banner;
    trace(std::string("show ") + formatName(f) + (banner ? " position=" + position : ""));
    if (banner && position != "top" && position != "bottom") {
      eng::log::console("ad " + network_ + ": a banner goes at the \"top\" or the \"bottom\", not \"" + position + "\"");
      fail(true, "bad position");
      return;
    }
    if (!started_) return fail(banner, "not started");
    if (!isLoaded(f)) return fail(banner, "nothing loaded");
    // An adapter may load the next ad while this one is up, as applovin does on "displayed", so a
    // loaded flag alone does not mean the screen is free.
    if (!banner && showingInterstitial_) return fail(false, "already showing");
    const StandInBehaviour b = standInBehaviour(network_);
    if (b.failShows) {
      if (!banner) interstitialLoaded_ = false;  // a spent ad is not shown twice
      return fail(banner, "show failed");
    }
    if (banner) {
      showBanner(position);
      return;
    }
    interstitialLoaded_ = false;
    showingInterstitial_ = true;
    const bool drawn = drawCard();
    // Queued before the close timer: timers due on the same frame run in start order, so with
    // closeAfterMs 0 "displayed" still comes before "closed".
    later(0, [this] { deliver("displayed"); });
    if (engine_.options.headless || !drawn) later(b.closeAfterMs, [this] { closeInterstitial(); });
  }

  void hide() override {
    trace("hide");
    banner_.remove();
  }

 private:
  void trace(const std::string& details) { eng::log::trace("ad", network_ + " " + details); }

  // Every notice comes on a later frame, never inside the call that caused it.
  void later(double ms, std::function<void()> fn) {
    // Weak, so a waiting timer does not keep the client's token alive; the callbacks hold a bare
    // this, which must not be touched once the client is gone.
    std::weak_ptr<int> life = life_;
    engine_.scheduler.after(
        ms,
        [life, fn = std::move(fn)] {
          if (!life.expired()) fn();
        },
        kTag);
  }

  void fail(bool banner, const std::string& reason) {
    later(0, [this, banner, reason] { deliver("failed", banner, reason); });
  }

  void deliver(const std::string& phase, bool banner = false, const std::string& reason = "") {
    const Notice n{phase, banner, reason};
    std::string line = "notice " + n.phase;
    if (n.phase != "init") line += n.isBanner ? " banner" : " interstitial";
    if (!n.reason.empty()) line += " reason=\"" + n.reason + "\"";
    // Traced before the handler runs, since the handler may call load() or show() at once and
    // their lines should follow their cause.
    trace(line);
    if (onNotice_) onNotice_(n);
  }

  void closeInterstitial() {
    // In a headless run with the card drawn, both the button and the timer lead here; once the
    // flag is down, a further call sends no second "closed".
    if (!showingInterstitial_) return;
    showingInterstitial_ = false;
    card_.remove();
    later(0, [this] { deliver("closed"); });
  }

  bool demo() const { return engine_.options.has("--demo-ads"); }

  void showBanner(const std::string& position) {
    banner_.remove();
    if (!demo()) return;
    eng::Engine& e = engine_;
    auto* g = e.nativeLayer->add<eng::Group>();
    g->name = "ad_banner";
    const float w = e.contentWidth(), h = e.contentHeight();
    // Positions are centres: with a height of 1000, the top strip sits at 45 and covers 0 to 90,
    // the bottom one at 955 and covers 910 to 1000.
    const float y = position == "top" ? kBannerHeight / 2 : h - kBannerHeight / 2;
    auto* strip = g->add<eng::Rect>(w, kBannerHeight);
    strip->x = w / 2;
    strip->y = y;
    strip->fill = {0.93f, 0.93f, 0.88f, 1};
    strip->stroke = {0.55f, 0.55f, 0.5f, 1};
    strip->strokeWidth = 3;
    // A banner takes the touches on it, as a real one would.
    strip->addEventListener("touch", eng::makeHandler([](eng::Event&) { return true; }));
    strip->addEventListener("tap", eng::makeHandler([](eng::Event&) { return true; }));
    label(engine_.fonts, g, "Ad banner (" + displayName(network_) + " stand-in)", 30, w / 2, y);
    banner_ = {g, g->lifeToken()};
  }

  // Returns whether a close button is now on the screen; on false, show() has to close the ad by
  // timer.
  bool drawCard() {
    card_.remove();
    if (!demo()) return false;
    eng::Engine& e = engine_;
    const float w = e.contentWidth(), h = e.contentHeight();
    auto* g = e.nativeLayer->add<eng::Group>();
    g->name = "ad_interstitial";
    auto* veil = g->add<eng::Rect>(w, h);
    veil->x = w / 2;
    veil->y = h / 2;
    veil->fill = {0, 0, 0, 0.6f};
    // Nothing of the game beneath may be touched while the ad is up.
    auto block = eng::makeHandler([](eng::Event&) { return true; });
    veil->addEventListener("touch", block);
    veil->addEventListener("tap", block);
    auto* card = g->add<eng::Rect>(w - 80, h - 160);
    card->x = w / 2;
    card->y = h / 2;
    card->fill = {0.96f, 0.96f, 0.92f, 1};
    card->cornerRadius = 24;
    label(engine_.fonts, g, "Ad interstitial", 44, w / 2, h / 2 - 30);
    label(engine_.fonts, g, "(" + displayName(network_) + " stand-in)", 32, w / 2, h / 2 + 30);
    auto* close = g->add<eng::Rect>(88, 88);
    close->name = "ad_close";
    // The card's right edge is at w - 40 and its top at 80, and the button's centre lies 64 inside
    // both. With w = 768 that is x = 664, covering 620 to 708, which leaves 20 to the card's edge
    // at 728.
    close->x = w - 40 - 64;
    close->y = 80 + 64;
    close->fill = {0.3f, 0.3f, 0.33f, 1};
    close->cornerRadius = 44;
    auto* x = label(engine_.fonts, g, "X", 44, close->x, close->y);
    x->color = {1, 1, 1, 1};
    close->addEventListener("touch", block);
    close->addEventListener("tap", eng::makeHandler([this](eng::Event&) {
      closeInterstitial();
      return true;
    }));
    card_ = {g, g->lifeToken()};
    return true;
  }

  eng::Engine& engine_;
  std::string network_;
  NoticeHandler onNotice_;
  bool started_ = false;
  bool interstitialLoaded_ = false, bannerLoaded_ = false;
  bool showingInterstitial_ = false;
  Placeholder banner_, card_;
  std::shared_ptr<int> life_ = std::make_shared<int>(1);
};

bool knownNetwork(const std::string& n) { return n == "applovin" || n == "admob"; }

}  // namespace

std::unique_ptr<Client> makeClient(eng::Engine& e, const std::string& network) {
  return std::make_unique<StandIn>(e, network);
}

// Ids of 8 characters or fewer are hidden whole, as four visible ones would be half or more:
// "abcdefgh" gives "****", "abcdefghi" gives "****fghi".
std::string masked(const std::string& id) {
  if (id.size() <= 8) return "****";
  return "****" + id.substr(id.size() - 4);
}

void setStandInBehaviour(const std::string& network, const StandInBehaviour& behaviour) {
  behaviours()[network] = behaviour;
}

StandInBehaviour standInBehaviour(const std::string& network) {
  auto it = behaviours().find(network);
  return it == behaviours().end() ? StandInBehaviour{} : it->second;
}

void resetStandIns() { behaviours().clear(); }

}  // namespace ads

void configureStandIns(const eng::Json& settings) {
  if (settings.is_null()) return;
  // Takes the whole settings or just the inner object. contains() must come first: operator[] on a
  // const object needs the key to exist.
  const eng::Json& s = settings.is_object() && settings.contains("AD_STANDIN") ? settings["AD_STANDIN"] : settings;
  if (s.is_null()) return;
  if (!s.is_object()) {
    eng::log::console("AD_STANDIN should be an object such as {\"admob\": {\"failLoads\": true}}: ignored");
    return;
  }
  for (auto& [network, cfg] : s.items()) {
    if (!ads::knownNetwork(network)) {
      eng::log::console("AD_STANDIN: unknown network " + eng::excerpt(network) + " (known: applovin, admob): ignored");
      continue;
    }
    if (!cfg.is_object()) {
      eng::log::console("AD_STANDIN." + network + " should be an object: ignored");
      continue;
    }
    // Starts from what is already set, so keys left out keep their value: with nothing set before,
    // {"failLoads": true} leaves loadDelayMs at 300.
    ads::StandInBehaviour b = ads::standInBehaviour(network);
    for (auto& [key, v] : cfg.items()) {
      const std::string where = "AD_STANDIN." + network + "." + eng::shortText(key);
      // At most one of ms and flag is set, picking both the field and the type it takes; neither
      // means an unknown key. They point into the local copy b, so nothing takes effect before it
      // is stored.
      double* ms = key == "startDelayMs" ? &b.startDelayMs
                   : key == "loadDelayMs" ? &b.loadDelayMs
                   : key == "closeAfterMs" ? &b.closeAfterMs
                                           : nullptr;
      bool* flag = key == "failStart" ? &b.failStart
                   : key == "failLoads" ? &b.failLoads
                   : key == "failShows" ? &b.failShows
                                        : nullptr;
      if (ms) {
        if (v.is_number() && v.get<double>() >= 0)
          *ms = v.get<double>();
        else
          eng::log::console(where + " should be a number of ms, 0 or more, not " + eng::excerpt(v) + ": ignored");
      } else if (flag) {
        if (v.is_boolean())
          *flag = v.get<bool>();
        else
          eng::log::console(where + " should be true or false, not " + eng::excerpt(v) + ": ignored");
      } else {
        eng::log::console(where + " is not a stand-in setting (known: startDelayMs, loadDelayMs, closeAfterMs, "
                          "failStart, failLoads, failShows): ignored");
      }
    }
    // Stored even if some keys were refused, so the good ones still apply.
    ads::setStandInBehaviour(network, b);
  }
}

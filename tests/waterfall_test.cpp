// The ad waterfall and its stand-in networks, driven through a headless
// engine and read back from the trace ("ad ..." and "bus ..." lines).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adWaterfall/adAdapter.h"
#include "adWaterfall/waterfall.h"
#include "config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "support/headless.h"
#include "utility/eventBus.h"

namespace {

// Made-up ids of the shipped forms; the real ones live only in the settings.
const std::string kAppLovinKey(86, 'k');
const std::string kIntUnit = "ca-app-pub-0000000000000000/1000000001";
const std::string kBannerUnit = "ca-app-pub-0000000000000000/2000000002";
const std::string kIntUnit2 = "ca-app-pub-0000000000000000/3000000003";
const std::string kBannerUnit2 = "ca-app-pub-0000000000000000/4000000004";

AdNetworkEntry appLovin() { return {"applovin", kAppLovinKey, ""}; }
AdNetworkEntry adMob() { return {"admob", kIntUnit, kBannerUnit}; }

class Waterfall : public pwtest::Headless {
 protected:
  void SetUp() override { boot({}); }

  // A fresh engine on the same documents; `flags` are game flags such as "--demo-ads".
  void boot(std::vector<std::string> flags) {
    e.reset();
    ads::resetStandIns();
    options.extra = std::move(flags);
    Headless::SetUp();
  }

  void start(std::vector<AdNetworkEntry> order) {
    WATERFALL_ORDER = std::move(order);
    waterfall::initialize(*e);
  }
  // Starts, then lets every network start and preload.
  void startReady(std::vector<AdNetworkEntry> order) {
    start(std::move(order));
    waitMs(1000);
  }

  size_t mark() const { return eng::log::lines().size(); }

  // "ad ..." and "bus ..." lines since `from`, without their time stamps.
  std::vector<std::string> adAndBus(size_t from = 0) const {
    std::vector<std::string> out;
    const auto& all = eng::log::lines();
    for (size_t i = from; i < all.size(); ++i) {
      std::string rest = all[i].substr(all[i].find(' ') + 1);
      if (rest.rfind("ad ", 0) == 0 || rest.rfind("bus ", 0) == 0) out.push_back(rest);
    }
    return out;
  }
  int count(const std::string& text, size_t from = 0) const {
    int n = 0;
    for (auto& l : adAndBus(from)) n += l.find(text) != std::string::npos;
    return n;
  }
  // Index in adAndBus(from) of the first line containing `text`, -1 if none.
  int find(const std::string& text, size_t from = 0) const {
    auto v = adAndBus(from);
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  std::string dump(size_t from = 0) const {
    std::string s;
    for (auto& l : adAndBus(from)) s += l + "\n";
    return s;
  }
  void expectNoConsole() {
    for (auto& l : eng::log::consoleLines()) ADD_FAILURE() << "console: " << l;
  }
};

TEST_F(Waterfall, BannerGoesToTheEdgeTheScreenAsks) {
  expectConsole("showBannerAd: isBottom should be true or false");
  struct Case {
    const char* name;
    eng::Fields fields;
    const char* position;
    bool console;
  };
  const std::vector<Case> cases = {
      {"no isBottom", {}, "top", false},
      {"isBottom false", fields({{"isBottom", false}}), "top", false},
      {"isBottom true", fields({{"isBottom", true}}), "bottom", false},
      {"isBottom not a flag", fields({{"isBottom", std::string("yes")}}), "top", true},
  };
  startReady({appLovin(), adMob()});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t from = mark();
    const size_t consoleBefore = eng::log::consoleLines().size();
    EventBus.send("showBannerAd", c.fields);
    // The old banner goes first, then the new one shows at once from the preload.
    EXPECT_EQ(find("ad admob hide", from), 1) << dump(from);
    EXPECT_EQ(find(std::string("ad admob show banner position=") + c.position, from), 2) << dump(from);
    EXPECT_EQ(eng::log::consoleLines().size() - consoleBefore, c.console ? 1u : 0u);
  }

  // A banner asked for before the network has started shows once it has.
  boot({});
  start({appLovin(), adMob()});
  EventBus.send("showBannerAd");
  waitMs(1000);
  EXPECT_EQ(count("ad admob show banner position=top"), 1) << dump();
  expectNoConsole();
}

TEST_F(Waterfall, EveryNetworkFailingEndsThePassAndTheNextStartsAtTheFirst) {
  ads::setStandInBehaviour("applovin", {.failLoads = true});
  ads::setStandInBehaviour("admob", {.failLoads = true});
  startReady({appLovin(), adMob()});
  size_t from = mark();
  EventBus.send("showInterstitial");
  waitMs(1000);
  EXPECT_EQ(count("bus adFailed", from), 2) << dump(from);
  EXPECT_EQ(count("bus adShown", from), 0);
  EXPECT_LT(find("ad applovin load interstitial", from), find("ad admob load interstitial", from));
  EXPECT_EQ(waterfall::position(), 0);
  EXPECT_FALSE(waterfall::passBusy());

  // Now the first network can fill: the next request goes to it again.
  ads::resetStandIns();
  from = mark();
  EventBus.send("showInterstitial");
  EXPECT_EQ(waterfall::position(), 1);
  waitMs(2000);
  EXPECT_EQ(count("ad applovin show interstitial", from), 1) << dump(from);
  EXPECT_EQ(count("ad admob", from), 0) << dump(from);
  EXPECT_EQ(count("bus adShown", from), 1);
  EXPECT_EQ(waterfall::position(), 0);
  expectNoConsole();
}

TEST_F(Waterfall, TwoRequestsDuringOnePassGiveOneInterstitial) {
  ads::setStandInBehaviour("applovin", {.loadDelayMs = 1500});
  start({appLovin(), adMob()});
  waitMs(200);  // started, its preload still under way
  const size_t from = mark();
  EventBus.send("showInterstitial");
  waitMs(300);
  EventBus.send("showInterstitial");
  waitMs(3000);
  EXPECT_EQ(count("show interstitial", from), 1) << dump(from);
  EXPECT_EQ(count("bus adShown", from), 1);
  EXPECT_EQ(count("ad admob show", from), 0);
  EXPECT_FALSE(waterfall::passBusy());
  expectNoConsole();
}

TEST_F(Waterfall, BannersOnlyForEntriesWithABannerUnit) {
  expectConsole("applovin shows no banners");
  // The first entry has no banner unit; the banner must still reach the second.
  startReady({{"admob", kIntUnit, ""}, {"admob", kIntUnit2, kBannerUnit2}});
  size_t from = mark();
  EventBus.send("showBannerAd", fields({{"isBottom", true}}));
  EXPECT_EQ(count("ad admob show banner position=bottom", from), 1) << dump();
  EXPECT_EQ(count("load banner unit=" + ads::masked(kIntUnit)), 0);
  EXPECT_EQ(count("load banner childDirected=true unit=" + ads::masked(kBannerUnit2)), 1) << dump();
  expectNoConsole();

  // AppLovin shows no banners even when its entry names one.
  boot({});
  startReady({{"applovin", kAppLovinKey, kBannerUnit}, adMob()});
  EventBus.send("showBannerAd");
  EXPECT_EQ(count("ad admob show banner position=top"), 1) << dump();
  EXPECT_EQ(eng::log::consoleLines().size(), 1u);

  // No entry with a banner unit: no banner at all, not even a hide.
  boot({});
  startReady({appLovin(), {"admob", kIntUnit, ""}});
  from = mark();
  EventBus.send("showBannerAd");
  EventBus.send("showBannerAd", fields({{"isBottom", true}}));
  waitMs(1000);
  EXPECT_EQ(count("banner"), 0) << dump();
  EXPECT_EQ(count("ad admob", from) + count("ad applovin", from), 0) << dump(from);
  expectNoConsole();
}

// AdMob reports its failures as failures, before it has started too, and a
// failed banner leaves the waterfall alone.
TEST_F(Waterfall, AdMobFailuresReachTheWaterfallAsFailures) {
  struct Case {
    const char* name;
    ads::StandInBehaviour admob;
  };
  const std::vector<Case> cases = {
      {"load fails", {.failLoads = true}},
      {"show fails", {.failShows = true}},
      {"fails before it has started", {.startDelayMs = 60000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boot({});
    ads::setStandInBehaviour("admob", c.admob);
    // AdMob first, so a failure shows by reaching AppLovin.
    startReady({adMob(), appLovin()});
    size_t from = mark();
    EventBus.send("showInterstitial");
    waitMs(3000);
    EXPECT_GT(find("bus adShown", from), find("ad applovin notice displayed", from)) << dump(from);
    EXPECT_EQ(count("bus adShown", from), 1) << dump(from);
    EXPECT_LT(find("bus adFailed", from), find("ad applovin show interstitial", from)) << dump(from);
    EXPECT_EQ(waterfall::position(), 0);
    EXPECT_FALSE(waterfall::passBusy());
  }

  // With AdMob alone and not started, the pass ends and the next is not blocked.
  boot({});
  ads::setStandInBehaviour("admob", {.startDelayMs = 60000});
  start({adMob()});
  for (int i = 0; i < 2; ++i) {
    const size_t from = mark();
    EventBus.send("showInterstitial");
    waitMs(500);
    EXPECT_EQ(count("ad admob load interstitial", from), 1) << dump(from);
    EXPECT_EQ(count("bus adFailed", from), 1);
    EXPECT_FALSE(waterfall::passBusy());
  }

  // A failed banner sends nothing; the next interstitial is served as usual.
  boot({});
  ads::setStandInBehaviour("admob", {.failLoads = true});
  startReady({adMob()});
  size_t from = mark();
  EventBus.send("showBannerAd");
  waitMs(1000);
  EXPECT_EQ(count("ad admob notice failed banner", from), 1) << dump(from);
  EXPECT_EQ(count("bus adShown", from) + count("bus adFailed", from), 0) << dump(from);
  EXPECT_FALSE(waterfall::passBusy());
  ads::resetStandIns();
  from = mark();
  EventBus.send("showInterstitial");
  waitMs(3000);
  EXPECT_EQ(count("ad admob show interstitial", from), 1) << dump(from);
  EXPECT_EQ(count("bus adShown", from), 1) << dump(from);
  expectNoConsole();
}

TEST_F(Waterfall, EveryRequestIsChildDirectedAndNoIdIsPrinted) {
  ads::setStandInBehaviour("applovin", {.failShows = true});
  startReady({appLovin(), adMob()});
  EventBus.send("showBannerAd", fields({{"isBottom", true}}));
  EventBus.send("showInterstitial");  // AppLovin fails its show, AdMob shows
  waitMs(3000);
  int loads = 0;
  for (auto& l : adAndBus())
    if (l.find(" load ") != std::string::npos) {
      ++loads;
      EXPECT_NE(l.find("childDirected=true"), std::string::npos) << l;
    }
  for (const char* what : {"applovin load interstitial", "admob load interstitial", "admob load banner"})
    EXPECT_GE(count(what), 1) << what << "\n" << dump();
  EXPECT_GE(loads, 4);
  for (auto& l : eng::log::lines())
    for (const std::string& id : {kAppLovinKey, kIntUnit, kBannerUnit}) EXPECT_EQ(l.find(id), std::string::npos) << l;
  expectNoConsole();
}

TEST_F(Waterfall, ASlowNetworkHoldsThePassUntilItHasLoaded) {
  ads::setStandInBehaviour("applovin", {.failLoads = true});
  ads::setStandInBehaviour("admob", {.failLoads = true});
  startReady({appLovin(), adMob()});
  ads::setStandInBehaviour("admob", {.loadDelayMs = 4000});
  const size_t from = mark();
  EventBus.send("showInterstitial");
  waitMs(2000);
  // Waiting on AdMob: still busy at the second entry, a request meanwhile is dropped.
  EXPECT_EQ(waterfall::position(), 2);
  EXPECT_TRUE(waterfall::passBusy());
  EventBus.send("showInterstitial");
  EXPECT_EQ(count("ad applovin load interstitial", from), 1) << dump(from);
  waitMs(2500);
  EXPECT_EQ(count("ad admob show interstitial", from), 1) << dump(from);
  EXPECT_TRUE(waterfall::passBusy()) << "the ad is still up";
  waitMs(1500);  // the stand-in closes itself
  EXPECT_EQ(find("bus adShown", from), find("ad admob notice closed interstitial", from) + 1) << dump(from);
  EXPECT_EQ(waterfall::position(), 0);
  EXPECT_FALSE(waterfall::passBusy());
  expectNoConsole();
}

TEST_F(Waterfall, AppLovinShowsItsPreloadedAdAtOnceAndLoadsTheNext) {
  startReady({appLovin(), adMob()});
  const size_t from = mark();
  EventBus.send("showInterstitial");
  EXPECT_EQ(adAndBus(from), (std::vector<std::string>{"bus showInterstitial", "ad applovin show interstitial"}));
  waitMs(100);
  EXPECT_EQ(adAndBus(from), (std::vector<std::string>{"bus showInterstitial", "ad applovin show interstitial",
                                                      "ad applovin notice displayed interstitial",
                                                      "ad applovin load interstitial childDirected=true", "bus adShown"}));
  EXPECT_EQ(waterfall::position(), 0);
  expectNoConsole();
}

// A network failing a preload that no request waits on must not set off an
// interstitial nobody asked for.
TEST_F(Waterfall, AFailedPreloadStartsNoPass) {
  for (const char* network : {"applovin", "admob"}) {
    SCOPED_TRACE(network);
    boot({});
    ads::setStandInBehaviour(network, {.failLoads = true});
    start({appLovin(), adMob()});
    waitMs(3000);
    EXPECT_GE(count(std::string("ad ") + network + " notice failed interstitial"), 1) << dump();
    EXPECT_EQ(count("show interstitial"), 0) << dump();
    EXPECT_EQ(count("bus adFailed"), 0) << dump();
    EXPECT_EQ(waterfall::position(), 0);
  }
}

TEST_F(Waterfall, UnknownNetworkIsSkippedWithAConsoleLine) {
  expectConsole("unknown adType \"carrierpigeon\"");
  startReady({{"carrierpigeon", "x", "y"}, adMob()});
  ASSERT_EQ(eng::log::consoleLines().size(), 1u);
  EXPECT_NE(eng::log::consoleLines()[0].find("carrierpigeon"), std::string::npos);
  EventBus.send("showInterstitial");
  EXPECT_EQ(waterfall::position(), 1);
  EXPECT_EQ(count("ad admob show interstitial"), 1) << dump();
}

// The stand-ins' contract: whatever a call causes is told on a later frame,
// after the behaviour's delay.
TEST_F(Waterfall, StandInNoticesNeverComeInsideTheAskingCall) {
  ads::setStandInBehaviour("admob", {.startDelayMs = 200, .loadDelayMs = 300, .closeAfterMs = 500});
  auto client = ads::makeClient(*e, "admob");
  std::vector<std::string> notices;
  client->start({kIntUnit, false}, [&](const ads::Notice& n) { notices.push_back(n.phase); });
  EXPECT_TRUE(notices.empty());
  struct Step {
    const char* name;
    std::function<void()> call;
    const char* phase;
    int frames;  // frames after the call until the notice (a frame is 33.3 ms)
  };
  const std::vector<Step> steps = {
      {"load before the start is done", [&] { client->load({ads::Format::banner, kBannerUnit, true}); }, "failed", 1},
      {"start done at 200 ms", [] {}, "init", 5},
      {"load, 300 ms", [&] { client->load({ads::Format::interstitial, kIntUnit, true}); }, "loaded", 9},
      {"show", [&] { client->show(ads::Format::interstitial); }, "displayed", 1},
      {"show with nothing loaded", [&] { client->show(ads::Format::interstitial); }, "failed", 1},
      {"closes 500 ms after the show", [] {}, "closed", 14},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    const size_t before = notices.size();
    s.call();
    EXPECT_EQ(notices.size(), before) << "told inside the call";
    int frames = 0;
    while (notices.size() == before && frames < 100) {
      e->frame();
      ++frames;
    }
    EXPECT_EQ(frames, s.frames);
    ASSERT_EQ(notices.size(), before + 1);
    EXPECT_EQ(notices.back(), s.phase);
  }
}

TEST_F(Waterfall, DemoPlaceholdersShowOnlyWithTheFlag) {
  startReady({appLovin(), adMob()});
  EventBus.send("showBannerAd");
  EventBus.send("showInterstitial");
  waitMs(100);
  EXPECT_EQ(e->nativeLayer->numChildren(), 0) << "a normal run shows the child nothing";

  boot({"--demo-ads"});
  startReady({appLovin(), adMob()});
  for (bool bottom : {false, true}) {
    EventBus.send("showBannerAd", fields({{"isBottom", bottom}}));
    waitMs(34);
    ASSERT_EQ(e->nativeLayer->numChildren(), 1);
    auto* banner = e->nativeLayer->find("ad_banner");
    ASSERT_NE(banner, nullptr);
    eng::Bounds b = banner->contentBounds();
    EXPECT_NEAR(b.width(), 768, 1);
    EXPECT_NEAR(b.height(), 90, 1);
    EXPECT_NEAR(bottom ? b.yMax : b.yMin, bottom ? 1136 : 0, 1);
    bool labelled = false;
    for (int i = 0; i < static_cast<eng::Group*>(banner)->numChildren(); ++i)
      if (auto* t = dynamic_cast<eng::Text*>(static_cast<eng::Group*>(banner)->child(i)))
        labelled |= t->text() == "Ad banner (AdMob stand-in)";
    EXPECT_TRUE(labelled);
  }
  EventBus.send("hideAd");
  waitMs(34);
  EXPECT_EQ(e->nativeLayer->find("ad_banner"), nullptr);

  // The interstitial card waits for its close button.
  ads::setStandInBehaviour("applovin", {.closeAfterMs = 60000});
  ads::setStandInBehaviour("admob", {.closeAfterMs = 60000});
  EventBus.send("showInterstitial");
  waitMs(34);
  auto* close = e->nativeLayer->find("ad_close");
  ASSERT_NE(close, nullptr);
  const eng::Bounds c = close->contentBounds();
  const size_t from = mark();
  e->input.touch(eng::Phase::began, c.centerX(), c.centerY());
  e->input.touch(eng::Phase::ended, c.centerX(), c.centerY());
  waitMs(100);
  EXPECT_EQ(e->nativeLayer->find("ad_interstitial"), nullptr);
  EXPECT_EQ(count("ad applovin notice closed interstitial", from), 1) << dump(from);
  expectNoConsole();
}

TEST_F(Waterfall, StandInSettings) {
  expectConsole("AD_STANDIN");
  configureStandIns(eng::Json::parse(R"({"admob": {"loadDelayMs": 2000, "failShows": true},
                                         "applovin": {"failLoads": true, "startDelayMs": 0}})"));
  EXPECT_EQ(ads::standInBehaviour("admob").loadDelayMs, 2000);
  EXPECT_TRUE(ads::standInBehaviour("admob").failShows);
  EXPECT_FALSE(ads::standInBehaviour("admob").failLoads);
  EXPECT_TRUE(ads::standInBehaviour("applovin").failLoads);
  EXPECT_EQ(ads::standInBehaviour("applovin").startDelayMs, 0);
  configureStandIns(eng::Json());  // no "AD_STANDIN" at all
  EXPECT_TRUE(eng::log::consoleLines().empty());

  const std::vector<const char*> bad = {
      R"([1, 2])",
      R"({"unity": {"failLoads": true}})",
      R"({"admob": true})",
      R"({"admob": {"loadDelayMs": -5}})",
      R"({"admob": {"loadDelayMs": "slow"}})",
      R"({"admob": {"failLoads": 1}})",
      R"({"admob": {"failLods": true}})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    ads::resetStandIns();
    eng::log::clear();
    configureStandIns(eng::Json::parse(text));
    EXPECT_EQ(eng::log::consoleLines().size(), 1u);
    const ads::StandInBehaviour d = ads::standInBehaviour("admob");
    EXPECT_EQ(d.loadDelayMs, ads::StandInBehaviour{}.loadDelayMs);
    EXPECT_FALSE(d.failLoads);
  }
}

// A network that never answers holds the pass only for the time limit; its
// late answer then moves nothing.
TEST_F(Waterfall, ANetworkThatNeverAnswersCountsAsFailedAfterTheTimeLimit) {
  expectConsole("waterfall: applovin did not answer within 8 s; counted as a failure");
  startReady({appLovin(), adMob()});
  ads::setStandInBehaviour("applovin", {.loadDelayMs = 60'000});
  ads::setStandInBehaviour("admob", {.closeAfterMs = 20'000});
  EventBus.send("showInterstitial");  // applovin's preload is shown at once
  waitMs(3000);
  const size_t from = mark();
  EventBus.send("showInterstitial");  // now it loads for a minute
  waitMs(ads::kNetworkWaitMs - 100);
  EXPECT_EQ(waterfall::position(), 1);
  EXPECT_EQ(count("bus adFailed", from), 0) << dump(from);
  waitMs(200);
  EXPECT_EQ(count("bus adFailed", from), 1) << dump(from);
  EXPECT_EQ(count("ad admob show interstitial", from), 1) << dump(from);
  // The child may look at AdMob's ad for longer than the limit.
  waitMs(ads::kNetworkWaitMs + 1000);
  EXPECT_TRUE(waterfall::passBusy());
  EXPECT_EQ(count("bus adFailed", from), 1) << dump(from);
  waitMs(60'000);  // AdMob's ad closes; applovin's late load shows nothing
  EXPECT_EQ(count("bus adShown", from), 1) << dump(from);
  EXPECT_EQ(count("ad applovin show interstitial", from), 0) << dump(from);
  EXPECT_FALSE(waterfall::passBusy());
  EXPECT_EQ(waterfall::position(), 0);
}

// A value of any size or depth in AD_STANDIN gives a short console line.
TEST_F(Waterfall, AHugeStandInValueIsQuotedShort) {
  expectConsole("AD_STANDIN.admob.loadDelayMs should be a number of ms, 0 or more, not \"xxxx");
  expectConsole("AD_STANDIN: unknown network \"yyyy");
  configureStandIns({{"admob", {{"loadDelayMs", std::string(1 << 20, 'x')}}}, {std::string(1 << 20, 'y'), 1}});
  for (const std::string& l : eng::log::consoleLines()) EXPECT_LT(l.size(), 200u);
}

}  // namespace

// The ad waterfall: an interstitial request goes to the first network of
// WATERFALL_ORDER and, each time a network fails, to the next one, until one
// shows an ad or the list is used up. Banners go to the first entry that has
// a banner unit.
//
// Listens on the EventBus for the life of the program: "showInterstitial",
// "adFailed", "adShown", "showBannerAd" (isBottom: true = bottom, absent or
// false = top) and "hideAd".
#pragma once

#include "adWaterfall/adClient.h"

namespace eng {
class Engine;
}

namespace waterfall {

// Builds one adapter per entry of WATERFALL_ORDER (each starts its network on
// `e`'s clock) and registers the handlers. Called once by start-up; calling
// it again starts afresh with the list as it is then.
void initialize(eng::Engine& e);

// The list position tried last in this pass (1-based), 0 when idle.
int position();
// A pass is waiting on a network; requests meanwhile are dropped.
bool passBusy();

}  // namespace waterfall

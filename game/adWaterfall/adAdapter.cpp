#include "adWaterfall/adAdapter.h"

#include "utility/eventBus.h"

namespace ads {

void Adapter::answer(const char* outcome) {
  if (!awaited_) return;
  // Cleared first: the waterfall may ask this adapter again from inside the send.
  awaited_ = false;
  EventBus.send(outcome);
}

}  // namespace ads

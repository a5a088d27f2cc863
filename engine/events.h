// Named events and their listeners. The game's global bus and every display
// object use the same dispatcher.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/value.h"

namespace eng {

struct Event {
  std::string name;
  Fields fields;
};

// A listener returns true when it has handled the event (swallowed it).
using HandlerFn = std::function<bool(Event&)>;
// Handlers are compared by identity: two handlers are "the same" only when
// they are the very same shared function object.
using Handler = std::shared_ptr<const HandlerFn>;

template <class F>
Handler makeHandler(F&& f) {
  if constexpr (std::is_invocable_r_v<bool, F, Event&>)
    return std::make_shared<const HandlerFn>(std::forward<F>(f));
  else
    return std::make_shared<const HandlerFn>([g = std::forward<F>(f)](Event& e) {
      g(e);
      return false;
    });
}

// Listeners of one name run in the order they were added. Adding or removing
// a listener while an event is being sent is safe: a listener removed during
// dispatch is not called any more; one added during dispatch is called from
// the next event on.
class Dispatcher {
 public:
  void add(const std::string& name, Handler h);
  void remove(const std::string& name, const Handler& h);  // first match
  bool has(const std::string& name) const;
  // Calls every listener of `event.name`; true when one of them handled it.
  // With stopWhenHandled false every listener is called whatever they return.
  bool dispatch(Event& event, bool stopWhenHandled = true);
  void clear() { listeners_.clear(); }

 private:
  struct Slot {
    Handler handler;
    bool removed = false;
  };
  std::map<std::string, std::vector<std::shared_ptr<Slot>>> listeners_;
};

}  // namespace eng

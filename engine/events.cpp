/*
 * Keeps a list of listeners for each event name and sends an event to the list that matches its
 * name, in order of adding, passing over listeners removed while it is being sent.
 */
#include "engine/events.h"

namespace eng {

void Dispatcher::add(const std::string& name, Handler h) {
  if (!h) return;
  listeners_[name].push_back(std::make_shared<Slot>(Slot{std::move(h)}));
}

void Dispatcher::remove(const std::string& name, const Handler& h) {
  auto it = listeners_.find(name);
  if (it == listeners_.end()) return;
  auto& slots = it->second;
  for (auto s = slots.begin(); s != slots.end(); ++s)
    if (!(*s)->removed && (*s)->handler == h) {
      (*s)->removed = true;
      // A running dispatch() walks its own copy of the list, so erasing does not disturb it; the
      // flag makes it skip this slot.
      slots.erase(s);
      return;
    }
}

bool Dispatcher::has(const std::string& name) const {
  auto it = listeners_.find(name);
  // remove() can leave an empty list behind, so finding the name is not enough.
  return it != listeners_.end() && !it->second.empty();
}

bool Dispatcher::dispatch(Event& event, bool stopWhenHandled) {
  auto it = listeners_.find(event.name);
  if (it == listeners_.end()) return false;
  // A copy, so listeners may add and remove others while we walk.
  std::vector<std::shared_ptr<Slot>> slots = it->second;
  bool handled = false;
  for (auto& s : slots) {
    if (s->removed) continue;
    Handler keep = s->handler;  // the listener may remove itself
    if ((*keep)(event)) {
      handled = true;
      if (stopWhenHandled) break;
    }
  }
  return handled;
}

}  // namespace eng

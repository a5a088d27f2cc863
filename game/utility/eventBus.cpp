/*
 * Traces each event's name with those fields that have a scalar text, then hands the event to the
 * dispatcher, which runs its listeners.
 */
#include "utility/eventBus.h"

#include "engine/log.h"

EventBusType EventBus;

void EventBusType::dispatchEvent(eng::Event e) {
  std::string line = e.name;
  for (auto& [k, v] : e.fields) {
    bool scalar = false;
    std::string text = eng::valueText(v, &scalar);
    if (scalar) line += " " + k + "=" + text;
  }
  eng::log::trace("bus", line);
  d_.dispatch(e, false);
}

eng::Fields fields(std::initializer_list<std::pair<std::string, FieldValue>> items) {
  eng::Fields f;
  for (auto& [k, v] : items) f[k] = v.v;
  return f;
}

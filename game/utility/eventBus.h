// The global dispatcher of named events. Sending calls every listener of the
// name at once, inside the sender's call, in the order they were added; every
// send is traced as "bus <name> key=value ..." before any listener runs.
#pragma once
#include <string>

#include "engine/events.h"

class EventBusType {
 public:
  void addEventListener(const std::string& name, eng::Handler h) { d_.add(name, std::move(h)); }
  void removeEventListener(const std::string& name, const eng::Handler& h) { d_.remove(name, h); }
  bool hasListener(const std::string& name) const { return d_.has(name); }
  // Every listener runs, whatever the others return.
  void dispatchEvent(eng::Event e);
  void send(const std::string& name, eng::Fields fields = {}) { dispatchEvent(eng::Event{name, std::move(fields)}); }
  // Drops every listener (between tests; start-up of a new engine).
  void reset() { d_.clear(); }

 private:
  eng::Dispatcher d_;
};

extern EventBusType EventBus;

// Builds fields in place: fields({{"isBottom", true}, {"target", obj}}).
eng::Fields fields(std::initializer_list<std::pair<std::string, eng::Value>> items);

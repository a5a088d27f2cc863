// The global dispatcher of named events. Sending calls every listener of the
// name at once, inside the sender's call, in the order they were added; every
// send is traced as "bus <name> key=value ..." before any listener runs.
#pragma once
#include <string>
#include <type_traits>
#include <utility>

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

// One value of fields(): a text literal is a text, a whole number a number.
struct FieldValue {
  eng::Value v;
  FieldValue(const char* s) : v(std::string(s)) {}
  FieldValue(std::string s) : v(std::move(s)) {}
  FieldValue(bool b) : v(b) {}
  FieldValue(int n) : v(static_cast<double>(n)) {}
  FieldValue(long long n) : v(static_cast<double>(n)) {}
  FieldValue(double d) : v(d) {}
  FieldValue(eng::DisplayObject* o) : v(o) {}
  // Only a std::any itself: a plain FieldValue(std::any) constructor makes
  // clang's libc++ (the browser build) ask whether FieldValue copies while
  // it is still incomplete.
  template <class A, std::enable_if_t<std::is_same_v<std::decay_t<A>, std::any>, int> = 0>
  FieldValue(A&& a) : v(std::forward<A>(a)) {}
};

// Builds fields in place: fields({{"isBottom", true}, {"sound", "hello_sound"}, {"target", obj}}).
eng::Fields fields(std::initializer_list<std::pair<std::string, FieldValue>> items);

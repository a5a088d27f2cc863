// The listener registry: one ordered list of every listener the screens have
// registered, each under a tag (as a rule the screen's), so that a screen
// drops all of its listeners with one request when it is left.
//
// Screens talk to it over the EventBus:
//   "addEvent"        data:      a ListenerEntry (as std::any); a duplicate is refused
//   "removeEvent"     eventName: drops every entry of that event name, whatever its tag
//   "removeAllEvents" eventTag:  drops every entry of that tag, whatever its name
// Each is handled inside the sending call: when "addEvent" returns, the
// listener is registered. Safe to send from inside any listener.
#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/display.h"
#include "engine/events.h"
#include "utility/eventBus.h"

// Where a listener is registered: the global bus, or one display object (for
// that object's own events).
using ListenerTarget = std::variant<EventBusType*, eng::DisplayObject*>;

// One registration. Every field may be left out: the duplicate test compares
// only the fields the new entry has. To be registered an entry needs a name,
// a handler and a target; the tag is what removes it with its screen.
//   ListenerEntry{"back_hit", onBack, &EventBus, "mainmenu"}
struct ListenerEntry {
  std::optional<std::string> name;
  eng::Handler func;  // null: not given; compared by identity
  std::optional<ListenerTarget> target;
  std::optional<std::string> tag;
};

namespace eventManager {

// Registers the three request handlers on the EventBus and starts an empty
// list. Start-up calls it once per engine.
void initialize();

// The accepted entries, in the order they were accepted.
const std::vector<ListenerEntry>& entries();

// Send the three requests on the EventBus.
void addEvent(const ListenerEntry& entry);
void removeEvent(const std::string& eventName);
void removeAllEvents(const std::string& eventTag);

}  // namespace eventManager

/*
 * Keeps a list of registered listeners and carries out add and remove requests that arrive as bus
 * events. The public calls only send those events; the handlers set up by `initialize` do the
 * work, so that must run first. An accepted entry is registered on its real target and then
 * stored, and removal undoes both. `list` and `lives` run in parallel, so every change to one must
 * be made to the other at the same index.
 */
#include "utility/eventManager.h"

#include <cstdio>
#include <memory>

#include "engine/log.h"

namespace eventManager {
namespace {

// Accepted entries only: each has a name, a handler and a usable target, which is why the code
// below dereferences these without a test.
std::vector<ListenerEntry> list;
// For each entry with an object target, a token that expires with the object,
// so a forgotten entry never touches freed memory.
std::vector<std::weak_ptr<int>> lives;
// Kept because removing a listener needs the same handler object that was added.
eng::Handler onAdd, onRemove, onRemoveAll;

eng::DisplayObject* objectOf(const ListenerTarget& t) {
  auto o = std::get_if<eng::DisplayObject*>(&t);
  return o ? *o : nullptr;
}

// The target is tested first because a bus entry has an empty token, which also counts as expired.
bool gone(size_t i) { return objectOf(*list[i].target) && lives[i].expired(); }

// N is a duplicate of S when every field N has is equal in S.
bool duplicateOf(const ListenerEntry& n, size_t i) {
  const ListenerEntry& s = list[i];
  // An entry whose object has died blocks nothing, so a new object that happens to get the same
  // address can still register.
  if (gone(i)) return false;
  // A field left out of the new entry matches anything. If the list holds back_hit with tag
  // mainmenu, the same entry without a tag is a duplicate, while one with another tag is accepted.
  if (n.name && n.name != s.name) return false;
  if (n.func && n.func != s.func) return false;
  if (n.target && n.target != s.target) return false;
  if (n.tag && n.tag != s.tag) return false;
  return true;
}

std::string targetText(const ListenerTarget& t) {
  eng::DisplayObject* o = objectOf(t);
  if (!o) return "EventBus";
  return std::string(o->typeName()) + " \"" + o->name + "\"";
}

void reportDuplicate(const ListenerEntry& n) {
  eng::log::console("LISTENER ALREADY IN TABLE");
  if (n.name) eng::log::console("name: " + *n.name);
  if (n.func) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%p", static_cast<const void*>(n.func.get()));
    eng::log::console(std::string("func: handler ") + buf);
  }
  if (n.target) eng::log::console("target: " + targetText(*n.target));
  if (n.tag) eng::log::console("tag: " + *n.tag);
  eng::log::console("END ALREADY IN TABLE");
}

void unregister(size_t i) {
  // Must run before the entry is erased, since it reads the name, handler and target from the
  // list.
  const ListenerEntry& e = list[i];
  if (eng::DisplayObject* o = objectOf(*e.target)) {
    // A destroyed object must not be touched; only its entry is left to drop.
    if (!lives[i].expired()) o->removeEventListener(*e.name, e.func);
  } else {
    std::get<EventBusType*>(*e.target)->removeEventListener(*e.name, e.func);
  }
}

void handleAdd(eng::Event& ev) {
  const ListenerEntry* n = ev.fields.any<ListenerEntry>("data");
  if (!n) {
    eng::log::console("addEvent: data holds no listener entry; nothing registered");
    return;
  }
  // Duplicates are looked for before completeness is checked, so a partial entry that matches a
  // stored one is reported as a duplicate rather than as incomplete.
  for (size_t i = 0; i < list.size(); ++i)
    if (duplicateOf(*n, i)) {
      reportDuplicate(*n);
      return;
    }
  if (!n->name || !n->func || !n->target) {
    eng::log::console("addEvent: a listener needs a name, a handler and a target; nothing registered");
    return;
  }
  // Stays empty for a bus target.
  std::weak_ptr<int> life;
  if (auto bus = std::get_if<EventBusType*>(&*n->target)) {
    if (!*bus) {
      eng::log::console("addEvent \"" + *n->name + "\": the target is no bus and no object; nothing registered");
      return;
    }
    (*bus)->addEventListener(*n->name, n->func);
  } else {
    eng::DisplayObject* o = objectOf(*n->target);
    if (!o) {
      eng::log::console("addEvent \"" + *n->name + "\": the target is no bus and no object; nothing registered");
      return;
    }
    o->addEventListener(*n->name, n->func);
    life = o->lifeToken();
  }
  // Both lists grow together, and only after the target has taken the handler, so a refused entry
  // leaves no trace.
  list.push_back(*n);
  lives.push_back(std::move(life));
}

// Backwards, so deleting an entry never skips the next one.
template <class Match>
void removeWhere(Match match) {
  for (size_t i = list.size(); i-- > 0;)
    if (match(list[i])) {
      unregister(i);
      list.erase(list.begin() + static_cast<long>(i));
      lives.erase(lives.begin() + static_cast<long>(i));
    }
}

void handleRemove(eng::Event& ev) {
  if (!ev.fields.has("eventName")) {
    eng::log::console("removeEvent without an eventName; nothing removed");
    return;
  }
  const std::string name = ev.fields.text("eventName");
  // Compares with an optional; `name` is a copy taken from the event.
  removeWhere([&](const ListenerEntry& e) { return e.name == name; });
}

void handleRemoveAll(eng::Event& ev) {
  if (!ev.fields.has("eventTag")) {
    eng::log::console("removeAllEvents without an eventTag; nothing removed");
    return;
  }
  const std::string tag = ev.fields.text("eventTag");
  // An entry without a tag equals no text, so this request never removes it; it has to go by its
  // event name.
  removeWhere([&](const ListenerEntry& e) { return e.tag == tag; });
}

}  // namespace

void initialize() {
  // Set means an earlier call has registered the handlers. Without the removal a second call would
  // leave two sets, and each request would be handled twice.
  if (onAdd) {
    EventBus.removeEventListener("addEvent", onAdd);
    EventBus.removeEventListener("removeEvent", onRemove);
    EventBus.removeEventListener("removeAllEvents", onRemoveAll);
  }
  list.clear();
  lives.clear();
  onAdd = eng::makeHandler(handleAdd);
  onRemove = eng::makeHandler(handleRemove);
  onRemoveAll = eng::makeHandler(handleRemoveAll);
  EventBus.addEventListener("addEvent", onAdd);
  EventBus.addEventListener("removeEvent", onRemove);
  EventBus.addEventListener("removeAllEvents", onRemoveAll);
}

const std::vector<ListenerEntry>& entries() { return list; }

// The entry is copied into the event, so the caller's own may be a temporary.
void addEvent(const ListenerEntry& entry) { EventBus.send("addEvent", fields({{"data", std::any(entry)}})); }
void removeEvent(const std::string& eventName) { EventBus.send("removeEvent", fields({{"eventName", eventName}})); }
void removeAllEvents(const std::string& eventTag) { EventBus.send("removeAllEvents", fields({{"eventTag", eventTag}})); }

}  // namespace eventManager

// The listener registry: duplicates refused, removal by tag and by name in
// order, and listeners on one display object only.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "support/headless.h"
#include "utility/eventBus.h"
#include "utility/eventManager.h"

namespace {

// Checks that the registry's list of entries and the listeners actually attached to a target stay
// in step. Each test starts with an initialized registry, adds entries of name, handler, target
// and tag, then fires events to see who is reached and reads the entry list or the console to see
// what was kept. Handlers count into a test's local integer by reference, so it must outlive the
// events sent to them. Each use of the counting helper makes a new handler, which is why duplicate
// tests build one and reuse it.
struct EventManagerTest : pwtest::Headless {
  void SetUp() override {
    Headless::SetUp();
    eventManager::initialize();
  }

  // A handler that counts its calls.
  eng::Handler counter(int& n) {
    return eng::makeHandler([&n](eng::Event&) { ++n; });
  }
  // Writes each entry as name/tag, with "-" where there is no tag. The name is dereferenced
  // directly, so the listed entries must have one.
  static std::vector<std::string> tags() {
    std::vector<std::string> out;
    for (auto& en : eventManager::entries()) out.push_back(*en.name + "/" + en.tag.value_or("-"));
    return out;
  }

};

TEST_F(EventManagerTest, ADuplicateIsRefusedWithItsFieldsOnTheConsole) {
  allowConsole();  // the duplicate's fields, one a line, read below
  int calls = 0;
  eng::Handler h = counter(calls);
  eventManager::addEvent({"back_hit", h, &EventBus, "mainmenu"});
  eventManager::addEvent({"back_hit", h, &EventBus, "mainmenu"});
  EventBus.send("back_hit");
  // One call shows that the second add attached nothing to the bus, not just that the list stayed
  // short.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(eventManager::entries().size(), 1u);

  const auto& c = eng::log::consoleLines();
  // Asserted, not expected, because the lines below are read by index.
  ASSERT_EQ(c.size(), 6u);
  EXPECT_EQ(c[0], "LISTENER ALREADY IN TABLE");
  EXPECT_EQ(c[1], "name: back_hit");
  EXPECT_EQ(c[2].rfind("func: handler ", 0), 0u);
  EXPECT_EQ(c[3], "target: EventBus");
  EXPECT_EQ(c[4], "tag: mainmenu");
  EXPECT_EQ(c[5], "END ALREADY IN TABLE");

  // Only the new entry's fields are compared: a bare name matches too.
  eng::log::clear();
  // With handler, target and tag unset, the report shrinks to three lines: header, name and end.
  ListenerEntry nameOnly;
  nameOnly.name = "back_hit";
  eventManager::addEvent(nameOnly);
  ASSERT_EQ(eng::log::consoleLines().size(), 3u);
  EXPECT_EQ(eng::log::consoleLines()[1], "name: back_hit");

  // Another handler for the same name and tag is no duplicate.
  int other = 0;
  eventManager::addEvent({"back_hit", counter(other), &EventBus, "mainmenu"});
  // The count goes from 1 to 2; had the bare name been added above, it would be 3.
  EXPECT_EQ(eventManager::entries().size(), 2u);
}

TEST_F(EventManagerTest, OneHandlerUnderTwoTagsRunsTwiceUntilOneTagGoes) {
  int calls = 0;
  eng::Handler h = counter(calls);
  eventManager::addEvent({"play_hit", h, &EventBus, "mainmenu"});
  // The tag takes part in the comparison, so the same handler on the same target is accepted
  // again.
  eventManager::addEvent({"play_hit", h, &EventBus, "modelect"});
  EventBus.send("play_hit");
  EXPECT_EQ(calls, 2);
  eventManager::removeAllEvents("mainmenu");
  EventBus.send("play_hit");
  // Two calls from the first send plus one from the second: removing one tag leaves the handler's
  // other registration attached.
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(eng::log::consoleLines().empty());
}

TEST_F(EventManagerTest, RemovalByTagAndByNameKeepsTheRestInOrder) {
  // All six handlers share this counter, so a zero further down proves that none of the removed
  // ones ran.
  int n = 0;
  eventManager::addEvent({"back_hit", counter(n), &EventBus, "atm"});
  eventManager::addEvent({"play_hit", counter(n), &EventBus, "mainmenu"});
  eventManager::addEvent({"back_hit", counter(n), &EventBus, "mainmenu"});
  eventManager::addEvent({"mode_hit", counter(n), &EventBus, "modelect"});
  eventManager::addEvent({"gallery_hit", counter(n), &EventBus, "mainmenu"});
  eventManager::addEvent({"back_hit", counter(n), &EventBus, "modelect"});

  eventManager::removeAllEvents("mainmenu");
  EXPECT_EQ(tags(), (std::vector<std::string>{"back_hit/atm", "mode_hit/modelect", "back_hit/modelect"}));
  EventBus.send("play_hit");
  EventBus.send("gallery_hit");
  EXPECT_EQ(n, 0);

  eventManager::removeEvent("back_hit");  // both screens' entries go
  EXPECT_EQ(tags(), (std::vector<std::string>{"mode_hit/modelect"}));
  EventBus.send("back_hit");
  EXPECT_EQ(n, 0);
  EventBus.send("mode_hit");
  EXPECT_EQ(n, 1);

  eventManager::removeAllEvents("nobody");  // matches nothing: nothing happens
  eventManager::removeEvent("nothing");
  EXPECT_EQ(eventManager::entries().size(), 1u);
  EXPECT_TRUE(eng::log::consoleLines().empty());
}

TEST_F(EventManagerTest, AnObjectTargetHearsOnlyItsOwnEvents) {
  allowConsole();  // the duplicate's fields, one a line, read below
  auto* button = e->stage.add<eng::Rect>(100, 100);
  button->name = "button_play";
  int onObject = 0;
  eventManager::addEvent({"play_hit", counter(onObject), button, "mainmenu"});
  EventBus.send("play_hit");
  EXPECT_EQ(onObject, 0);
  eng::Event ev{"play_hit", {}};
  button->dispatchEvent(ev);
  EXPECT_EQ(onObject, 1);

  // The same handler and name on the bus is another target: no duplicate.
  eventManager::addEvent({"play_hit", eventManager::entries()[0].func, &EventBus, "mainmenu"});
  EXPECT_EQ(eventManager::entries().size(), 2u);
  // ... but the same object again is one.
  eventManager::addEvent({"play_hit", eventManager::entries()[0].func, button, "mainmenu"});
  // Index 3 is the target line, after the header, name and func; an object is shown by its quoted
  // name.
  EXPECT_NE(eng::log::consoleLines()[3].find("\"button_play\""), std::string::npos);

  eventManager::removeAllEvents("mainmenu");
  // Removal detaches the listener from each entry's own target, object or bus, besides dropping
  // the entry.
  EXPECT_FALSE(button->hasListener("play_hit"));
  EXPECT_FALSE(EventBus.hasListener("play_hit"));
}

TEST_F(EventManagerTest, AnEntryWhoseObjectIsGoneIsForgottenSafely) {
  auto* zone = e->stage.add<eng::Rect>(10, 10);
  int n = 0;
  eventManager::addEvent({"tap", counter(n), zone, "phonplay"});
  zone->removeSelf();
  e->frame();  // freed now
  // The entry has outlived its target, so it must be dropped without reaching for the object.
  eventManager::removeAllEvents("phonplay");
  EXPECT_TRUE(eventManager::entries().empty());
}

TEST_F(EventManagerTest, AnIncompleteRequestIsReportedAndRegistersNothing) {
  expectConsole("addEvent: ");
  expectConsole("removeEvent without an eventName");
  expectConsole("removeAllEvents without an eventTag");
  ListenerEntry noHandler;
  noHandler.name = "back_hit";
  noHandler.target = &EventBus;
  eventManager::addEvent(noHandler);
  // The registry also answers bus events named after its functions. These three carry no fields,
  // so each ends in a report.
  EventBus.send("addEvent");  // no data at all
  EventBus.send("removeEvent");
  EventBus.send("removeAllEvents");
  EXPECT_TRUE(eventManager::entries().empty());
  // One line for each of the four bad requests, the direct call included.
  EXPECT_EQ(eng::log::consoleLines().size(), 4u);
}

}  // namespace

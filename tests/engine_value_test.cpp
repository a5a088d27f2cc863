// Object links kept in fields: a link to an object the screen has removed
// reads as null, never as the freed object.
#include <gtest/gtest.h>

#include <string>

#include "engine/display.h"
#include "engine/value.h"

namespace {

TEST(FieldLinks, ALinkToAGoneObjectReadsAsNull) {
  struct Case {
    const char* what;
    bool removeParent;  // the object goes with its group
    bool sweep;         // the frame's clean-up has freed it
  };
  for (const Case& c : {Case{"removed", false, false}, Case{"removed and freed", false, true},
                        Case{"its group removed and freed", true, true}}) {
    SCOPED_TRACE(c.what);
    eng::Group stage;
    stage.setRoot();
    auto* panel = stage.add<eng::Group>();
    auto* lamp = panel->add<eng::Rect>(10.f, 10.f);
    lamp->name = "lamp";
    eng::Fields f;
    f["lamp"] = lamp;
    f["panel"] = panel;  // a link to a derived kind is a link too
    ASSERT_EQ(f.object("lamp"), lamp);
    ASSERT_EQ(f.object("panel"), panel);
    EXPECT_EQ(eng::valueText(*f.find("lamp")), "lamp");

    (c.removeParent ? static_cast<eng::DisplayObject*>(panel) : lamp)->removeSelf();
    if (c.sweep) stage.sweepRemoved();
    EXPECT_EQ(f.object("lamp"), nullptr);
    EXPECT_EQ(eng::valueText(*f.find("lamp")), "nil");
    EXPECT_TRUE(f.has("lamp")) << "the field is still there, it just leads nowhere";
    if (!c.removeParent) {
      EXPECT_EQ(f.object("panel"), panel);
    }
  }
}

TEST(FieldLinks, CopiesOfALinkDieWithTheObject) {
  eng::Group stage;
  stage.setRoot();
  auto* coin = stage.add<eng::Rect>(4.f, 4.f);
  eng::Fields event;
  event["target"] = coin;
  eng::Fields kept = event;  // a handler that keeps the event's fields
  coin->removeSelf();
  stage.sweepRemoved();
  EXPECT_EQ(kept.object("target"), nullptr);
  EXPECT_EQ(event.object("target"), nullptr);
}

TEST(FieldLinks, ANullLinkAndOtherKindsAreNoObject) {
  eng::Fields f;
  f["none"] = static_cast<eng::DisplayObject*>(nullptr);
  f["n"] = 3.0;
  f["s"] = std::string("x");
  EXPECT_EQ(f.object("none"), nullptr);
  EXPECT_EQ(eng::valueText(*f.find("none")), "nil");
  EXPECT_EQ(f.object("n"), nullptr);
  EXPECT_EQ(f.object("s"), nullptr);
  EXPECT_EQ(f.object("absent"), nullptr);
}

}  // namespace

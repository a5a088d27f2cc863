// The layout loader: file order is stacking order, names find objects, and a
// broken layout leaves the screen standing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "support/headless.h"
#include "utility/assetManager.h"

namespace {

namespace fs = std::filesystem;
using eng::Phase;
using pwtest::bus;

// A resource folder of our own: the fixture layouts, plus the real fonts and art.
struct AssetManager : pwtest::Headless {
  // Folders, links and both options are in place before the base SetUp runs, and e is used only
  // after it, because view needs its sceneLayer.
  void SetUp() override {
    fs::create_directories(root + "/resources/assetData/test");
    fs::create_directories(root + "/documents");
    // Fonts and art are linked rather than copied, while assetData is a real folder under root, so
    // the layouts written here never land among the shipped ones.
    for (const char* dir : {"fonts", "assets"})
      fs::create_directory_symlink(fs::path(PENNY_RESOURCES_DIR) / dir, root + "/resources/" + dir);
    options.resources = root + "/resources";
    options.documents = root + "/documents";
    Headless::SetUp();
    view = e->sceneLayer->add<eng::Group>();
  }
  void layout(const std::string& name, const std::string& json) {
    pwtest::writeText(root + "/resources/assetData/test/" + name + ".json", json);
  }
  // Each zone is centred at half the screen and 200 on a side, so any two of them overlap
  // completely and one tap in the middle reaches both.
  static std::string zone(const std::string& name, const std::string& dispatch) {
    return R"({"name": ")" + name + R"(", "type": "rect_one_state_button", "xPos": 0.5, "yPos": 0.5,
               "width": 200, "height": 200, "dispatch": ")" + dispatch + R"("})";
  }
  static bool console(const std::string& part) {
    for (auto& l : eng::log::consoleLines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  // Set when the fixture is constructed, so it is ready before SetUp. The loop variable dir in
  // SetUp hides the fixture's dir, but root has its path by then.
  const std::string root = dir.path();
  eng::Group* view = nullptr;
};

TEST_F(AssetManager, FileOrderIsStackingOrder) {
  layout("abc", R"({"display_objects": [)" + zone("a", "a_hit") + "," + zone("b", "b_hit") + "," +
                    R"({"name": "c", "type": "image", "filename": "assets/images/numbers/3.png", "xPos": 0.1, "yPos": 0.1}]})");
  AssetTable t = getAssets(*e, "test/abc", view);
  EXPECT_EQ(t.names(), (std::vector<std::string>{"a", "b", "c"}));
  ASSERT_EQ(view->numChildren(), 3);
  EXPECT_EQ(view->child(0), t["a"]);
  EXPECT_EQ(view->child(1), t["b"]);
  EXPECT_EQ(view->child(2), t["c"]);
  EXPECT_EQ(t.get<eng::Image>("c"), view->child(2));
  // The later of two overlapping zones hears the tap first.
  e->input.touch(Phase::began, 384, 568);
  // Both zones answer because the upper one does not keep the tap to itself: b, added second, lies
  // on top and is heard first, then a.
  e->input.touch(Phase::ended, 384, 568);
  EXPECT_EQ(bus(), (std::vector<std::string>{"b_hit target=b", "a_hit target=a"}));
  EXPECT_TRUE(eng::log::consoleLines().empty());
}

TEST_F(AssetManager, SharedNamesDrawBothAndFindTheLater) {
  expectConsole("two entries are named \"x\"");
  layout("twins", R"({"display_objects": [)" + zone("x", "first_hit") + "," +
                      R"({"name": "x", "type": "text", "text": "later", "size": 20, "xPos": 100, "yPos": 100}]})");
  AssetTable t = getAssets(*e, "test/twins", view);
  ASSERT_EQ(view->numChildren(), 2);
  // The table counts names, not objects: two children are on the screen, but both go under "x" and
  // the later one holds the entry.
  EXPECT_EQ(t.size(), 1u);
  EXPECT_EQ(t["x"], view->child(1));
  EXPECT_EQ(t["x"]->kind(), eng::Kind::Text);
  EXPECT_TRUE(console("two entries are named \"x\""));
}

TEST_F(AssetManager, BrokenLayoutsBuildAnEmptyScreenThatStillAnswersLookups) {
  expectConsole("the screen is built without it");
  expectConsole("not valid JSON");
  expectConsole("no object named \"title\": a hidden stand-in is used");
  struct Case {
    const char* name;
    const char* json;  // nullptr: no file at all
  };
  // Three ways to have no usable list: no file, JSON cut off in the middle, and valid JSON that
  // lacks display_objects. Lookups must behave the same after each.
  for (const Case& c : std::vector<Case>{{"missing", nullptr}, {"garbled", "{\"display_objects\": [ {"},
                                         {"nolist", "{\"objects\": []}"}}) {
    SCOPED_TRACE(c.name);
    eng::log::clear();
    if (c.json) layout(c.name, c.json);
    eng::Group* g = e->sceneLayer->add<eng::Group>();
    AssetTable t = getAssets(*e, std::string("test/") + c.name, g);
    EXPECT_EQ(t.size(), 0u);
    EXPECT_TRUE(console(std::string("assetData/test/") + c.name + ".json"));

    // Cleared again so that the load's own message is not counted and the single line below is the
    // lookup's.
    eng::log::clear();
    eng::DisplayObject* title = t["title"];
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isVisible);
    EXPECT_EQ(title->parent(), g) << "the stand-in goes with the screen";
    EXPECT_EQ(eng::log::consoleLines().size(), 1u);
    EXPECT_TRUE(console("no object named \"title\""));
    EXPECT_EQ(t["title"], title) << "asked again: the same stand-in, no new line";
    EXPECT_EQ(eng::log::consoleLines().size(), 1u);
  }
}

TEST_F(AssetManager, LookupsOfTheWrongKindGetAStandInOfTheAskedKind) {
  expectConsole("layout assetData/test/kinds.json: entry");
  expectConsole("no type: an empty hidden group stands in");
  expectConsole("\"zone\" is a rect, not a text");
  layout("kinds", R"({"display_objects": [)" + zone("zone", "z_hit") + R"(, {"name": 5}, 7]})");
  AssetTable t = getAssets(*e, "test/kinds", view);
  // The messages number entries from 1: the zone is entry 1, the object whose name is a number is
  // entry 2 and the bare 7 is entry 3.
  EXPECT_TRUE(console("entry 2 has no name"));
  EXPECT_TRUE(console("entry 3 is not an object"));
  EXPECT_EQ(view->numChildren(), 2) << "a nameless entry is still drawn";
  eng::log::clear();
  eng::Text* label = t.get<eng::Text>("zone");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->kind(), eng::Kind::Text);
  EXPECT_FALSE(label->isVisible);
  label->setText("12");  // usable as a text
  EXPECT_TRUE(console("\"zone\" is a rect, not a text"));
  // The failed text lookup did not replace the entry: asking with the right type still gives the
  // rect from the layout.
  EXPECT_EQ(t.get<eng::Rect>("zone"), t["zone"]);
}

// A screen that removed one of its objects and looks it up later (a handler
// of a tap that came after) gets the stand-in, never the freed object.
TEST_F(AssetManager, RemovedObjectsAreLookedUpAsTheStandIn) {
  expectConsole("was removed from the screen");
  layout("gone", R"({"display_objects": [)" + zone("zone", "z_hit") + "," +
                     R"({"name": "coin", "type": "image", "filename": "assets/images/numbers/3.png", "xPos": 0.1, "yPos": 0.1},
                        {"name": "toggle", "type": "toggle_button", "toggleOn": "assets/images/numbers/1.png",
                         "toggleOff": "assets/images/numbers/0.png", "xPos": 0.5, "yPos": 0.5, "dispatch": "t_hit"}]})");
  struct Case {
    const char* what;
    const char* name;
    bool freed;  // the frame's clean-up ran since
  };
  for (const Case& c : {Case{"removed this frame", "zone", false}, Case{"removed and freed", "coin", true}}) {
    SCOPED_TRACE(c.what);
    eng::Group* g = e->sceneLayer->add<eng::Group>();
    AssetTable t = getAssets(*e, "test/gone", g);
    t[c.name]->removeSelf();
    // Without this frame the removed object still waits for the clean-up; with it the object is
    // freed, so the lookup below cannot lean on it.
    if (c.freed) e->frame();
    eng::log::clear();
    eng::DisplayObject* o = t[c.name];
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->alive());
    EXPECT_FALSE(o->isVisible);
    EXPECT_EQ(o->parent(), g) << "the stand-in goes with the screen";
    EXPECT_EQ(eng::log::consoleLines().size(), 1u);
    EXPECT_TRUE(console("\"" + std::string(c.name) + "\" was removed"));
    EXPECT_EQ(t[c.name], o) << "asked again: the same stand-in, no new line";
    EXPECT_EQ(eng::log::consoleLines().size(), 1u);
    EXPECT_FALSE(t.has(c.name));
    EXPECT_TRUE(t.has("toggle"));
  }

  // A typed lookup of an object that went with its group, and the group's own links.
  eng::Group* g = e->sceneLayer->add<eng::Group>();
  AssetTable t = getAssets(*e, "test/gone", g);
  eng::DisplayObject* toggle = t["toggle"];
  eng::DisplayObject* on = toggle->fields.object("toggleOn");
  ASSERT_NE(on, nullptr);
  on->removeSelf();
  e->frame();
  EXPECT_EQ(toggle->fields.object("toggleOn"), nullptr) << "a link to a removed picture reads as null";
  g->removeSelf();
  e->frame();
  eng::log::clear();
  eng::Group* standIn = t.get<eng::Group>("toggle");
  ASSERT_NE(standIn, nullptr);
  EXPECT_TRUE(standIn->alive());
  EXPECT_EQ(standIn->parent(), e->top) << "the screen is gone too: parked above the scenes";
  EXPECT_TRUE(console("\"toggle\" was removed"));
  EXPECT_TRUE(t.objects().empty());
}

TEST_F(AssetManager, ShippedLayoutsBuildCleanly) {
  // Every layout the game ships is written in the factory's vocabulary: no
  // unknown type, no field of the wrong kind, no button without its event.
  // (Whether the pictures exist is the asset check's business.)
  fs::path shipped = fs::path(PENNY_RESOURCES_DIR) / "assetData";
  // Keeps the test from passing when the folder holds no layouts and the loop body never gets to a
  // check.
  int layouts = 0;
  for (auto& f : fs::recursive_directory_iterator(shipped)) {
    if (f.path().extension() != ".json") continue;
    ++layouts;
    // The name getAssets takes is the path below assetData without its ending: a file
    // shop/main.json would become shop/main.
    std::string rel = fs::relative(f.path(), shipped).replace_extension("").string();
    // Layouts are read from the fixture's own resources, so each shipped one is copied there
    // first, with its subfolders.
    fs::create_directories((fs::path(root) / "resources/assetData" / rel).parent_path());
    fs::copy_file(f.path(), fs::path(root) / "resources/assetData" / (rel + ".json"), fs::copy_options::overwrite_existing);
    SCOPED_TRACE(rel);
    eng::log::clear();
    eng::Group* g = e->sceneLayer->add<eng::Group>();
    AssetTable t = getAssets(*e, rel, g);
    EXPECT_GT(t.size(), 0u);
    // rfind with position 0 tests just the start of the line, so a message that mentions a missing
    // image further in still fails the test.
    for (auto& l : eng::log::consoleLines())
      if (l.rfind("missing image: ", 0) != 0) ADD_FAILURE() << l;
  }
  EXPECT_GT(layouts, 0);
}

}  // namespace

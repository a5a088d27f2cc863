#include "utility/assetManager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "utility/factory.h"
#include "utility/fileParsing.h"

namespace {
const char* kindName(eng::Kind k) {
  switch (k) {
    case eng::Kind::Group: return "group";
    case eng::Kind::Image: return "image";
    case eng::Kind::Rect: return "rect";
    case eng::Kind::Text: return "text";
    case eng::Kind::TextField: return "textfield";
  }
  return "object";
}
}  // namespace

AssetTable::AssetTable(std::string layout, eng::Group* owner, eng::Engine& e)
    : layout_(std::move(layout)), owner_(owner), engine_(&e) {
  // The raw owner pointer cannot tell whether the group still exists; standIn asks this token
  // before using it.
  if (owner) ownerLife_ = owner->lifeToken();
}

std::vector<std::string> AssetTable::names() const {
  // Includes names whose objects have since been removed; objects() leaves those out.
  std::vector<std::string> out;
  for (auto& [k, v] : objects_) out.push_back(k);
  return out;
}

std::map<std::string, eng::DisplayObject*> AssetTable::objects() const {
  std::map<std::string, eng::DisplayObject*> out;
  for (auto& [k, link] : objects_)
    if (eng::DisplayObject* o = link.get()) out[k] = o;
  return out;
}

// Gives null both for an unknown name and for an object that is gone, and logs nothing.
eng::DisplayObject* AssetTable::live(const std::string& name) const {
  auto it = objects_.find(name);
  return it != objects_.end() ? it->second.get() : nullptr;
}

eng::DisplayObject* AssetTable::lookup(const std::string& name, eng::Kind kind, bool anyKind) const {
  eng::DisplayObject* o = live(name);
  if (o && (anyKind || o->kind() == kind)) return o;
  auto kept = standIns_.find({name, kind});
  if (kept != standIns_.end())
    if (eng::DisplayObject* s = kept->second.get()) return s;
  if (o)
    eng::log::console("layout " + layout_ + ": \"" + name + "\" is a " + o->typeName() + ", not a " +
                      kindName(kind) + ": a hidden stand-in is used");
  else if (objects_.count(name))
    eng::log::console("layout " + layout_ + ": \"" + name +
                      "\" was removed from the screen: a hidden stand-in is used");
  else
    eng::log::console("layout " + layout_ + " has no object named \"" + name + "\": a hidden stand-in is used");
  return standIn(name, kind);
}

eng::DisplayObject* AssetTable::standIn(const std::string& name, eng::Kind kind) const {
  if (!engine_) return nullptr;
  std::unique_ptr<eng::DisplayObject> o;
  switch (kind) {
    case eng::Kind::Image:
      o = std::make_unique<eng::Image>(engine_->images, "(stand-in for " + name + ")", 1.f, 1.f);
      break;
    case eng::Kind::Rect: o = std::make_unique<eng::Rect>(1.f, 1.f); break;
    case eng::Kind::Text: o = newText(engine_->fonts, "", 24); break;
    default: o = newGroup(); break;
  }
  o->name = name;
  o->isVisible = false;
  // It lives in the screen's group so it goes when the screen goes; a table
  // that outlived its screen parks it above the scenes instead.
  auto life = ownerLife_.lock();
  eng::Group* home = owner_ && life && *life ? owner_ : engine_->top;
  // The group takes ownership; from here on only the returned pointer and the link refer to the
  // object.
  eng::DisplayObject* placed = home->insert(std::move(o));
  standIns_[{name, kind}] = eng::ObjectLink(placed);
  return placed;
}

AssetTable getAssets(eng::Engine& e, const std::string& path, eng::Group* group) {
  // Made before any check, so that every early return has a table to give back.
  AssetTable table(path, group, e);
  const std::string file = "assetData/" + path + ".json";
  std::optional<eng::Json> data = loadData(e.files, file, Folder::resources);
  if (!data) {
    eng::log::console("layout " + file + " is missing or cannot be read: the screen is built without it");
    return table;
  }
  if (!data->is_object() || !data->contains("display_objects") || !(*data)["display_objects"].is_array()) {
    eng::log::console("layout " + file + " has no display_objects list: the screen is built without it");
    return table;
  }
  if (!group) {
    eng::log::console("layout " + file + " was given no group to build into");
    return table;
  }
  int index = 0;
  for (const eng::Json& entry : (*data)["display_objects"]) {
    // Counted before any entry is skipped, so the number logged is the entry's place in the list,
    // starting from 1.
    ++index;
    if (!entry.is_object()) {
      eng::log::console("layout " + file + ": entry " + std::to_string(index) + " is not an object, skipped");
      continue;
    }
    // Inserted before its name is looked at: an unnamed entry is still drawn, and objects enter
    // the group in list order.
    eng::DisplayObject* o = group->insert(createObject(e, entry));
    const std::string name = entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : "";
    if (name.empty()) {
      eng::log::console("layout " + file + ": entry " + std::to_string(index) + " has no name; it is drawn but cannot be found");
      continue;
    }
    // Both objects are in the group by now and both stay there; only the name passes to the later
    // one.
    if (table.has(name))
      eng::log::console("layout " + file + ": two entries are named \"" + name + "\"; the later one is used");
    table.put(name, o);
  }
  return table;
}

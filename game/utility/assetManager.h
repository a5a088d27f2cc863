// Builds a screen from its layout file: "assetData/" + path + ".json" in the
// resource folder, whose `display_objects` are built in file order into the
// screen's group (file order is stacking order: later entries cover earlier
// ones and get touches first). The screen then finds each object by name.
//
// A screen never crashes on a broken layout: a missing or undecodable file
// gives a console line and an empty table, and looking up a name the table
// lacks, or an object the screen has removed since, gives a console line and
// a hidden stand-in object.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/display.h"

namespace eng {
class Engine;
}

class AssetTable {
 public:
  AssetTable() = default;
  // `layout` names the table in console lines; stand-ins are made with `e`'s
  // pictures and fonts and go into `owner`, or into `e`'s top layer once
  // `owner` has gone.
  AssetTable(std::string layout, eng::Group* owner, eng::Engine& e);

  // The object built for `name`. A name the layout lacks, an object removed
  // from the screen since, or an object of another kind than asked for writes
  // one console line and gives a hidden stand-in of the asked kind, kept in
  // the screen's group so it dies with it. A table never built (a screen's
  // before its layout) has no engine to make one with and gives null.
  eng::DisplayObject* operator[](const std::string& name) const { return get<eng::DisplayObject>(name); }
  template <class T>
  T* get(const std::string& name) const;

  // Whether `name` leads to an object still on the screen.
  bool has(const std::string& name) const { return live(name) != nullptr; }
  size_t size() const { return objects_.size(); }
  std::vector<std::string> names() const;
  // The objects still on the screen, by name.
  std::map<std::string, eng::DisplayObject*> objects() const;
  // A later object under a name already taken replaces it.
  void put(const std::string& name, eng::DisplayObject* obj) { objects_[name] = eng::ObjectLink(obj); }

 private:
  eng::DisplayObject* live(const std::string& name) const;
  eng::DisplayObject* lookup(const std::string& name, eng::Kind kind, bool anyKind) const;
  eng::DisplayObject* standIn(const std::string& name, eng::Kind kind) const;

  std::string layout_;
  eng::Group* owner_ = nullptr;
  std::weak_ptr<int> ownerLife_;
  eng::Engine* engine_ = nullptr;
  std::map<std::string, eng::ObjectLink> objects_;
  mutable std::map<std::pair<std::string, eng::Kind>, eng::ObjectLink> standIns_;
};

// Builds every entry of the layout, read from `e`'s resources, into `group`;
// returns name -> object. Stand-ins outliving `group` go to `e`'s top layer.
AssetTable getAssets(eng::Engine& e, const std::string& path, eng::Group* group);

template <class T>
T* AssetTable::get(const std::string& name) const {
  if constexpr (std::is_same_v<T, eng::DisplayObject>) {
    return lookup(name, eng::Kind::Group, true);
  } else {
    constexpr eng::Kind kind = std::is_same_v<T, eng::Image> ? eng::Kind::Image
                               : std::is_same_v<T, eng::Rect> ? eng::Kind::Rect
                               : std::is_same_v<T, eng::Text> ? eng::Kind::Text
                                                              : eng::Kind::Group;
    static_assert(std::is_same_v<T, eng::Image> || std::is_same_v<T, eng::Rect> || std::is_same_v<T, eng::Text> ||
                      std::is_same_v<T, eng::Group>,
                  "AssetTable::get<T>: T is a DisplayObject, Group, Image, Rect or Text");
    return static_cast<T*>(lookup(name, kind, false));
  }
}

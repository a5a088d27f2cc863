// Free-form values and named fields: what events carry and what display objects
// hold for the game (`originalX`, `dispatch`, `disabled`, ...).
#pragma once
#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

class DisplayObject;

// A link to a display object kept in a field. It holds the object's life
// token, so once the object is removed from the screen (or freed) the link
// reads as null instead of leading to freed memory.
class ObjectLink {
 public:
  ObjectLink(DisplayObject* obj = nullptr);
  // The object, or null once it is gone.
  DisplayObject* get() const;
  bool operator==(const ObjectLink& other) const { return get() == other.get(); }

 private:
  DisplayObject* obj_ = nullptr;
  std::weak_ptr<int> life_;
};

using ValueBase = std::variant<std::monostate, bool, double, std::string, ObjectLink, std::any>;

// Numbers are doubles, as in the layouts; whole numbers print without a
// decimal point. A pointer to any display object becomes an ObjectLink.
struct Value : ValueBase {
  using ValueBase::ValueBase;
  Value() = default;
  Value(DisplayObject* obj) : ValueBase(std::in_place_type<ObjectLink>, obj) {}
  template <class T>
    requires std::is_base_of_v<DisplayObject, T>
  Value(T* obj) : Value(static_cast<DisplayObject*>(obj)) {}
};

// A small ordered map: fields keep the order in which they were first set, so
// that trace lines print them in a stable, readable order.
class Fields {
 public:
  bool has(const std::string& key) const;
  const Value* find(const std::string& key) const;
  Value& operator[](const std::string& key);
  void set(const std::string& key, Value v) { (*this)[key] = std::move(v); }
  void erase(const std::string& key);

  // Typed reads with a fallback for a missing field or one of another type.
  double number(const std::string& key, double fallback = 0) const;
  bool boolean(const std::string& key, bool fallback = false) const;
  std::string text(const std::string& key, const std::string& fallback = "") const;
  DisplayObject* object(const std::string& key) const;
  template <class T>
  const T* any(const std::string& key) const {
    const Value* v = find(key);
    if (!v) return nullptr;
    const std::any* a = std::get_if<std::any>(v);
    return a ? std::any_cast<T>(a) : nullptr;
  }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  size_t size() const { return items_.size(); }

 private:
  std::vector<std::pair<std::string, Value>> items_;
};

// "12", "0.5", "true", "hello", the object's name; empty for values that are not scalar.
std::string valueText(const Value& v, bool* scalar = nullptr);

}  // namespace eng

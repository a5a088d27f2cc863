/*
 * Implements object links, the field list and the text form of values. The typed reads all go
 * through find, a linear scan in insertion order, and fall back when the key is missing or holds
 * another type; nothing is converted. Object fields take one more step through ObjectLink::get,
 * which checks the life token before giving out the pointer.
 */
#include "engine/value.h"

#include <cmath>
#include <cstdio>

#include "engine/display.h"

namespace eng {

ObjectLink::ObjectLink(DisplayObject* obj) : obj_(obj) {
  if (obj) life_ = obj->lifeToken();
}

DisplayObject* ObjectLink::get() const {
  auto life = life_.lock();
  return life && *life ? obj_ : nullptr;
}

const Value* Fields::find(const std::string& key) const {
  for (auto& [k, v] : items_)
    if (k == key) return &v;
  return nullptr;
}

// A field holding an empty Value counts as absent here, though find still returns it.
bool Fields::has(const std::string& key) const {
  const Value* v = find(key);
  return v && !std::holds_alternative<std::monostate>(*v);
}

// Adds an empty value for a missing key. The reference lasts only until another field is added or
// erased, as the items sit in a vector.
Value& Fields::operator[](const std::string& key) {
  for (auto& [k, v] : items_)
    if (k == key) return v;
  items_.emplace_back(key, Value{});
  return items_.back().second;
}

void Fields::erase(const std::string& key) {
  for (auto it = items_.begin(); it != items_.end(); ++it)
    if (it->first == key) {
      items_.erase(it);
      return;
    }
}

double Fields::number(const std::string& key, double fallback) const {
  const Value* v = find(key);
  if (v)
    if (auto d = std::get_if<double>(v)) return *d;
  return fallback;
}

bool Fields::boolean(const std::string& key, bool fallback) const {
  const Value* v = find(key);
  if (v)
    if (auto b = std::get_if<bool>(v)) return *b;
  return fallback;
}

std::string Fields::text(const std::string& key, const std::string& fallback) const {
  const Value* v = find(key);
  if (v)
    if (auto s = std::get_if<std::string>(v)) return *s;
  return fallback;
}

DisplayObject* Fields::object(const std::string& key) const {
  const Value* v = find(key);
  if (v)
    if (auto o = std::get_if<ObjectLink>(v)) return o->get();
  return nullptr;
}

// Gives 12.0 as "12", 0.5 as "0.5" and 1234567.5 as "1.23457e+06". A link to a gone object gives
// "nil" and still counts as scalar.
std::string valueText(const Value& v, bool* scalar) {
  if (scalar) *scalar = true;
  if (auto b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto d = std::get_if<double>(&v)) {
    char buf[64];
    // The finite and size checks keep the cast to long long in range.
    if (std::isfinite(*d) && *d == std::floor(*d) && std::fabs(*d) < 1e15)
      std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(*d));
    else
      std::snprintf(buf, sizeof buf, "%g", *d);
    return buf;
  }
  if (auto s = std::get_if<std::string>(&v)) return *s;
  if (auto link = std::get_if<ObjectLink>(&v)) {
    DisplayObject* o = link->get();
    return o ? o->name : "nil";
  }
  if (scalar) *scalar = false;
  return "";
}

}  // namespace eng

/*
 * Ties display objects to Box2D bodies and keeps the two in agreement. Each frame a running world
 * drops bodies whose objects are gone, takes over positions changed by hand, steps once, writes
 * the results back, and then reports the contacts that began. The order matters: the later passes
 * follow object pointers without checking them, relying on the sweep before. Contacts wait in the
 * listener's queue during the step, because Box2D allows no bodies to be added or destroyed while
 * it runs.
 */
#include "engine/physics.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/display.h"
#include "engine/log.h"
#include "engine/tween.h"

namespace eng {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kMoved = 1e-3f;  // content units or degrees: moved by hand
}  // namespace

struct Physics::Body {
  b2Body* body = nullptr;
  DisplayObject* obj = nullptr;
  std::weak_ptr<int> life;
  uint64_t serial = 0;
  // What the world last wrote into the object, to notice a move by hand.
  float x = 0, y = 0, rotation = 0;
  // Looks only at the life token, never at `obj`, which may dangle: dead means the token has
  // expired or holds 0.
  bool alive() const {
    auto l = life.lock();
    return l && *l != 0;
  }
};

struct Physics::Listener : b2ContactListener {
  struct Contact {
    Body* a;  // only compared, never followed: the bodies may be gone
    Body* b;
    uint64_t serialA, serialB;
  };
  std::vector<Contact> began;
  void BeginContact(b2Contact* c) override {
    auto* a = reinterpret_cast<Body*>(c->GetFixtureA()->GetBody()->GetUserData().pointer);
    auto* b = reinterpret_cast<Body*>(c->GetFixtureB()->GetBody()->GetUserData().pointer);
    if (a && b) began.push_back({a, b, a->serial, b->serial});
  }
};

Physics::Physics(Scheduler& scheduler)
    : scheduler_(scheduler), world_(std::make_unique<b2World>(b2Vec2(0, 0))), listener_(std::make_unique<Listener>()) {
  world_->SetContactListener(listener_.get());
  frameHandle_ = scheduler_.onFrame([this] { step(); }).id;
}

// Clearing the flag tells a step() still delivering contacts that its world is gone. The listener
// is detached because members go in reverse order, so it is freed before the world.
Physics::~Physics() {
  *alive_ = false;
  scheduler_.removeFrame(Handle{frameHandle_});
  world_->SetContactListener(nullptr);
}

void Physics::start() { running_ = true; }
void Physics::stop() { running_ = false; }

void Physics::setGravity(float gx, float gy) { world_->SetGravity(b2Vec2(gx, gy)); }

// A body whose object has died counts as absent even before the sweep destroys it.
Physics::Body* Physics::find(const DisplayObject* obj) const {
  auto it = bodies_.find(obj);
  return it != bodies_.end() && it->second->alive() ? it->second.get() : nullptr;
}

bool Physics::hasBody(const DisplayObject* obj) const { return find(obj) != nullptr; }

bool Physics::addBody(DisplayObject* obj, const BodyDef& def) {
  if (!obj || !obj->alive()) {
    log::console("physics: a body needs a display object");
    return false;
  }
  sweepDead();  // a removed object's address may have been reused
  if (bodies_.count(obj)) {
    log::console("physics: \"" + obj->name + "\" already has a body");
    return false;
  }
  // A mirrored object has a negative scale, hence the absolute values. With width 40 and xScale
  // -0.5, sw is 20 and the default radius 10.
  const float sw = obj->width * std::fabs(obj->xScale), sh = obj->height * std::fabs(obj->yScale);
  const float radius = def.radius > 0 ? def.radius : sw / 2;
  const float w = def.width > 0 ? def.width : sw, h = def.height > 0 ? def.height : sh;
  if (def.shape == Shape::circle ? !(radius > 0) : !(w > 0 && h > 0)) {
    log::console("physics: \"" + obj->name + "\" has no size for its shape");
    return false;
  }

  auto rec = std::make_unique<Body>();
  rec->obj = obj;
  rec->life = obj->lifeToken();
  rec->serial = ++serials_;

  b2BodyDef bd;
  bd.type = def.type == BodyType::fixed ? b2_staticBody : def.type == BodyType::kinematic ? b2_kinematicBody : b2_dynamicBody;
  bd.position.Set(obj->x / kUnitsPerMetre, obj->y / kUnitsPerMetre);
  bd.angle = obj->rotation * kPi / 180.f;
  // The record is held by unique_ptr, so this address stays good when `rec` moves into the map.
  bd.userData.pointer = reinterpret_cast<uintptr_t>(rec.get());
  if (world_->IsLocked()) {  // only inside the step, which never calls out to the game
    log::console("physics: cannot add \"" + obj->name + "\" during a step");
    return false;
  }
  rec->body = world_->CreateBody(&bd);

  // The shape sits on the object's box, wherever its anchor is.
  const b2Vec2 centre((0.5f - obj->anchorX) * sw / kUnitsPerMetre, (0.5f - obj->anchorY) * sh / kUnitsPerMetre);
  b2CircleShape circle;
  b2PolygonShape box;
  b2FixtureDef fd;
  if (def.shape == Shape::circle) {
    circle.m_radius = radius / kUnitsPerMetre;
    circle.m_p = centre;
    fd.shape = &circle;
  } else {
    // SetAsBox takes half extents: a box 60 units wide passes 1 metre. If its object has anchorX
    // 0, the centre lies 1 metre right of the body's origin.
    box.SetAsBox(w / 2 / kUnitsPerMetre, h / 2 / kUnitsPerMetre, centre, 0);
    fd.shape = &box;
  }
  fd.density = def.density;
  fd.friction = def.friction;
  fd.restitution = def.bounce;
  fd.isSensor = def.sensor;
  rec->body->CreateFixture(&fd);

  rec->x = obj->x;
  rec->y = obj->y;
  rec->rotation = obj->rotation;
  bodies_[obj] = std::move(rec);
  return true;
}

// Searches the map directly rather than through find(), so a dead object's body can be removed
// too.
void Physics::removeBody(DisplayObject* obj) {
  auto it = bodies_.find(obj);
  if (it == bodies_.end()) return;
  world_->DestroyBody(it->second->body);
  bodies_.erase(it);
}

void Physics::setVelocity(DisplayObject* obj, float vx, float vy) {
  if (Body* b = find(obj)) {
    b->body->SetLinearVelocity(b2Vec2(vx / kUnitsPerMetre, vy / kUnitsPerMetre));
    // Box2D wakes a body by itself only for a non-zero velocity.
    b->body->SetAwake(true);
  }
}

bool Physics::velocity(const DisplayObject* obj, float& vx, float& vy) const {
  Body* b = find(obj);
  if (!b) return false;
  const b2Vec2 v = b->body->GetLinearVelocity();
  vx = v.x * kUnitsPerMetre;
  vy = v.y * kUnitsPerMetre;
  return true;
}

void Physics::sweepDead() {
  for (auto it = bodies_.begin(); it != bodies_.end();) {
    if (it->second->alive()) {
      ++it;
      continue;
    }
    world_->DestroyBody(it->second->body);
    it = bodies_.erase(it);
  }
}

void Physics::pullMovedObjects() {
  for (auto& [key, b] : bodies_) {
    DisplayObject* o = b->obj;
    if (std::fabs(o->x - b->x) < kMoved && std::fabs(o->y - b->y) < kMoved &&
        std::fabs(o->rotation - b->rotation) < kMoved)
      continue;
    b->body->SetTransform(b2Vec2(o->x / kUnitsPerMetre, o->y / kUnitsPerMetre), o->rotation * kPi / 180.f);
    b->body->SetAwake(true);
  }
}

void Physics::pushPositions() {
  for (auto& [key, b] : bodies_) {
    if (b->body->GetType() == b2_staticBody) continue;
    const b2Vec2 p = b->body->GetPosition();
    // The record gets the same value as the object, or the next step would take the world's own
    // movement for a move by hand and keep waking the body.
    b->obj->x = b->x = p.x * kUnitsPerMetre;
    b->obj->y = b->y = p.y * kUnitsPerMetre;
    b->obj->rotation = b->rotation = b->body->GetAngle() * 180.f / kPi;
  }
}

void Physics::step() {
  if (!running_) return;
  sweepDead();
  pullMovedObjects();
  listener_->began.clear();
  // 8 velocity and 3 position iterations. A body at 60 units a second goes 2 units in a step.
  world_->Step(kStepSeconds, 8, 3);
  pushPositions();

  // Deliver after the step. A callback may change anything here, even
  // destroy this world, so only locals are trusted after each call.
  std::vector<Listener::Contact> began = std::move(listener_->began);
  listener_->began.clear();
  ContactFn fn = onContact_;
  std::shared_ptr<bool> alive = alive_;
  if (!fn) return;
  for (const Listener::Contact& c : began) {
    // `*alive` comes first: once the world is destroyed, `running_` may not be read.
    if (!*alive || !running_) return;  // stopping drops the rest of this step's contacts
    Body* a = nullptr;
    Body* b = nullptr;
    // Searched afresh for each contact, since an earlier callback may have removed either body.
    // Address and serial must both match.
    for (auto& [key, rec] : bodies_) {
      if (rec.get() == c.a && rec->serial == c.serialA) a = rec.get();
      if (rec.get() == c.b && rec->serial == c.serialB) b = rec.get();
    }
    if (!a || !b || !a->alive() || !b->alive()) continue;
    fn(a->obj, b->obj);
  }
}

}  // namespace eng

// A 2D rigid-body world over Box2D, for the coin-drop board.
//
// Units: a body lives at its display object's position, in the coordinates of
// the object's parent group (keep bodies in a group that is not scaled or
// rotated). The world works in metres at a fixed 30 content units per metre;
// gravity is in metres per second squared with +y pointing down the screen,
// so (0, 30) falls. Angles follow the display: degrees, clockwise.
//
// The world steps once per engine frame by 1/30 s from a per-frame callback
// (added when the world is made, removed when it is destroyed), and only
// while started. After each step every body drives its object's x, y and
// rotation; moving an object by hand between steps moves its body there.
// Contact callbacks never run inside the step: contacts that began are
// queued and delivered right after it, on the game's frame, with both bodies'
// display objects. A body whose display object was removed is destroyed
// before the next step, and its queued contacts are dropped.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

class b2World;
class b2Body;

namespace eng {

class DisplayObject;
class Scheduler;

enum class BodyType { fixed, moving, kinematic };
enum class Shape { circle, box };

struct BodyDef {
  BodyType type = BodyType::moving;
  Shape shape = Shape::box;
  // Content units; 0 takes the size from the object (its width and height
  // times its scale; a circle's radius is half the width).
  float radius = 0;
  float width = 0, height = 0;
  float density = 1;
  float friction = 0.2f;
  float bounce = 0;     // restitution, 0..1
  bool sensor = false;  // reports contacts but does not collide
};

class Physics {
 public:
  static constexpr float kUnitsPerMetre = 30;
  static constexpr float kStepSeconds = 1.f / 30;

  explicit Physics(Scheduler& scheduler);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // A new world is stopped: bodies may be added, nothing moves until start().
  void start();
  void stop();
  bool running() const { return running_; }

  void setGravity(float gx, float gy);  // m/s^2

  // Makes `obj` a body. A null object, a second body for the same object or
  // a shape of no size writes a console line and adds nothing (false).
  bool addBody(DisplayObject* obj, const BodyDef& def);
  void removeBody(DisplayObject* obj);
  bool hasBody(const DisplayObject* obj) const;
  int bodyCount() const { return static_cast<int>(bodies_.size()); }

  // Content units per second.
  void setVelocity(DisplayObject* obj, float vx, float vy);
  bool velocity(const DisplayObject* obj, float& vx, float& vy) const;

  // Called after the step for each contact that began in it: both bodies'
  // objects, in no particular order. The callback may remove objects, add or
  // remove bodies, stop the world or even destroy it.
  using ContactFn = std::function<void(DisplayObject* a, DisplayObject* b)>;
  void onContact(ContactFn fn) { onContact_ = std::move(fn); }

  // One step and its contacts, as the per-frame callback does it (only while started).
  void step();

 private:
  struct Body;
  struct Listener;
  void sweepDead();
  void pullMovedObjects();
  void pushPositions();
  Body* find(const DisplayObject* obj) const;

  Scheduler& scheduler_;
  std::unique_ptr<b2World> world_;
  uint64_t serials_ = 0;  // each body's own, so a contact never mistakes a new body at an old address
  std::unique_ptr<Listener> listener_;
  std::map<const DisplayObject*, std::unique_ptr<Body>> bodies_;
  uint64_t frameHandle_ = 0;
  bool running_ = false;
  ContactFn onContact_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng

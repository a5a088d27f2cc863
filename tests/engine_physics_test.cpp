// The physics world as the coin-drop board uses it: things fall, land and
// report the contact after the step, and nothing breaks when objects or the
// world go away at awkward moments.
#include "engine/physics.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "support/headless.h"

namespace {

using eng::BodyDef;
using eng::BodyType;
using eng::Shape;

struct EnginePhysics : pwtest::Headless {
  void SetUp() override {
    Headless::SetUp();
    world = std::make_unique<eng::Physics>(e->scheduler);
    world->setGravity(0, 30);
  }
  void TearDown() override {
    world.reset();
    Headless::TearDown();
  }
  eng::Rect* shape(const std::string& name, float x, float y, float w, float h) {
    auto* r = e->sceneLayer->add<eng::Rect>(w, h);
    r->name = name;
    r->x = x;
    r->y = y;
    return r;
  }
  eng::Rect* ball(const std::string& name, float x, float y) {
    auto* b = shape(name, x, y, 40, 40);
    EXPECT_TRUE(world->addBody(b, BodyDef{BodyType::moving, Shape::circle}));
    return b;
  }
  eng::Rect* ground(bool sensor = false) {
    auto* g = shape("ground", 200, 500, 400, 40);
    BodyDef d{BodyType::fixed, Shape::box};
    d.sensor = sensor;
    EXPECT_TRUE(world->addBody(g, d));
    return g;
  }
  std::unique_ptr<eng::Physics> world;
};

TEST_F(EnginePhysics, ABallFallsOntoTheGroundAndTheContactComesAfterTheStep) {
  auto* g = ground();
  auto* b = ball("ball", 200, 100);
  struct Seen {
    long frame;
    std::set<eng::DisplayObject*> pair;
    float ballY;
    bool canAddBody;
  };
  std::vector<Seen> seen;
  world->onContact([&](eng::DisplayObject* x, eng::DisplayObject* y) {
    // Inside a step the world would refuse a new body; after it, it takes one.
    auto* marker = shape("marker", 600, 100, 10, 10);
    seen.push_back({e->frameCount(), {x, y}, b->y, world->addBody(marker, BodyDef{BodyType::fixed})});
  });
  world->start();
  e->frames(10);
  // Ten steps of 1/30 s at 30 m/s^2 and 30 units per metre: 30 * 55 / 30 units.
  EXPECT_NEAR(b->y, 155, 0.5);
  EXPECT_EQ(b->x, 200);
  e->frames(80);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].pair, (std::set<eng::DisplayObject*>{b, g}));
  EXPECT_TRUE(seen[0].canAddBody);
  EXPECT_GT(seen[0].frame, 20);
  EXPECT_LT(seen[0].frame, 32);
  // The object already stood where the step left the body.
  EXPECT_GT(seen[0].ballY, 450);
  EXPECT_NEAR(b->y, 460, 1);  // at rest on the ground's top edge (480) by its radius
  EXPECT_EQ(g->y, 500);
  EXPECT_TRUE(eng::log::consoleLines().empty());
}

TEST_F(EnginePhysics, EachKindOfBodyMovesItsOwnWay) {
  auto* fixed = shape("fixed", 100, 100, 20, 20);
  auto* moving = shape("moving", 200, 100, 20, 20);
  auto* kinematic = shape("kinematic", 300, 100, 20, 20);
  ASSERT_TRUE(world->addBody(fixed, BodyDef{BodyType::fixed}));
  ASSERT_TRUE(world->addBody(moving, BodyDef{BodyType::moving}));
  ASSERT_TRUE(world->addBody(kinematic, BodyDef{BodyType::kinematic}));
  world->setVelocity(kinematic, 60, 0);
  world->start();
  e->frames(30);
  EXPECT_EQ(fixed->y, 100);
  EXPECT_NEAR(moving->y, 100 + 30 * 30 * (1.0 / 900) * (30 * 31 / 2), 0.5);  // one second of fall
  EXPECT_NEAR(kinematic->x, 360, 0.01);  // its own speed, no gravity
  EXPECT_NEAR(kinematic->y, 100, 0.01);
  float vx = 0, vy = 0;
  ASSERT_TRUE(world->velocity(moving, vx, vy));
  EXPECT_NEAR(vy, 900, 0.5);
}

TEST_F(EnginePhysics, AStoppedWorldDoesNotStep) {
  auto* b = ball("ball", 200, 100);
  e->frames(10);  // never started
  EXPECT_EQ(b->y, 100);
  world->start();
  e->frames(10);
  const float y = b->y;
  EXPECT_GT(y, 100);
  world->stop();
  e->frames(10);
  EXPECT_EQ(b->y, y);
  world->start();  // starts again where it stopped, with its speed
  e->frame();
  EXPECT_GT(b->y - y, 5);
}

// A ball rolling down a slope that falls to the right turns clockwise, and
// the display shows the body's angle in the display's own degrees.
TEST_F(EnginePhysics, RotationFollowsTheDisplaysDegrees) {
  auto* slope = shape("slope", 300, 400, 600, 20);
  slope->rotation = 20;  // clockwise: the right end is lower
  ASSERT_TRUE(world->addBody(slope, BodyDef{BodyType::fixed}));
  auto* b = ball("ball", 200, 330);
  auto* tilted = shape("tilted", 720, 100, 40, 20);
  tilted->rotation = 45;
  ASSERT_TRUE(world->addBody(tilted, BodyDef{BodyType::moving}));
  world->start();
  e->frames(40);
  EXPECT_GT(b->x, 230);
  EXPECT_GT(b->rotation, 30);
  EXPECT_NEAR(tilted->rotation, 45, 1e-3);  // a free fall does not turn it
  EXPECT_EQ(slope->rotation, 20);
}

TEST_F(EnginePhysics, MovingAnObjectByHandMovesItsBody) {
  auto* b = ball("ball", 200, 100);
  world->start();
  e->frames(5);
  b->x = 50;
  b->y = 100;
  e->frame();
  EXPECT_EQ(b->x, 50);
  EXPECT_GT(b->y, 100);  // it keeps falling from there, with its speed
  EXPECT_LT(b->y, 110);
}

TEST_F(EnginePhysics, ASensorReportsTheContactButLetsTheBallThrough) {
  ground(true);
  ball("ball", 200, 100);
  int contacts = 0;
  world->onContact([&](eng::DisplayObject*, eng::DisplayObject*) { ++contacts; });
  world->start();
  e->frames(60);
  EXPECT_EQ(contacts, 1);
  EXPECT_GT(e->sceneLayer->find("ball")->y, 600);
}

TEST_F(EnginePhysics, RemovedObjectsLoseTheirBodiesSafely) {
  auto* g = ground();
  auto* left = ball("left", 100, 100);
  auto* right = ball("right", 300, 100);
  auto* gone = ball("gone", 200, 300);
  std::vector<std::string> seen;
  world->onContact([&](eng::DisplayObject* a, eng::DisplayObject* b) {
    eng::DisplayObject* who = a == g ? b : a;
    seen.push_back(who->name);
    // Both balls land in the same step; removing the other one drops its contact.
    (who == left ? right : left)->removeSelf();
  });
  world->start();
  e->frames(5);
  gone->removeSelf();  // mid-fall, between frames
  EXPECT_EQ(world->bodyCount(), 4);
  e->frame();
  EXPECT_EQ(world->bodyCount(), 3);
  e->frames(60);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(world->bodyCount(), 2);
  EXPECT_FALSE(world->hasBody(left) && world->hasBody(right));

  // A body removed from inside the callback, and the object removed after.
  auto* third = ball("third", 200, 100);
  world->onContact([&](eng::DisplayObject* a, eng::DisplayObject* b) {
    world->removeBody(a);
    world->removeBody(b);
    seen.push_back("removed both");
  });
  e->frames(60);
  EXPECT_EQ(seen.back(), "removed both");
  EXPECT_FALSE(world->hasBody(third));
  third->removeSelf();
  e->frames(2);
}

TEST_F(EnginePhysics, TheWorldMayBeStoppedOrDestroyedFromItsOwnCallback) {
  ground();
  auto* b = ball("ball", 200, 100);
  int contacts = 0;
  world->onContact([&](eng::DisplayObject*, eng::DisplayObject*) {
    ++contacts;
    world.reset();  // the scene left from inside the contact
  });
  world->start();
  e->frames(60);
  EXPECT_EQ(contacts, 1);
  EXPECT_EQ(world, nullptr);
  const float y = b->y;
  e->frames(10);  // its frame callback went with it
  EXPECT_EQ(b->y, y);

  // Stopping inside the callback: nothing moves on the next frames.
  world = std::make_unique<eng::Physics>(e->scheduler);
  world->setGravity(0, 30);
  ground();
  auto* c = ball("c", 100, 300);
  world->onContact([&](eng::DisplayObject*, eng::DisplayObject*) { world->stop(); });
  world->start();
  e->frames(30);
  EXPECT_FALSE(world->running());
  const float cy = c->y;
  e->frames(10);
  EXPECT_EQ(c->y, cy);
}

TEST_F(EnginePhysics, BadBodiesAreRefusedWithAConsoleLine) {
  expectConsole("physics: ");
  auto* flat = shape("flat", 0, 0, 0, 10);
  auto* twice = shape("twice", 0, 0, 10, 10);
  EXPECT_FALSE(world->addBody(nullptr, BodyDef{}));
  EXPECT_FALSE(world->addBody(flat, BodyDef{}));
  EXPECT_FALSE(world->addBody(flat, BodyDef{BodyType::moving, Shape::circle}));
  BodyDef sized{BodyType::fixed};
  sized.width = 10;
  sized.height = 10;
  EXPECT_TRUE(world->addBody(flat, sized));  // an explicit size needs no object size
  EXPECT_TRUE(world->addBody(twice, BodyDef{}));
  EXPECT_FALSE(world->addBody(twice, BodyDef{}));
  EXPECT_EQ(world->bodyCount(), 2);
  EXPECT_EQ(eng::log::consoleLines(), (std::vector<std::string>{
                                          "physics: a body needs a display object",
                                          "physics: \"flat\" has no size for its shape",
                                          "physics: \"flat\" has no size for its shape",
                                          "physics: \"twice\" already has a body",
                                      }));
}

}  // namespace

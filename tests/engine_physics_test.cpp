// The physics world as the coin-drop board uses it: things fall, land and
// report the contact after the step, and nothing breaks when objects or the
// world go away at awkward moments.
#include "engine/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// The coin-drop board, body by body as the board is given: 49 pegs, five
// slot dividers, two springy side walls and the ground, all fixed, and the
// coin that hangs still (no body yet) until it is let go.
struct Board : EnginePhysics {
  static constexpr float W = eng::Engine::contentWidth(), H = eng::Engine::contentHeight();
  struct Part {
    std::string name;
    Shape shape;
    float x, y, w, h;  // a circle's w is its diameter
    float friction, bounce;
  };
  static std::vector<Part> parts() {
    std::vector<Part> out;
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 5; ++col)
        out.push_back({"pegA", Shape::circle, 126 + 128.7f * col, 155.f + 200 * row, 20, 20, 0.5f, 0});
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 6; ++col)
        out.push_back({"pegB", Shape::circle, 60.f + 129 * col, 258.f + 200 * row, 20, 20, 0.5f, 0});
    for (float at : {0.164f, 0.328f, 0.492f, 0.664f, 0.833f})
      out.push_back({"divider", Shape::box, at * W, 0.945f * H, 10, 110, 0.5f, 0});
    for (float at : {0.018f, 0.978f}) out.push_back({"wall", Shape::box, at * W, 0.48f * H, 15, H, 0, 0.3f});
    out.push_back({"ground", Shape::box, 0.5f * W, 1.017f * H, W, 50, 0.5f, 0});
    return out;
  }
  void SetUp() override {
    EnginePhysics::SetUp();
    fresh();
  }
  // A new world and board, as each visit builds them.
  void fresh() {
    if (board) board->removeSelf();
    world = std::make_unique<eng::Physics>(e->scheduler);
    world->setGravity(0, 30);
    board = e->sceneLayer->add<eng::Group>();
    touched.clear();
    landed = false;
    for (const Part& p : parts()) {
      auto* o = piece(p.name, p.x, p.y, p.w, p.h);
      o->alpha = 0.01f;
      BodyDef d{BodyType::fixed, p.shape};
      d.density = 3;
      d.friction = p.friction;
      d.bounce = p.bounce;
      ASSERT_TRUE(world->addBody(o, d)) << p.name;
    }
    coin = piece("coin", 0, 60, 80, 80);
    world->onContact([this](eng::DisplayObject* a, eng::DisplayObject* b) {
      eng::DisplayObject* other = a == coin ? b : a;
      touched.push_back(other->name);
      if (other->name == "ground" && !landed) {
        landed = true;
        // Stopped on the next frame, not inside the contact.
        e->scheduler.after(0, [this] {
          world->stop();
          landedY = coin->y;
        });
      }
    });
  }
  eng::Rect* piece(const std::string& name, float x, float y, float w, float h) {
    auto* r = board->add<eng::Rect>(w, h);
    r->name = name;
    r->x = x;
    r->y = y;
    return r;
  }
  // Let go at `x`: from here on the coin is a moving body.
  void release(float x) {
    coin->x = x;
    BodyDef d{BodyType::moving, Shape::circle};
    d.radius = 40;
    d.density = 3;
    d.friction = 0.5f;
    ASSERT_TRUE(world->addBody(coin, d));
  }
  eng::Group* board = nullptr;
  eng::Rect* coin = nullptr;
  std::vector<std::string> touched;
  bool landed = false;
  float landedY = 0;
};

TEST_F(Board, TheCoinHangsStillUntilLetGoThenFallsThroughThePegsIntoASlot) {
  world->start();
  e->frames(30);
  EXPECT_EQ(coin->y, 60) << "not a body yet: it hangs where the layout put it";
  EXPECT_EQ(world->bodyCount(), 57);

  // Slots between the walls' inner faces and the dividers' faces.
  const std::vector<float> edges = {0.018f * W + 7.5f, 0.164f * W, 0.328f * W, 0.492f * W,
                                    0.664f * W, 0.833f * W, 0.978f * W - 7.5f};
  for (float x : {60.f, 100.f, 250.f, 384.f, 500.f, 700.f}) {
    SCOPED_TRACE(x);
    fresh();
    world->start();
    release(x);
    e->frames(30 * 30);
    ASSERT_TRUE(landed) << "the coin reached the ground within half a minute";
    EXPECT_FALSE(world->running());
    const float y = coin->y;
    e->frames(10);
    EXPECT_EQ(coin->y, y) << "the stopped world moves nothing";
    EXPECT_EQ(landedY, y);
    EXPECT_GT(y, 1040);
    EXPECT_LT(y, 1100);
    int slot = 0;
    for (size_t i = 0; i + 1 < edges.size(); ++i)
      if (coin->x > edges[i] && coin->x < edges[i + 1]) slot = static_cast<int>(i) + 1;
    EXPECT_GT(slot, 0) << "at x " << coin->x << ", inside one slot";
    EXPECT_GE(std::count(touched.begin(), touched.end(), "pegA") + std::count(touched.begin(), touched.end(), "pegB"), 1);
    EXPECT_EQ(std::count(touched.begin(), touched.end(), "ground"), 1);
  }
  EXPECT_TRUE(eng::log::consoleLines().empty());
}

// A coin let go right above a peg can come to rest on top of it and would
// never reach the ground; the board sees it still and gives it a push.
TEST_F(Board, ACoinAtRestOnAPegReadsStillAndAPushWakesIt) {
  world->start();
  release(126);  // the first column of pegs
  e->frames(90);
  EXPECT_NEAR(coin->y, 155 - 10 - 40, 1) << "balanced on the top peg";
  float vx = 1, vy = 1;
  ASSERT_TRUE(world->velocity(coin, vx, vy));
  EXPECT_LT(std::hypot(vx, vy), 1);
  EXPECT_FALSE(landed);
  world->setVelocity(coin, 40, 0);
  e->frames(30 * 30);
  EXPECT_TRUE(landed);
}

// The walls are the only springy bodies: a coin thrown sideways comes back
// off a wall, and one thrown down onto the ground stays there.
TEST_F(Board, OnlyTheWallsBounce) {
  world->setGravity(0, 0);
  world->start();
  release(384);
  coin->y = 60;
  world->setVelocity(coin, -600, 0);
  e->frames(40);
  float vx = 0, vy = 0;
  ASSERT_TRUE(world->velocity(coin, vx, vy));
  EXPECT_GT(vx, 100) << "back off the left wall";
  EXPECT_LT(vx, 600 * 0.3f + 1);
  EXPECT_EQ(std::count(touched.begin(), touched.end(), "wall"), 1);

  // Straight down onto the ground at speed: no bounce.
  fresh();
  world->setGravity(0, 0);
  world->start();
  release(384);
  coin->y = 1000;
  world->setVelocity(coin, 0, 600);
  e->frames(15);
  ASSERT_TRUE(world->velocity(coin, vx, vy));
  EXPECT_GE(vy, -1) << "the ground does not throw it back";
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

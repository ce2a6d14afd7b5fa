/*
 * Runs small scenes through the physics engine and checks what comes out: poses, velocities,
 * callback order, query hits and joint behaviour. A test builds its scenery with the fixture's
 * helpers or Ball(), lets time pass with Seconds() or world.Frame(), and then reads the results,
 * since bodies move while frames run. Recorder sits on an object and keeps its callbacks as text,
 * so a test can compare a whole sequence at once. gtest builds a new fixture for each test, so no
 * world is shared between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/physics/physics.hpp"
#include "rig.hpp"

using namespace ravik;

namespace {

// Keeps callbacks in arrival order as "verb name" strings. OnCollisionStay is not overridden, so a
// resting contact adds nothing to the log.
struct Recorder : Component {
  std::vector<std::string> log;
  // Copies of the hits, so that impulse and contacts can be read after the callback has returned.
  std::vector<Collision> enters;
  void OnTriggerEnter(Collider& c) override { log.push_back("enter " + c.name()); }
  // A run of stays for one collider becomes a single entry, so the expected log does not depend on
  // how many steps an overlap lasts. Two colliders staying at once would still alternate and add
  // entries.
  void OnTriggerStay(Collider& c) override {
    if (log.empty() || log.back() != "stay " + c.name()) log.push_back("stay " + c.name());
  }
  void OnTriggerExit(Collider& c) override { log.push_back("exit " + c.name()); }
  void OnCollisionEnter(const Collision& c) override {
    log.push_back("hit " + c.collider->name());
    enters.push_back(c);
  }
  void OnCollisionExit(const Collision& c) override { log.push_back("left " + c.collider->name()); }
};

// Inheriting the fixture lets test bodies call Ground(), Box() and Seconds() and use world and
// physics directly.
struct PhysicsTest : ::testing::Test, test::PhysicsFixture {};

// A ball moving on its own, no gravity.
Rigidbody* Ball(World& w, const char* name, Vec3 pos, Vec3 vel, float radius = 0.25f) {
  Object* o = w.Create(name);
  o->transform().SetPosition(pos);
  o->AddComponent<SphereCollider>()->SetRadius(radius);
  auto* rb = o->AddComponent<Rigidbody>();
  // Without gravity the ball keeps a straight path, so its position at a given time is simply pos
  // + vel * t.
  rb->SetUseGravity(false);
  rb->SetVelocity(vel);
  return rb;
}

}  // namespace

// The crate starts with its centre at 4 m and rests at half its height, 0.5 m, a fall of about
// 0.85 s. The 30 degree yaw has to survive the landing to within one degree.
TEST_F(PhysicsTest, ABoxFallsAndComesToRestOnMeshGround) {
  Ground();
  Object* box = Box("Crate", {3, 4, -2}, {1, 1, 1}, 5);
  box->transform().SetRotation(Euler(0, 30, 0));
  auto* rb = box->GetComponent<Rigidbody>();
  // 15 frames of falling cover about 0.44 m, so the crate is still well clear of the ground here.
  Seconds(0.3f);
  EXPECT_LT(box->transform().position().y, 4.f);  // the transform follows the body
  Seconds(4);
  Vec3 p = box->transform().position();
  EXPECT_NEAR(p.y, 0.5f, 0.03f);
  EXPECT_NEAR(p.x, 3, 0.01f);
  EXPECT_LT(glm::length(rb->velocity()), 0.05f);
  EXPECT_LT(Angle(box->transform().rotation(), Euler(0, 30, 0)), 1.f);
  EXPECT_TRUE(rb->IsSleeping());
  // 200 N s on 5 kg is a kick of 40 m/s. The 0.1 m it has to cover in the next five frames is
  // therefore a low bar, even with friction.
  rb->AddForce({0, 0, 200}, ForceMode::Impulse);  // wakes it
  EXPECT_FALSE(rb->IsSleeping());
  Seconds(0.1f);
  EXPECT_GT(box->transform().position().z, -1.9f);
}

// Two boxes start at 8 m/s with different friction and a ball is dropped beside them, all in one
// world. They stand at x = 0, 10 and 20 so that they cannot touch.
TEST_F(PhysicsTest, MaterialsDecideHowFarThingsSlideAndHowHighTheyBounce) {
  Ground();
  struct Case {
    PhysicsMaterial m;
    float x;
  };
  std::vector<std::pair<Rigidbody*, Case>> boxes;
  // In the braces friction comes first and bounciness second. x keeps the sliders in separate
  // lanes.
  for (Case c : {Case{{0.05f, 0}, 0}, Case{{1.0f, 0}, 10}}) {
    Object* o = Box("Slider", {c.x, 0.5f, 0}, {1, 1, 1}, 10);
    o->GetComponent<BoxCollider>()->SetMaterial(c.m);
    o->GetComponent<Rigidbody>()->SetVelocity({0, 0, 8});
    boxes.push_back({o->GetComponent<Rigidbody>(), c});
  }
  Object* ball = world.Create("Ball");
  ball->transform().SetPosition({20, 3, 0});
  ball->AddComponent<SphereCollider>()->SetMaterial({0.6f, 1});
  auto* brb = ball->AddComponent<Rigidbody>();
  // Only y is left free, so the bounce cannot drift sideways or turn into spin.
  brb->SetConstraints(kFreezePositionX | kFreezePositionZ | kFreezeRotation);
  ball->GetComponent<SphereCollider>()->SetRadius(0.5f);
  Seconds(0.9f);  // the fall takes about 0.7 s
  // Sampling starts after the first contact; any earlier and the start height of 3 m would win the
  // maximum. The 60 samples cover 1.2 s, and the top of the bounce comes about 0.36 s after
  // contact.
  float apex = 0;
  for (int i = 0; i < 60; ++i) {
    Seconds(0.02f);
    apex = std::max(apex, ball->transform().position().y);
  }
  // The ground keeps its default friction, so ice on it is slippery, not free.
  float iceZ = boxes[0].first->transform().position().z, rubberZ = boxes[1].first->transform().position().z;
  // The two figures are averages with a ground friction of 0.6: (1 + 0.6) / 2 = 0.8 and (0.05 +
  // 0.6) / 2 = 0.325. After the 2.1 s simulated, that gives slides of roughly 4.1 m and 9.8 m, a
  // ratio of about 2.4.
  EXPECT_GT(iceZ, 2 * rubberZ);  // 0.8 against 0.325 when they meet the ground
  EXPECT_GT(rubberZ, 1.f);
  // A fully bouncy ball on a dead ground meets it at half: a quarter of the
  // 2.5 m drop comes back.
  EXPECT_NEAR(apex, 0.5f + 2.5f * 0.25f, 0.1f);
  EXPECT_NEAR(ball->transform().position().x, 20, 1e-4f);
}

// rb->position() is the simulated pose, while the transform is the shown one. With interpolation
// on, the two differ between steps.
TEST_F(PhysicsTest, InterpolatedBodiesShowPosesBetweenFixedSteps) {
  Object* o = world.Create("Slider");
  o->AddComponent<SphereCollider>();
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetInterpolation(Interpolation::Interpolate);
  rb->SetVelocity({10, 0, 0});
  world.Frame(0.02);  // one step: 0.2 m
  // No step falls due here, so the body stays at 0.2 m while the transform shows a point between 0
  // and 0.2.
  world.Frame(0.01);  // half way to the next step: shown between the last two
  float x = o->transform().position().x;
  EXPECT_GT(x, 0.f);
  EXPECT_LT(x, 0.2f - 1e-4f);
  EXPECT_NEAR(rb->position().x, 0.2f, 1e-4f);
  // Moving it by hand teleports the body.
  o->transform().SetPosition({0, 5, 0});
  // This completes the second 0.02 s, so one step runs from the new place: x goes from 0 to 0.2
  // again. Had the body kept its old pose, x would read 0.4.
  world.Frame(0.01);
  EXPECT_NEAR(rb->position().y, 5, 1e-4f);
  EXPECT_NEAR(rb->position().x, 0.2f, 1e-3f);
}

// Zone and OffZone both sit at the origin, in the ball's way, so the silence of OffZone's recorder
// comes from its being inactive.
TEST_F(PhysicsTest, TriggersReportRealOverlapInOrderAndNotWhenInactive) {
  Object* zone = world.Create("Zone");
  zone->AddComponent<SphereCollider>()->SetRadius(1);
  zone->GetComponent<SphereCollider>()->SetTrigger(true);
  auto* rec = zone->AddComponent<Recorder>();
  Object* off = world.Create("OffZone");
  off->transform().SetPosition({0, 0, 0});
  off->AddComponent<SphereCollider>()->SetTrigger(true);
  auto* offRec = off->AddComponent<Recorder>();
  off->SetActive(false);
  // Passes a corner of the zone's box, never its sphere.
  Ball(world, "Skimmer", {-4, 1.1f, 1.1f}, {8, 0, 0});
  // The Skimmer above stays sqrt(1.1² + 1.1²) = 1.56 m from the zone's centre, more than the radii
  // 1 + 0.25, yet their bounding boxes overlap. This ball goes through the middle, entering at x =
  // -1.25 after about 0.34 s and leaving at 1.25 after about 0.66 s.
  Rigidbody* ball = Ball(world, "Ball", {-4, 0, 0}, {8, 0, 0});
  auto* ballRec = ball->object().AddComponent<Recorder>();
  Seconds(1);
  EXPECT_EQ(rec->log, (std::vector<std::string>{"enter Ball", "stay Ball", "exit Ball"}));
  EXPECT_EQ(ballRec->log, (std::vector<std::string>{"enter Zone", "stay Zone", "exit Zone"}));
  EXPECT_TRUE(offRec->log.empty());

  // A zone switched off while a ball sits in it tells it so, then goes quiet.
  ball->SetVelocity({0, 0, 0});
  // With no velocity and no gravity the ball stays where it is put, so the overlap lasts until the
  // test ends it.
  ball->transform().SetPosition({0, 0, 0});
  rec->log.clear();
  ballRec->log.clear();
  Seconds(0.1f);
  EXPECT_EQ(rec->log, (std::vector<std::string>{"enter Ball", "stay Ball"}));
  zone->SetActive(false);
  Seconds(0.5f);
  EXPECT_EQ(ballRec->log, (std::vector<std::string>{"enter Zone", "stay Zone", "exit Zone"}));
  // Still the two entries from before: the exit went to the ball's side, not to the zone that was
  // switched off.
  EXPECT_EQ(rec->log.size(), 2u);
  // A ball destroyed inside a zone leaves it.
  zone->SetActive(true);
  Seconds(0.1f);
  // Drops what switching the zone back on has logged, so that only the exit can follow.
  rec->log.clear();
  Destroy(&ball->object());
  Seconds(0.1f);
  // Recorder reads the collider's name in the exit callback, so the dying collider must still be
  // usable at that moment.
  EXPECT_EQ(rec->log, (std::vector<std::string>{"exit Ball"}));
}

TEST_F(PhysicsTest, ALandingReportsItsImpulseContactsAndSpeed) {
  Ground();
  Object* box = Box("Crate", {0, 2.5f, 0}, {1, 1, 1}, 2);
  auto* rec = box->AddComponent<Recorder>();
  Seconds(1.5f);
  ASSERT_FALSE(rec->enters.empty());
  EXPECT_EQ(rec->log.front(), "hit Ground");
  // A reference into the vector: a later hit could move the storage, so it is read before any more
  // frames run.
  const Collision& c = rec->enters.front();
  // Fell 2 m: about 6.3 m/s, so about 12.5 N s to stop 2 kg.
  EXPECT_NEAR(glm::length(c.relativeVelocity), 6.3f, 0.5f);
  EXPECT_GT(c.impulse.y, 8.f);
  EXPECT_LT(c.impulse.y, 16.f);
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_NEAR(c.contacts[0].point.y, 0, 0.05f);
  EXPECT_GT(c.contacts[0].normal.y, 0.99f);  // toward the box
  // The ground has a collider but no Rigidbody, so there is no body to report.
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(rec->enters.size(), 1u);  // resting is a stay, not new hits
  box->transform().SetPosition({0, 5, 0});
  Seconds(0.04f);
  EXPECT_EQ(rec->log.back(), "left Ground");
}

// From the top down the ray at x = 0 can meet the Zone's top at y = 4, the Crate's at 1.5 and the
// ground at 0. Starting from y = 10, that makes distances of 6, 8.5 and 10.
TEST_F(PhysicsTest, RaysSeeOnlyTheLayersAskedForAndTriggersOnlyWhenAsked) {
  Ground();
  Object* crate = Box("Crate", {0, 1, 0}, {1, 1, 1});
  crate->layer = 8;
  Object* zone = Box("Zone", {0, 3, 0}, {2, 2, 2});
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  RaycastHit hit;
  // The Zone is nearer than the Crate but is a trigger, and a query skips those unless told
  // otherwise.
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "Crate");
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, ~LayerBit(8)));
  EXPECT_EQ(hit.collider->name(), "Ground");
  // A hit on a mesh also names the triangle that was struck.
  EXPECT_GE(hit.triangleIndex, 0);
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, kAllLayers, QueryTriggers::Collide));
  EXPECT_EQ(hit.collider->name(), "Zone");
  // 5 m reaches down to y = 5, a metre above the Zone's top and further still from the Crate.
  EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, -1, 0}, hit, 5));  // too short

  auto all = physics.RaycastAll({0, 10, 0}, {0, -1, 0}, 100, kAllLayers, QueryTriggers::Collide);
  ASSERT_EQ(all.size(), 3u);
  // Hits are expected nearest first.
  EXPECT_EQ(all[0].collider->name(), "Zone");
  EXPECT_EQ(all[2].collider->name(), "Ground");

  // The Crate's side is at x = 0.5, so a thin ray at 0.9 would pass it by 0.4 m. The sphere's 0.5
  // m radius makes it catch.
  ASSERT_TRUE(physics.SphereCast({0.9f, 10, 0}, 0.5f, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "Crate");
  auto near = physics.OverlapSphere({0, 1, 0.9f}, 0.5f);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near[0]->name(), "Crate");
  // The box lies wholly inside the Zone and touches nothing solid, so the answer turns on the
  // trigger setting alone.
  EXPECT_EQ(physics.OverlapBox({0, 3, 0}, Vec3(0.2f)).size(), 0u);
  EXPECT_EQ(physics.OverlapBox({0, 3, 0}, Vec3(0.2f), Quat(1, 0, 0, 0), kAllLayers, QueryTriggers::Collide).size(), 1u);
  // A ray that starts at NaN must report a miss.
  EXPECT_FALSE(physics.Raycast({NAN, 10, 0}, {0, -1, 0}, hit));
  // The collision matrix: a crate on a layer that ignores layer 8 falls through.
  physics.IgnoreLayerCollision(8, 9);
  // If the Crate stopped it, the Ghost would rest at 1.5 + 0.25 = 1.75 m. Falling through, it ends
  // on the ground at 0.25 m.
  Object* ghost = Box("Ghost", {0, 2.2f, 0}, {0.5f, 0.5f, 0.5f}, 1);
  ghost->layer = 9;
  Seconds(1);
  EXPECT_LT(ghost->transform().position().y, 0.5f);
}

// NaN or infinity let into a body would spread to its pose and whatever it touches. The calls are
// therefore expected to be dropped with a warning, leaving the crate at rest on the ground.
TEST_F(PhysicsTest, BadNumbersNeverReachTheBodies) {
  int warnings = 0;
  int sink = Log::AddSink([&](Log::Level l, std::string_view) { warnings += l == Log::Level::Warn; });
  Ground();
  Object* box = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 3);
  auto* rb = box->GetComponent<Rigidbody>();
  Seconds(0.2f);
  for (int i = 0; i < 3; ++i) {
    rb->AddForce({NAN, 0, 0});
    rb->AddTorque({0, INFINITY, 0});
    rb->SetVelocity({0, NAN, 0});
    rb->MovePosition({INFINITY, 0, 0});
    Seconds(0.1f);
  }
  // The sink writes to a local variable through a reference, so it has to go before the test
  // returns.
  Log::RemoveSink(sink);
  EXPECT_TRUE(Finite(box->transform().position()));
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
  // Three rounds of four bad calls make twelve rejections but only four warnings, one for each
  // function called.
  EXPECT_EQ(warnings, 4);  // once for each place, not every call
}

// No connectedBody is set, so the hinge holds the door to the world. The joint's plain fields are
// changed between runs and must take effect without making the joint again.
TEST_F(PhysicsTest, AHingedDoorSwingsToItsLimitAndItsSpringShutsIt) {
  Object* door = Box("Door", {0.5f, 1, 0}, {1, 2, 0.05f}, 10);
  door->GetComponent<Rigidbody>()->SetUseGravity(false);
  auto* hinge = door->AddComponent<HingeJoint>();
  // In the door's own space: half its width from the centre, which puts the hinge line at world
  // (0, 1, 0).
  hinge->anchor = {-0.5f, 0, 0};
  hinge->axis = {0, 1, 0};
  hinge->useLimits = true;
  hinge->limits = {-10, 60, 0};
  hinge->useMotor = true;
  hinge->motor = {90, 200, false};
  Seconds(2);
  // The motor is still on, so it is the upper limit that holds the door here.
  EXPECT_NEAR(hinge->angle(), 60, 3);
  // The hinge holds its edge in place.
  Vec3 edge = door->transform().TransformPoint({-0.5f, 0, 0});
  EXPECT_LT(glm::length(edge - Vec3(0, 1, 0)), 0.02f);
  hinge->useMotor = false;
  hinge->useSpring = true;
  hinge->spring = {40, 8, 0};
  Seconds(4);
  EXPECT_NEAR(hinge->angle(), 0, 2);
  hinge->spring.targetPosition = -40;  // beyond the lower limit: stops there
  Seconds(3);
  EXPECT_NEAR(hinge->angle(), -10, 2);
}

// One walker goes through all the obstacles in turn, so each leg starts where the last one ended.
// The Step covers z 3 to 5, the Ledge's near face is at z = -3 and the Wall's at x = 2.75.
TEST_F(PhysicsTest, AWalkerClimbsAStepSlidesAlongAWallAndStaysGrounded) {
  Ground();
  Box("Step", {0, 0.1f, 4}, {4, 0.2f, 2});    // 0.2 m: climbable
  Box("Ledge", {0, 0.3f, -4}, {4, 0.6f, 2});  // 0.6 m: a wall
  Box("Wall", {3, 1.5f, 0}, {0.5f, 3, 30});
  Object* man = world.Create("Walker");
  auto* cc = man->AddComponent<CharacterController>();
  cc->SetRadius(0.3f);
  cc->SetHeight(1.8f);
  cc->SetCenter({0, 0.9f, 0});
  // Walks at 2 m/s. Move() takes a displacement, hence the factor 0.02, and is called once before
  // each frame.
  auto walk = [&](Vec3 dir, float seconds) {
    float vy = 0;
    for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
      // On the ground a steady 2 m/s downward keeps the walker pressed to it; in the air gravity
      // adds up from frame to frame.
      vy = cc->isGrounded() ? -2.f : vy - 9.81f * 0.02f;
      cc->Move((dir * 2.f + Vec3(0, vy, 0)) * 0.02f);
      world.Frame(0.02);
    }
  };
  walk({0, 0, 0}, 0.5f);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(man->transform().position().y, 0, 0.05f);
  walk({0, 0, 1}, 2.5f);  // onto the step
  EXPECT_NEAR(man->transform().position().y, 0.2f, 0.05f);
  EXPECT_GT(man->transform().position().z, 3.5f);
  walk({0, 0, -1}, 6);  // down again, then against the ledge
  EXPECT_NEAR(man->transform().position().y, 0, 0.05f);
  // The Ledge's face, plus the radius, plus the 0.02 m gap that the controller keeps.
  EXPECT_NEAR(man->transform().position().z, -3 + 0.3f + 0.02f, 0.05f);
  walk(glm::normalize(Vec3(1, 0, 1)), 3);  // into the wall at a slant: slides along it
  Vec3 p = man->transform().position();
  EXPECT_NEAR(p.x, 3 - 0.25f - 0.3f - 0.02f, 0.05f);
  // The slant would meet the wall near z = -2.68 + 2.43 = -0.25. Ending above 0 means the walker
  // went on along it instead of stopping there.
  EXPECT_GT(p.z, 0.f);
  EXPECT_TRUE(cc->isGrounded());
  // Triggers hear the walker.
  Object* chair = Box("Chair", p + Vec3(0, 0.5f, 0), {1, 1, 1});
  chair->GetComponent<BoxCollider>()->SetTrigger(true);
  auto* rec = chair->AddComponent<Recorder>();
  // The walker only stands still inside the new trigger. It has no Rigidbody, so the controller
  // itself must count as a collider.
  walk({0, 0, 0}, 0.1f);
  ASSERT_FALSE(rec->log.empty());
  EXPECT_EQ(rec->log.front(), "enter Walker");

  // Slopes: 25 degrees is walked up, 60 is a wall.
  for (float slope : {25.f, 60.f}) {
    Object* ramp = Box("Ramp", {-20, 0, 5}, {3, 0.2f, 8});
    // The far end tilts up and the near end sinks into the ground, so the walker meets the surface
    // at ground level near z = 4.8. At 25 degrees the last metre or so of the 6 m walk gains more
    // than 0.4 m.
    ramp->transform().SetRotation(Euler(-slope, 0, 0));
    man->transform().SetPosition({-20, 0, 0});
    walk({0, 0, 0}, 0.2f);
    walk({0, 0, 1}, 3);
    if (slope < 45)
      EXPECT_GT(man->transform().position().y, 0.4f) << slope;
    else
      EXPECT_LT(man->transform().position().y, 0.35f) << slope;
    // Both ramps use the same spot, so the first must be gone before the second is built.
    Destroy(ramp);
  }
}

// At 150 m/s a bullet covers 3 m in 0.02 s, while the Pane is 0.1 m thick. Poses at z = 0, 3 and 6
// never touch it, so only a check along the path can find it.
TEST_F(PhysicsTest, FastSmallBodiesNeedContinuousDetectionToStopAtAThinWall) {
  Box("Pane", {0, 0, 5}, {4, 4, 0.1f});
  for (auto mode : {CollisionDetection::Discrete, CollisionDetection::Continuous}) {
    Rigidbody* b = Ball(world, "Bullet", {0, 0, 0}, {0, 0, 150}, 0.05f);
    b->SetCollisionDetection(mode);
    Seconds(0.2f);
    float z = b->object().transform().position().z;
    if (mode == CollisionDetection::Continuous)
      EXPECT_LT(z, 5.f);
    else
      EXPECT_GT(z, 5.f);  // passes through: the reason for the option
    // Clears the way for the next bullet, which starts from the same place.
    Destroy(&b->object());
  }
}

TEST_F(PhysicsTest, AKinematicPlatformCarriesAndPushesWhileABrokenOffPartFliesFree) {
  Ground();
  Object* lift = Box("Lift", {0, 0.25f, 0}, {3, 0.5f, 3}, 50);
  auto* lrb = lift->GetComponent<Rigidbody>();
  lrb->SetKinematic(true);
  // Starts 1 cm above the lift's top at 0.5 m and settles to a centre height of 1.0 m, so a rise
  // of 1 m should bring it to 2.0 m.
  Object* crate = Box("Crate", {0, 1.01f, 0}, {1, 1, 1}, 5);
  auto* rec = lift->AddComponent<Recorder>();
  Seconds(0.5f);
  for (int i = 0; i < 50; ++i) {  // up 1 m in a second
    // MovePosition sets a target for the coming step, so it is given anew before each frame.
    lrb->MovePosition(lift->transform().position() + Vec3(0, 0.02f, 0));
    Seconds(0.02f);
  }
  EXPECT_NEAR(lift->transform().position().y, 1.25f, 0.01f);
  EXPECT_NEAR(crate->transform().position().y, 2.0f, 0.06f);
  // A single hit also shows that the crate never lost contact on the way up.
  EXPECT_EQ(rec->log, (std::vector<std::string>{"hit Crate"}));  // the ground it stood on is no collision

  // A part of a compound gets its own body, leaves its parent and flies off.
  Object* car = Box("Shell", {10, 0.5f, 0}, {2, 1, 4}, 1000);
  Object* bumper = Box("Bumper", {10, 0.5f, 2.2f}, {2, 0.4f, 0.3f});
  // The bumper has no Rigidbody of its own, so under the Shell its collider becomes part of the
  // Shell's body.
  bumper->transform().SetParent(&car->transform());
  Seconds(1);
  auto* shell = car->GetComponent<Rigidbody>();
  EXPECT_EQ(bumper->GetComponent<BoxCollider>()->attachedRigidbody(), shell);
  RaycastHit hit;
  // z = 2.25 is beyond the Shell's end at 2.0, so only the bumper is in the way. The hit names the
  // part's collider but the whole's body.
  ASSERT_TRUE(physics.Raycast({10, 5, 2.25f}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, bumper->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidbody, shell);
  auto* part = bumper->AddComponent<Rigidbody>();
  part->SetMass(2);
  bumper->transform().SetParent(nullptr);
  // VelocityChange ignores mass: 3 m/s for 0.2 s moves the bumper from z = 2.2 to about 2.8. As an
  // impulse on 2 kg it would reach only 2.5 and fail the check below.
  part->AddForce({0, 4, 3}, ForceMode::VelocityChange);
  Seconds(0.2f);
  EXPECT_EQ(bumper->GetComponent<BoxCollider>()->attachedRigidbody(), part);
  EXPECT_GT(bumper->transform().position().z, 2.6f);
  EXPECT_LT(glm::length(shell->velocity()), 0.1f);

  // Frozen for a respawn: kinematic, moved, velocity gone, then free again.
  part->SetKinematic(true);
  part->SetPositionAndRotation({-10, 3, 0}, Quat(1, 0, 0, 0));
  part->SetVelocity({0, 0, 0});
  // A free body would drop more than a metre in this time; a kinematic one must hold its height.
  Seconds(0.5f);
  EXPECT_NEAR(bumper->transform().position().y, 3, 1e-3f);
  part->SetKinematic(false);
  Seconds(0.3f);
  EXPECT_LT(bumper->transform().position().y, 3.f);
  // No sideways drift: none of the speed from before the freeze has come back.
  EXPECT_NEAR(bumper->transform().position().x, -10, 0.01f);
}

TEST_F(PhysicsTest, ACrateSlidesAcrossAFineMeshWithoutCatchingOnItsEdges) {
  Object* g = Ground(100, 0, 100);  // 1 m cells: an edge every half metre or so
  // Both surfaces need zero friction, because friction is averaged and one slippery side alone
  // would still slow the crate.
  g->GetComponent<MeshCollider>()->SetMaterial({0, 0});
  Object* crate = Box("Crate", {0.3f, 0.5f, -50}, {1, 1, 1}, 10);
  crate->GetComponent<BoxCollider>()->SetMaterial({0, 0});
  Seconds(0.5f);
  crate->GetComponent<Rigidbody>()->SetVelocity({3, 0, 10});
  float tilt = 0;
  for (int i = 0; i < 200; ++i) {
    Seconds(0.02f);
    // Compares up directions, so yaw does not count. Taking the largest value over all frames
    // catches a brief tip that has righted itself by the end.
    tilt = std::max(tilt, Angle(crate->transform().rotation() * Vec3Up, Vec3Up));
  }
  // 200 frames at 10 m/s make 40 m, from z = -50 to -10. Catching on an edge would cost speed and
  // leave it short.
  EXPECT_NEAR(crate->transform().position().z, -10, 0.5f);
  EXPECT_LT(tilt, 3.f);
  EXPECT_GT(crate->transform().position().y, 0.45f);
}

// The tow is kinematic, so the trailer's 200 kg cannot pull it off its path. With friction
// removed, the hitch is what moves the trailer.
TEST_F(PhysicsTest, ATrailerOnABallJointFollowsItsTowAndSwingsFreely) {
  Object* g = Ground();
  g->GetComponent<MeshCollider>()->SetMaterial({0, 0});
  Object* tow = Box("Tow", {0, 1, 0}, {1, 1, 1}, 100);
  auto* towBody = tow->GetComponent<Rigidbody>();
  towBody->SetKinematic(true);
  Object* trailer = Box("Trailer", {0, 1, -2.5f}, {1.5f, 0.6f, 3}, 200);
  trailer->GetComponent<BoxCollider>()->SetMaterial({0, 0});
  auto* hitch = trailer->AddComponent<BallJoint>();
  hitch->connectedBody = towBody;
  hitch->anchor = {0, 0, 2};  // 0.5 m ahead of the trailer's nose, at the tow's back
  Seconds(0.5f);
  for (int i = 0; i < 100; ++i) {  // 5 m forward, bending 30 degrees to the right
    float t = static_cast<float>(i + 1) / 100.f;
    towBody->MovePosition({t * 2.f, 1, t * 5.f});
    towBody->MoveRotation(Euler(0, 30 * t, 0));
    Seconds(0.02f);
  }
  Seconds(0.5f);
  Vec3 onTrailer = trailer->transform().TransformPoint({0, 0, 2});
  Vec3 onTow = tow->transform().TransformPoint({0, 0, -0.5f});
  // Both points are the hitch, worked out once from each body; they drift apart if the joint gives
  // way.
  EXPECT_LT(glm::length(onTrailer - onTow), 0.05f);
  EXPECT_GT(trailer->transform().position().z, 1.5f);
  // Pulled round, yet on a heading of its own: the hitch does not hold it.
  float yaw = trailer->transform().eulerAngles().y;
  EXPECT_GT(yaw, 2.f);
  // A joint that also locked rotation would bring the trailer to the tow's 30 degrees.
  EXPECT_GT(std::fabs(yaw - 30), 5.f);
}

TEST_F(PhysicsTest, ABodyUnderAMovingBodyIsNotDraggedByItsParentsWrites) {
  // A loose flap under a falling, interpolated crate: each body goes its own
  // way, whatever order the frame writes them in.
  Object* crate = Box("Crate", {0, 10, 0}, {1, 1, 1}, 10);
  crate->GetComponent<Rigidbody>()->SetInterpolation(Interpolation::Interpolate);
  Object* flap = Box("Flap", {3, 10, 0}, {0.5f, 0.5f, 0.5f}, 1);
  flap->transform().SetParent(&crate->transform());
  auto* flapBody = flap->GetComponent<Rigidbody>();
  flapBody->SetUseGravity(false);
  // At 0.013 s a frame against 0.02 s a step, some frames run no step and only write an
  // interpolated pose. In 0.39 s the crate drops about 0.75 m, and none of that may reach the
  // flap.
  for (int i = 0; i < 30; ++i) world.Frame(0.013);  // frames and steps out of step
  EXPECT_LT(crate->transform().position().y, 9.5f);
  EXPECT_NEAR(flap->transform().position().y, 10, 1e-3f);
  EXPECT_NEAR(flapBody->position().y, 10, 1e-3f);
  // Moving the parent by hand still carries the child.
  Vec3 offset = flap->transform().position() - crate->transform().position();
  crate->transform().SetPosition({0, 20, 0});
  // Unlike the engine's own writes, a move by hand must carry the child's body along, keeping the
  // offset just measured.
  world.Frame(0.02);
  EXPECT_NEAR(flapBody->position().y, 20 + offset.y, 1e-3f);
  EXPECT_NEAR(flapBody->position().x, 3, 1e-3f);
}

// Makes one random change a frame for 400 frames. The main check is that the engine gets through
// it all; the end only asks that surviving positions are finite.
TEST_F(PhysicsTest, BodiesCollidersAndJointsComingAndGoingInAnyOrderLeaveTheWorldSound) {
  Ground();
  // A Ref reads as null once its object is gone, which a raw pointer could not show.
  std::vector<Ref<Object>> things;
  Random& rnd = world.random();
  auto pick = [&]() -> Object* {
    if (things.empty()) return nullptr;
    // The upper bound of the integer Range is exclusive, so the index stays inside the vector.
    return things[static_cast<size_t>(rnd.Range(0, static_cast<int>(things.size())))].get();
  };
  for (int frame = 0; frame < 400; ++frame) {
    switch (rnd.Range(0, 10)) {
      case 0:
        things.push_back(Box("Crate", {rnd.Range(-5.f, 5.f), 3, rnd.Range(-5.f, 5.f)}, Vec3(0.5f), 2));
        break;
      case 1: {
        Object* o = Box("Zone", {rnd.Range(-5.f, 5.f), 1, 0}, Vec3(2));
        o->GetComponent<BoxCollider>()->SetTrigger(true);
        o->AddComponent<Recorder>();
        things.push_back(o);
        break;
      }
      case 2:
        if (Object* o = pick()) Destroy(o);
        break;
      case 3:
        if (Object* o = pick()) o->SetActive(!o->activeSelf());
        break;
      case 4:
        if (Object* o = pick(); o && o->GetComponent<Collider>())
          o->GetComponent<Collider>()->SetEnabled(rnd.Range(0, 2) == 1);
        break;
      case 5:
        // Refusing a b that already lies under a keeps the hierarchy free of loops.
        if (Object* a = pick(), *b = pick(); a && b && a != b && !b->transform().IsChildOf(a->transform()))
          a->transform().SetParent(&b->transform());
        break;
      case 6:
        if (Object* o = pick(); o && o->GetComponent<Rigidbody>())
          o->GetComponent<Rigidbody>()->SetKinematic(rnd.Range(0, 2) == 1);
        break;
      case 7:
        if (Object* o = pick()) {
          // Takes the body away or adds one, also on nested objects and on bodies that joints are
          // tied to, so colliders keep changing owner.
          if (auto* rb = o->GetComponent<Rigidbody>())
            Destroy(rb);
          else
            o->AddComponent<Rigidbody>();
        }
        break;
      case 8:
        if (Object* a = pick(), *b = pick();
            a && b && a != b && a->GetComponent<Rigidbody>() && b->GetComponent<Rigidbody>()) {
          auto* j = a->AddComponent<BallJoint>();
          j->connectedBody = b->GetComponent<Rigidbody>();
        }
        break;
      // Reached for 9 alone, since Range(0, 10) yields 0 to 9. Only the root is kept; the Rig is
      // just a set of pointers.
      default: {
        auto car = Car({rnd.Range(-5.f, 5.f), 1, 8});
        car.Drive(200, 0);
        things.push_back(car.root);
        break;
      }
    }
    world.Frame(0.02);
    // Runs after the frame, so that pick() does not keep drawing entries whose objects have gone.
    std::erase_if(things, [](const Ref<Object>& r) { return !r; });
  }
  for (auto& r : things) {
    if (Object* o = r.get()) {
      EXPECT_TRUE(Finite(o->transform().position())) << o->name;
    }
  }
}

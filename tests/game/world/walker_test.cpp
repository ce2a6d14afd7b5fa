// The walking character: speeds, turning, jumps, the look and who moves it.
#include <gtest/gtest.h>

#include "engine/anim/animation.hpp"
#include "engine/ui/widgets.hpp"
#include "game/world/sticks.hpp"
#include "world_fixture.hpp"

using namespace ravik;

namespace {

struct WalkerTest : test::WorldFixture {
  Walker w = MakeWalker();
  void SetUp() override { Seconds(0.5f); }  // settled on the ground
  float Speed() { return Flat(w.root->GetComponent<CharacterController>()->velocity()); }
};

TEST_F(WalkerTest, WalksAndSprintsCameraRelativeAndFacesTheCamera) {
  w.camera->transform().SetRotation(Euler(0, 90, 0));  // the camera looks along +x
  w.in->move = {0, 1};
  Seconds(1);
  EXPECT_NEAR(Speed(), 2, 0.05f);
  Vec3 v = w.root->GetComponent<CharacterController>()->velocity();
  EXPECT_GT(v.x, 1.9f);  // forward for the camera is +x
  w.in->sprint = true;
  Seconds(1);
  EXPECT_NEAR(Speed(), 5.335f, 0.05f);
  // Sideways the body still turns to the camera's facing, not the way it walks.
  w.in->sprint = false;
  w.in->move = {1, 0};
  Seconds(3);
  EXPECT_NEAR(w.root->transform().eulerAngles().y, 90, 2);
}

TEST_F(WalkerTest, ALetGoStickSlowsToRestAndKeepsTheHeadingSprintOrNot) {
  w.in->move = {0, 1};
  Seconds(1);
  float yaw = w.root->transform().eulerAngles().y;
  w.in->move = {0, 0};
  w.in->sprint = true;
  Seconds(1);
  EXPECT_EQ(w.body->_speed, 0);
  EXPECT_NEAR(w.root->transform().eulerAngles().y, yaw, 0.01f);
}

TEST_F(WalkerTest, JumpsToItsHeightButNotAgainRightAfterLandingNorFromTheAir) {
  float y0 = w.root->transform().position().y;
  w.in->jump = true;
  float top = y0;
  for (int i = 0; i < 60; ++i) {
    world.Frame(0.02);
    top = std::max(top, w.root->transform().position().y);
  }
  // About the jump height (the press counts on each frame the feet are still near the ground).
  EXPECT_GT(top - y0, 1.1f);
  EXPECT_LT(top - y0, 1.5f);
  EXPECT_FALSE(w.in->jump);  // a press held into the air is dropped
  // Landed: a jump pressed at once waits out the 0.5 s.
  Seconds(0.3f);
  ASSERT_TRUE(w.body->Grounded);
  w.body->_jumpTimeoutDelta = 0.4f;
  w.in->jump = true;
  Seconds(0.1f);
  EXPECT_LT(w.root->transform().position().y - y0, 0.05f);
}

TEST_F(WalkerTest, TheLookTurnsTheCameraTargetWithinItsPitchLimits) {
  Object* target = w.body->CameraTarget.get();
  w.in->look = {0.05f, 0.05f};  // too small to count
  Seconds(0.5f);
  EXPECT_EQ(w.body->_cameraTargetPitch, 0);
  w.in->look = {50, 100};
  Seconds(2);
  EXPECT_FLOAT_EQ(w.body->_cameraTargetPitch, 70);
  EXPECT_NEAR(target->transform().eulerAngles().x, 70, 0.1f);
  w.in->look = {0, -100};
  Seconds(3);
  EXPECT_FLOAT_EQ(w.body->_cameraTargetPitch, -30);
}

TEST_F(WalkerTest, InARoomOnlyTheOwnersCopyMoves) {
  w.body->inRoom = true;
  Vec3 at = w.root->transform().position();
  w.in->move = {0, 1};
  w.in->look = {50, 0};
  Seconds(1);
  EXPECT_EQ(w.root->transform().position(), at);
  EXPECT_EQ(w.body->_cameraTargetYaw, 0);
  w.body->ownedLocally = true;
  Seconds(1);
  EXPECT_GT(Flat(w.root->transform().position() - at), 1);
}

TEST_F(WalkerTest, TheWalkingStickDrivesTheTwoAnimationFloats) {
  auto ctl = std::make_shared<AnimatorController>();
  auto* anim = w.root->AddComponent<Animator>(ctl);
  Object* ui = world.Create("Stick");
  auto* stick = ui->AddComponent<UIVirtualJoystick>();
  auto* ak = w.root->AddComponent<Animator_Kontrol>();
  ak->animator = anim;
  ak->joystick = stick;
  ak->body = w.body;
  stick->joystickXValue = -1;
  stick->joystickYValue = 0.5f;
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(anim->GetFloat("Yatay"), -3);
  EXPECT_FLOAT_EQ(anim->GetFloat("Dikey"), 1.5f);
  stick->joystickXValue = stick->joystickYValue = 0;
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(anim->GetFloat("Yatay"), 0);
  EXPECT_FLOAT_EQ(anim->GetFloat("Dikey"), 0);
}

}  // namespace

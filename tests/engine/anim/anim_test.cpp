/*
 * Steps a small world by hand and reads the transforms that animation leaves behind. The clips
 * hold one constant pose each, so any value between two poses must come from fading or blending
 * and not from the clips. Frames advance the clock by a fixed 0.02 s, which turns frame counts
 * into exact times. The arm solver is tested in the same way, by placing the target, running a
 * frame and measuring where the joints end up.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation.hpp"
#include "engine/anim/two_bone_ik.hpp"
#include "engine/core/world.hpp"

using namespace ravik;

namespace {

std::shared_ptr<AnimationClip> HingeClip(float yaw) {
  auto c = std::make_shared<AnimationClip>();
  Quat q = Euler(0, yaw, 0);
  // The first field names the object the channel moves, here a child of the animated one. Both
  // keys hold the same rotation, stored as x, y, z, w.
  c->channels.push_back(
      {"Hinge", AnimationClip::Property::Rotation, {0, 0.5f}, {Vec4(q.x, q.y, q.z, q.w), Vec4(q.x, q.y, q.z, q.w)}});
  return c;
}

std::shared_ptr<AnimationClip> Slide(Vec3 to) {
  auto c = std::make_shared<AnimationClip>();
  c->loop = true;
  // An empty name addresses the object that carries the animator.
  c->channels.push_back({"", AnimationClip::Property::Position, {0, 1}, {Vec4(to, 0), Vec4(to, 0)}});
  return c;
}

struct AnimTest : ::testing::Test {
  World world{std::make_unique<ManualClock>()};
  void SetUp() override { InstallAnimation(world); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.02);
  }
};

}  // namespace

TEST_F(AnimTest, ABoolSwingsTheBootOpenAndClosedWithACrossFade) {
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddBool("KiaBagaj");
  int closed = ctl->AddState("Closed", HingeClip(0));
  int open = ctl->AddState("Open", HingeClip(80));
  // A fade of 0.2 s takes ten of the test's frames.
  ctl->AddTransition(closed, open, {{"KiaBagaj", Condition::If}}, 0.2f);
  ctl->AddTransition(open, closed, {{"KiaBagaj", Condition::IfNot}}, 0.2f);
  Object* boot = world.Create("Boot");
  Object* hinge = world.Create("Hinge", boot);
  auto* anim = boot->AddComponent<Animator>(ctl);
  Frames(5);
  EXPECT_EQ(anim->currentStateName(), "Closed");
  anim->SetBool("KiaBagaj", true);
  Frames(5);  // half way through the fade
  float mid = EulerAngles(hinge->transform().localRotation()).y;
  // Wide bounds, since the fade need only be under way, not follow a certain curve.
  EXPECT_GT(mid, 10);
  EXPECT_LT(mid, 70);
  // Fifteen frames since the switch make 0.3 s, well past the end of the fade.
  Frames(10);
  EXPECT_EQ(anim->currentStateName(), "Open");
  EXPECT_NEAR(EulerAngles(hinge->transform().localRotation()).y, 80, 0.1);
  anim->SetBool("KiaBagaj", false);
  Frames(20);
  // Compares by the shortest turn, so an angle read back as 359.99 counts as nearly zero.
  EXPECT_NEAR(DeltaAngle(0, EulerAngles(hinge->transform().localRotation()).y), 0, 0.1);
  anim->SetFloat("Unknown", 2);  // undeclared parameters are created, not refused
  EXPECT_EQ(anim->GetFloat("Unknown"), 2);
}

TEST_F(AnimTest, TwoBlendFloatsPickTheWalkDirection) {
  auto ctl = std::make_shared<AnimatorController>();
  // Each clip sits at a point whose first number is Yatay and second Dikey, so Dikey = 3 with
  // Yatay = 0 lands right on the clip that moves to z = 1.
  ctl->AddBlendState("Move", "Yatay", "Dikey",
                     {{Slide({0, 0, 0}), {0, 0}}, {Slide({0, 0, 1}), {0, 3}}, {Slide({1, 0, 0}), {3, 0}}});
  Object* body = world.Create("Body");
  auto* anim = body->AddComponent<Animator>(ctl);
  anim->SetFloat("Dikey", 3);
  Frames(2);
  EXPECT_NEAR(body->transform().localPosition().z, 1, 1e-4);
  anim->SetFloat("Dikey", 0);
  // Half way from the idle clip at 0 to the side step at 3, so x should come out near 0.5.
  anim->SetFloat("Yatay", 1.5f);
  Frames(2);
  Vec3 p = body->transform().localPosition();
  EXPECT_GT(p.x, 0.3f);  // between idle and the side step
  EXPECT_LT(p.x, 0.7f);
}

TEST_F(AnimTest, TwoBoneIkPutsTheHandOnTheTargetAndKeepsTheArmLengths) {
  Object* shoulder = world.Create("Shoulder");
  Object* elbow = world.Create("Elbow", shoulder);
  elbow->transform().SetLocalPosition({0, 0, 0.3f});
  Object* hand = world.Create("Hand", elbow);
  hand->transform().SetLocalPosition({0, 0, 0.3f});
  Object* target = world.Create("Grip");
  // About 0.41 from the shoulder and so within the 0.6 that the two bones reach together, which
  // means the elbow has to bend.
  target->transform().SetPositionAndRotation({0.2f, -0.2f, 0.3f}, Euler(0, 0, 45));
  Object* hint = world.Create("Hint");
  hint->transform().SetPosition({0, 1, 0.3f});
  auto* ik = shoulder->AddComponent<TwoBoneIK>();
  ik->root = shoulder;
  ik->mid = elbow;
  ik->tip = hand;
  ik->target = target;
  ik->hint = hint;
  Frames(1);
  EXPECT_LT(glm::length(hand->transform().position() - target->transform().position()), 1e-3f);
  EXPECT_NEAR(glm::length(elbow->transform().position() - shoulder->transform().position()), 0.3f, 1e-4);
  EXPECT_GT(elbow->transform().position().y, -0.2f);  // bent toward the hint
  EXPECT_LT(Angle(hand->transform().rotation(), target->transform().rotation()), 0.5f);
  // Out of reach: the arm points at the target, fully stretched, and stays finite.
  target->transform().SetPosition({0, 0, 5});
  Frames(1);
  // The target is 5 away, so the hand stops at the sum of the bone lengths, 0.3 + 0.3.
  EXPECT_NEAR(hand->transform().position().z, 0.6f, 1e-2);
  // From here the check is simply that the frame finishes with the weights at zero and the target
  // destroyed.
  ik->weight = 0;
  ik->targetRotationWeight = 0;
  Destroy(target);
  Frames(1);  // no target: nothing moves, nothing breaks
}

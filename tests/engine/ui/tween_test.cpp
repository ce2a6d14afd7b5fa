/*
 * Steps a manual clock 0.02 s at a time and reads the animated fields back after a counted number
 * of frames. Frames times 0.02, set against a tween's duration, tell whether it should still be
 * running, and lambdas record the completions. Four tests share the fixture's world and tween
 * system; the last builds its own world to show that the interface brings tweens along.
 */
#include <gtest/gtest.h>

#include "ui_fixture.hpp"

using namespace ravik;
using ravik::testing::UiFixture;

using Tweening = UiFixture;

TEST_F(Tweening, EveryEaseEndsExactlyAtTheTargetAndCompletesOnce) {
  const Ease eases[] = {Ease::Linear,  Ease::InSine,    Ease::OutSine,   Ease::InOutSine, Ease::InQuad,
                        Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic,
                        Ease::InBack,  Ease::OutBack,   Ease::OutBounce, Ease::OutElastic};
  for (Ease e : eases) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6f);
    // The end must be exactly 1, while the start may be off by rounding.
    EXPECT_EQ(Evaluate(e, 1), 1);
    Object* o = ui::MakeObject(canvas, "Box");
    RectTransform* rt = ui::Rt(o);
    rt->anchoredPosition = {10, 20};
    int done = 0;
    const Vec2 to{123.4f, -56.7f};
    // 0.33 s needs 17 frames of 0.02 s, so 8 frames leave it about halfway and 28 in all are well
    // past the end.
    Tweens::MoveAnchored(*rt, to, 0.33f).SetEase(e).OnComplete([&] { ++done; });
    Frame(8);  // 0.16 s: on its way
    EXPECT_NE(rt->anchoredPosition, to);
    EXPECT_EQ(done, 0);
    Frame(20);
    EXPECT_EQ(rt->anchoredPosition, to);
    EXPECT_EQ(done, 1);
  }
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(Tweening, FadesFollowTheTimeScaleButARealTimeDelayDoesNot) {
  Object* panel = ui::MakePanel(canvas, "Panel");
  auto* group = panel->AddComponent<CanvasGroup>();
  group->alpha = 0;
  bool opened = false;
  world.time().timeScale = 0;
  Tweens::DelayedCall(0.5f, [&] { opened = true; }).SetRealTime();
  Tweens::Fade(*group, 1, 0.3f);
  Frame(30);  // 0.6 s of real time, none of game time
  EXPECT_TRUE(opened);
  EXPECT_EQ(group->alpha, 0);
  // The fade has not moved at time scale 0, so its whole 0.3 s is still ahead from here.
  world.time().timeScale = 1;
  Frame(14);
  EXPECT_LT(group->alpha, 1);
  Frame();  // 15 frames of 0.02 s: the 0.3 s fade ends on this one
  EXPECT_EQ(group->alpha, 1);
}

TEST_F(Tweening, KilledOrOrphanedTweensEndWithoutCompleting) {
  Image* img = ui::MakeImage(canvas, "Img", Color::White());
  int done = 0;
  Tweens::Fade(*img, 0, 1).OnComplete([&] { ++done; });
  Tweens::Scale(img->object().transform(), Vec3(2), 1).OnComplete([&] { ++done; });
  Frame(5);
  // Kill goes by the target a tween was started on: the fade belongs to the Image, the scale to
  // its transform. So the count is 1, and the scale is left for the object's destruction to end.
  EXPECT_EQ(Tweens::Kill(img), 1);
  Object* other = ui::MakeObject(canvas, "Other");
  Tweens::Rotate(other->transform(), {0, 0, 90}, 1).OnComplete([&] { ++done; });
  Frame();
  world.Destroy(other);
  world.Destroy(&img->object());
  // 80 frames are 1.6 s, longer than the 1 s tweens, so a late completion would show.
  Frame(80);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tweens.count(), 0u);

  // Killing with completion jumps to the end and completes.
  Object* box = ui::MakeObject(canvas, "Box");
  Tween t = Tweens::Rotate(box->transform(), {0, 0, 270}, 1).OnComplete([&] { ++done; });
  Frame(10);
  t.Kill(true);
  EXPECT_EQ(done, 1);
  // 270 must come back as 270, not as the equal turn of -90.
  EXPECT_NEAR(box->transform().localEulerAngles().z, 270, 1e-3f);
  EXPECT_FALSE(t.active());
}

TEST_F(Tweening, MovesAndTurnsWorkInTheWorldOrTheParent) {
  Object* parent = world.Create("Parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  Object* cam = world.Create("Camera", parent);
  Tweens::Move(cam->transform(), {1, 2, 3}, 0.5f);
  Tweens::RotateTo(cam->transform(), Euler(10, 200, 0), 0.5f).SetEase(Ease::InOutSine);
  // 0.5 s is 25 frames: the first 10 stop partway, the next 20 run past the end.
  Frame(10);
  Quat mid = cam->transform().rotation();
  EXPECT_GT(Angle(mid, Euler(10, 200, 0)), 1);
  Frame(20);
  Vec3 p = cam->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-4f);
  EXPECT_NEAR(p.y, 2, 1e-4f);
  EXPECT_NEAR(p.z, 3, 1e-4f);
  EXPECT_LT(Angle(cam->transform().rotation(), Euler(10, 200, 0)), 0.01f);
  // Local: in the parent's axes.
  Tweens::MoveLocal(cam->transform(), {0, 0, 2}, 0.2f);
  Tweens::RotateLocal(cam->transform(), {0, 350, 0}, 0.2f);
  Frame(15);
  EXPECT_EQ(cam->transform().localPosition(), Vec3(0, 0, 2));
  // The parent's quarter turn about y points its z axis along world x, so 2 along local z lands at
  // 10 + 2 = 12.
  EXPECT_NEAR(cam->transform().position().x, 12, 1e-4f);
  EXPECT_NEAR(cam->transform().localEulerAngles().y, 350, 1e-3f);
}

TEST(TweensWithTheInterface, RunWithoutATweenSystemOfTheirOwn) {
  World world{std::make_unique<ManualClock>()};
  Input input;
  UiSystem ui;
  ui.Install(world, input);
  // Installing the interface alone must set a current tween system; the fade below runs on it.
  ASSERT_NE(Tweens::Current(), nullptr);
  Object* canvas = ui::MakeCanvas(world, "C");
  auto* g = canvas->AddComponent<CanvasGroup>();
  bool done = false;
  Tweens::Fade(*g, 0.25f, 0.1f).OnComplete([&] { done = true; });
  for (int i = 0; i < 6; ++i) world.Frame(0.02);
  EXPECT_TRUE(done);
  EXPECT_EQ(g->alpha, 0.25f);
}

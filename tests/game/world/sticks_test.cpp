// The on-screen sticks: what a drag, a key or a release makes them read.
#include <gtest/gtest.h>

#include "engine/ui/widgets.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_fixture.hpp"
#include "game/world/sticks.hpp"

using namespace ravik;

namespace {

// Each test drives a stick by calling its pointer handlers directly with a made-up event, so the
// result depends on the event's position and the laid-out rectangles.
struct Sticks : ravik::testing::UiFixture {
  // A stick whose 200-unit background sits in the middle of the screen.
  template <class S>
  S* Make(const char* name = "Stick") {
    // The three images nest as area, background and knob. With the background 200 units wide its
    // radius is 100, so a push of 50 units reads 0.5.
    Object* area = &ui::MakeImage(canvas, name, Color::Clear(), {600, 600})->object();
    Object* bg = &ui::MakeImage(area, "Background", Color::White(), {200, 200})->object();
    Object* knob = &ui::MakeImage(bg, "Handle", Color::White(), {60, 60})->object();
    auto* s = area->AddComponent<S>();
    s->background = ui::Rt(bg);
    s->handle = ui::Rt(knob);
    // The layout must be up to date before a test presses, because the handlers measure the finger
    // against the background's place on screen.
    Frame();
    ui.UpdateLayout();
    return s;
  }
  PointerEvent At(Vec2 p) {
    PointerEvent e;
    e.position = p;
    return e;
  }
  // The middle of a 1920 by 1080 screen, in the same units as the pointer positions.
  static constexpr Vec2 kCentre{960, 540};
};

TEST_F(Sticks, ADragPastTheRimReadsAUnitInputAndTheKnobStopsAtTheRim) {
  auto* s = Make<FixedJoystick>();
  s->SetHandleRange(-1.5f);                      // stored as its size
  // 200 units over a radius of 100 is 2, cut back to 1. The knob's travel is radius times handle
  // range, 100 * 1.5 = 150, so the range scales the knob but not the input.
  s->OnPointerDown(At(kCentre + Vec2(200, 0)));  // twice the radius
  EXPECT_NEAR(s->input.x, 1, 1e-4f);
  EXPECT_NEAR(s->input.y, 0, 1e-4f);
  EXPECT_NEAR(s->handle->anchoredPosition.x, 150, 1e-3f);
  s->OnPointerUp(At(kCentre));
  EXPECT_EQ(s->input, Vec2(0));
  EXPECT_EQ(s->handle->anchoredPosition, Vec2(0));
}

TEST_F(Sticks, TheDeadZoneReadsZero) {
  auto* s = Make<FixedJoystick>();
  // A push of 20 units is 20 / 100 = 0.2, exactly the dead zone, and still reads zero. Beyond it
  // the input is not rescaled: 50 units read 0.5.
  s->SetDeadZone(0.2f);
  s->OnPointerDown(At(kCentre + Vec2(0, 20)));
  EXPECT_EQ(s->input, Vec2(0));
  s->OnDrag(At(kCentre + Vec2(0, 50)));
  EXPECT_NEAR(s->input.y, 0.5f, 1e-4f);
}

TEST_F(Sticks, GameSticksReadUpAsNegativeDroneSticksAsPositive) {
  auto* game = Make<FixedJoystick>("Game");
  auto* drone = Make<FixedJoystick_Drone>("Drone");
  // The push gives an input of (0.5, 0.8), whose length of about 0.94 is inside the rim, so
  // nothing is clamped. The game stick multiplies by 50 and flips the vertical axis (25, -40); the
  // drone stick multiplies by 30 and keeps the sign (15, 24).
  for (Joystick_Base* s : std::initializer_list<Joystick_Base*>{game, drone})
    s->OnPointerDown(At(kCentre + Vec2(50, 80)));
  EXPECT_NEAR(game->Vertical(), -40, 1e-3f);
  EXPECT_NEAR(game->Horizontal(), 25, 1e-3f);
  EXPECT_NEAR(drone->Vertical(), 24, 1e-3f);
  EXPECT_NEAR(drone->Horizontal(), 15, 1e-3f);
}

TEST_F(Sticks, SnappedAxesReadTheirSignOrZeroNearTheOtherAxis) {
  auto* s = Make<FixedJoystick>();
  // Snapped axes return bare signs without the factor of 50, and up reads +1 here although the
  // same stick reads up as negative when unsnapped.
  s->snapX = s->snapY = true;
  struct Case {
    Vec2 push;
    float h, v;
  };
  // 10 degrees right of straight up: no horizontal; 45 degrees: both.
  for (Case c : {Case{{17.6f, 100}, 0, 1}, Case{{70, 70}, 1, 1}, Case{{100, 5}, 1, 0}, Case{{-70, -70}, -1, -1}}) {
    // Only the angle of the push matters. (100, 5) lies about 3 degrees off the horizontal, so its
    // vertical part is dropped.
    s->OnPointerDown(At(kCentre + c.push));
    EXPECT_EQ(s->Horizontal(), c.h) << c.push.x << "," << c.push.y;
    EXPECT_EQ(s->Vertical(), c.v) << c.push.x << "," << c.push.y;
  }
  // With a single axis the angle no longer counts: (-10, 90) is about 6 degrees off straight up,
  // which would read zero horizontally with both axes on, yet here it gives -1.
  s->axisOptions = AxisOptions::Horizontal;
  s->OnPointerDown(At(kCentre + Vec2(-10, 90)));
  EXPECT_EQ(s->Horizontal(), -1);
  EXPECT_EQ(s->Vertical(), 0);
}

TEST_F(Sticks, FloatingSticksAppearWhereTheFingerLands) {
  auto* s = Make<VariableJoystick>();
  s->SetMode(JoystickType::Floating);
  EXPECT_FALSE(s->background->object().activeSelf());
  Vec2 press = kCentre + Vec2(-150, 100);
  s->OnPointerDown(At(press));
  // The press moves the background, so the layout is refreshed before its screen position is
  // compared with the finger.
  ui.UpdateLayout();
  EXPECT_TRUE(s->background->object().activeSelf());
  EXPECT_NEAR(glm::length(s->background->screenPosition() - press), 0, 0.5f);
  // The background is now centred under the finger, so the press itself has no offset and reads
  // zero until a drag follows.
  EXPECT_EQ(s->input, Vec2(0));
  s->OnPointerUp(At(press));
  EXPECT_FALSE(s->background->object().activeSelf());
}

TEST_F(Sticks, KeysPressTheStickAsAFingerWouldAndLetGo) {
  auto* s = Make<FixedJoystick>();
  s->keys = {{"left"}, {"right"}, {"up"}, {"down"}};
  // Starts at a value that neither check expects, so a callback that never ran cannot pass.
  Vec2 seen{7};
  s->lookAction = [&](Vec2 d) { seen = d; };
  Key("right", true);
  Frame(2);
  // A held key counts as a full push, 1 * 50, and the look callback receives the same scaled
  // value.
  EXPECT_NEAR(s->Horizontal(), 50, 1e-2f);
  EXPECT_NEAR(seen.x, 50, 1e-2f);
  Key("right", false);
  Frame(2);
  EXPECT_EQ(s->input, Vec2(0));
  EXPECT_EQ(seen, Vec2(0));
}

TEST_F(Sticks, TheWalkingStickRaisesItsOutputAndKeepsRawValuesOnlyWithAHandle) {
  Object* box = &ui::MakeImage(canvas, "Walk", Color::Clear(), {400, 400})->object();
  auto* s = box->AddComponent<UIVirtualJoystick>();
  s->containerRect = ui::Rt(box);
  s->invertYOutputValue = true;
  Vec2 out{9};
  s->joystickOutputEvent.Connect([&](Vec2 v) { out = v; });
  Frame();
  ui.UpdateLayout();
  // The raw position is 80 / 400 = 0.2. The output event fires even without a handle, while the
  // stored raw values stay at zero until one is set.
  s->OnPointerDown(At(kCentre + Vec2(80, 0)));  // 0.2 of the box, times 2.5
  EXPECT_NEAR(out.x, 0.5f, 1e-4f);
  EXPECT_EQ(s->joystickXValue, 0);  // no handle
  Object* knob = &ui::MakeImage(box, "Knob", Color::White(), {80, 80})->object();
  s->handleRect = ui::Rt(knob);
  // 400 / 400 * 2.5 = 2.5 is clamped to 1. Inversion touches only the raised output, so the event
  // carries -1 while the stored value and the handle keep +1.
  s->OnDrag(At(kCentre + Vec2(0, 400)));
  EXPECT_NEAR(out.y, -1, 1e-4f);  // past the rim, inverted
  EXPECT_NEAR(s->joystickYValue, 1, 1e-4f);
  EXPECT_NEAR(s->handleRect->anchoredPosition.y, 50, 1e-3f);
  s->OnPointerUp(At(kCentre));
  EXPECT_EQ(out, Vec2(0));
  EXPECT_EQ(s->joystickYValue, 0);
}

TEST_F(Sticks, SmallSticksReadTheirAxes) {
  // The pointer argument is never read; it is there so that the compiler can deduce S, which is
  // why callers pass a typed null.
  auto make = [&]<class S>(S*, const char* n) {
    Object* base = &ui::MakeImage(canvas, n, Color::White(), {200, 200})->object();
    ui::MakeImage(base, "Knob", Color::White(), {50, 50});
    auto* s = base->AddComponent<S>();
    Frame();
    ui.UpdateLayout();
    s->OnPointerDown(At(kCentre + Vec2(300, 300)));  // far into the top-right corner
    return s->InputDirection;
  };
  // The corner push is clamped by length, not per axis, so both parts end near 0.707. The two
  // sticks after it keep one axis each and read a full 1 there.
  Vec3 two = make(static_cast<JoyStick3*>(nullptr), "Three");
  EXPECT_NEAR(glm::length(two), 1, 1e-4f);
  EXPECT_NEAR(two.x, two.y, 1e-4f);
  EXPECT_EQ(make(static_cast<JoyStick*>(nullptr), "Vertical"), Vec3(0, 1, 0));
  EXPECT_EQ(make(static_cast<JoyStickYaty*>(nullptr), "Yaty"), Vec3(1, 0, 0));
}

TEST_F(Sticks, TheFieldOfViewStickIgnoresATinyPushAndStaysWithinItsLimits) {
  Object* base = &ui::MakeImage(canvas, "Fov", Color::White(), {200, 200})->object();
  ui::MakeImage(base, "Knob", Color::White(), {50, 50});
  auto* stick = base->AddComponent<JoyStick>();
  auto* cam = world.Create("Cam")->AddComponent<Camera>();
  cam->fieldOfView = 40;
  auto* fov = world.Create("Fov")->AddComponent<CameraFovController>();
  fov->joystick = stick;
  fov->targetCamera = cam;
  Frame();
  // Set after the first frame, so the test starts from 40 whatever that frame left in the field.
  fov->targetFov = 40;
  // The direction is written straight into the stick, without a pointer event. A push of 0.005
  // must leave the view exactly at 40 even after ten frames.
  stick->InputDirection = {0, 0.005f, 0};
  Frame(10);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
  stick->InputDirection = {0, -1, 0};  // pulled down: wider, up to 50
  Frame(200);
  EXPECT_NEAR(cam->fieldOfView, 50, 0.01f);
}

}  // namespace

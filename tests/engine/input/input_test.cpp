/*
 * Queues hand-made events and checks the input state after each processing step. Queued events
 * take effect in Process, which a world frame runs once the input is installed. Pressed and
 * released hold for a single step, while held keys, fingers and axes last until an event ends
 * them.
 */
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"

using namespace ravik;

namespace {

InputEvent Key(const char* k, bool down, bool repeat = false) {
  InputEvent e;
  e.type = down ? InputEvent::KeyDown : InputEvent::KeyUp;
  e.key = k;
  e.repeat = repeat;
  return e;
}

// Pointer 0 is the mouse; positive ids are touches.
InputEvent Pointer(InputEvent::Type t, int id, float x, float y) {
  InputEvent e;
  e.type = t;
  e.pointer = id;
  e.touch = id > 0;
  e.x = x;
  e.y = y;
  return e;
}

}  // namespace

TEST(Input, KeysArePressedForOneFrameHeldUntilReleasedAndRepeatsDoNotPressAgain) {
  World world{std::make_unique<ManualClock>()};
  Input in;
  in.Install(world);
  in.Queue(Key("w", true));
  world.Frame(0.02);
  EXPECT_TRUE(in.GetKeyDown("w"));
  EXPECT_TRUE(in.GetKey("w"));
  in.Queue(Key("w", true, true));
  world.Frame(0.02);
  EXPECT_FALSE(in.GetKeyDown("w"));
  EXPECT_TRUE(in.GetKey("w"));
  EXPECT_EQ(in.keyPresses().size(), 1u);  // the repeat still types
  in.Queue(Key("w", false));
  world.Frame(0.02);
  EXPECT_TRUE(in.GetKeyUp("w"));
  EXPECT_FALSE(in.GetKey("w"));
  world.Frame(0.02);
  EXPECT_FALSE(in.GetKeyUp("w"));
}

TEST(Input, WhileTypingGameKeysReadReleased) {
  Input in;
  in.Queue(Key("space", true));
  in.Process();
  // Focus filters the reading and leaves the state alone: no Process runs between these calls, yet
  // GetKey goes false and comes back true, while RawKey keeps reporting the key.
  in.SetTextFocus(true);
  EXPECT_FALSE(in.GetKey("space"));
  EXPECT_FALSE(in.GetKeyDown("space"));
  EXPECT_TRUE(in.RawKey("space"));
  in.SetTextFocus(false);
  EXPECT_TRUE(in.GetKey("space"));
}

TEST(Input, TheMouseAndTwoTouchesAreSeparateFingers) {
  Input in;
  in.Queue(Pointer(InputEvent::PointerDown, 0, 10, 20));
  in.Queue(Pointer(InputEvent::PointerDown, 1, 100, 100));
  in.Queue(Pointer(InputEvent::PointerDown, 2, 300, 100));
  in.Process();
  ASSERT_EQ(in.fingers().size(), 3u);
  EXPECT_EQ(in.touchCount(), 2);
  EXPECT_TRUE(in.finger(2)->pressed);

  in.Queue(Pointer(InputEvent::PointerMove, 1, 110, 95));
  in.Queue(Pointer(InputEvent::PointerUp, 2, 300, 100));
  in.Process();
  EXPECT_FALSE(in.finger(1)->pressed);
  EXPECT_EQ(in.finger(1)->delta, Vec2(10, -5));
  EXPECT_EQ(in.finger(1)->pressPosition, Vec2(100, 100));
  // The lifted finger is still listed in this step so that its release can be seen, but touchCount
  // already leaves it out.
  EXPECT_TRUE(in.finger(2)->released);
  EXPECT_EQ(in.touchCount(), 1);

  in.Process();  // a lifted finger is gone the frame after
  EXPECT_EQ(in.finger(2), nullptr);
  EXPECT_EQ(in.finger(0)->position, Vec2(10, 20));
}

TEST(Input, LosingFocusLetsGoOfEverything) {
  Input in;
  in.Queue(Key("a", true));
  in.Queue(Pointer(InputEvent::PointerDown, 1, 5, 5));
  in.Process();
  // Losing focus counts as a release: no up event is queued, yet GetKeyUp and `released` are set
  // for this step.
  InputEvent lost;
  lost.type = InputEvent::FocusLost;
  in.Queue(lost);
  in.Process();
  EXPECT_FALSE(in.GetKey("a"));
  EXPECT_TRUE(in.GetKeyUp("a"));
  ASSERT_NE(in.finger(1), nullptr);
  EXPECT_TRUE(in.finger(1)->released);
}

TEST(Input, HeldArrowKeysTiltTheDeviceAndLettingGoLevelsIt) {
  Input in;
  in.Queue(Key("right", true));
  // Ten steps of 0.1 s at 3 a second would reach 3, but the tilt stops at 1. One step towards the
  // other side takes off 0.3 and gives 0.7; with nothing held it returns to 0 and does not swing
  // past.
  for (int i = 0; i < 10; ++i) in.Process(0.1f);
  EXPECT_FLOAT_EQ(in.tilt(), 1);  // at 3 a second it reached the stop
  EXPECT_FLOAT_EQ(in.acceleration().x, 1);
  in.Queue(Key("right", false));
  in.Queue(Key("a", true));
  in.Process(0.1f);
  EXPECT_NEAR(in.tilt(), 0.7f, 1e-5f);
  in.Queue(Key("a", false));
  for (int i = 0; i < 10; ++i) in.Process(0.1f);
  EXPECT_FLOAT_EQ(in.tilt(), 0);
}

TEST(Input, PadButtonsAndAxesFollowTheController) {
  Input in;
  InputEvent add;
  add.type = InputEvent::PadAdded;
  InputEvent b;
  b.type = InputEvent::PadButtonDown;
  b.key = "a";
  InputEvent ax;
  ax.type = InputEvent::PadAxis;
  ax.key = "leftx";
  ax.value = -0.5f;
  in.Queue(add);
  in.Queue(b);
  in.Queue(ax);
  in.Process();
  EXPECT_TRUE(in.padConnected());
  EXPECT_TRUE(in.GetPadButtonDown("a"));
  EXPECT_FLOAT_EQ(in.GetPadAxis("leftx"), -0.5f);
  // Removing the pad lets go of its buttons and sets its axes back to 0, though no event for
  // either was queued.
  InputEvent rm;
  rm.type = InputEvent::PadRemoved;
  in.Queue(rm);
  in.Process();
  EXPECT_FALSE(in.GetPadButton("a"));
  EXPECT_TRUE(in.GetPadButtonUp("a"));
  EXPECT_FLOAT_EQ(in.GetPadAxis("leftx"), 0);
}

// A world with input, interface and tweens on a 1920x1080 screen, and
// helpers that press controls with real pointer events.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widgets.hpp"

namespace ravik::testing {

// Members are destroyed bottom to top, so the world outlives the systems installed in it.
struct UiFixture : ::testing::Test {
  World world{std::make_unique<ManualClock>()};
  Input input;
  UiSystem ui;
  Tweens tweens;
  Object* canvas = nullptr;

  // Input is installed before the interface that is handed it.
  void SetUp() override {
    input.Install(world);
    ui.Install(world, input);
    tweens.Install(world);
    input.SetScreenSize(1920, 1080);
    canvas = ui::MakeCanvas(world, "Canvas");
    ui.UpdateLayout(1920, 1080);
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) world.Frame(0.02);
  }
  // Id 0 is the mouse, higher ids are fingers. The frame at the end handles the event, so a test
  // can check its effect at once.
  void Send(InputEvent::Type t, Vec2 p, int id = 0) {
    InputEvent e;
    e.type = t;
    e.pointer = id;
    e.touch = id > 0;
    e.x = p.x;
    e.y = p.y;
    input.Queue(e);
    Frame();
  }
  void Down(Vec2 p, int id = 0) { Send(InputEvent::PointerDown, p, id); }
  void Move(Vec2 p, int id = 0) { Send(InputEvent::PointerMove, p, id); }
  void Up(Vec2 p, int id = 0) { Send(InputEvent::PointerUp, p, id); }
  // Presses whatever is topmost at the control's centre, which need not be the control itself.
  // Down and Up take one frame each.
  void Tap(Object* o) {
    ui.UpdateLayout();
    Vec2 p = ui.ControlCenter(o);
    Down(p);
    Up(p);
  }
  // Only queues: the caller runs Frame, so several keys and texts can share one frame.
  void Key(const char* k, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::KeyDown : InputEvent::KeyUp;
    e.key = k;
    input.Queue(e);
  }
  void Type(const char* text) {
    InputEvent e;
    e.type = InputEvent::Text;
    e.text = text;
    input.Queue(e);
  }
};

}  // namespace ravik::testing

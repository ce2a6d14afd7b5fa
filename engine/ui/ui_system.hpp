// The interface: lays out every canvas, routes fingers, keys and the wheel
// to controls, draws, and answers what is on screen.
//
//   UiSystem ui;
//   ui.Install(world, input);          // Phase::Input, after the input
//   input.SetScreenSize(window->width(), window->height());  // then Resized events keep it
//   ... each frame, after the 3D and post passes:
//   ui.SetViewProjection(camera);      // for world-space canvases
//   ui.Render(window->width(), window->height());
//   window->SetTextInput(ui.wantsTextInput());
//
// What a tester (the playtest driver) uses, all in screen pixels with the
// origin at the bottom left:
//   UiSystem::Target t = ui.Reach("GasButton");   // find, scroll into view, check not covered
//   if (!t.problem.empty()) fail(t.problem);
//   input.Queue(down at t.point); frames...; input.Queue(up at t.point);
//   for (auto& v : ui.VisibleControls()) v.name, v.text, v.rect
// and the pieces Reach is made of: FindControl, ScrollIntoView,
// ControlCenter, HitTest, PointHits.
// A control is anything a pointer can act on: Button, Toggle, Slider,
// InputField, Dropdown, ScrollView, or any component that is a PointerHandler.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ravik {

class World;
class Input;
class Texture;
class InputField;
class Tweens;

class UiSystem {
 public:
  UiSystem();
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem* Current();
  // Routes input each frame in Phase::Input (order -50, after the Input).
  // Also runs the tweens (Phase::Tween) unless a Tweens is installed already.
  void Install(World& world, Input& input);
  void Uninstall();

  // Lays out every canvas for a window of this size. Called before input
  // and by Render, and by the questions below when the last layout is from
  // an earlier frame; call it after moving things to read fresh rectangles.
  void UpdateLayout();
  void UpdateLayout(int width, int height);
  // The input step (done by the installed system).
  void ProcessInput();
  // Draws every canvas into the bound framebuffer (needs a GL context):
  // world-space canvases first, far to near, then the screen canvases.
  void Render(int width, int height);
  // The camera that world-space canvases are seen from, each frame before
  // Render (projection x view, GL clip conventions). Without one they are
  // not drawn.
  void SetViewProjection(const Mat4& viewProjection);

  struct Hit {
    Object* graphic = nullptr;  // the topmost graphic under the point
    Object* control = nullptr;  // the object whose handlers would get a press
  };
  Hit HitTest(Vec2 screen) const;
  // True when a press at `screen` would reach `control`; otherwise `cover`
  // gets what is on top (nullptr when nothing at all is there).
  bool PointHits(Object* control, Vec2 screen, Object** cover = nullptr) const;

  struct ControlInfo {
    std::string name;
    std::string text;
    Rect rect;  // screen pixels, clipped by masks
    bool interactable = true;
    Ref<Object> object;
  };
  std::vector<ControlInfo> VisibleControls() const;
  // A control by object name: a visible one first, else any active one.
  Object* FindControl(std::string_view name) const;
  // Any active object under a canvas by name (texts, panels).
  Object* FindUiObject(std::string_view name) const;
  // Scrolls every scroll view above it until the object is in view.
  void ScrollIntoView(Object* o);
  // Centre of the part of the object that is on screen (clipped by masks).
  Vec2 ControlCenter(Object* o) const;
  Rect VisibleRect(Object* o) const;
  // Visible: active, on an enabled canvas, not faded out, not clipped away.
  bool IsVisible(Object* o) const;
  // True when a press here would land on the interface (the world ignores it).
  bool IsOverUi(Vec2 screen) const { return HitTest(screen).graphic != nullptr; }

  // Everything a tester does before pressing a control by name: find it,
  // scroll it into view, and check that a press at its centre reaches it.
  // `problem` is empty when it does, else says why not ("no control named
  // X", "X is hidden", "X is covered by Y").
  struct Target {
    Object* control = nullptr;
    Vec2 point{0};
    std::string problem;
  };
  Target Reach(std::string_view name);

  // The field being typed into; the host turns the platform's text input
  // (on-screen keyboard, composition) on while there is one.
  InputField* focusedField() const;
  bool wantsTextInput() const { return focusedField() != nullptr; }
  void SetFocus(InputField* f);

  // How an image's texture becomes a GL name; empty: Texture::glHandle,
  // which also serves render targets. sRGB textures are encoded back to
  // display values, so a picture shows its own bytes.
  std::function<uint32_t(Texture&)> textureHandle;

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }

  struct Impl;

 private:
  // Lays out again when the last layout is from an earlier frame.
  void Fresh() const;
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<Tweens> tweens_;
  World* world_ = nullptr;
  Input* input_ = nullptr;
  int system_ = 0;
  int width_ = 1280, height_ = 720;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ravik

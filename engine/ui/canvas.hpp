// The root of an interface, and the groups and masks inside it.
//
//   Object* root = world.Create("HUD");
//   auto* canvas = root->AddComponent<Canvas>();   // 1920x1080 reference
//   canvas->sortingOrder = 10;                     // above lower orders
//   panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
//   viewport->AddComponent<RectMask>();            // clips its descendants
//
// A canvas fills the window. With ScaleMode::Expand (the default) the whole
// reference rectangle always fits: at 16:9 one unit is one reference pixel,
// at 20:9 the canvas is wider and at 4:3 taller, so controls anchored to an
// edge or a corner stay on screen on every shape. A canvas inside another is
// part of the outer one.
//
// A world-space canvas (name tags over cars) is a flat rectangle in the 3D
// scene: its RectTransform's sizeDelta is its size in canvas units and its
// object's Transform places it, its scale turning units into metres
// (0.01: 100 units a metre). It draws over the 3D view from the camera that
// UiSystem::SetViewProjection gives, takes no pointer hits, and its
// RectTransforms' "screen" values are points in the canvas's own plane.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace ravik {

class Canvas : public Cloneable<Canvas> {
 public:
  enum class ScaleMode {
    Expand,              // the reference always fits; one side grows
    MatchWidthOrHeight,  // blend of the two ratios by `match` (0 width, 1 height)
    ConstantPixelSize,   // one unit is one pixel times `pixelScale`
  };
  Vec2 referenceResolution{1920, 1080};
  ScaleMode scaleMode = ScaleMode::Expand;
  float match = 0.5f;
  float pixelScale = 1;
  int sortingOrder = 0;  // higher draws later, on top
  enum class RenderMode { ScreenSpace, WorldSpace };
  RenderMode renderMode = RenderMode::ScreenSpace;

  // Screen pixels per canvas unit for a window of this size.
  float ScaleFor(Vec2 screen) const;
  float scaleFactor() const { return scale_; }
  Vec2 size() const { return size_; }  // canvas units, after the last layout

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Enabled root canvases, sorted by order (ties in order of enabling).
  static std::vector<Canvas*> Roots();

 private:
  friend class UiSystem;
  friend class UiRenderer;
  float scale_ = 1;
  Vec2 size_{0};
  Mat4 toWorld_{1};  // world-space canvases: canvas plane to world
  uint64_t seq_ = 0;
};

// Fades and disables a whole subtree.
class CanvasGroup : public Cloneable<CanvasGroup> {
 public:
  float alpha = 1;             // multiplies every graphic below
  bool interactable = true;    // false: controls below do not react
  bool blocksRaycasts = true;  // false: pointers pass through to what is below
  bool ignoreParentGroups = false;
};

// Clips the drawing and the pointer hits of its descendants to its rectangle
// (axis-aligned on screen).
class RectMask : public Cloneable<RectMask> {};

}  // namespace ravik

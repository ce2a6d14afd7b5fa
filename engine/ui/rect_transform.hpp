// Where an interface object sits: anchors in its parent's rectangle, a pivot,
// an offset and a size, in canvas units (the canvas's reference pixels).
//
//   auto* rt = obj->AddComponent<RectTransform>();
//   rt->SetAnchors({1, 0}, {1, 0});          // bottom-right corner of the parent
//   rt->pivot = {1, 0};
//   rt->anchoredPosition = {-40, 40};        // 40 units in from the corner
//   rt->sizeDelta = {200, 120};
//   rt->Stretch(10);                         // or fill the parent with a margin
//
// The object's Transform adds rotation about z and scale (tweens and spinners
// use them); its position is not used. The computed values (size, rect,
// screen mapping) are those of the last layout pass, which runs every frame
// before input and before drawing; UiSystem::UpdateLayout forces one.
// Screen coordinates are window pixels with the origin at the bottom left.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace ravik {

class Canvas;

struct Rect {
  Vec2 min{0}, max{0};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
  bool Overlaps(const Rect& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  Rect Intersect(const Rect& o) const {
    Rect r{glm::max(min, o.min), glm::min(max, o.max)};
    if (r.max.x < r.min.x) r.max.x = r.min.x;
    if (r.max.y < r.min.y) r.max.y = r.min.y;
    return r;
  }
  bool operator==(const Rect&) const = default;
};

// Axis-aligned bounds of a rectangle moved by a 2D transform.
Rect TransformedBounds(const Mat3& m, const Rect& r);

class RectTransform : public Cloneable<RectTransform> {
 public:
  Vec2 anchorMin{0.5f};  // in the parent's rectangle, 0..1, (0, 0) bottom left
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};          // in this rectangle, 0..1
  Vec2 anchoredPosition{0};  // pivot from the anchors' reference point, canvas units
  Vec2 sizeDelta{100, 100};  // size beyond the anchors' span, canvas units

  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Anchors, pivot and position in one call: a fixed-size box at a parent point.
  void Place(Vec2 anchor, Vec2 pivotAt, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    anchoredPosition = position;
    sizeDelta = size;
  }
  // Fills the parent, less a margin on every side.
  void Stretch(float margin = 0) { Stretch(margin, margin, margin, margin); }
  void Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
  }

  // From the last layout pass.
  Vec2 size() const { return size_; }
  // This rectangle around the pivot, in its own units.
  Rect rect() const { return {-pivot * size_, (Vec2(1) - pivot) * size_}; }
  // Local units (relative to the pivot) to screen pixels.
  const Mat3& toScreen() const { return toScreen_; }
  Vec2 LocalToScreen(Vec2 local) const { return Vec2(toScreen_ * Vec3(local, 1)); }
  // False when the mapping cannot be inverted (a zero scale).
  bool ScreenToLocal(Vec2 screen, Vec2& local) const;
  Vec2 screenPosition() const { return LocalToScreen({0, 0}); }  // the pivot
  // Axis-aligned bounds of the rectangle on screen.
  Rect screenRect() const { return TransformedBounds(toScreen_, rect()); }
  // Screen pixels per canvas unit, from the canvas.
  float scaleFactor() const { return scale_; }
  Canvas* canvas() const;
  bool laidOut() const { return laidOut_; }

 private:
  friend class UiSystem;
  friend struct UiLayoutPass;
  Vec2 size_{0};
  Mat3 toScreen_{1};
  float scale_ = 1;
  bool laidOut_ = false;
};

}  // namespace ravik

// A scrolling list: a viewport that clips, and a content rectangle that the
// finger drags and the wheel moves.
//
//   auto* sv = obj->AddComponent<ScrollView>();
//   sv->viewport = viewportRt;  sv->content = contentRt;  sv->horizontal = false;
//   sv->ScrollTo(rowRt);           // bring a row into view
//   Vec2 p = sv->normalizedPosition();  // (0, 1) top left .. (1, 0) bottom right
//
// Content is usually anchored to the viewport's top (pivot (0.5, 1)) and
// sized to its rows; a ListLayout on it does both.
#pragma once

#include "engine/ui/controls.hpp"

namespace ravik {

class ScrollView : public Cloneable<ScrollView>, public PointerHandler {
 public:
  ScrollView() = default;
  ScrollView(const ScrollView& o)
      : Cloneable(o),
        PointerHandler(o),
        viewport(o.viewport),
        content(o.content),
        horizontal(o.horizontal),
        vertical(o.vertical),
        wheelStep(o.wheelStep),
        inertiaDamping(o.inertiaDamping),
        cloneSource_(&o.object()) {}
  void Awake() override {
    if (const Object* src = cloneSource_.get()) {
      detail::Rebase(viewport, *src, object());
      detail::Rebase(content, *src, object());
    }
    cloneSource_.reset();
  }
  Ref<RectTransform> viewport;  // its own RectTransform when empty
  Ref<RectTransform> content;
  bool horizontal = true;
  bool vertical = true;
  float wheelStep = 60;        // canvas units a wheel notch
  float inertiaDamping = 6;    // 1/s; 0 stops at release
  Event<Vec2> onValueChanged;  // the normalised position

  // 0..1 per axis: x 0 at the left, y 1 at the top.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  // Moves the content the least so that `target` (inside it) is in view.
  // False when the target is not inside the content.
  bool ScrollTo(RectTransform* target);
  // How far the content can move, canvas units, per axis.
  Vec2 range() const;

  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  bool HandlesScroll() const override { return true; }
  void OnScroll(float notches, Vec2 position) override;
  void LateUpdate() override;

 private:
  Ref<Object> cloneSource_;
  RectTransform* View() const;
  void Clamp();
  Vec2 velocity_{0};
  bool dragging_ = false;
};

// Lays out children in rows of equal cells (option pictures), as many
// columns as fit unless `columns` says, and grows down to hold them all.
class GridLayout : public Cloneable<GridLayout> {
 public:
  Vec2 cellSize{200, 200};  // canvas units
  Vec2 spacing{12, 12};
  float padding = 12;
  int columns = 0;  // 0: as many as the width holds
  bool fitContent = true;
};

// Lays out children in a column (or a row) and sizes itself to them.
class ListLayout : public Cloneable<ListLayout> {
 public:
  bool vertical = true;
  float spacing = 12;
  float padding = 12;
  bool fitContent = true;     // grow along the axis to hold every child
  bool stretchAcross = true;  // children take the full width (or height)
};

}  // namespace ravik

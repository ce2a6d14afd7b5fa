/*
 * Moves a content rectangle inside a viewport by drag, wheel, inertia or request, and keeps it
 * within its travel. A move is a change of the content's anchoredPosition, while positions are
 * read back from the screen rectangles of the last layout pass. That is why UpdateLayout must run
 * between moving the content and calling Clamp, which would otherwise correct the old position.
 * Drags also build up velocity_, which LateUpdate spends after release until it fades or the
 * content meets an edge.
 */
#include "engine/ui/scroll_view.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/ui_system.hpp"

namespace ravik {

namespace {
constexpr float kStopSpeed = 1;  // canvas units a second below which inertia ends
}

RectTransform* ScrollView::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

// The content's travel: how much larger it is than the viewport.
Vec2 ScrollView::range() const {
  RectTransform* v = View();
  RectTransform* c = content.get();
  if (!v || !c) return {0, 0};
  return glm::max(c->size() - v->size(), Vec2(0));
}

// Content offsets: x 0 at the left edge, y 0 at the top edge, growing as the
// content moves left or up. Measured from where the content's edges meet
// the viewport's, so any anchors and pivot work.
static Vec2 Offset(RectTransform& view, RectTransform& content) {
  Vec2 local;
  Rect v = view.screenRect();
  Rect c = content.screenRect();
  // The floor prevents a division by zero. With a scale of 2, a content edge 60 pixels left of the
  // view's gives an x of 30.
  float s = std::max(view.scaleFactor(), 1e-4f);
  local.x = (v.min.x - c.min.x) / s;
  local.y = (c.max.y - v.max.y) / s;
  return local;
}

Vec2 ScrollView::normalizedPosition() const {
  RectTransform* v = View();
  RectTransform* c = content.get();
  if (!v || !c) return {0, 1};
  Vec2 r = range(), o = Offset(*v, *c);
  // An axis with no travel reports the top left, 0 for x and 1 for y. With a travel of 400 and an
  // offset of 100, y is 1 - 0.25 = 0.75.
  return {r.x > 0 ? Clamp01(o.x / r.x) : 0.f, r.y > 0 ? 1 - Clamp01(o.y / r.y) : 1.f};
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
  RectTransform* v = View();
  RectTransform* c = content.get();
  if (!v || !c) return;
  Vec2 r = range(), o = Offset(*v, *c);
  Vec2 want{Clamp01(p.x) * r.x, (1 - Clamp01(p.y)) * r.y};
  Vec2 d = want - o;
  // The x offset grows as the content moves left, hence the minus; the y offset grows upward, as
  // anchoredPosition does.
  if (horizontal) c->anchoredPosition.x -= d.x;
  if (vertical) c->anchoredPosition.y += d.y;
  if (UiSystem* ui = UiSystem::Current()) ui->UpdateLayout();
  onValueChanged(normalizedPosition());
}

void ScrollView::Clamp() {
  RectTransform* v = View();
  RectTransform* c = content.get();
  if (!v || !c) return;
  Vec2 r = range(), o = Offset(*v, *c);
  // Content smaller than the viewport has a travel of 0, so it is pinned to the left and top
  // edges.
  Vec2 fixed = glm::clamp(o, Vec2(0), r);
  Vec2 d = fixed - o;
  if (d.x != 0) {
    c->anchoredPosition.x -= d.x;
    velocity_.x = 0;
  }
  if (d.y != 0) {
    c->anchoredPosition.y += d.y;
    velocity_.y = 0;
  }
}

bool ScrollView::ScrollTo(RectTransform* target) {
  RectTransform* v = View();
  RectTransform* c = content.get();
  if (!v || !c || !target || !target->object().transform().IsChildOf(c->object().transform())) return false;
  float s = std::max(v->scaleFactor(), 1e-4f);
  Rect vr = v->screenRect(), tr = target->screenRect();
  Vec2 move{0};  // screen pixels the content must move
  if (horizontal) {
    // The left edge is fitted last, so a target wider than the view shows its start: view 0..100
    // and target 50..200 give -100, then -50.
    if (tr.max.x > vr.max.x) move.x = vr.max.x - tr.max.x;
    if (tr.min.x + move.x < vr.min.x) move.x = vr.min.x - tr.min.x;
  }
  if (vertical) {
    if (tr.min.y < vr.min.y) move.y = vr.min.y - tr.min.y;
    if (tr.max.y + move.y > vr.max.y) move.y = vr.max.y - tr.max.y;
  }
  c->anchoredPosition += move / s;
  velocity_ = Vec2(0);
  if (UiSystem* ui = UiSystem::Current()) ui->UpdateLayout();
  Clamp();
  if (UiSystem* ui = UiSystem::Current()) ui->UpdateLayout();
  onValueChanged(normalizedPosition());
  return true;
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = Vec2(0);
}

void ScrollView::OnDrag(const PointerEvent& e) {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return;
  float s = std::max(v->scaleFactor(), 1e-4f);
  Vec2 d = e.delta / s;
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  c->anchoredPosition += d;
  float dt = World::Current() ? World::Current()->time().unscaledDeltaTime : 0;
  // Averaging with the previous value smooths uneven finger steps: 10 units in 0.02 s are 500 a
  // second, so from rest the velocity becomes 250, then 375.
  if (dt > 0) velocity_ = glm::mix(velocity_, d / dt, 0.5f);
  if (UiSystem* ui = UiSystem::Current()) ui->UpdateLayout();
  Clamp();
  onValueChanged(normalizedPosition());
}

void ScrollView::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
  // Without damping the decay factor in LateUpdate is 1 and the content would glide on to its
  // edge.
  if (inertiaDamping <= 0) velocity_ = Vec2(0);
}

void ScrollView::OnScroll(float notches, Vec2) {
  RectTransform* c = content.get();
  if (!c) return;
  // Wheel away from the user shows what is above: the content moves down.
  if (vertical)
    c->anchoredPosition.y -= notches * wheelStep;
  else if (horizontal)
    c->anchoredPosition.x += notches * wheelStep;
  if (UiSystem* ui = UiSystem::Current()) ui->UpdateLayout();
  Clamp();
  onValueChanged(normalizedPosition());
}

void ScrollView::LateUpdate() {
  if (dragging_ || glm::length(velocity_) < kStopSpeed) {
    if (!dragging_) velocity_ = Vec2(0);
    return;
  }
  RectTransform* c = content.get();
  if (!c) return;
  float dt = World::Current() ? World::Current()->time().unscaledDeltaTime : 0;
  c->anchoredPosition += velocity_ * dt;
  // Exponential decay slows equally at any frame rate; a damping of 6 leaves about 37% of the
  // speed after 1/6 s.
  velocity_ *= std::exp(-inertiaDamping * dt);
  if (UiSystem* ui = UiSystem::Current()) ui->UpdateLayout();
  Clamp();
}

}  // namespace ravik

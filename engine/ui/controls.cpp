/*
 * Implements how buttons, toggles and sliders respond to pointers, and how a cloned control gets
 * references into its own copy. Selectable counts presses and picks the tint; the other controls
 * build on it with callbacks and values. A Toggle and its ToggleGroup call each other to turn the
 * rest off when one goes on. A slider turns a pointer into a value in FromPointer and the value
 * back into fill and handle in LateUpdate, so those two must agree.
 */
#include "engine/ui/controls.hpp"

#include <cmath>

#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"

namespace ravik {

// Finds the copy's counterpart of target by walking up to source and collecting names. For
// Panel/Fill under source the path grows from Fill to Panel/Fill; source's own name stays out
// because the test comes first. Gives null when the copy has nothing at that path.
Object* detail::Rebased(const Object& source, Object& copy, Object* target) {
  if (target == &source) return &copy;
  std::string path;
  for (const Object* o = target; o; o = o->parent()) {
    if (o == &source) {
      Transform* t = copy.transform().Find(path);
      return t ? &t->object() : nullptr;
    }
    path = path.empty() ? o->name : o->name + "/" + path;
  }
  return target;  // outside the source: shared, kept
}

void Selectable::Awake() {
  if (const Object* src = cloneSource_.get()) RebaseRefs(*src);
  cloneSource_.reset();
}

void Selectable::RebaseRefs(const Object& src) { detail::Rebase(targetGraphic, src, object()); }

void Toggle::RebaseRefs(const Object& src) {
  Selectable::RebaseRefs(src);
  detail::Rebase(graphic, src, object());
  detail::Rebase(group, src, object());
}

void Slider::RebaseRefs(const Object& src) {
  Selectable::RebaseRefs(src);
  detail::Rebase(fillRect, src, object());
  detail::Rebase(handleRect, src, object());
}

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (const Object* o = &object(); o; o = o->parent()) {
    auto* g = o->GetComponent<CanvasGroup>();
    if (g && !g->interactable) return false;
    // Tested after the group's own interactable, so such a group still counts itself but shields
    // the control from groups above.
    if (g && g->ignoreParentGroups) break;
  }
  return true;
}

std::string Selectable::Label() const {
  if (auto* t = object().GetComponentInChildren<Text>()) return t->shown();  // as the player reads it
  return {};
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (IsInteractable()) ++presses_;
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  // A press refused while not interactable was not counted, and OnDisable zeroes the count, so an
  // up can arrive with nothing to take off. With two pointers down, the first up leaves 1 and the
  // control stays pressed.
  if (presses_ > 0) --presses_;
  ApplyTint();
}

void Selectable::OnDisable() {
  presses_ = 0;
  hovered_ = false;
}

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) g = GetComponent<Image>();
  if (!g) return;
  g->tint = !IsInteractable() ? colors.disabled
            : presses_ > 0    ? colors.pressed
            : hovered_        ? colors.highlighted
                              : colors.normal;
}

void Button::OnPointerDown(const PointerEvent& e) {
  // Comparing before and after merges several pointers into one press: a second one does not raise
  // onPointerDown again.
  bool was = isPressed();
  Selectable::OnPointerDown(e);
  if (!was && isPressed()) onPointerDown();
}

void Button::OnPointerUp(const PointerEvent& e) {
  bool was = isPressed();
  Selectable::OnPointerUp(e);
  if (was && !isPressed()) onPointerUp();
}

void Button::OnDisable() {
  // A held button that disappears lets go, so nothing stays pressed.
  bool was = isPressed();
  Selectable::OnDisable();
  if (was) onPointerUp();
}

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) onClick();
}

std::vector<Toggle*> ToggleGroup::members() const {
  std::vector<Toggle*> out;
  for (Toggle* t : object().world().FindObjectsOfType<Toggle>(true))
    if (t->group.get() == this) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyOn() const {
  for (Toggle* t : members())
    if (t->isOn()) return true;
  return false;
}

bool ToggleGroup::AnyOnExcept(const Toggle* x) const {
  for (Toggle* t : members())
    if (t != x && t->isOn()) return true;
  return false;
}

void ToggleGroup::NotifyOn(Toggle* on) {
  for (Toggle* t : members())
    if (t != on && t->isOn()) t->SetIsOn(false);
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group.get();
  if (!on && g && !g->allowSwitchOff && !g->AnyOnExcept(this)) return;  // the group keeps one on
  // Set before the others are told. When B goes on while A is on, A.SetIsOn(false) asks
  // AnyOnExcept, finds B and may go off; in the other order a group without allowSwitchOff would
  // refuse.
  isOn_ = on;
  if (on && g) g->NotifyOn(this);
  ShowGraphic();
  if (notify) onValueChanged(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (Object* g = graphic.get()) g->SetActive(isOn_);
}

std::string Toggle::Label() const {
  std::string l = Selectable::Label();
  return l.empty() ? (isOn_ ? "on" : "off") : l;
}

float Slider::normalizedValue() const { return maxValue == minValue ? 0.f : InverseLerp(minValue, maxValue, value_); }

void Slider::SetValue(float v, bool notify) {
  // minValue may exceed maxValue, so the bounds are sorted for the clamp; NaN or infinity becomes
  // the lower one.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  // Moves fill and handle now, before the callback runs, rather than at the next update.
  LateUpdate();
  if (notify) onValueChanged(v);
}

void Slider::SetNormalizedValue(float t, bool notify) {
  SetValue(minValue + (maxValue - minValue) * Clamp01(t), notify);
}

std::string Slider::Label() const { return NumberText(value_); }

void Slider::FromPointer(Vec2 screen) {
  auto* rt = GetComponent<RectTransform>();
  Vec2 local;
  if (!rt || !rt->ScreenToLocal(screen, local)) return;
  Rect r = rt->rect();
  bool horiz = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  // The handle's travel is the rectangle less the handle's own size.
  float handle = 0;
  if (RectTransform* h = handleRect.get()) handle = horiz ? h->size().x : h->size().y;
  float lo = horiz ? r.min.x : r.min.y, hi = horiz ? r.max.x : r.max.y;
  lo += handle * 0.5f;
  hi -= handle * 0.5f;
  // With a track from 0 to 200 and a handle of 20, lo is 10 and hi 190; a pointer at 55 gives 45 /
  // 180 = 0.25. A track no longer than the handle gives 0.
  float t = hi > lo ? ((horiz ? local.x : local.y) - lo) / (hi - lo) : 0;
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  SetNormalizedValue(Clamp01(t));
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable() && !e.fromKey) FromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  if (IsInteractable()) FromPointer(e.position);
}

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  float t = normalizedValue();
  bool horiz = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  bool rev = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  int ax = horiz ? 0 : 1;
  // At t 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
  if (RectTransform* f = fillRect.get()) {
    f->anchorMin[ax] = rev ? 1 - t : 0;
    f->anchorMax[ax] = rev ? 1 : t;
  }
  if (RectTransform* h = handleRect.get()) {
    // Keeps the handle inside the track: its centre runs half a handle in.
    RectTransform* track = GetComponent<RectTransform>();
    float span = track ? (horiz ? track->size().x : track->size().y) : 0;
    float hs = horiz ? h->size().x : h->size().y;
    float pos = rev ? 1 - t : t;
    h->anchorMin[ax] = h->anchorMax[ax] = 0;
    // The inverse of FromPointer: span 200, handle 20 and pos 0.25 give 10 + 180 * 0.25 = 55.
    h->anchoredPosition[ax] = hs * 0.5f + (span - hs) * pos;
  }
}

}  // namespace ravik

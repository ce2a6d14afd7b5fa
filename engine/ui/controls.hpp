// Controls: buttons, toggles and sliders. Each is a component on a named
// object with a RectTransform and usually an Image to tint.
//
//   auto* b = obj->AddComponent<Button>();
//   b->onClick.Connect(this, &Garage::OpenShop);
//   b->keys = {"w", "up"};  b->padButtons = {"righttrigger"};  // press it as a finger would
//   b->onPointerDown.Connect([&] { gas = true; });              // hold-to-drive
//   b->onPointerUp.Connect([&] { gas = false; });
//
// Keys and pad buttons named in `keys` / `padButtons` press the control
// exactly as a finger does: down while held, up and click on release. They
// do nothing while a text field has focus. A control is interactable when
// its own flag and every CanvasGroup above it allow.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ravik {

struct ColorBlock {
  Color normal = Color::White();
  Color highlighted{1.35f, 1.35f, 1.35f, 1};  // dark controls lighten under the mouse
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.6f, 0.6f, 0.6f, 0.5f};
};

namespace detail {
// Points a copied reference into the copy: a target at `path` below the
// source object becomes the same path below the copy; others stay.
Object* Rebased(const Object& source, Object& copy, Object* target);
template <class T>
void Rebase(Ref<T>& ref, const Object& source, Object& copy) {
  T* t = ref.get();
  if (!t) return;
  if constexpr (std::is_same_v<T, Object>) {
    ref = Rebased(source, copy, t);
  } else {
    Object* o = Rebased(source, copy, &t->object());
    if (o != &t->object()) ref = o ? o->GetComponent<T>() : nullptr;
  }
}
}  // namespace detail

class Selectable : public Component, public PointerHandler {
 public:
  Selectable() = default;
  // A copy made by Instantiate points its references to parts of itself
  // (check mark, fill, label) at the copy's own parts once it wakes.
  Selectable(const Selectable& o)
      : Component(o),
        PointerHandler(o),
        interactable(o.interactable),
        targetGraphic(o.targetGraphic),
        colors(o.colors),
        keys(o.keys),
        padButtons(o.padButtons),
        cloneSource_(&o.object()) {}

  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted by state; the object's own Graphic when empty
  ColorBlock colors;
  std::vector<std::string> keys;        // lower-case SDL key names
  std::vector<std::string> padButtons;  // SDL game-controller button names

  bool IsInteractable() const;
  bool isPressed() const { return presses_ > 0; }
  bool isHovered() const { return hovered_; }
  // The text a tester sees on it: its own value or its first child Text.
  virtual std::string Label() const;

  void OnPointerEnter(const PointerEvent&) override { hovered_ = true; }
  void OnPointerExit(const PointerEvent&) override { hovered_ = false; }
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override { ApplyTint(); }

 protected:
  virtual void RebaseRefs(const Object& source);
  void ApplyTint();
  Ref<Object> cloneSource_;
  int presses_ = 0;
  bool hovered_ = false;
};

class Button : public Cloneable<Button, Selectable> {
 public:
  Button() = default;
  Button(const Button& o) : Cloneable(o) {}
  Event<> onClick;
  Event<> onPointerDown;  // also from key bindings
  Event<> onPointerUp;    // also when a press is cancelled

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnDisable() override;
  // What a click does, for code and scenes that press it without a pointer.
  void Press() { onClick(); }
};

class Toggle;

// Keeps at most one toggle of the group on (exactly one unless `allowSwitchOff`).
class ToggleGroup : public Cloneable<ToggleGroup> {
 public:
  bool allowSwitchOff = false;
  void NotifyOn(Toggle* t);
  bool AnyOn() const;
  bool AnyOnExcept(const Toggle* t) const;
  std::vector<Toggle*> members() const;
};

class Toggle : public Cloneable<Toggle, Selectable> {
 public:
  Toggle() = default;
  Toggle(const Toggle& o) : Cloneable(o), graphic(o.graphic), group(o.group), isOn_(o.isOn_) {}
  Ref<Object> graphic;  // shown while on (a check mark)
  Ref<ToggleGroup> group;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on, bool notify = true);
  void OnPointerClick(const PointerEvent& e) override;
  void Start() override { ShowGraphic(); }
  std::string Label() const override;

 protected:
  void RebaseRefs(const Object& source) override;

 private:
  void ShowGraphic();
  bool isOn_ = false;
};

class Slider : public Cloneable<Slider, Selectable> {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Slider() = default;
  Slider(const Slider& o)
      : Cloneable(o),
        minValue(o.minValue),
        maxValue(o.maxValue),
        wholeNumbers(o.wholeNumbers),
        direction(o.direction),
        fillRect(o.fillRect),
        handleRect(o.handleRect),
        value_(o.value_) {}
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;    // stretched from the start to the value
  Ref<RectTransform> handleRect;  // placed at the value
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v, bool notify = true);
  float normalizedValue() const;
  void SetNormalizedValue(float t, bool notify = true);
  std::string Label() const override;

  void OnPointerDown(const PointerEvent& e) override;
  bool HandlesDrag() const override { return true; }
  void OnDrag(const PointerEvent& e) override;
  void LateUpdate() override;

 protected:
  void RebaseRefs(const Object& source) override;

 private:
  void FromPointer(Vec2 screen);
  float value_ = 0;
};

}  // namespace ravik

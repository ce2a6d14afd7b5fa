// Pointer events for interface components.
//
//   struct Stick : Component, PointerHandler {
//     void OnPointerDown(const PointerEvent& e) override { OnDrag(e); }
//     bool HandlesDrag() const override { return true; }
//     void OnDrag(const PointerEvent& e) override { Vec2 local; rt->ScreenToLocal(e.position, local); ... }
//     void OnPointerUp(const PointerEvent&) override { value = {}; }
//   };
//
// A press goes to the topmost graphic under the pointer that takes hits,
// then up its parents to the first object with a handler; every enabled
// handler on that object gets it. Up and click go to the object that got the
// down; click only when the pointer is still over it. Once a finger moves
// past a few pixels, drags go to the nearest object from the hit upward
// that `HandlesDrag` (a scroll view takes a drag that began on a button,
// and the button's press is cancelled: up without click).
#pragma once

#include "engine/core/math.hpp"

namespace ravik {

struct PointerEvent {
  int pointer = 0;   // finger id; key bindings use negative ids
  Vec2 position{0};  // screen pixels, bottom-left origin
  Vec2 delta{0};     // since the previous event of this finger
  Vec2 pressPosition{0};
  bool fromKey = false;    // pressed through a key or pad binding
  bool cancelled = false;  // an up that ends a press without a click
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual bool HandlesDrag() const { return false; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual bool HandlesScroll() const { return false; }
  virtual void OnScroll(float /*notches*/, Vec2 /*position*/) {}
};

}  // namespace ravik

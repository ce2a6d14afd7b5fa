// Components: behaviour attached to an object.
//
//   struct Spinner : Component {
//     float speed = 90;  // degrees a second
//     void Update() override { transform().Rotate({0, speed * Time::deltaTime(), 0}); }
//   };
//   obj->AddComponent<Spinner>()->speed = 45;
//
// Life: created when its object first becomes active (Awake), then enabled
// (OnEnable), then started (Start) before its first Update. An inactive
// object's components get no callbacks. Destroying a component ends every
// reference, timed call, routine and event subscription tied to it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace ravik {

class Object;
class Transform;
class World;
class Collider;
struct Collision;

// Which per-frame callbacks a component type overrides; found at compile
// time so a component without Update costs nothing a frame.
enum CallbackBits : unsigned { kUpdateBit = 1, kLateUpdateBit = 2, kFixedUpdateBit = 4 };

class Component : public Tracked {
 public:
  Component() = default;
  // Copies the fields, not the engine's bookkeeping (see Cloneable).
  Component(const Component& o) : Tracked(o), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  Object& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Timed calls by name: run in order of due time (ties in order of
  // scheduling), also while disabled, and end when this is destroyed.
  void Invoke(std::string name, float delay, std::function<void()> fn, bool realTime = false);
  void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> fn, bool realTime = false);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  RoutineId StartRoutine(Routine r);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Callbacks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  // Objects that are instantiated copy their components through this;
  // a type that returns nullptr is left out of the copy.
  virtual Component* CloneInto(Object&) const { return nullptr; }

 private:
  friend class Object;
  friend class World;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool registered_ = false;  // in the per-frame lists
  unsigned callbacks_ = 0;
  int listIndex_[3] = {-1, -1, -1};
};

// A component whose copy is its copy constructor (fields set in a template
// travel to every instance).
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  Component* CloneInto(Object& target) const override;
};

}  // namespace ravik

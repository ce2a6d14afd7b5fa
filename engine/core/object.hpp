// Scene objects: a name, a transform, flags and components.
//
//   Object* car = world.Create("Car");
//   auto* hub = car->AddComponent<Hub>();
//   Object* body = world.Create("Body", car);   // child of car
//   Hub* h = body->GetComponentInParent<Hub>();
//   Destroy(car);                                // goes at the end of the frame
//
// Objects belong to their world, which frees them. Hold a `Ref<Object>` to
// keep one across frames: it reads empty once the object is destroyed.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace ravik {

class Object : public Tracked {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0..31

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Object* parent() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  bool CompareTag(std::string_view t) const { return tag == t; }
  // Build index of the scene this object belongs to; -1 for objects kept
  // across scene loads and for scenes loaded from the catalogue.
  int sceneBuildIndex() const;
  int sceneHandle() const { return scene_; }

  template <class T, class... A>
  T* AddComponent(A&&... args);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (c->alive())
        if (auto* p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (c->alive())
        if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    return out;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* p = GetComponent<T>()) return p;
    for (Transform* c : transform_.children())
      if (T* p = c->object().GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then each ancestor.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Object* o = this; o; o = o->parent())
      if (includeInactive || o->activeInHierarchy_)
        if (T* p = o->GetComponent<T>()) return p;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  ~Object() override;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  Object(World& w, std::string n);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (c->alive())
        if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    for (Transform* c : transform_.children()) c->object().CollectInChildren<T>(out, includeInactive);
  }
  void Attach(Component* c, unsigned callbacks);
  void UpdateActiveInHierarchy();

  World* world_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  int scene_ = 0;
  size_t index_ = 0;  // in the world's list
};

namespace detail {
template <class T>
constexpr unsigned CallbackMask() {
  unsigned m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kUpdateBit;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kLateUpdateBit;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kFixedUpdateBit;
  return m;
}
}  // namespace detail

template <class T, class... A>
T* Object::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  T* p = c.get();
  components_.push_back(std::move(c));
  Attach(p, detail::CallbackMask<T>());
  return p;
}

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
  return object_->GetComponentInChildren<T>(inc);
}
template <class T>
T* Component::GetComponentInParent(bool inc) const {
  return object_->GetComponentInParent<T>(inc);
}

template <class Derived, class Base>
Component* Cloneable<Derived, Base>::CloneInto(Object& target) const {
  // The copy must not share the source's engine bookkeeping: copy the
  // fields through a temporary, then attach a fresh component.
  auto* c = target.AddComponent<Derived>(static_cast<const Derived&>(*this));
  return c;
}

}  // namespace ravik

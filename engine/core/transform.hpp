// Position, rotation and scale of an object, and its place in the hierarchy.
//
//   t.SetPosition({0, 0.5f, 0});        // world space
//   t.localRotation = Euler(0, 90, 0);   // fields are local; call Changed() after
//   t.SetLocalRotation(Euler(0, 90, 0)); // or use the setters
//   Vec3 p = t.TransformPoint({0, 0, 2});
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace ravik {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(&owner) {}

  Object& object() const { return *owner_; }
  Transform* parent() const { return parent_; }
  // Keeps the world pose unless `worldPositionStays` is false.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  // A child path "a/b/c"; nullptr when missing.
  Transform* Find(std::string_view path) const;
  // First descendant of that name, depth first.
  Transform* FindDeep(std::string_view name) const;
  bool IsChildOf(const Transform& other) const;

  Vec3 localPosition() const { return lp_; }
  Quat localRotation() const { return lr_; }
  Vec3 localScale() const { return ls_; }
  Vec3 localEulerAngles() const { return EulerAngles(lr_); }
  void SetLocalPosition(Vec3 p) {
    lp_ = p;
    Dirty();
  }
  void SetLocalRotation(Quat q) {
    lr_ = glm::normalize(q);
    Dirty();
  }
  void SetLocalScale(Vec3 s) {
    ls_ = s;
    Dirty();
  }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Euler(e)); }
  void SetLocalPose(Vec3 p, Quat q) {
    lp_ = p;
    lr_ = glm::normalize(q);
    Dirty();
  }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetEulerAngles(Vec3 e) { SetRotation(Euler(e)); }
  void SetPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const { return rotation() * Vec3Forward; }
  Vec3 right() const { return rotation() * Vec3Right; }
  Vec3 up() const { return rotation() * Vec3Up; }

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  Vec3 TransformPoint(Vec3 p) const { return Vec3(localToWorld() * Vec4(p, 1)); }
  Vec3 InverseTransformPoint(Vec3 p) const { return Vec3(worldToLocal() * Vec4(p, 1)); }
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }

  void Translate(Vec3 d, bool world = false);
  // Degrees, about the local axes unless `world`.
  void Rotate(Vec3 euler, bool world = false);
  void RotateAround(Vec3 point, Vec3 axis, float deg);
  void LookAt(Vec3 target, Vec3 up = Vec3Up);

  // Bumps whenever this or an ancestor moves; renderers use it to skip work.
  uint64_t version() const { return version_; }

 private:
  friend class Object;
  friend class World;
  void Dirty();

  Object* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 lp_{0};
  Quat lr_{1, 0, 0, 0};
  Vec3 ls_{1};
  mutable Mat4 world_{1};
  mutable bool dirty_ = true;
  uint64_t version_ = 1;
};

}  // namespace ravik

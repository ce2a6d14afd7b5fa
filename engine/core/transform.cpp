/*
 * Places objects in a tree: each transform stores position, rotation and scale relative to its
 * parent, and world values are worked out from those on request. The world matrix is cached, and a
 * change passes through Dirty, which marks the whole subtree so that the next read rebuilds it.
 * World-space setters turn their argument into local values through the parent and then store
 * those.
 */
#include "engine/core/transform.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace ravik {

void Transform::Dirty() {
  dirty_ = true;
  ++version_;
  // Descendants must be marked too, since localToWorld looks at its own flag and not at its
  // ancestors'.
  for (Transform* c : children_) c->Dirty();
}

const Mat4& Transform::localToWorld() const {
  if (dirty_) {
    Mat4 local = glm::translate(Mat4(1), lp_) * glm::mat4_cast(lr_) * glm::scale(Mat4(1), ls_);
    world_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const { return parent_ ? Vec3(localToWorld()[3]) : lp_; }

Quat Transform::rotation() const { return parent_ ? glm::normalize(parent_->rotation() * lr_) : lr_; }

// Multiplies scales axis by axis and leaves rotation out, so with a rotated transform under an
// uneven scale it is an approximation.
Vec3 Transform::lossyScale() const {
  Vec3 s = ls_;
  for (Transform* p = parent_; p; p = p->parent_) s *= p->ls_;
  return s;
}

void Transform::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(Quat q) { SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q); }

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  if (parent_) {
    lp_ = parent_->InverseTransformPoint(p);
    lr_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
  } else {
    lp_ = p;
    lr_ = glm::normalize(q);
  }
  Dirty();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a loop
  // The world pose is read before relinking, because these getters go through the old parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      lp_ = parent_->InverseTransformPoint(wp);
      lr_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
      Vec3 ps = parent_->lossyScale();
      // World scale 6 under a parent scale of 2 gives local 3; an axis where the parent is 0 keeps
      // the world value instead of dividing by zero.
      ls_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    } else {
      lp_ = wp;
      lr_ = wr;
      ls_ = ws;
    }
  }
  Dirty();
  owner_->UpdateActiveInHierarchy();
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i] == this) return static_cast<int>(i);
  return 0;
}

// Goes into the first child that matches a segment and does not back up to a later sibling of the
// same name. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->owner_->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->owner_->name == name) return c;
    if (Transform* t = c->FindDeep(name)) return t;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

void Transform::Translate(Vec3 d, bool world) { SetPosition(position() + (world ? d : rotation() * d)); }

void Transform::Rotate(Vec3 e, bool world) {
  Quat q = Euler(e);
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  if (world)
    SetRotation(q * rotation());
  else
    SetLocalRotation(lr_ * q);
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float deg) {
  Quat q = AngleAxis(deg, axis);
  SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  Vec3 d = target - position();
  if (glm::length(d) > 1e-6f) SetRotation(LookRotation(d, up));
}

}  // namespace ravik

// Colliders: the shapes bodies collide with, and what a collision reports.
//
//   auto* box = crate->AddComponent<BoxCollider>();
//   box->SetSize({1, 1, 1});
//   auto* zone = gate->AddComponent<SphereCollider>();
//   zone->SetRadius(4);
//   zone->SetTrigger(true);                 // reports, never pushes
//   ground->AddComponent<MeshCollider>()->SetMesh(TriangleMesh::Make(verts, indices));
//
// A collider under an active Rigidbody (on its object or a child) becomes
// part of that body; several form one compound shape. Without a body it is
// static; moving its transform moves it. Sizes are in the object's local
// space and follow its scale when the collider is enabled. Triggers stay
// separate objects and report overlaps only where the shapes really meet.
//
// Ground must be a MeshCollider: rays against very large boxes miss.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace ravik {

class Rigidbody;

namespace physics_detail {
struct ColliderState;
struct Access;
}  // namespace physics_detail

// Surface properties. Two surfaces meet with the average of each.
struct PhysicsMaterial {
  float friction = 0.6f;    // 0 ice .. 1 rubber on concrete
  float bounciness = 0.0f;  // 0 no bounce .. 1 keeps all speed
};

// Shared triangles for mesh colliders (one bounding tree for many users).
struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  static std::shared_ptr<TriangleMesh> Make(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
  ~TriangleMesh();
  // Built on first use by the physics, freed with the mesh.
  std::shared_ptr<void> cache;
};

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
 public:
  Collider();
  Collider(const Collider& o);
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void SetTrigger(bool on);
  const PhysicsMaterial& material() const { return material_; }
  void SetMaterial(const PhysicsMaterial& m);
  // Offset of the shape's centre, local to the object.
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 c);
  ShapeKind kind() const { return kind_; }

  // The body this collider belongs to, or null when it is static.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  explicit Collider(ShapeKind k);
  // Shape parameters changed: rebuild before the next step or query.
  void Changed();

 private:
  friend struct physics_detail::Access;
  ShapeKind kind_ = ShapeKind::Box;
  bool trigger_ = false;
  PhysicsMaterial material_;
  Vec3 center_{0};
  std::unique_ptr<physics_detail::ColliderState> state_;
};

class BoxCollider : public Cloneable<BoxCollider, Collider> {
 public:
  BoxCollider() : Cloneable(ShapeKind::Box) {}
  Vec3 size() const { return size_; }
  void SetSize(Vec3 s);

 private:
  Vec3 size_{1};  // metres, full edge lengths
};

class SphereCollider : public Cloneable<SphereCollider, Collider> {
 public:
  SphereCollider() : Cloneable(ShapeKind::Sphere) {}
  float radius() const { return radius_; }
  void SetRadius(float r);

 private:
  float radius_ = 0.5f;
};

// A capsule along one local axis: 0 x, 1 y, 2 z.
class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
 public:
  CapsuleCollider() : Cloneable(ShapeKind::Capsule) {}
  float radius() const { return radius_; }
  float height() const { return height_; }  // end to end, caps included
  int direction() const { return direction_; }
  void SetRadius(float r);
  void SetHeight(float h);
  void SetDirection(int axis);

 private:
  float radius_ = 0.5f;
  float height_ = 2.f;
  int direction_ = 1;
};

// Triangles; on a moving body set `convex` (its hull is used).
class MeshCollider : public Cloneable<MeshCollider, Collider> {
 public:
  MeshCollider() : Cloneable(ShapeKind::Mesh) {}
  const std::shared_ptr<TriangleMesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<TriangleMesh> mesh);
  bool convex() const { return convex_; }
  void SetConvex(bool on);

 private:
  std::shared_ptr<TriangleMesh> mesh_;
  bool convex_ = false;
};

// One point where two colliders touch, as seen from the receiver.
struct ContactPoint {
  Vec3 point{0};         // world space
  Vec3 normal{0};        // from the other collider toward this one
  float separation = 0;  // negative when overlapping
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What OnCollisionEnter/Stay/Exit receive. Pointers are good for the call.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other's body, may be null
  Collider* thisCollider = nullptr;
  Vec3 relativeVelocity{0};  // of the other relative to this, before the step, m/s
  Vec3 impulse{0};           // total impulse of the step on this, N s
  std::vector<ContactPoint> contacts;
  Object& object() const { return collider->object(); }
  Transform& transform() const { return collider->transform(); }
};

}  // namespace ravik

/*
 * Keeps the settings of collider components and builds Bullet shapes from them. Setters clean up
 * the value, store it and call Changed, which only marks the collider in its physics world;
 * BuildShape later reads the stored settings together with the object's scale. OnEnable registers
 * the collider, while OnDisable, OnDestroy and the destructor take it out again. Triangle meshes
 * are filtered once in Make and then share one Bullet tree among the colliders that use them.
 * Owner leads from a body or collider back to its object.
 */
#include "engine/physics/collider.hpp"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/physics/internal.hpp"

namespace ravik {

using namespace physics_detail;

namespace {
// Shapes thinner than this confuse the contact generation.
constexpr float kMinExtent = 0.001f;

// The tree points into `array` and uses `edges` by bare pointer, so the three must live together.
// Members are destroyed in reverse order, which takes the tree down before the array it reads.
struct MeshCache {
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
  std::unique_ptr<btTriangleInfoMap> edges;  // smooths contacts on inner edges
};
}  // namespace

// Bullet later reads these arrays without checks of its own, so bad triangles are removed here.
// With 4 vertices, indices 0 1 2, 0 1 9, 1 2 3 lose the middle triangle and become 0 1 2, 1 2 3.
// Vertices are all kept, even unused ones, so the remaining indices stay right.
std::shared_ptr<TriangleMesh> TriangleMesh::Make(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
  auto m = std::make_shared<TriangleMesh>();
  size_t usable = indices.size() / 3 * 3;
  if (usable != indices.size())
    Log::Warn(
        Cat("physics: triangle mesh index count ", indices.size(), " is not a multiple of 3; the rest is dropped"));
  indices.resize(usable);
  size_t kept = 0;
  for (size_t i = 0; i < indices.size(); i += 3) {
    bool ok = true;
    for (int k = 0; k < 3; ++k)
      if (indices[i + k] >= vertices.size() || !Finite(vertices[indices[i + k]])) ok = false;
    if (!ok) continue;
    // Compacts in place: `kept` never runs ahead of `i`, so no unread triangle is overwritten.
    for (int k = 0; k < 3; ++k) indices[kept + k] = indices[i + k];
    kept += 3;
  }
  if (kept != indices.size())
    Log::Warn(Cat("physics: dropped ", (indices.size() - kept) / 3, " triangles with bad vertices"));
  indices.resize(kept);
  m->vertices = std::move(vertices);
  m->indices = std::move(indices);
  return m;
}

TriangleMesh::~TriangleMesh() = default;

Collider::Collider() : state_(std::make_unique<ColliderState>()) {}
Collider::Collider(ShapeKind k) : kind_(k), state_(std::make_unique<ColliderState>()) {}

// Copies the settings but gives the copy a fresh state, so it belongs to no world until its own
// OnEnable. Flags kept in the state must be set again by the derived copy constructor, as
// CharacterController does with `controller`.
Collider::Collider(const Collider& o)
    : Component(o),
      kind_(o.kind_),
      trigger_(o.trigger_),
      material_(o.material_),
      center_(o.center_),
      state_(std::make_unique<ColliderState>()) {}

// The world is given colliders as bare pointers, so one that is still registered has to leave
// before its memory goes.
Collider::~Collider() {
  if (state_ && state_->world) state_->world->RemoveCollider(this);
}

void Collider::SetTrigger(bool on) {
  if (trigger_ == on) return;
  trigger_ = on;
  Changed();
}

// Friction has no upper bound, but a negative one becomes 0 and a non-finite one 0.6. Bounciness
// is held to 0..1, with 0 for a non-finite value.
void Collider::SetMaterial(const PhysicsMaterial& m) {
  material_ = {std::max(0.f, Finite(m.friction) ? m.friction : 0.6f),
               Clamp01(Finite(m.bounciness) ? m.bounciness : 0.f)};
  Changed();
}

// A refused value leaves the old centre and marks nothing. The static flag is shared by all
// colliders, not kept per object; the setters below work the same way.
void Collider::SetCenter(Vec3 c) {
  static bool warned = false;
  if (!FiniteOrWarn(c, "Collider::SetCenter", warned)) return;
  center_ = c;
  Changed();
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!state_) return nullptr;
  if (state_->body) return state_->body;
  if (state_->owner.triggerBody) return state_->owner.triggerBody;
  return nullptr;
}

// Without a world there is nothing to mark: the new setting simply waits in its field until
// BuildShape reads it.
void Collider::Changed() {
  if (!state_) state_ = std::make_unique<ColliderState>();
  if (state_->world) state_->world->MarkCollider(this);
}

void Collider::OnEnable() {
  if (!state_) state_ = std::make_unique<ColliderState>();
  PhysicsWorld* pw = PhysicsWorld::Of(world());
  if (!pw) {
    static bool warned = false;
    if (!warned) Log::Error(Cat("physics: collider on '", name(), "' enabled in a world without physics"));
    warned = true;
    return;
  }
  pw->impl().AddCollider(this);
}

void Collider::OnDisable() {
  if (state_ && state_->world) state_->world->RemoveCollider(this);
}

void Collider::OnDestroy() {
  if (state_ && state_->world) state_->world->RemoveCollider(this);
}

void BoxCollider::SetSize(Vec3 s) {
  static bool warned = false;
  if (!FiniteOrWarn(s, "BoxCollider::SetSize", warned)) return;
  // Takes the size without its sign and keeps each side at least kMinExtent: (-2, 0, 1) is stored
  // as (2, 0.001, 1).
  size_ = glm::max(glm::abs(s), Vec3(kMinExtent));
  Changed();
}

void SphereCollider::SetRadius(float r) {
  static bool warned = false;
  if (!FiniteOrWarn(r, "SphereCollider::SetRadius", warned)) return;
  radius_ = std::max(std::fabs(r), kMinExtent);
  Changed();
}

void CapsuleCollider::SetRadius(float r) {
  static bool warned = false;
  if (!FiniteOrWarn(r, "CapsuleCollider::SetRadius", warned)) return;
  radius_ = std::max(std::fabs(r), kMinExtent);
  Changed();
}

// The height includes both round caps. It may be less than the diameter; BuildShape then makes a
// sphere.
void CapsuleCollider::SetHeight(float h) {
  static bool warned = false;
  if (!FiniteOrWarn(h, "CapsuleCollider::SetHeight", warned)) return;
  height_ = std::max(std::fabs(h), kMinExtent);
  Changed();
}

void CapsuleCollider::SetDirection(int axis) {
  // 0, 1 and 2 are x, y and z. BuildShape indexes the scale with this, so it must stay in range; 5
  // becomes 2.
  direction_ = std::clamp(axis, 0, 2);
  Changed();
}

// Null is accepted and gives an empty shape when built.
void MeshCollider::SetMesh(std::shared_ptr<TriangleMesh> mesh) {
  mesh_ = std::move(mesh);
  Changed();
}

void MeshCollider::SetConvex(bool on) {
  convex_ = on;
  Changed();
}

namespace physics_detail {

Object* Owner::object() const {
  if (body) return &body->object();
  if (collider) return &collider->object();
  return nullptr;
}

bool Owner::alive() const {
  if (body) return body->alive() && body->object().alive();
  if (collider) return collider->alive() && collider->object().alive();
  return false;
}

// In a compound, `index` is the child's position, so the body's collider list must keep the order
// of the compound's children. With three colliders, 2 gives the third, while -1 or 3 falls back to
// the first.
Collider* Owner::ColliderFor(int index) const {
  if (collider) return collider;
  if (!body) return nullptr;
  const BodyState& s = Access::S(*body);
  if (s.colliders.empty()) return nullptr;
  if (!s.useCompound) return s.colliders.front();
  if (index >= 0 && index < static_cast<int>(s.colliders.size())) return s.colliders[static_cast<size_t>(index)];
  return s.colliders.front();
}

Pose ColliderPose(const Collider& c) {
  const Transform& t = c.transform();
  Pose p = WorldPose(t);
  // The centre is scaled with its sign, so a mirrored object has its collider on the other side; a
  // centre of 0.9 up at scale 2 lies 1.8 above the origin. CharacterController::Move computes the
  // same offset, and the two must agree.
  Vec3 off = p.q * (c.center() * t.lossyScale());
  if (Finite(off)) p.p += off;
  return p;
}

// Builds the collider's shape at its object's current scale.
void WorldImpl::BuildShape(Collider* c) {
  ColliderState& s = Access::S(*c);
  // The shape goes first, as it may point into the tree that keepMesh holds alive.
  s.shape.reset();
  s.keepMesh.reset();
  Vec3 scale = glm::abs(c->transform().lossyScale());
  switch (c->kind()) {
    case ShapeKind::Box: {
      // Bullet wants half extents. The minimum is applied again because a small scale can shrink a
      // valid size below it.
      Vec3 half = glm::max(static_cast<BoxCollider*>(c)->size() * scale * 0.5f, Vec3(kMinExtent));
      s.shape = std::make_unique<btBoxShape>(Bt(half));
      break;
    }
    case ShapeKind::Sphere: {
      // A sphere cannot be stretched, so the largest axis counts: radius 0.5 at scale (1, 2, 3)
      // gives 1.5.
      float r = static_cast<SphereCollider*>(c)->radius() * std::max({scale.x, scale.y, scale.z});
      s.shape = std::make_unique<btSphereShape>(std::max(r, kMinExtent));
      break;
    }
    case ShapeKind::Capsule: {
      auto* cap = static_cast<CapsuleCollider*>(c);
      int axis = cap->direction();
      float along = scale[axis];
      float across = axis == 0   ? std::max(scale.y, scale.z)
                     : axis == 1 ? std::max(scale.x, scale.z)
                                 : std::max(scale.x, scale.y);
      float r = std::max(cap->radius() * across, kMinExtent);
      // Bullet's capsule height leaves out the caps. An upright capsule of radius 0.5 and height 2
      // at scale (1, 2, 3) gets r = 1.5 and 2 * 2 - 3 = 1 of cylinder; at scale (1, 1, 3) the
      // result would be -1, so it becomes 0, a sphere.
      float cyl = std::max(cap->height() * along - 2 * r, 0.f);
      if (axis == 0)
        s.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
      else if (axis == 2)
        s.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
      else
        s.shape = std::make_unique<btCapsuleShape>(r, cyl);
      break;
    }
    case ShapeKind::Mesh: {
      auto* mc = static_cast<MeshCollider*>(c);
      const auto& mesh = mc->mesh();
      if (!mesh || mesh->indices.empty()) {
        Log::Warn(Cat("physics: mesh collider on '", c->name(), "' has no triangles"));
        // Keeps `shape` non-null even when there is nothing to collide with.
        s.shape = std::make_unique<btEmptyShape>();
        break;
      }
      // A moving body cannot carry a concave mesh: its hull stands in.
      bool hull = mc->convex() || FindBody(c->object()) != nullptr;
      // The choice is made only here, so a body added or removed later takes effect with the next
      // build.
      if (hull) {
        auto h = std::make_unique<btConvexHullShape>();
        // Points are taken through the indices, so vertices that no triangle uses stay out of the
        // hull. The scale goes into the points themselves, and `false` puts off the bounds to the
        // single recalcLocalAabb below.
        for (uint32_t i : mesh->indices) h->addPoint(Bt(mesh->vertices[i] * scale), false);
        h->recalcLocalAabb();
        h->optimizeConvexHull();
        s.shape = std::move(h);
        break;
      }
      // Built on first use and without scale, so colliders of any size can share it.
      if (!mesh->cache) {
        auto cache = std::make_shared<MeshCache>();
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
        // Bullet keeps these pointers and copies nothing, so the mesh's vertices and indices must
        // not change or move once the cache exists.
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
        part.m_triangleIndexStride = 3 * sizeof(uint32_t);
        part.m_numVertices = static_cast<int>(mesh->vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
        part.m_vertexStride = sizeof(Vec3);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        cache->array = std::make_unique<btTriangleIndexVertexArray>();
        cache->array->addIndexedMesh(part, PHY_INTEGER);
        cache->shape = std::make_unique<btBvhTriangleMeshShape>(cache->array.get(), true);
        cache->edges = std::make_unique<btTriangleInfoMap>();
        btGenerateInternalEdgeInfo(cache->shape.get(), cache->edges.get());
        mesh->cache = cache;
      }
      auto* cache = static_cast<MeshCache*>(mesh->cache.get());
      // The shared tree stays with the mesh; each collider scales a view.
      s.keepMesh = mesh;
      s.shape = std::make_unique<btScaledBvhTriangleMeshShape>(cache->shape.get(), Bt(scale));
      break;
    }
  }
}

}  // namespace physics_detail
}  // namespace ravik

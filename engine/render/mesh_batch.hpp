// Draws the still parts below an object in a handful of draws: one for each
// material, instead of one for each part.
//
//   body->AddComponent<MeshBatch>();   // on the root of a dressed car
//
// Once a frame the renderer asks the batch whether what it merged still
// stands. It merges every enabled MeshRenderer below the object (the object's
// own included) that is unskinned, has no per-slot overrides and whose pose
// under the object has not changed: their opaque submeshes, per material and
// level of detail, become one mesh in the object's space, drawn with the
// object's matrix. The merged renderers keep casting shadows and draw their
// glass and other blended submeshes themselves; the colour passes skip what
// the batch draws.
//
// A part that switches on or off, changes mesh, material, layer or shadow
// flags, or gains an override rebuilds the batch before the next draw (a
// new look: a few milliseconds, never every frame). A part that moves under
// the object (a wheel that turns, a door that opens) rebuilds it once and
// is kept out of it from then on, so it draws on its own. Material values
// (a colour, a texture) need no rebuild: the merged draw reads the material.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace ravik {

class Transform;

class MeshBatch : public Component {
 public:
  // One merged draw.
  struct Group {
    std::shared_ptr<Mesh> mesh;  // in the batch object's space
    std::shared_ptr<Material> material;
    Ref<MeshRenderer> representative;  // a member: its level of detail decides whether the group draws
    int layer = 0;
    bool receiveShadows = true;
  };

  const std::vector<Group>& groups() const { return groups_; }
  int rebuilds() const { return rebuilds_; }  // since the batch was added
  int mergedRenderers() const { return static_cast<int>(members_.size()); }

  // Renderer internals: brings the batch up to date and marks its members'
  // merged submeshes for frame `frame` (MeshRenderer::batchFrame).
  void Refresh(uint64_t frame);

  static const std::vector<MeshBatch*>& all();
  void OnEnable() override;
  void OnDisable() override;
  ~MeshBatch() override;

 private:
  struct Member {
    Ref<MeshRenderer> renderer;
    const Mesh* mesh = nullptr;
    uint64_t meshVersion = 0;
    std::vector<const Material*> materials;
    int layer = 0;
    bool receiveShadows = true;
    ShadowCasting castShadows = ShadowCasting::On;
    uint64_t submeshes = 0;  // bit s: submesh s is merged
    size_t links = 0;        // its transforms up to the batch object's
  };
  // The local pose of a transform between a member and the batch object.
  struct Link {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
  };

  bool Stale();
  void Rebuild();

  std::vector<Member> members_;
  std::vector<Link> links_;                // each member's chain upwards, in member order
  std::vector<const MeshRenderer*> seen_;  // every enabled renderer below, merged or not
  std::vector<const Transform*> moving_;   // transforms that moved under the object
  std::vector<Group> groups_;
  uint64_t rendererSet_ = 0;  // MeshRenderer::setVersion() at the last check
  bool built_ = false;
  int rebuilds_ = 0;
};

}  // namespace ravik

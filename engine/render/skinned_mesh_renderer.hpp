// A mesh bent by bones: each vertex follows up to four bone transforms.
//
//   auto* skin = body->AddComponent<SkinnedMeshRenderer>();
//   skin->mesh = characterMesh;                  // joints and weights set
//   skin->bones = {hips, spine, ...};            // transforms, one per joint
//   skin->bindposes = {inverseBindOfHips, ...};  // mesh space -> bone space at rest
//   skin->rootBone = hips;
//
// Skinning runs on the CPU once per frame in which the renderer draws and a
// bone moved, into this renderer's own copy of the mesh; the result is in
// the renderer's object space. A bone that was destroyed holds its last pose.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace ravik {

class SkinnedMeshRenderer : public Cloneable<SkinnedMeshRenderer, MeshRenderer> {
 public:
  std::vector<Ref<Object>> bones;  // by joint index
  std::vector<Mat4> bindposes;     // by joint index
  Ref<Object> rootBone;

  SkinnedMeshRenderer() = default;
  SkinnedMeshRenderer(const SkinnedMeshRenderer& o);

  // Recomputes the skinned copy now; the renderer calls it before drawing.
  void Skin();
  // The skinned mesh, or `mesh` before the first Skin().
  std::shared_ptr<Mesh> skinnedMesh() const { return skinned_ ? skinned_ : mesh; }
  std::shared_ptr<Mesh> drawnMesh() const override { return skinnedMesh(); }

 private:
  std::shared_ptr<Mesh> skinned_;
  const Mesh* source_ = nullptr;
  std::vector<uint64_t> boneVersions_;
  std::vector<Mat4> joints_;  // the last pose of each joint
  uint64_t selfVersion_ = 0;
};

}  // namespace ravik

/*
 * Blends bone transforms into a private copy of a mesh on the CPU. Skin() first compares the mesh
 * and the transform versions with those it last saw, then rebuilds the matrix of each live bone,
 * and last writes positions, normals and bounds into the copy. The matrix list outlives the call,
 * which is how a lost bone keeps its pose.
 */
#include "engine/render/skinned_mesh_renderer.hpp"

#include "engine/core/object.hpp"

namespace ravik {

// The skinned copy and the cached versions are left out, so a clone builds its own mesh on its
// first Skin().
SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& o)
    : Cloneable<SkinnedMeshRenderer, MeshRenderer>(o), bones(o.bones), bindposes(o.bindposes), rootBone(o.rootBone) {}

void SkinnedMeshRenderer::Skin() {
  if (!mesh) return;
  const MeshData& src = mesh->data();
  size_t n = src.positions.size();
  if (src.joints.size() != n || src.weights.size() != n || bones.empty()) return;

  // Skip the work while nothing moved.
  bool moved = source_ != mesh.get() || !skinned_ || boneVersions_.size() != bones.size() ||
               selfVersion_ != transform().version();
  boneVersions_.resize(bones.size(), 0);
  for (size_t i = 0; i < bones.size(); ++i) {
    uint64_t v = bones[i] ? bones[i]->transform().version() : boneVersions_[i];
    if (v != boneVersions_[i]) moved = true;
    boneVersions_[i] = v;
  }
  selfVersion_ = transform().version();
  if (!moved) return;

  // Joint matrices take mesh-space vertices to this renderer's object space.
  Mat4 toLocal = transform().worldToLocal();
  std::vector<Mat4>& joint = joints_;
  joint.resize(bones.size(), Mat4(1));
  for (size_t i = 0; i < bones.size(); ++i) {
    Mat4 bind = i < bindposes.size() ? bindposes[i] : Mat4(1);
    if (Object* b = bones[i].get()) joint[i] = toLocal * b->transform().localToWorld() * bind;
  }

  if (!skinned_ || source_ != mesh.get()) {
    MeshData copy = src;
    copy.joints.clear();
    copy.weights.clear();
    skinned_ = Mesh::Create(std::move(copy));
    source_ = mesh.get();
  }
  MeshData& out = skinned_->EditData();
  bool hasNormals = src.normals.size() == n;
  for (size_t v = 0; v < n; ++v) {
    Mat4 m(0);
    const glm::u16vec4& j = src.joints[v];
    const Vec4& w = src.weights[v];
    float total = 0;
    for (int k = 0; k < 4; ++k) {
      if (w[k] <= 0 || j[k] >= joint.size()) continue;
      m += joint[j[k]] * w[k];
      total += w[k];
    }
    // Skipped influences must not shrink the vertex: if 0.5 and 0.3 are left, total is 0.8 and m
    // is scaled by 1.25. With no usable weight the vertex keeps its mesh position.
    if (total <= 0)
      m = Mat4(1);
    else if (std::fabs(total - 1) > 1e-3f)
      m *= 1 / total;
    out.positions[v] = Vec3(m * Vec4(src.positions[v], 1));
    if (hasNormals) {
      Vec3 nn = Mat3(m) * src.normals[v];
      float l = glm::length(nn);
      out.normals[v] = l > 1e-12f ? nn / l : src.normals[v];
    }
  }
  out.ComputeBounds();
}

}  // namespace ravik

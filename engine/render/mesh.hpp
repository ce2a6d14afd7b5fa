// Meshes: triangles on the CPU (`MeshData`) and their shared GPU copy (`Mesh`).
//
//   MeshData d;
//   d.positions = {...}; d.normals = {...}; d.uv0 = {...};
//   d.indices = {...}; d.submeshes = {{0, count}};
//   auto mesh = Mesh::Create(std::move(d));   // uploaded on first draw
//
// Front faces are clockwise seen from the front (left-handed space); the
// glTF import reverses the file's winding once. A mesh is shared by every
// renderer that draws it and lives while one of them holds it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace ravik {

struct Bounds {
  Vec3 min{0}, max{0};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  bool Empty() const { return min == max; }
  void Encapsulate(Vec3 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
};

struct MeshData {
  struct SubMesh {
    uint32_t firstIndex = 0;  // into `indices`
    uint32_t indexCount = 0;
  };
  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec4> tangents;  // w: handedness
  std::vector<Vec2> uv0, uv1;
  std::vector<Vec4> colors;
  std::vector<glm::u16vec4> joints;  // skinning: bone indices
  std::vector<Vec4> weights;         // skinning: weights, summing to 1
  std::vector<uint32_t> indices;     // triangles
  std::vector<SubMesh> submeshes;    // one per material slot; empty means one over all indices
  Bounds bounds;                     // filled by ComputeBounds()

  void ComputeBounds();
  void ComputeNormals();   // smooth normals where none were given
  size_t triangleCount() const { return indices.size() / 3; }
};

class Mesh {
 public:
  static std::shared_ptr<Mesh> Create(MeshData data);
  ~Mesh();

  const MeshData& data() const { return data_; }
  // Changing the data re-uploads it before the next draw.
  MeshData& EditData() { dirty_ = true; return data_; }
  const Bounds& bounds() const { return data_.bounds; }
  const std::string& name() const { return data_.name; }
  size_t submeshCount() const { return data_.submeshes.empty() ? 1 : data_.submeshes.size(); }

  // Renderer internals: the GPU objects, created on first use.
  struct Gpu;
  Gpu* gpu() const { return gpu_.get(); }
  bool dirty() const { return dirty_; }
  void MarkUploaded(std::unique_ptr<Gpu> g);

 private:
  explicit Mesh(MeshData d);  // defined where Gpu is complete
  MeshData data_;
  std::unique_ptr<Gpu> gpu_;
  bool dirty_ = true;
};

}  // namespace ravik

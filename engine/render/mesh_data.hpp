// Triangles on the CPU: what an import or a generator fills and `Mesh`
// uploads. Kept apart from `Mesh` so code that only builds geometry needs
// none of the renderer.
//
//   MeshData d;
//   d.positions = {...}; d.indices = {...};
//   d.ComputeBounds();
#pragma once

#include <cstdint>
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
  void ComputeNormals();  // smooth normals where none were given
  size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace ravik

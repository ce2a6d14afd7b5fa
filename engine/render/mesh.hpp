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
#include "engine/render/mesh_data.hpp"

namespace ravik {

class Mesh {
 public:
  static std::shared_ptr<Mesh> Create(MeshData data);
  // Reads data that something else keeps (an imported model's) instead of
  // holding a copy of it; the first EditData() makes the mesh its own copy.
  static std::shared_ptr<Mesh> Share(std::shared_ptr<const MeshData> data);
  ~Mesh();

  const MeshData& data() const { return shared_ ? *shared_ : data_; }
  // Changing the data re-uploads it before the next draw.
  MeshData& EditData() {
    if (shared_) {
      data_ = *shared_;
      shared_.reset();
    }
    dirty_ = true;
    ++version_;
    return data_;
  }
  // Counts the edits: what was drawn from this mesh is stale once it moves.
  uint64_t version() const { return version_; }
  const Bounds& bounds() const { return data().bounds; }
  const std::string& name() const { return data().name; }
  size_t submeshCount() const { return data().submeshes.empty() ? 1 : data().submeshes.size(); }

  // Renderer internals: the GPU objects, created on first use.
  struct Gpu;
  Gpu* gpu() const { return gpu_.get(); }
  bool dirty() const { return dirty_; }
  void MarkUploaded(std::unique_ptr<Gpu> g);

 private:
  explicit Mesh(MeshData d);  // defined where Gpu is complete
  MeshData data_;
  std::shared_ptr<const MeshData> shared_;  // when set, the data, and data_ is empty
  std::unique_ptr<Gpu> gpu_;
  bool dirty_ = true;
  uint64_t version_ = 0;
};

}  // namespace ravik

// Private to engine/render: a mesh's buffers on the GPU.
#pragma once

#include "engine/render/detail/gl.hpp"
#include "engine/render/mesh.hpp"

namespace ravik {

struct Mesh::Gpu {
  GLuint vao = 0, vbo = 0, ibo = 0;
  uint32_t generation = 0;  // of the context that holds them
  uint32_t indexCount = 0;
  ~Gpu();
};

// Where the programs read each vertex attribute.
constexpr unsigned kAttribPosition = 0, kAttribNormal = 1, kAttribUV = 2, kAttribTangent = 3, kAttribColor = 4;

namespace gpu {
// Uploads the mesh when it is new, changed or from an older context; false
// for a mesh with nothing to draw.
bool Prepare(Mesh& mesh);
}  // namespace gpu

}  // namespace ravik

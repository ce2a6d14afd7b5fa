// Triangle meshes in game space, as the generators build them.
//
//   Mesh m;
//   int paint = 0;                                // a material slot of the scene
//   m.Quad(paint, a, b, c, d);                    // two triangles, flat normal
//   m.Append(Box({1, 1, 1}), Translate({0, 2, 0}));
//
// Space is the game's: left-handed, x right, y up, z forward, metres. Front faces
// wind clockwise seen from outside (the left-handed counterpart of glTF's rule);
// the glTF writer mirrors x and flips the winding once.
#pragma once

#include "engine/core/math.hpp"

#include <cstdint>
#include <vector>

namespace ravik::content {

struct Vertex {
  Vec3 p{0};
  Vec3 n{0, 1, 0};
  Vec2 uv{0};
};

// A run of triangles that share one material of the scene.
struct Submesh {
  int material = 0;
  std::vector<uint32_t> indices;
};

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<Submesh> parts;
  // Skinning, one entry per vertex when the mesh is skinned (else empty):
  // up to four joints (indices into the node's skin) and their weights.
  std::vector<glm::u16vec4> joints;
  std::vector<Vec4> weights;

  // The index list of a material, made on first use.
  std::vector<uint32_t>& Indices(int material);
  uint32_t Add(const Vertex& v);
  uint32_t Add(Vec3 p, Vec3 n, Vec2 uv = Vec2(0));
  void Tri(int material, uint32_t a, uint32_t b, uint32_t c);
  // A flat quad a-b-c-d in clockwise order seen from the front.
  void Quad(int material, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1});
  // Adds another mesh, moved by `m`; `material` >= 0 replaces all its materials.
  void Append(const Mesh& other, const Mat4& m = Mat4(1), int material = -1);
  // Replaces every material with `material`.
  Mesh& Recolor(int material);
  void Transform(const Mat4& m);
  // Reverses every triangle (for a mirrored copy).
  void FlipWinding();
  // Smooth normals from the triangles (area-weighted), per vertex.
  void ComputeNormals();
  size_t TriangleCount() const;
  bool Empty() const { return TriangleCount() == 0; }
  // Bounding box; a mesh without vertices reports zeros.
  Vec3 Min() const;
  Vec3 Max() const;
};

Mat4 Translate(Vec3 t);
Mat4 Scale(Vec3 s);
Mat4 RotateX(float degrees);
Mat4 RotateY(float degrees);
Mat4 RotateZ(float degrees);
// Places a part given in its own frame (x right, y up, z forward) at `origin`
// with the frame's forward and up axes.
Mat4 Frame(Vec3 origin, Vec3 forward, Vec3 up);

}  // namespace ravik::content

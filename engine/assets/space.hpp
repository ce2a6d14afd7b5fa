// The one place where glTF's right-handed space becomes the game's
// left-handed one (x mirrored). The writer in content/ does the inverse.
#pragma once

#include "engine/core/math.hpp"

#include <glm/gtx/matrix_decompose.hpp>

namespace ravik {

inline Vec3 GltfToGame(Vec3 v) { return Vec3(-v.x, v.y, v.z); }
// glTF stores (x, y, z, w); the mirrored rotation is (x, -y, -z, w).
inline Quat GltfToGame(float x, float y, float z, float w) { return Quat(w, x, -y, -z); }
// S * m * S with S = diag(-1, 1, 1, 1).
inline Mat4 GltfToGame(const Mat4& m) {
  Mat4 r = m;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row)
      if ((c == 0) != (row == 0)) r[c][row] = -r[c][row];
  return r;
}

inline void DecomposeTRS(const Mat4& m, Vec3& position, Quat& rotation, Vec3& scale) {
  Vec3 skew;
  Vec4 perspective;
  if (!glm::decompose(m, scale, rotation, position, skew, perspective)) {
    position = Vec3(m[3]);
    rotation = Quat(1, 0, 0, 0);
    scale = Vec3(1);
  }
}

}  // namespace ravik

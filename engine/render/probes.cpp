// Reflection probes: cube maps of the scene round a point, drawn whole or a
// face a frame, and the cube each object reflects.
#include "engine/render/detail/frame.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/detail/gpu_mesh.hpp"

namespace ravik::render {

using shaders::Kind;

// Rows run +X, -X, +Y, -Y, +Z, -Z, the order of GL's face constants, because RenderProbe adds the
// row index to GL_TEXTURE_CUBE_MAP_POSITIVE_X. The +X row holds that axis, then -z and -y, the
// directions in which s and t grow on that face in GL's layout.
const CubeFace kFaces[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}},
};

// --- reflections ---------------------------------------------------------
void Renderer::ReflectionFor(const Bounds& b, GLuint& cube, float& mips, float& intensity) {
  // The sky cube is the answer until a probe beats it, so an object out of reach of them all still
  // gets a reflection. `mips` is the log2 of the cube's edge: 128 gives 7, and a size of 0 counts
  // as 1 and gives 0.
  cube = I.skyCube;
  mips = std::log2(static_cast<float>(std::max(I.skyCubeSize, 1)));
  intensity = env.reflectionIntensity;
  if (inProbe) return;  // a probe must not read the cube it draws into
  float best = 1e30f;
  Vec3 c = b.center();
  for (ReflectionProbe* p : I.probes) {
    if (!p->cube || !p->rendered()) continue;
    float d = glm::length(p->transform().position() - c);
    // A radius of 0 or less means no limit. The radius only rules a probe out: of those left the
    // nearest to the bounds' centre wins, so one 3 m away beats one 5 m away whatever their radii.
    if (p->radius > 0 && d > p->radius) continue;
    if (d < best) {
      best = d;
      cube = p->cube;
      mips = std::log2(static_cast<float>(std::max(p->cubeSize, 1)));
      intensity = env.reflectionIntensity * p->intensity;
    }
  }
}

// Allocates six empty faces and returns a name that the caller must delete; the cube stays bound.
GLuint Renderer::NewCube(int size) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_CUBE_MAP, t);
  GLenum type;
  GLenum fmt = I.HdrFormat(type);
  for (int f = 0; f < 6; ++f)
    glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, static_cast<GLint>(fmt), size, size, 0, GL_RGBA, type, nullptr);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
  // The minifying filter reads mipmaps, so the texture is incomplete until the whole chain exists,
  // even with nothing drawn yet.
  glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
  return t;
}

void Renderer::RenderProbe(ReflectionProbe& p) {
  constexpr int kMinProbe = 16, kMaxProbe = 512;
  int size = std::clamp(p.resolution, kMinProbe, kMaxProbe);
  uint32_t gen = gl::Generation();
  if (!p.cube || p.cubeGen != gen || p.cubeSize != size) {
    // A name from an earlier context generation is dropped without a delete: in the new context
    // that number may belong to another texture.
    if (p.cube && p.cubeGen == gen) {
      GLuint old = p.cube;
      glDeleteTextures(1, &old);
    }
    p.cube = NewCube(size);
    p.cubeGen = gen;
    p.cubeSize = size;
  }
  if (!I.probeFbo) glGenFramebuffers(1, &I.probeFbo);
  if (!I.probeDepth) glGenRenderbuffers(1, &I.probeDepth);
  // Probes share one depth buffer, which is reallocated when the size differs from the last probe
  // drawn.
  if (I.probeDepthSize != size) {
    glBindRenderbuffer(GL_RENDERBUFFER, I.probeDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
    I.probeDepthSize = size;
  }
  Vec3 pos = p.transform().position();
  // Time-sliced probes draw one face a frame and finish on the sixth.
  int first = p.timeSlicing ? p.nextFace : 0;
  // With `nextFace` at 5 this gives the range 5 to 6: the last face is drawn, `nextFace` wraps to
  // 0 and the cube is finished below.
  int last = p.timeSlicing ? first + 1 : 6;
  for (int f = first; f < last; ++f) {
    glBindFramebuffer(GL_FRAMEBUFFER, I.probeFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, p.cube, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, I.probeDepth);
    View v;
    const CubeFace& cf = kFaces[f];
    Mat4 m(1);
    m[0] = Vec4(cf.r, 0);
    m[1] = Vec4(cf.u, 0);
    m[2] = Vec4(cf.f, 0);
    m[3] = Vec4(pos, 1);
    // The columns take camera space to the world, so the inverse is the view matrix.
    v.view = glm::inverse(m);
    v.nearClip = std::max(p.nearClip, 0.01f);
    v.farClip = std::max(p.farClip, v.nearClip + 1);
    v.proj = glm::perspectiveLH_NO(90 * kDeg2Rad, 1.f, v.nearClip, v.farClip);
    v.pos = pos;
    v.forward = cf.f;
    v.right = cf.r;
    v.up = cf.u;
    v.fovY = 90;
    v.aspect = 1;
    v.mask = p.cullingMask;
    v.shadows = false;
    // The face axes have the opposite handedness to a normal camera's, which flips the winding on
    // screen; DrawView then takes counter-clockwise as front.
    v.mirrored = true;
    v.clear = ClearFlags::Skybox;
    v.w = v.h = size;
    DrawView(v, I.probeFbo, true);
  }
  p.nextFace = last % 6;
  // Mipmaps blend down whole faces, so they wait until the sixth is drawn.
  if (last < 6) return;
  glBindTexture(GL_TEXTURE_CUBE_MAP, p.cube);
  glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
  p.MarkRendered();
}

}  // namespace ravik::render

/*
 * Draws a scene to a PNG entirely on the CPU, as a quick look at generated models. Sky and ground
 * fill the picture first, then the node tree is walked from the root and each accepted mesh is
 * projected, filled pixel by pixel against a depth buffer and lit by one sun and a sky term.
 * Textures are not sampled; material colours stand for them. Cairo only packs and saves the
 * finished picture.
 */
#include "content/mesh/preview.hpp"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace ravik::content {
namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Both lists hold one entry per pixel, row by row from the top. Smaller depth is nearer, and 1e30
// means nothing has been drawn.
struct Raster {
  int w, h;
  std::vector<float> depth;
  std::vector<Vec3> color;
};

}  // namespace

// Keeps the view to one version of a model: the finest detail level, nothing marked hidden, and
// option 0 where there are several.
bool DefaultPreviewFilter(const Scene& scene, int node) {
  const Node& n = scene.nodes[node];
  if (EndsWith(n.name, "_LOD1") || EndsWith(n.name, "_LOD2")) return false;
  if (n.extras.contains("hidden") && n.extras["hidden"].get<bool>()) return false;
  if (n.extras.contains("option") && n.extras["option"].get<int>() != 0) return false;
  return true;
}

bool WritePreviewPng(const Scene& scene, const PreviewCamera& cam, int width, int height, const std::string& path,
                     const NodeFilter& filter) {
  // Game space is left-handed; glm's lookAtLH/perspectiveLH match it.
  Mat4 view = glm::lookAtLH(cam.eye, cam.target, Vec3(0, 1, 0));
  // Height must not be zero. This projection puts depth in -1 to 1 and the distance ahead of the
  // eye in w, which the near test below uses.
  Mat4 proj = glm::perspectiveLH_NO(glm::radians(cam.fovDegrees), float(width) / float(height), 0.05f, 3000.f);
  Mat4 vp = proj * view;
  Raster r{width, height, std::vector<float>(size_t(width) * height, 1e30f), {}};
  Vec3 skyTop = cam.night ? Vec3(0.02f, 0.03f, 0.06f) : Vec3(0.55f, 0.7f, 0.9f);
  Vec3 skyLow = cam.night ? Vec3(0.05f, 0.05f, 0.08f) : Vec3(0.85f, 0.88f, 0.9f);
  r.color.resize(size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) r.color[size_t(y) * width + x] = glm::mix(skyTop, skyLow, float(y) / height);
  // A ground plane at y = 0 so cars stand on something.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The pixel's centre is placed on the far plane and taken back through the camera to give
      // the ray's direction. Rows count downwards, so y is flipped.
      Vec4 ndc((x + 0.5f) / width * 2 - 1, 1 - (y + 0.5f) / height * 2, 1, 1);
      Vec4 far = glm::inverse(vp) * ndc;
      Vec3 dir = glm::normalize(Vec3(far) / far.w - cam.eye);
      // Rays at or above the horizon keep the sky, which also keeps the division below away from
      // zero. An eye at or below the ground sees no ground.
      if (dir.y >= -1e-4f || cam.eye.y <= 0) continue;
      // From a height of 2 with dir.y at -0.5, the ray lands 4 metres out.
      float t = -cam.eye.y / dir.y;
      Vec3 hit = cam.eye + dir * t;
      Vec4 clipHit = vp * Vec4(hit, 1);
      float g = cam.night ? 0.04f : 0.42f;
      // Squares of one metre. Flooring, unlike a plain cast, keeps the cells on either side of
      // zero apart.
      float check = (int(std::floor(hit.x)) + int(std::floor(hit.z))) & 1 ? 1.f : 0.93f;
      r.color[size_t(y) * width + x] = Vec3(g * check);
      // Stored in the same measure as the triangles' depth, so the ground hides whatever lies
      // beneath it.
      r.depth[size_t(y) * width + x] = clipHit.z / clipHit.w;
    }
  // Points from the surface to the sun, so a plain dot product with the normal gives the light.
  Vec3 sun = glm::normalize(Vec3(-0.4f, 0.8f, -0.45f));
  float sunStrength = cam.night ? 0.08f : 0.85f;
  float ambient = cam.night ? 0.12f : 0.35f;

  std::vector<int> stack{scene.root};
  while (!stack.empty()) {
    int ni = stack.back();
    stack.pop_back();
    // The test comes before the children are pushed, so rejecting a node drops everything below
    // it.
    if (!filter(scene, ni)) continue;
    const Node& node = scene.nodes[ni];
    for (int c : node.children) stack.push_back(c);
    if (node.mesh < 0) continue;
    const Mesh& mesh = scene.meshes[node.mesh];
    Mat4 world = scene.WorldMatrix(ni);
    Mat3 nm = glm::transpose(glm::inverse(Mat3(world)));
    std::vector<Vec4> clip(mesh.vertices.size());
    std::vector<Vec3> wn(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      clip[i] = vp * world * Vec4(mesh.vertices[i].p, 1);
      wn[i] = glm::normalize(nm * mesh.vertices[i].n);
    }
    for (const Submesh& part : mesh.parts) {
      const Material& mat = scene.materials[part.material];
      Vec3 base(mat.color.r, mat.color.g, mat.color.b);
      Vec3 emis(mat.emissive.r, mat.emissive.g, mat.emissive.b);
      // Textured blended materials (the contact shadow) read as a soft dark film.
      float alpha = mat.blend ? (mat.texture >= 0 ? 0.45f : mat.color.a) : 1.f;
      for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
        uint32_t id[3] = {part.indices[t], part.indices[t + 1], part.indices[t + 2]};
        Vec3 s[3];
        bool behind = false;
        for (int k = 0; k < 3; ++k) {
          Vec4 c = clip[id[k]];
          // A corner this close to the eye or behind it cannot be projected sensibly, so the whole
          // triangle is left out rather than clipped.
          if (c.w < 0.05f) behind = true;
          s[k] = Vec3((c.x / c.w * 0.5f + 0.5f) * width, (0.5f - c.y / c.w * 0.5f) * height, c.z / c.w);
        }
        if (behind) continue;
        // Screen y points down, so a clockwise front face reads positive here.
        float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        // `area` is twice the signed area: (0,0), (10,0), (0,10) gives 100. Back faces are
        // negative and stay only on double-sided materials.
        if (area <= 0 && !mat.doubleSided) continue;
        // A triangle seen edge-on covers no pixels, and its weights would divide by almost zero.
        if (std::fabs(area) < 1e-9f) continue;
        // The box is cut to the picture; a triangle wholly outside leaves an empty range.
        int x0 = std::max(0, int(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
        int x1 = std::min(width - 1, int(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
        int y0 = std::max(0, int(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
        int y1 = std::min(height - 1, int(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
        for (int y = y0; y <= y1; ++y)
          for (int x = x0; x <= x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // Each weight is the share of the area opposite its corner. For the triangle above,
            // the centre (2.5, 2.5) gives 50, 25 and 25, or 0.5, 0.25 and 0.25 after division.
            // Dividing by a negative area also makes inside weights positive for back faces.
            float w0 = (s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py);
            float w1 = (s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py);
            float w2 = (s[0].x - px) * (s[1].y - py) - (s[1].x - px) * (s[0].y - py);
            w0 /= area, w1 /= area, w2 /= area;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
            size_t pi = size_t(y) * width + x;
            // At equal depth the surface drawn first stays.
            if (z >= r.depth[pi]) continue;
            Vec3 n = glm::normalize(w0 * wn[id[0]] + w1 * wn[id[1]] + w2 * wn[id[2]]);
            // The back of a double-sided surface is lit as if it faced the viewer.
            if (area < 0) n = -n;
            float diff = std::max(0.f, glm::dot(n, sun)) * sunStrength;
            // Sky light runs from the full ambient on upward faces to a fifth of it on downward
            // ones.
            float sky = ambient * (0.6f + 0.4f * n.y);
            // A cheap sky reflection makes glossy paint read as glossy.
            float spec = std::pow(std::max(0.f, n.y), 8.f) * (1 - mat.roughness) * 0.25f;
            Vec3 c = base * (diff + sky) + Vec3(spec) * (cam.night ? 0.1f : 1.f) + emis;
            if (alpha < 1) {
              c = glm::mix(r.color[pi], c, alpha);
            } else {
              // Only opaque pixels write depth. Blended ones mix with what is already there and do
              // not block later triangles.
              r.depth[pi] = z;
            }
            r.color[pi] = c;
          }
      }
    }
  }

  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  unsigned char* data = cairo_image_surface_get_data(surf);
  int stride = cairo_image_surface_get_stride(surf);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Vec3 c = r.color[size_t(y) * width + x];
      // Lifts the middle and levels off: 0.6 becomes 0.8, 1 stays 1, and anything brighter is
      // clamped to white below.
      c = c / (c + Vec3(0.6f)) * 1.6f;  // a soft tone curve
      auto byte = [](float v) { return static_cast<unsigned char>(std::clamp(std::pow(v, 1 / 2.2f), 0.f, 1.f) * 255); };
      // Cairo's RGB24 pixel is a 32-bit number in the machine's own byte order with the top byte
      // unused, so it is built as a number and copied whole.
      uint32_t px = (uint32_t(byte(c.x)) << 16) | (uint32_t(byte(c.y)) << 8) | byte(c.z);
      // Rows are stepped by the stride, which Cairo may make longer than four bytes per pixel.
      std::memcpy(data + y * stride + x * 4, &px, 4);
    }
  // Cairo has to be told that the pixels were changed behind its back before it uses them.
  cairo_surface_mark_dirty(surf);
  // A path that cannot be written gives false; the surface is released either way.
  bool ok = cairo_surface_write_to_png(surf, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surf);
  return ok;
}

}  // namespace ravik::content

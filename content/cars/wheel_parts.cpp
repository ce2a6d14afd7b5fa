/*
 * Builds the parts of a wheel as separate meshes in one shared frame: tyre radius 1, axle along x,
 * outer face towards -x. Tyre and barrel are profiles turned by Lathe; hub, spokes, disc and
 * caliper are simple solids moved into place. Nothing joins the parts, so they fit together
 * through matching radii and offsets, and a change to one profile has to be checked against the
 * others.
 */
#include "content/cars/wheel_parts.hpp"

#include "content/mesh/shapes.hpp"

#include <cmath>

namespace ravik::content {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kRimRadius = 0.66f;  // the rim's lip over the tyre's radius
}  // namespace

Mesh TyreMesh(int material, float w, int seg) {
  float h = w * 0.5f;
  // Each point is a radius, then an offset across the width. The profile starts and ends at radius
  // 0.64, inside the rim's lip at 0.67, so the two overlap and leave no gap.
  std::vector<Vec2> p = {{kRimRadius - 0.02f, -h * 0.82f},
                         {0.78f, -h},
                         {0.9f, -h * 0.98f},
                         {0.965f, -h * 0.86f},
                         {0.995f, -h * 0.6f},
                         {1.0f, -h * 0.25f},
                         {1.0f, h * 0.25f},
                         {0.995f, h * 0.6f},
                         {0.965f, h * 0.86f},
                         {0.9f, h * 0.98f},
                         {0.78f, h},
                         {kRimRadius - 0.02f, h * 0.82f}};
  Mesh tyre = Lathe(material, p, seg);
  // The lathe's u follows the profile, v goes once round: the rubber's
  // picture repeats a tread pitch every few degrees.
  constexpr float kTreadPitches = 30;
  // With 30 pitches one picture spans 12 degrees. The count must stay whole, or the tread would
  // jump where the turn closes.
  for (Vertex& v : tyre.vertices) v.uv.y *= kTreadPitches;
  return tyre;
}

Mesh RimMesh(int material, int hubMaterial, float w, int style, int seg) {
  float h = w * 0.5f;
  Mesh m;
  // Barrel and lip; the face sits near the outer (-x) side.
  float face = -h * 0.55f;
  m.Append(Lathe(material,
                 {{kRimRadius - 0.06f, face - 0.02f},
                  {kRimRadius + 0.01f, -h * 0.86f},
                  {kRimRadius + 0.01f, -h * 0.76f},
                  {kRimRadius - 0.035f, -h * 0.7f},
                  {kRimRadius - 0.035f, h * 0.7f}},
                 seg));
  // Hub.
  m.Append(Cylinder(hubMaterial, 0.13f, 0.03f, 16), RotateY(90));
  m.Append(Cylinder(material, 0.17f, 0.04f, 16), Translate({face + 0.02f, 0, 0}) * RotateY(90));
  m.Append(Cylinder(hubMaterial, 0.08f, 0.02f, 12), Translate({face - 0.03f, 0, 0}) * RotateY(90));
  // The rightmost matrix acts first: the bar tilts by `twist` about its own centre, moves out to
  // the middle radius (0.38 for 0.14 to 0.62), then swings round the axle.
  auto spoke = [&](float angle, float width, float thick, float r0, float r1, float twist) {
    Mat4 t = RotateX(angle) * Translate({face, 0.5f * (r0 + r1), 0}) * RotateX(twist);
    m.Append(Box(material, {thick, 0.5f * (r1 - r0), width}), t);
  };
  float span0 = 0.14f, span1 = kRimRadius - 0.04f;
  switch (style) {
    case 0:
      for (int k = 0; k < 5; ++k) spoke(72.f * k, 0.07f, 0.035f, span0, span1, 0);
      break;
    case 1:
      for (int k = 0; k < 6; ++k) {
        // Pairs stand 10 degrees apart: -5 and 5, then 55 and 65.
        spoke(60.f * k - 5, 0.03f, 0.03f, span0, span1, 0);
        spoke(60.f * k + 5, 0.03f, 0.03f, span0, span1, 0);
      }
      break;
    case 2:
      for (int k = 0; k < 10; ++k) spoke(36.f * k, 0.022f, 0.03f, span0, span1, 12);
      // The second ten sit half a step on and lean the other way.
      for (int k = 0; k < 10; ++k) spoke(36.f * k + 18, 0.022f, 0.03f, span0, span1, -12);
      break;
    case 3: {
      m.Append(Cylinder(material, span1, 0.015f, seg), Translate({face + 0.01f, 0, 0}) * RotateY(90));
      for (int k = 0; k < 12; ++k) spoke(30.f * k, 0.03f, 0.05f, 0.2f, span1, 35);
      break;
    }
    case 4: {
      m.Append(Cylinder(material, span1, 0.012f, seg), Translate({face + 0.01f, 0, 0}) * RotateY(90));
      for (int k = 0; k < 8; ++k) {
        float a = 2 * kPi * k / 8;
        // Nothing is cut out: each hole is a small disc in the hub's material, 0.013 further out
        // than the plate so that it shows in front.
        m.Append(Cylinder(hubMaterial, 0.055f, 0.016f, 10),
                 Translate({face - 0.003f, 0.42f * std::cos(a), 0.42f * std::sin(a)}) * RotateY(90));
      }
      break;
    }
    default:
      // Style 5 and every number outside 0 to 4 end up here.
      for (int k = 0; k < 3; ++k) spoke(120.f * k, 0.12f, 0.04f, span0, span1, 0);
      break;
  }
  return m;
}

Mesh DiscMesh(int material, float w) {
  Mesh m = Cylinder(material, 0.5f, 0.025f, 24);
  // Positive x is the inner side, which puts the disc behind the spokes at -0.275 w.
  m.Transform(Translate({w * 0.05f, 0, 0}) * RotateY(90));
  return m;
}

Mesh CaliperMesh(int material, float w) {
  Mesh m;
  // A block hugging the disc's edge, behind the axle and up.
  Mat4 t = RotateX(-35) * Translate({w * 0.05f, 0.46f, 0});
  // The turn about the axle comes last and carries the block from straight up to about y 0.38, z
  // -0.26.
  m.Append(RoundedBox(material, {0.06f, 0.07f, 0.16f}, 0.02f, 1), t);
  return m;
}

}  // namespace ravik::content

/*
 * Turns one CarRow of dimensions into body surfaces. The scalar curves give width, top, underside
 * and belt at a station z, and the two section methods turn them into cross-sections. SideX and
 * TopY scan a finished lower section, so a change to a curve also moves the parts placed through
 * them. Several curves work in s = zF_ - z, the distance back from the nose, as the row's stations
 * do.
 */
#include "content/cars/body_shape.hpp"

#include <algorithm>
#include <cmath>

namespace ravik::content {
namespace {

float Smooth(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// Even-odd test on x and y: counts the edges that a ray towards +x crosses. An edge counts only if
// its ends lie on different sides of y, so b.y - a.y is never zero in the division.
bool InsidePolygon(const std::vector<Vec3>& poly, float x, float y) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec3 &a = poly[i], &b = poly[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

}  // namespace

BodyShape::BodyShape(const CarRow& row) : row_(row) {
  // With a wheelbase of 2.6, a front overhang of 0.8 and a length of 4.2, the nose is at 2.1 and
  // the tail at -2.1.
  zF_ = row.frontOverhang + row.wheelbase * 0.5f;
  zR_ = zF_ - row.length;
}

float BodyShape::HalfWidth(float z) const {
  float hw = row_.width * 0.5f;
  float fo = row_.frontOverhang;
  float ro = row_.length - row_.frontOverhang - row_.wheelbase;
  float e = 0;
  // e runs from 0 at an axle to 1 at the body's end: with hw 0.9 and planTaper 0.1 the end is 0.81
  // before the corner rounding.
  if (z > zAxleFront()) e = (z - zAxleFront()) / fo;
  if (z < zAxleRear()) e = (zAxleRear() - z) / ro;
  e = std::clamp(e, 0.f, 1.f);
  float w = hw * (1 - row_.planTaper * e * e);
  // The corners round off in plan over the last few centimetres.
  float toEnd = std::min(zF_ - z, z - zR_);
  float r = row_.endRound * 0.5f;
  // A circular arc that removes nothing at toEnd = r and 0.8 r at the very end. The inner max
  // keeps the root real for stations past the ends.
  if (toEnd < r) w -= (r - std::sqrt(std::max(0.f, r * r - (r - toEnd) * (r - toEnd)))) * 0.8f;
  return std::max(w, hw * 0.3f);
}

float BodyShape::Belt(float z) const {
  float s = zF_ - z;
  float t = std::clamp((s - row_.windscreenBase) / std::max(0.1f, row_.backlightBase - row_.windscreenBase), 0.f, 1.f);
  return row_.beltHeight + row_.beltRise * t;
}

float BodyShape::Top(float z) const {
  float s = zF_ - z;
  float ws = row_.windscreenBase, bl = row_.backlightBase, L = row_.length;
  float y;
  if (s <= ws) {
    float t = std::clamp(s / ws, 0.f, 1.f);
    // The hood climbs fast at the nose and levels out towards the windscreen's base, where it
    // meets the belt height of the next branch.
    y = row_.noseHeight + (Belt(zWindscreenBase()) - row_.noseHeight) * (1 - std::pow(1 - t, 1.6f));
  } else if (s <= bl) {
    y = Belt(z);
  } else {
    float t = std::clamp((s - bl) / std::max(0.05f, L - bl), 0.f, 1.f);
    // Smooth clamps its argument, so the tail reaches deckHeight at t = 0.625 and stays level from
    // there, apart from the end rounding below.
    y = Belt(zBacklightBase()) + (row_.deckHeight - Belt(zBacklightBase())) * Smooth(t * 1.6f);
  }
  float r = row_.endRound;
  if (s < r) y -= 0.07f * (1 - s / r) * (1 - s / r);
  if (L - s < r) y -= 0.06f * (1 - (L - s) / r) * (1 - (L - s) / r);
  return y;
}

float BodyShape::Bottom(float z) const {
  float s = zF_ - z, L = row_.length, r = std::max(row_.endRound, 0.2f);
  float y = row_.groundClearance;
  if (s < r) y += 0.10f * (1 - s / r) * (1 - s / r);
  if (L - s < r) y += 0.12f * (1 - (L - s) / r) * (1 - (L - s) / r);
  return y;
}

float BodyShape::RoofFraction(float z) const {
  float a0 = zWindscreenBase(), a1 = zRoofFront(), c1 = zRoofRear(), c0 = zBacklightBase();
  // Also keeps the bases of both powers positive; a fractional power of a negative number is NaN.
  if (z >= a0 || z <= c0) return 0;
  if (z > a1) return std::pow((a0 - z) / (a0 - a1), 0.8f);
  if (z < c1) return std::pow((z - c0) / (c1 - c0), 0.7f);
  return 1;
}

float BodyShape::ArchTop(float z) const {
  float r = archRadius();
  for (float axle : {zAxleFront(), zAxleRear()}) {
    float dz = z - axle;
    // A circle about the wheel's centre: with wheelRadius 0.3, r is 0.342 and the cut peaks at
    // 0.642 over the axle.
    if (std::fabs(dz) < r) return row_.wheelRadius + std::sqrt(r * r - dz * dz);
  }
  return -1;
}

std::vector<Vec3> BodyShape::LowerSection(float z, bool fine) const {
  float t = Top(z), b = Bottom(z), hw = HalfWidth(z);
  float h = t - b;
  float crown = Crown();
  // The shoulder is a quarter ellipse from the deck's edge down to the widest
  // line; the sill rounds under on another.
  float shoulderDrop = std::min(0.11f, h * 0.25f);
  float sillRise = std::min(0.09f, h * 0.2f);
  auto shoulder = [&](float deg) {
    float a = glm::radians(deg);
    // At 0 degrees this is (-0.9 hw, t - crown), the point where GreenhouseSection ends on this
    // side, so the two surfaces meet there.
    return Vec2(-hw + 0.1f * hw * (1 - std::sin(a)), t - crown - shoulderDrop * (1 - std::cos(a)));
  };
  // The -x half, from the top centre down to the bottom centre; `side` is the
  // index of the point half way down the side.
  std::vector<Vec2> half;
  int side = 0;
  if (fine) {
    half = {{0, t},
            {-0.5f * hw, t - crown * 0.25f},
            shoulder(0),
            shoulder(30),
            shoulder(60),
            shoulder(90),
            {-0.999f * hw, t - crown - shoulderDrop - (h - shoulderDrop) * 0.2f}};
    side = int(half.size());
    half.insert(half.end(), {{-0.995f * hw, b + h * 0.42f},
                             {-0.985f * hw, b + sillRise * 1.6f},
                             {-0.975f * hw, b + sillRise},
                             {-0.955f * hw, b + sillRise * 0.35f},
                             {-0.93f * hw, b},
                             {-0.6f * hw, b - 0.01f},
                             {0, b - 0.01f}});
  } else {
    half = {{0, t},
            {-0.5f * hw, t - crown * 0.25f},
            {-0.9f * hw, t - crown},
            {-0.975f * hw, t - crown - std::min(0.035f, h * 0.1f)},
            {-hw, t - crown - shoulderDrop}};
    side = int(half.size());
    half.insert(half.end(), {{-0.995f * hw, b + h * 0.42f},
                             {-0.975f * hw, b + sillRise},
                             {-0.93f * hw, b},
                             {-0.6f * hw, b - 0.01f},
                             {0, b - 0.01f}});
  }
  int last = int(half.size()) - 1;
  float arch = ArchTop(z);
  if (arch > 0) {
    // Over a wheel the side is cut away up to the arch.
    float limit = half[fine ? 5 : 4].y - 0.03f;  // just under the shoulder
    // The cap keeps the heights in descending order below the shoulder, which is at limit + 0.03:
    // at the cap the next points are at limit + 0.02 (fine only), limit + 0.012 and limit. The
    // bottom centre point is not raised.
    arch = std::min(arch, limit);
    for (int k = side; k < last; ++k) half[k].y = std::max(half[k].y, arch);
    half[side].y = std::max(half[side].y, arch + 0.012f);
    if (fine) half[side - 1].y = std::max(half[side - 1].y, std::min(limit + 0.02f, arch + 0.024f));
  }
  std::vector<Vec3> pts;
  for (int k = 0; k <= last; ++k) pts.push_back({half[k].x, half[k].y, z});
  // The two centre points are not mirrored, so 10 points make 18 and 14 make 26.
  for (int k = last - 1; k >= 1; --k) pts.push_back({-half[k].x, half[k].y, z});
  return pts;
}

float BodyShape::RoofHalfWidth() const { return HalfWidth(0) * row_.tumblehome; }

std::vector<Vec3> BodyShape::GreenhouseSection(float z, bool fine) const {
  float hw = HalfWidth(z), t = Top(z), crown = Crown();
  float f = RoofFraction(z);
  float baseX = 0.9f * hw, baseY = t - crown;
  float roofY = row_.roofHeight;
  float rhw = std::min(RoofHalfWidth(), baseX);
  float frame = 0.06f;
  float winTopY = roofY - frame - 0.02f;
  // The +x half from the base to the centre line: at f = 1 the full window
  // and roof, at f = 0 the same points laid on the hood's crown.
  std::vector<Vec2> hi;
  // The belt strip is about 2.5 cm tall.
  float belt = std::clamp(0.025f / std::max(0.05f, winTopY - baseY), 0.02f, 0.2f);
  if (fine)
    hi = {{baseX, baseY},
          {baseX + (rhw + 0.02f - baseX) * belt, baseY + (winTopY - baseY) * belt},
          {rhw + 0.02f, winTopY},
          {rhw + 0.014f, winTopY + 0.024f},
          {rhw + 0.002f, roofY - 0.032f},
          {rhw * 0.93f, roofY - 0.01f},
          {rhw * 0.6f, roofY + 0.011f},
          {0, roofY + 0.02f}};
  else
    hi = {{baseX, baseY}, {rhw + 0.02f, winTopY}, {rhw * 0.8f, roofY - 0.012f}, {0, roofY + 0.02f}};
  std::vector<Vec3> pts;
  for (size_t k = 0; k < hi.size(); ++k) {
    // On the hood the section follows the crown, which falls off as (x / baseX)^2.
    float x = std::min(hi[k].x, baseX);
    if (!fine && k == 1) x = 0.8f * hw;
    if (!fine && k == 2) x = 0.55f * hw;
    float q = x / baseX;
    Vec2 lo(x, k == 0 ? baseY : t - crown * q * q);
    // Blending by f keeps the point count the same at every station while the roof grows out of
    // the hood. The base point is equal in lo and hi, so it stays on the body's edge.
    Vec2 p = lo + (hi[k] - lo) * f;
    pts.push_back({p.x, p.y, z});
  }
  for (int k = int(hi.size()) - 2; k >= 0; --k) pts.push_back({-pts[k].x, pts[k].y, z});
  return pts;
}

float BodyShape::GlassHalfWidth(float z, float y) const {
  // Needs the coarse section, where index 1 is the window's top; in the fine one it is the belt
  // strip.
  auto s = GreenhouseSection(z);
  if (y <= s[0].y) return s[0].x;
  if (y >= s[1].y) return s[1].x;
  return s[0].x + (s[1].x - s[0].x) * (y - s[0].y) / (s[1].y - s[0].y);
}

float BodyShape::SideX(float y, float z) const {
  auto sec = LowerSection(z, true);
  float x = 0;
  // Walks outwards in 4 mm steps and keeps the last point inside, so the answer can fall a step
  // short of the surface. It is 0 when no step lands inside.
  for (float tx = 0; tx <= row_.width; tx += 0.004f)
    if (InsidePolygon(sec, tx, y)) x = tx;
  return x;
}

float BodyShape::TopY(float x, float z) const {
  auto sec = LowerSection(z, true);
  float top = Bottom(z);
  // The same scan upwards in 3 mm steps; if x lies outside the section the result stays at
  // Bottom(z).
  for (float y = Bottom(z); y <= Top(z) + 0.01f; y += 0.003f)
    if (InsidePolygon(sec, x, y)) top = y;
  return top;
}

}  // namespace ravik::content

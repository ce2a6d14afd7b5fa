// The shape of a car body as functions of the station z (metres, forward
// positive, 0 at the middle of the wheelbase): plan width, hood and deck line,
// sill, belt and greenhouse. The body builder lofts these; the part builders
// ask them where the surfaces are, so parts sit on the body of every model.
#pragma once

#include "content/cars/car_rows.hpp"
#include "engine/core/math.hpp"

#include <vector>

namespace ravik::content {

class BodyShape {
 public:
  explicit BodyShape(const CarRow& row);

  const CarRow& row() const { return row_; }
  // Stations.
  float zFront() const { return zF_; }
  float zRear() const { return zR_; }
  float zAxleFront() const { return row_.wheelbase * 0.5f; }
  float zAxleRear() const { return -row_.wheelbase * 0.5f; }
  float zWindscreenBase() const { return zF_ - row_.windscreenBase; }
  float zRoofFront() const { return zF_ - row_.roofFront; }
  float zRoofRear() const { return zF_ - row_.roofRear; }
  float zBacklightBase() const { return zF_ - row_.backlightBase; }
  float zPillarB() const { return zF_ - row_.pillarB; }
  float archRadius() const { return row_.wheelRadius * 1.14f; }
  float track() const { return row_.track; }

  float HalfWidth(float z) const;
  float Top(float z) const;     // hood, belt deck or tail top
  float Bottom(float z) const;  // underside
  float Belt(float z) const;
  float Crown() const { return 0.022f * row_.width; }
  // 0 at the greenhouse's base, 1 under the full roof.
  float RoofFraction(float z) const;
  bool InCabin(float z) const { return z < zWindscreenBase() && z > zBacklightBase(); }
  // Height of the wheel-arch cut at z, or -1 away from the arches.
  float ArchTop(float z) const;

  // The lower body's cross-section, counter-clockwise (top, -x, bottom, +x):
  // 18 points, or 26 with `fine`, which rounds the shoulder and the sill
  // with more points where the light runs along them close up.
  static constexpr int kLowerPoints = 18;
  static constexpr int kLowerPointsFine = 26;
  std::vector<Vec3> LowerSection(float z, bool fine = false) const;
  // The greenhouse's open section from the +x base over the roof to the -x
  // base: 7 points, or 15 with `fine`, which adds the window surround (a
  // strip at the belt and one over the glass) and a rounded roof rail. The middle point is the roof's
  // centre line either way.
  static constexpr int kGreenhousePoints = 7;
  static constexpr int kGreenhousePointsFine = 15;
  std::vector<Vec3> GreenhouseSection(float z, bool fine = false) const;
  float RoofHalfWidth() const;
  float GlassHalfWidth(float z, float y) const;  // outside of the side glass at height y

  // Where the outer surface is: the front face plane, the rear face plane, the
  // side at (y, z), the top at (x, z).
  float SideX(float y, float z) const;
  float TopY(float x, float z) const;

 private:
  CarRow row_;
  float zF_, zR_;
};

}  // namespace ravik::content

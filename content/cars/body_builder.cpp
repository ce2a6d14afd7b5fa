#include "content/cars/body_builder.hpp"

#include "content/mesh/shapes.hpp"

#include <algorithm>
#include <cmath>

namespace ravik::content {
namespace {

constexpr float kGap = 0.01f;         // panel shut-line width: a pixel or more at showroom distance
constexpr float kCardInset = 0.045f;  // door cards sit this far inside the skin

enum Band {
  kTop = 1,
  kShoulder = 2,
  kSide = 4,
  kRocker = 8,
  kBottom = 16,
  kGlassSide = 32,
  kFrame = 64,
  kRoof = 128,
  kSurround = 256,  // the bright or black strip round the side glass
};

struct Gap {
  float lo, hi;
  int bands;
};

std::string Where(const CarRow& row, const std::string& node) {
  return "model " + std::to_string(row.index) + " (" + row.name + "), node " + node + ": ";
}

// Lower-body point index to band; quad j joins point j and j + 1 of a ring
// of `points`, counted from the top centre down either side.
int LowerBand(int j, int points) {
  int k = std::min(j, points - 1 - j);
  if (points == BodyShape::kLowerPointsFine) {
    constexpr int kFine[] = {kTop,  kTop,  kShoulder, kShoulder, kSide,   kSide,  kSide,
                             kSide, kSide, kRocker,   kRocker,   kBottom, kBottom};
    return kFine[k];
  }
  if (k <= 1) return kTop;
  if (k == 2) return kShoulder;
  if (k <= 5) return kSide;
  if (k == 6) return kRocker;
  return kBottom;
}

int GreenhouseBand(int j, int points) {
  int k = std::min(j, points - 2 - j);
  if (k == 0) return kGlassSide;
  if (points == BodyShape::kGreenhousePointsFine) {
    // Belt strip, glass, the strip over the glass, roof rail, roof.
    constexpr int kFine[] = {kSurround, kGlassSide, kSurround, kFrame, kFrame, kRoof, kRoof};
    return kFine[k];
  }
  if (k == 1) return kFrame;
  return kRoof;
}

struct Emitter {
  const BodyShape& shape;
  // Gives each quad its own corners so the skin's projection never smears
  // across the shoulder: sides take (length, height), the top (length, width).
  void Quad(Mesh& m, int material, const Vertex (&v)[4]) {
    Vec3 n = glm::cross(v[1].p - v[0].p, v[2].p - v[0].p);
    if (glm::length(n) < 1e-12f) n = glm::cross(v[2].p - v[0].p, v[3].p - v[0].p);
    if (glm::length(n) < 1e-12f) return;
    n = glm::normalize(n);
    uint32_t id[4];
    for (int k = 0; k < 4; ++k) {
      Vec3 p = v[k].p;
      Vec2 uv = SkinUv(shape, p, n);
      id[k] = m.Add(p, v[k].n, uv);
    }
    Vec3 a = v[0].p, b = v[1].p, c = v[2].p, d = v[3].p;
    if (glm::length(glm::cross(b - a, c - a)) > 1e-10f) m.Tri(material, id[0], id[1], id[2]);
    if (glm::length(glm::cross(c - a, d - a)) > 1e-10f) m.Tri(material, id[0], id[2], id[3]);
  }
};

std::vector<float> Stations(const BodyShape& s, float detail, const std::vector<Gap>& gaps) {
  const CarRow& r = s.row();
  // Close up the straight runs keep the 15 m spacing, and the stations go
  // where the body curves along its length: the rounded ends, the arches and
  // the roof's front and rear edges.
  bool fine = detail >= 1;
  float step = std::max(0.05f, 0.11f / std::min(detail, 1.f)) * std::max(1.f, r.length / 6.f);
  std::vector<float> z;
  for (float t = s.zRear(); t < s.zFront(); t += step) z.push_back(t);
  z.push_back(s.zFront());
  float ar = s.archRadius();
  int archSteps = fine ? 10 : std::max(2, int(12 * detail));
  for (float axle : {s.zAxleFront(), s.zAxleRear()})
    for (int k = -archSteps; k <= archSteps; ++k) z.push_back(axle + ar * 1.02f * k / archSteps);
  if (fine) {
    float round = std::max(r.endRound, 0.2f);
    for (float e : {0.04f, 0.1f, 0.18f, 0.28f, 0.4f, 0.55f, 0.75f, 1.f}) {
      z.push_back(s.zFront() - round * e);
      z.push_back(s.zRear() + round * e);
    }
    for (float edge : {s.zRoofFront(), s.zRoofRear()})
      for (float d : {-0.18f, -0.1f, -0.04f, 0.04f, 0.1f, 0.18f}) z.push_back(edge + d);
  } else {
    for (float e : {0.25f, 0.5f, 0.75f}) {
      if (detail < 0.5f && e != 0.5f) continue;
      z.push_back(s.zFront() - r.endRound * e * 0.5f);
      z.push_back(s.zRear() + r.endRound * e * 0.5f);
    }
  }
  for (float g : {s.zWindscreenBase(), s.zRoofFront(), s.zRoofRear(), s.zBacklightBase()}) z.push_back(g);
  for (const Gap& g : gaps) {
    z.push_back(g.lo);
    z.push_back(g.hi);
  }
  std::sort(z.begin(), z.end());
  std::vector<float> out;
  for (float v : z) {
    if (v < s.zRear() || v > s.zFront()) continue;
    if (!out.empty() && v - out.back() < 0.003f) continue;
    out.push_back(v);
  }
  return out;
}

}  // namespace

Vec2 SkinUv(const BodyShape& shape, Vec3 p, Vec3 n) {
  // The game's texture space (v up from the picture's bottom row), three
  // bands: left side, right side (each as seen from that side, ground at the
  // bottom of the band) and the top seen from above (left edge lowest).
  const CarRow& r = shape.row();
  float u = std::clamp((shape.zFront() - p.z) / r.length, 0.f, 1.f);
  float up = std::clamp(p.y / r.roofHeight, 0.f, 1.f);
  if (std::fabs(n.y) > 0.6f) return {u, 0.667f + 0.333f * std::clamp(p.x / r.width + 0.5f, 0.f, 1.f)};
  if (n.x < 0) return {u, 0.333f * up};
  return {1 - u, 0.333f + 0.333f * up};
}

void CheckRow(const CarRow& r) {
  auto fail = [&](const std::string& node, const std::string& what) { throw BrokenModel(Where(r, node) + what); };
  if (!(r.length > 1 && r.width > 0.8f && r.wheelbase > 0.5f))
    fail("body", "length, width and wheelbase must be positive");
  if (r.frontOverhang + r.wheelbase >= r.length - 0.2f)
    fail("body", "the wheelbase and front overhang leave no rear overhang");
  if (r.frontOverhang < r.wheelRadius * 1.2f) fail("wheel_FL", "the front wheel sticks out of the nose");
  if (!(r.windscreenBase < r.roofFront && r.roofFront < r.roofRear && r.roofRear <= r.backlightBase &&
        r.backlightBase <= r.length))
    fail("greenhouse", "windscreen, roof and backlight stations are out of order (the loft would fold over)");
  if (r.roofHeight < r.beltHeight + 0.25f) fail("greenhouse", "the roof is not above the belt line");
  if (r.noseHeight <= r.groundClearance + 0.2f || r.beltHeight <= r.groundClearance + 0.3f)
    fail("body", "the body is flatter than its ground clearance allows");
  if (r.wheelRadius * 2.14f > r.beltHeight) fail("body", "the wheel arches cut through the belt line");
  if (r.tumblehome <= 0.3f || r.tumblehome > 1) fail("greenhouse", "tumblehome must lie in (0.3, 1]");
  if (r.planTaper < 0 || r.planTaper > 0.5f) fail("body", "plan taper must lie in [0, 0.5]");
  if (r.pillarB <= r.windscreenBase || r.pillarB >= r.backlightBase)
    fail("door_FL", "the B pillar lies outside the greenhouse");
  bool forwardCab = r.kind == BodyKind::Lorry || r.kind == BodyKind::Coach;
  float doorEdge = r.frontOverhang + r.wheelRadius * 1.14f + 0.06f;  // just behind the front arch
  if (!forwardCab && r.pillarB < doorEdge + 0.3f)
    fail("door_FL", "no room for the front door between the wheel arch and the B pillar");
}

BodyMeshes BuildBody(const BodyShape& s, const CarMaterials& mat, float detail) {
  const CarRow& r = s.row();
  BodyMeshes out;
  Emitter em{s};
  bool hatchBack = r.kind == BodyKind::Hatch || r.kind == BodyKind::Suv || r.kind == BodyKind::Van;
  bool cargo = r.kind == BodyKind::Van || r.kind == BodyKind::Lorry;
  bool coach = r.kind == BodyKind::Coach;

  // Panel ranges along z.
  float ar = s.archRadius();
  float doorFront = s.zAxleFront() - ar - 0.06f;
  float doorB = s.zPillarB();
  float doorRear = std::max(s.zAxleRear() + ar + 0.06f, s.zBacklightBase() + 0.25f);
  if (r.doors == 2 || coach) doorRear = doorB;
  if (coach || r.kind == BodyKind::Lorry) {
    // The door sits over the front wheel on a forward-control cab.
    doorFront = s.zFront() - 0.25f;
    doorB = s.zFront() - std::min(1.25f, r.pillarB + 0.2f);
    doorRear = doorB;
  }
  float bonnetFront = s.zFront() - std::min(0.12f, r.windscreenBase * 0.2f);
  float bonnetRear = s.zWindscreenBase();
  bool hasBonnet = r.windscreenBase > 0.6f;
  bool hasBootLid = !hatchBack && r.kind != BodyKind::Pickup && !coach && r.backlightBase < r.length - 0.35f;
  float bootFront = s.zBacklightBase(), bootRear = s.zRear() + 0.1f;

  std::vector<Gap> gaps;
  int doorBands = kSide | kRocker | kGlassSide | kFrame | kSurround;
  gaps.push_back({doorFront - kGap, doorFront, doorBands});
  gaps.push_back({doorB - kGap, doorB, doorBands});
  if (doorRear < doorB) gaps.push_back({doorRear - kGap, doorRear, doorBands});
  if (hasBonnet) gaps.push_back({bonnetFront - kGap, bonnetFront, kTop | kShoulder});
  if (hasBootLid) {
    gaps.push_back({bootRear, bootRear + kGap, kTop | kShoulder});
  }
  // Far away the shut lines and the cabin's inner skin are not seen.
  bool far = detail < 0.5f;
  bool fine = detail >= 1;
  if (far) gaps.clear();
  std::vector<float> zs = Stations(s, detail, gaps);

  std::vector<BodyPanel>& panels = out.panels;
  auto panel = [&](const std::string& name, const std::string& hinge, Vec3 pivot, Vec3 axis, float open) -> Mesh& {
    for (auto& p : panels)
      if (p.name == name) return p.mesh;
    panels.push_back({name, hinge, pivot, axis, open, {}});
    return panels.back().mesh;
  };
  // Reserve so references stay valid.
  panels.reserve(8);
  float hwDoor = s.HalfWidth(doorFront);
  auto doorFor = [&](float z, bool left) -> Mesh* {
    if (z < doorFront && z > doorB) {
      Vec3 pivot(left ? -hwDoor : hwDoor, s.Belt(doorFront) - 0.1f, doorFront);
      return &panel(left ? "door_FL" : "door_FR", "door", pivot, {0, 1, 0}, left ? 65.f : -65.f);
    }
    if (z < doorB && z > doorRear) {
      Vec3 pivot(left ? -s.HalfWidth(doorB) : s.HalfWidth(doorB), s.Belt(doorB) - 0.1f, doorB);
      return &panel(left ? "door_RL" : "door_RR", "door", pivot, {0, 1, 0}, left ? 65.f : -65.f);
    }
    return nullptr;
  };
  auto gapAt = [&](float z, int band) {
    for (const Gap& g : gaps)
      if (z > g.lo && z < g.hi && (g.bands & band)) return true;
    return false;
  };

  // Lower body.
  std::vector<std::vector<Vec3>> lower;
  for (float z : zs) lower.push_back(s.LowerSection(z, fine));
  Mesh lowerLoft = Loft(mat.paint, lower, true);
  const int lowerPoints = int(lower.front().size());
  int cols = lowerPoints + 1;
  for (size_t i = 0; i + 1 < zs.size(); ++i) {
    float zm = 0.5f * (zs[i] + zs[i + 1]);
    for (int j = 0; j < lowerPoints; ++j) {
      int band = LowerBand(j, lowerPoints);
      bool left = j < lowerPoints / 2;
      bool cabin = s.InCabin(zm) && zm < s.zWindscreenBase() - 0.001f;
      // Over the pickup's bed the top is open too.
      bool bed = r.kind == BodyKind::Pickup && zm < s.zBacklightBase() - 0.05f && zm > s.zRear() + 0.08f;
      if ((cabin || bed) && band == kTop) continue;
      const Vertex* g = lowerLoft.vertices.data();
      Vertex v[4] = {g[i * cols + j], g[i * cols + j + 1], g[(i + 1) * cols + j + 1], g[(i + 1) * cols + j]};
      int m = band == kBottom ? mat.underside : mat.paint;
      if (gapAt(zm, band)) m = mat.gap;
      Mesh* target = &out.shell;
      if (band & (kSide | kRocker)) {
        if (Mesh* d = doorFor(zm, left)) target = d;
      } else if (hasBonnet && (band & (kTop | kShoulder)) && zm > bonnetRear && zm < bonnetFront - kGap) {
        target = &panel("bonnet", "bonnet", {0, s.Top(bonnetRear), bonnetRear}, {1, 0, 0}, -50.f);
      } else if (hasBootLid && (band & (kTop | kShoulder)) && zm < bootFront && zm > bootRear + kGap) {
        target = &panel("boot", "boot", {0, s.Top(bootFront), bootFront}, {1, 0, 0}, 60.f);
      }
      em.Quad(*target, m, v);
      // The bonnet and boot lid have an underside, seen when they open.
      if (!far && target != &out.shell && (band & (kTop | kShoulder))) {
        Vertex in[4] = {v[0], v[3], v[2], v[1]};
        for (auto& x : in) {
          x.p.y -= 0.012f;
          x.n = -x.n;
        }
        em.Quad(*target, mat.underside, in);
      }
      // Door cards and the cabin's inner walls.
      if (!far && (cabin || bed) && (band & (kSide | kShoulder))) {
        Vertex in[4] = {v[0], v[3], v[2], v[1]};
        for (auto& x : in) {
          x.p.x += left ? kCardInset : -kCardInset;
          x.n = -x.n;
        }
        em.Quad(*target, bed ? mat.paint : mat.interior, in);
      }
    }
  }
  // The end faces take the top band's ends, so a skin's stripes run on down the nose and tail.
  for (bool front : {true, false}) {
    Mesh cap = Cap(mat.paint, front ? lower.back() : lower.front(), {0, 0, front ? 1.f : -1.f});
    for (auto& v : cap.vertices)
      v.uv = {front ? 0.002f : 0.998f, 0.667f + 0.333f * std::clamp(v.p.x / r.width + 0.5f, 0.f, 1.f)};
    out.shell.Append(cap);
  }

  // Greenhouse.
  std::vector<float> gz;
  for (float z : zs)
    if (z >= s.zBacklightBase() && z <= s.zWindscreenBase()) gz.push_back(z);
  std::vector<std::vector<Vec3>> upper;
  for (float z : gz) upper.push_back(s.GreenhouseSection(z, fine));
  Mesh upperLoft = Loft(mat.paint, upper, false);
  const int gcols = int(upper.front().size());
  float cPillar = hatchBack ? -0.02f : -0.12f;  // the quarter glass runs on past the roof's end
  for (size_t i = 0; i + 1 < gz.size(); ++i) {
    float zm = 0.5f * (gz[i] + gz[i + 1]);
    for (int j = 0; j + 1 < gcols; ++j) {
      int band = GreenhouseBand(j, gcols);
      bool left = j >= gcols / 2;
      const Vertex* g = upperLoft.vertices.data();
      Vertex v[4] = {g[i * gcols + j], g[i * gcols + j + 1], g[(i + 1) * gcols + j + 1], g[(i + 1) * gcols + j]};
      int m = mat.paint;
      // The side glass at this station, or the pillar that stands there.
      int side = mat.glass;
      if (std::fabs(zm - s.zPillarB()) < 0.05f && !coach) side = mat.trim;
      if (zm < s.zRoofRear() + cPillar && !coach) side = mat.paint;
      if (cargo && zm < s.zPillarB() - 0.05f) side = mat.paint;
      if (coach && std::fmod(s.zFront() - zm, 1.4f) < 0.09f) side = mat.trim;
      if (band == kGlassSide) {
        m = side;
      } else if (band == kSurround) {
        // The strips run round the glass and the B pillar, not over painted quarters.
        if (side != mat.paint) m = mat.bright;
      } else if (band == kRoof) {
        if (zm > s.zRoofFront() || zm < s.zRoofRear()) m = mat.glass;
        if (cargo && zm < s.zRoofRear()) m = mat.paint;
      }
      if (gapAt(zm, band)) m = mat.gap;
      Mesh* target = &out.greenhouse;
      if (band & (kGlassSide | kFrame | kSurround)) {
        if (Mesh* d = doorFor(zm, left)) target = d;
        // The driver's door glass is a pane of its own, so that it can wind down.
        if (m == mat.glass && left && zm < doorFront && zm > doorB)
          target = &panel("window_FL", "", Vec3(-hwDoor, s.Belt(doorFront) - 0.1f, doorFront), {0, 1, 0}, 0);
      }
      if (hatchBack && !cargo && band == kRoof && zm < s.zRoofRear() - 0.02f)
        target = &panel("boot", "boot", {0, r.roofHeight, s.zRoofRear()}, {1, 0, 0}, 70.f);
      if (hatchBack && !cargo && (band & (kFrame | kSurround)) && zm < s.zRoofRear() - 0.02f)
        target = &panel("boot", "boot", {0, r.roofHeight, s.zRoofRear()}, {1, 0, 0}, 70.f);
      em.Quad(*target, m, v);
      // The headliner and pillars seen from inside.
      if (!far && m != mat.glass && (band & (kRoof | kFrame | kSurround))) {
        Vertex in[4] = {v[0], v[3], v[2], v[1]};
        for (auto& x : in) {
          x.p.y -= 0.03f;
          x.p.x *= 0.97f;
          x.n = -x.n;
        }
        em.Quad(*target, mat.interior, in);
      }
    }
  }
  if (far) return out;
  // What an open bonnet or boot shows: an engine in its bay, a carpeted boot tub.
  if (hasBonnet) {
    float z0 = bonnetRear + 0.04f, z1 = std::max(z0 + 0.2f, bonnetFront - 0.2f);
    float zc = 0.5f * (z0 + z1), hl = 0.5f * (z1 - z0);
    float top = s.Top(zc) - 0.1f, bottom = r.groundClearance + 0.15f;
    float hwBay = s.HalfWidth(zc) * 0.86f;
    out.shell.Append(Box(mat.underside, {hwBay, 0.01f, hl}), Translate({0, bottom, zc}));
    float eh = std::max(0.08f, (top - bottom) * 0.5f);
    out.shell.Append(RoundedBox(mat.trim, {hwBay * 0.55f, eh, hl * 0.7f}, 0.04f, 1), Translate({0, bottom + eh, zc}));
    out.shell.Append(RoundedBox(mat.chrome, {hwBay * 0.4f, 0.03f, hl * 0.5f}, 0.02f, 1),
                     Translate({0, bottom + 2 * eh, zc}));
    out.shell.Append(Cylinder(mat.caliper, 0.06f, 0.02f, 12),
                     Translate({hwBay * 0.65f, bottom + eh * 1.6f, zc + hl * 0.4f}) * RotateX(90));
    out.shell.Append(Box(mat.trim, {0.09f, 0.1f, 0.12f}),
                     Translate({-hwBay * 0.7f, bottom + eh * 1.2f, zc - hl * 0.4f}));
  }
  if (hasBootLid) {
    float z0 = bootRear + 0.08f, z1 = bootFront - 0.05f;
    float zc = 0.5f * (z0 + z1), hl = 0.5f * (z1 - z0);
    float floor = r.groundClearance + 0.2f;
    out.shell.Append(Box(mat.interiorDark, {s.HalfWidth(zc) * 0.85f, 0.01f, hl}), Translate({0, floor, zc}));
  }
  // Cabin floor.
  float floorY = r.groundClearance + 0.1f;
  float cz0 = s.zBacklightBase(), cz1 = s.zWindscreenBase();
  float fw = s.HalfWidth(0) - kCardInset - 0.01f;
  out.shell.Append(Box(mat.interiorDark, {fw, 0.02f, 0.5f * (cz1 - cz0)}), Translate({0, floorY, 0.5f * (cz0 + cz1)}));
  return out;
}

}  // namespace ravik::content

// Part options for every slot. Option i of the slot whose option list is X is
// the set of nodes named X_i or X_i_<suffix>, wherever they hang (a rim sits
// under its wheel, a door strip under its door). Option 0 is the stock part
// or nothing (an empty node).
#include "content/cars/slot_parts.hpp"

#include "content/cars/body_builder.hpp"
#include "content/cars/wheel_parts.hpp"
#include "content/mesh/shapes.hpp"

#include <cmath>
#include <map>

namespace ravik::content {
namespace {

// Option numbers run from 0 to 4. Tables in the builder are sized by this constant, but several if
// and switch chains spell the numbers out, so raising it means extending those as well.
constexpr int kOptions = 5;  // stock or none, and four more
constexpr float kPi = 3.14159265358979f;

// Builds the option nodes of one car. The slot groups must be made first, because Opt looks the
// list name up in groups; the part methods then add meshes, mostly through Opt, and record each
// node in optionNodes. Anchors reads that record to find where a slot's parts are, and BuildSlots
// counts options from it, so a node added by hand has to be recorded there too. The members are
// references into the caller's context, which must outlive the builder.
struct Builder {
  CarContext& c;
  Scene& s;
  const BodyShape& b;
  const CarRow& r;
  const CarMaterials& m;
  std::map<std::string, int> groups;
  std::map<std::string, std::vector<int>> optionNodes;  // "list_i" -> nodes

  float zf() const { return b.zFront(); }
  float zr() const { return b.zRear(); }
  // The height where the stock bumper ends: 42 percent of the way up the body's end. With a bottom
  // at 0.20 and a top at 0.70 this gives 0.41. Grille and lamps are laid out in the space above
  // it, so it has to agree with the 0.42 passed as the stock bumpers' top fraction.
  float bumperTop(float z) const { return b.Bottom(z) + 0.42f * (b.Top(z) - b.Bottom(z)); }

  int Group(const SlotInfo& slot) {
    std::string list(slot.list);
    int g = s.AddNode("slot_" + list, c.slotsNode);
    s.nodes[g].extras["slot"] = std::string(slot.field);
    s.nodes[g].extras["list"] = list;
    s.nodes[g].extras["group"] = std::string(GroupId(slot.group));
    // The key is left out for a slot without an anchor; Anchors skips the same slots, so the
    // extras never name an anchor that was not made.
    if (!slot.anchor.empty()) s.nodes[g].extras["anchor"] = std::string(slot.anchor);
    // Opt, Mirrors and BuildSlots find the group through this entry. Without it groups.at throws
    // std::out_of_range.
    groups[list] = g;
    return g;
  }
  // One node of option `i`; `parent` < 0 hangs it under the slot's group.
  int Opt(const char* list, int i, Mesh mesh, Vec3 pos = Vec3(0), const std::string& suffix = "", int parent = -1) {
    std::string name = std::string(list) + "_" + std::to_string(i) + (suffix.empty() ? "" : "_" + suffix);
    // With an explicit parent the node hangs there, yet the list still needs a group, because the
    // slot name is copied from it below.
    int p = parent >= 0 ? parent : groups.at(list);
    // Painted parts take the skin where they sit on the car.
    Mat4 toCar = s.WorldMatrix(p) * Translate(pos);
    // Normals need the inverse transpose to stay perpendicular when a parent is scaled unevenly.
    // The matrix covers the parent and pos but not a rotation the caller sets on the node after
    // Opt returns, so painted parts should have their turn baked into the mesh.
    Mat3 normalToCar = glm::transpose(glm::inverse(Mat3(toCar)));
    for (const auto& part : mesh.parts)
      if (part.material == m.paint)
        for (uint32_t vi : part.indices) {
          // The index list visits a shared vertex several times. That does no harm, since the
          // result depends on position and normal, which stay as they are. Work in the mesh's own
          // space ends here; only the copies handed to SkinUv are in car space.
          Vertex& v = mesh.vertices[vi];
          v.uv = SkinUv(b, Vec3(toCar * Vec4(v.p, 1)), glm::normalize(normalToCar * v.n));
        }
    // An empty mesh becomes -1, a node that draws nothing but still carries the option number and
    // still counts as an option.
    int meshId = mesh.Empty() ? -1 : s.AddMesh(std::move(mesh));
    int n = s.AddNode(name, p, meshId, pos);
    s.nodes[n].extras["slot"] = s.nodes[groups.at(list)].extras["slot"];
    s.nodes[n].extras["option"] = i;
    // The key leaves the suffix out, so left and right pieces of one option land in the same list
    // in creation order. Two lamps far_1_L and far_1_R both go under "far_1" and count as one
    // option.
    optionNodes[std::string(list) + "_" + std::to_string(i)].push_back(n);
    return n;
  }
  // Besides meaning "nothing fitted", this node starts the count: BuildSlots counts upwards from 0
  // and stops at the first gap, so a list with options 1 to 4 and no option 0 would report none.
  void None(const char* list) { Opt(list, 0, Mesh()); }
  // A material-only option: an empty node naming the material it applies.
  void Look(const char* list, int i, int material, const std::vector<std::string>& targets,
            const char* picture = nullptr) {
    int n = Opt(list, i, Mesh());
    // The material is stored by name rather than by index, and the targets are names too, so the
    // node describes the change without pointing into the scene's arrays.
    s.nodes[n].extras["material"] = s.materials[material].name;
    s.nodes[n].extras["targets"] = targets;
    if (picture) s.nodes[n].extras["picture"] = picture;  // pictures/<name>.png in the content file
  }
  int Colour(int i) const {
    const int palette[kOptions] = {m.paint, m.trim, m.chrome, m.accent[0], m.carbon};
    return palette[i % kOptions];
  }
  int NewMaterial(const std::string& name, Color col, float metal, float rough, Color emissive = {0, 0, 0, 1},
                  bool blend = false) {
    // The name is the identity. A second call with the same name returns the first material and
    // ignores the colour it was given, which is how four doors asking for "door_card_0" share one
    // material.
    int e = s.FindMaterial(name);
    if (e >= 0) return e;
    return s.AddMaterial(Material::Plain(name, col, metal, rough, emissive, blend));
  }
  int Led(int i) {
    const Color cols[kOptions] = {
        {0.2f, 0.6f, 1, 1}, {1, 0.1f, 0.1f, 1}, {0.1f, 1, 0.3f, 1}, {1, 1, 1, 1}, {1, 0.2f, 0.8f, 1}};
    // The colour doubles as the emission, so the strip glows in its own colour. The five materials
    // led_0 to led_4 are shared by all LED parts, so editing led_1 changes option 1 of each of
    // those slots.
    Color col = cols[i % kOptions];
    return NewMaterial("led_" + std::to_string(i % kOptions), col, 0, 0.3f, col);
  }

  // A rounded ring in the xy plane at z, counter-clockwise (top, -x, bottom, +x).
  static std::vector<Vec3> Ring(float z, float hw, float yb, float yt, float rad) {
    std::vector<Vec3> pts;
    // The clamp keeps the corner centres from crossing on thin shapes. For half width 0.8, height
    // 0.1 and a wanted radius of 0.06, the height limits it to 0.045, which leaves the upper and
    // lower centres 1 cm apart.
    rad = std::min({rad, hw * 0.9f, (yt - yb) * 0.45f});
    Vec2 centres[4] = {{-hw + rad, yt - rad}, {-hw + rad, yb + rad}, {hw - rad, yb + rad}, {hw - rad, yt - rad}};
    for (int q = 0; q < 4; ++q)
      for (int k = 0; k <= 3; ++k) {
        // Corner q starts at 90 degrees times (1 + q), so the first arc runs from the top towards
        // -x. Four arcs of four points give 16 points in every ring, and that equal count lets
        // Loft join neighbouring rings point to point.
        float a = kPi * 0.5f * (1 + q) + kPi * 0.5f * k / 3;
        pts.push_back({centres[q].x + rad * std::cos(a), centres[q].y + rad * std::sin(a), z});
      }
    return pts;
  }

  // A bumper cover wrapping the body's end: from `depth` inside to `puff` beyond the end face.
  // `band` keeps only that slice of its height (0 the bottom, 1 the top), for
  // a strip standing on it.
  Mesh Bumper(bool front, int material, float depth, float puff, float drop, float topFrac, Vec2 band = {0, 1}) {
    float zEnd = front ? zf() : zr();
    // The length available between the end face and the wheel arch, less a 4 cm gap. It can come
    // out very small or negative on a car with a short overhang.
    float maxDepth =
        front ? zf() - (b.zAxleFront() + b.archRadius() + 0.04f) : (b.zAxleRear() - b.archRadius() - 0.04f) - zr();
    // The cover is shortened so that it stops before the arch, but the limit itself does not fall
    // below 8 cm. A depth of 0.3 with 0.05 available becomes 0.08.
    depth = std::min(depth, std::max(0.08f, maxDepth));
    std::vector<std::vector<Vec3>> secs;
    const int n = 6;
    for (int k = 0; k <= n; ++k) {
      float t = float(k) / n;  // 0 inside, 1 at the end face
      float z = front ? zEnd - depth * (1 - t) : zEnd + depth * (1 - t);
      // The body is sampled at least 1 mm inside its end, while the ring's own position further
      // down still uses the unclamped z.
      float zs = front ? std::min(z, zEnd - 0.001f) : std::max(z, zEnd + 0.001f);
      // Rounding starts at t = 0.7, so with six steps it touches the last two rings: 0.44 at t =
      // 0.83 and 1 at the end. Squared, that pulls the sides in by about 6 mm and then 30 mm.
      float round = t > 0.7f ? (t - 0.7f) / 0.3f : 0;
      // Flush with the body where it starts, standing proud towards the end.
      float ease = std::min(1.f, t / 0.35f);
      // The constant 2 mm keeps the cover's inner edge off the body surface, where ease is 0 and
      // puff adds nothing. Puff is fully applied from t = 0.35 on.
      float hw = b.HalfWidth(zs) + puff * ease + 0.002f - 0.03f * round * round;
      float yb = b.Bottom(zs) - drop + 0.02f * round;
      float yt = b.Bottom(zs) + topFrac * (b.Top(zs) - b.Bottom(zs)) - 0.01f * round;
      float h = yt - yb;
      // The top must be set first, because it is measured from the unshifted yb. For yb 0.2, h 0.4
      // and a band of 0.42 to 0.64 the slice runs from 0.368 to 0.456.
      yt = yb + h * band.y;
      yb += h * band.x;
      // Puff also stretches the cover lengthwise, from nothing at the inner edge to the full
      // amount beyond the end face. Parts mounted on a bumper must sit further out than the
      // largest puff in use.
      float zz = front ? z + puff * t : z - puff * t;
      secs.push_back(Ring(zz, hw, yb, yt, 0.06f));
    }
    // Rear rings are made from the inside towards the tail, so their z falls. Turning them round
    // gives both ends rising z, which the loft's winding and the two cap normals below rely on.
    if (!front) std::reverse(secs.begin(), secs.end());
    Mesh mesh = Loft(material, secs, true);
    mesh.Append(Cap(material, secs.front(), {0, 0, -1}));
    mesh.Append(Cap(material, secs.back(), {0, 0, 1}));
    return mesh;
  }

  // A painted bumper with a rubber rubbing strip round it (and a bright bead
  // over the strip on the classic models).
  Mesh StripedBumper(bool front, float depth, float puff, float drop, float top) {
    Mesh mesh = Bumper(front, m.paint, depth, puff, drop, top);
    // The strip is the same cover again, standing 9 mm further out and cut to a height band, so it
    // follows the bumper's curve. It has to receive the same drop and top as the bumper, or the
    // band would be measured on a different height.
    mesh.Append(Bumper(front, m.rubber, depth * 0.92f, puff + 0.009f, drop, top, {0.42f, 0.64f}));
    // The bead begins at 0.64, exactly where the rubber strip ends, and stands 4 mm less proud
    // than the strip.
    if (r.chromeTrim) mesh.Append(Bumper(front, m.chrome, depth * 0.92f, puff + 0.005f, drop, top, {0.64f, 0.69f}));
    return mesh;
  }

  // --- front ---------------------------------------------------------------
  void FrontBumper() {
    const char* L = "onTampon";
    float top = 0.42f;
    // Bumper meshes are already in car space, so they are added without a position. The same holds
    // for the details appended to them.
    Opt(L, 0, StripedBumper(true, 0.3f, 0.015f, 0, top));
    Mesh sport = StripedBumper(true, 0.32f, 0.03f, 0.04f, top);
    float yb = b.Bottom(zf()), hw = b.HalfWidth(zf());
    for (float x : {-0.6f, 0.6f})
      sport.Append(Box(m.trim, {hw * 0.16f, 0.05f, 0.01f}), Translate({x * hw, yb + 0.06f, zf() + 0.03f}));
    sport.Append(Box(m.trim, {hw * 0.3f, 0.06f, 0.01f}), Translate({0, yb + 0.05f, zf() + 0.035f}));
    Opt(L, 1, std::move(sport));
    // The negative drop raises the lower edge by 5 cm and the top fraction of 0.3 lowers the upper
    // one, which leaves a slim bar instead of a full cover.
    Opt(L, 2, Bumper(true, m.chrome, 0.22f, 0.045f, -0.05f, 0.3f));
    Mesh off = Bumper(true, m.trim, 0.28f, 0.05f, 0.0f, top);
    float by = bumperTop(zf());
    for (float x : {-0.55f, 0.55f})
      off.Append(Cylinder(m.chrome, 0.025f, (by - yb) * 0.6f, 10),
                 Translate({x * hw, (by + yb) * 0.5f + 0.05f, zf() + 0.12f}) * RotateX(90));
    // Cylinder takes a half length. With the bumper 0.2 high the uprights reach from 0.03 to 0.27
    // above its bottom, and this tube crosses them at 0.25. Its half length of 0.62 hw carries it
    // a little past the uprights at 0.55 hw.
    off.Append(Cylinder(m.chrome, 0.025f, hw * 0.62f, 10), Translate({0, by + 0.05f, zf() + 0.12f}) * RotateY(90));
    Opt(L, 3, std::move(off));
    Mesh race = Bumper(true, m.carbon, 0.32f, 0.035f, 0.07f, top);
    for (float x : {-1.f, 1.f})
      race.Append(Box(m.carbon, {0.06f, 0.006f, 0.05f}),
                  Translate({x * (hw - 0.02f), yb + 0.12f, zf() + 0.02f}) * RotateZ(x * 15));
    Opt(L, 4, std::move(race));
  }

  void Splitter() {
    const char* L = "karlik";
    None(L);
    float hw = b.HalfWidth(zf()), y = b.Bottom(zf()) - 0.01f;
    for (int i = 1; i < kOptions; ++i) {
      // Higher options are wider and deeper: option 1 has a half width of 0.78 hw and a half depth
      // of 0.09, option 4 has 1.02 hw and 0.18.
      float w = hw * (0.7f + 0.08f * i), d = 0.06f + 0.03f * i;
      Mesh p = RoundedBox(i == 2 ? m.accent[0] : i == 4 ? m.chrome : m.carbon, {w, 0.008f + 0.003f * i, d}, 0.005f, 1);
      if (i == 3) p.Append(Box(m.carbon, {0.006f, 0.03f, d}), Translate({-w * 0.7f, 0.03f, 0}));
      if (i == 3) p.Append(Box(m.carbon, {0.006f, 0.03f, d}), Translate({w * 0.7f, 0.03f, 0}));
      // The centre moves back by only 0.3 of the half depth, so a deeper plate also reaches
      // further forward: 9.3 cm past the nose for option 1 and 15.6 cm for option 4.
      Opt(L, i, std::move(p), {0, y - 0.03f, zf() + 0.03f - d * 0.3f});
    }
  }

  Vec3 GrilleCentre() const {
    float by = bumperTop(zf()), ty = b.Top(zf());
    // Midway between bumper and body top, lowered by 1 cm. The lights, LEDs and stickers of the
    // grille are placed from this same point.
    return {0, 0.5f * (by + ty) - 0.01f, zf()};
  }
  Vec2 GrilleHalf() const {
    float by = bumperTop(zf()), ty = b.Top(zf());
    // Covers 72 percent of the gap above the bumper: a gap of 0.29 gives a half height of 0.104.
    // The 3 cm floor keeps a visible grille on a low nose.
    return {b.HalfWidth(zf()) * 0.42f, std::max(0.03f, (ty - by) * 0.36f)};
  }
  Mesh GrilleMesh(int style, int material) {
    Vec2 h = GrilleHalf();
    Mesh g = RoundedBox(m.trim, {h.x, h.y, 0.012f}, 0.01f, 1);
    // There are four patterns for five options, so options 0 and 4 of a car share one pattern and
    // differ by the material the caller passes.
    switch (style % 4) {
      case 0:
        for (int k = -2; k <= 2; ++k)
          g.Append(Box(material, {h.x * 0.96f, h.y * 0.07f, 0.01f}), Translate({0, k * h.y * 0.38f, 0.01f}));
        break;
      case 1:
        // In C++ the remainder of a negative odd number is -1, so the odd columns on one side of
        // the middle shift down and those on the other side shift up.
        for (int ix = -5; ix <= 5; ++ix)
          for (int iy = -2; iy <= 2; ++iy)
            g.Append(Box(material, {h.x * 0.04f, h.y * 0.12f, 0.008f}),
                     Translate({ix * h.x * 0.17f, iy * h.y * 0.38f + (ix % 2) * h.y * 0.19f, 0.01f}));
        break;
      case 2:
        g.Append(Box(material, {h.x, h.y * 0.12f, 0.012f}), Translate({0, h.y * 0.85f, 0.012f}));
        g.Append(Box(material, {h.x, h.y * 0.12f, 0.012f}), Translate({0, -h.y * 0.85f, 0.012f}));
        break;
      default:
        for (int k = -4; k <= 4; ++k)
          g.Append(Box(material, {h.x * 0.03f, h.y * 0.95f, 0.01f}), Translate({k * h.x * 0.22f, 0, 0.01f}));
        // A ring of radius 1 is squeezed into an oval that fits the grille. The scale acts on the
        // offset too, so 0.03 becomes 0.009 in front of the plate.
        g.Append(Torus(material, 1, 0.04f, 24, 4), Scale({h.x, h.y, 0.3f}) * Translate({0, 0, 0.03f}));
        break;
    }
    return g;
  }
  void Grille() {
    const char* L = "panjur";
    Vec3 c0 = GrilleCentre() + Vec3(0, 0, 0.004f);
    const int materials[kOptions] = {m.chrome, m.trim, m.accent[0], m.chrome, m.paint};
    // Adding i to the row's own style makes option 0 the model's stock grille and lets the other
    // options step on from there.
    for (int i = 0; i < kOptions; ++i) Opt(L, i, GrilleMesh(r.grilleStyle + i, materials[i]), c0);
  }

  // A lens takes its picture (reflector bowl, prism cells) once across its face.
  static Mesh Glass(Mesh lens) {
    Vec3 lo = lens.Min(), hi = lens.Max();
    // The texture coordinates come from the bounding box in the lens's own space, so this has to
    // run before the lens is moved into the lamp. The lower limit of 1e-4 avoids dividing by zero
    // on a lens with no extent along an axis.
    for (Vertex& v : lens.vertices)
      v.uv = {(v.p.x - lo.x) / std::max(hi.x - lo.x, 1e-4f), (v.p.y - lo.y) / std::max(hi.y - lo.y, 1e-4f)};
    return lens;
  }
  void LampPair(const char* list, int i, bool front, int style) {
    float z = front ? zf() : zr();
    float by = bumperTop(z), ty = b.Top(z);
    float hw = b.HalfWidth(z);
    // The lamp takes 30 percent of the height above the bumper on either side of its centre,
    // within 3.5 to 11 cm. With the bumper top at 0.41 and the body top at 0.70, hh is 0.087 and
    // the centre lies at 0.583, 3 cm below the top.
    float hh = std::clamp((ty - by) * 0.3f, 0.035f, 0.11f);
    float hx = hw * 0.2f;
    float y = ty - hh - 0.03f;
    // Puts the outer edge of the basic housing 4 cm inside the body's side. This and the height
    // above are worked out again for the wipers in FrontLights and for the parts on the tail lamps
    // in RearBumperSet, so the formulas must change together.
    float xc = hw - hx - 0.04f;
    int lens = front ? m.headLens : m.tailLens;
    for (float sx : {-1.f, 1.f}) {
      Mesh u;
      float dir = front ? 1.f : -1.f;
      // Five shapes for five options: whatever style the row starts from, each shape turns up
      // exactly once in the list.
      switch (style % 5) {
        case 0:
          u.Append(RoundedBox(m.lampHousing, {hx, hh, 0.03f}, 0.015f, 1));
          u.Append(Glass(RoundedBox(lens, {hx * 0.92f, hh * 0.85f, 0.01f}, 0.01f, 1)), Translate({0, 0, dir * 0.028f}));
          break;
        case 1:
          u.Append(RoundedBox(m.lampHousing, {hx * 1.15f, hh * 0.45f, 0.03f}, 0.01f, 1));
          u.Append(Glass(Box(lens, {hx * 1.1f, hh * 0.12f, 0.008f})), Translate({0, hh * 0.25f, dir * 0.03f}));
          u.Append(Glass(Box(lens, {hx * 0.8f, hh * 0.18f, 0.008f})), Translate({0, -hh * 0.12f, dir * 0.03f}));
          break;
        case 2:
          // A disc faces -z as it is built, so a front lamp turns it by 180 degrees while a tail
          // lamp leaves it alone.
          for (float ox : {-0.45f, 0.45f}) {
            u.Append(Cylinder(m.chrome, hh * 0.8f, 0.02f, 20), Translate({ox * hx * 1.1f, 0, 0}));
            u.Append(Glass(Disc(lens, hh * 0.68f, 20)),
                     Translate({ox * hx * 1.1f, 0, dir * 0.021f}) * (front ? RotateY(180) : Mat4(1)));
          }
          break;
        case 3:
          u.Append(RoundedBox(m.lampHousing, {hx * 0.6f, hh * 1.3f, 0.03f}, 0.012f, 1));
          u.Append(Glass(RoundedBox(lens, {hx * 0.5f, hh * 1.2f, 0.01f}, 0.01f, 1)), Translate({0, 0, dir * 0.028f}));
          break;
        default:
          u.Append(RoundedBox(m.lampHousing, {hx, hh * 0.8f, 0.03f}, 0.015f, 1));
          u.Append(Torus(lens, hh * 0.45f, 0.008f, 20, 4), Translate({-hx * 0.45f, 0, dir * 0.03f}));
          u.Append(Torus(lens, hh * 0.45f, 0.008f, 20, 4), Translate({hx * 0.45f, 0, dir * 0.03f}));
          u.Append(Box(m.indicatorLens, {hx * 0.9f, 0.006f, 0.006f}), Translate({0, -hh * 0.75f, dir * 0.03f}));
          break;
      }
      // The factor -sx puts the reversing lamp on the side of the unit nearer the car's middle.
      // Its z can be a plain negative number, since this branch runs for the rear alone.
      if (!front)
        u.Append(Box(m.reverseLens, {hx * 0.3f, hh * 0.2f, 0.006f}),
                 Translate({-sx * hx * 0.55f, -hh * 0.6f, -0.032f}));
      // Negative x is the car's left, here and for the suffixes of the other paired parts.
      Opt(list, i, std::move(u), {sx * xc, y, z + (front ? 0.005f : -0.005f)}, sx < 0 ? "L" : "R");
    }
  }
  void Lamps() {
    for (int i = 0; i < kOptions; ++i) LampPair("far", i, true, r.headlampStyle + i);
    for (int i = 0; i < kOptions; ++i) LampPair("stop", i, false, r.tailStyle + i);
  }

  // --- on the bonnet, roof and deck ------------------------------------
  int Parent(const char* name) const {
    int n = s.Find(name);
    return n;
  }
  // Places a mesh given in car space under a panel node (moved to the panel's pivot).
  int OptOn(const char* list, int i, Mesh mesh, Vec3 carPos, const char* panelName, const std::string& suffix = "") {
    int p = Parent(panelName);
    // When the panel does not exist the part goes under the slot's group at its car-space
    // position, so the option is still there.
    if (p < 0) return Opt(list, i, std::move(mesh), carPos, suffix);
    // Only the panel's position is subtracted. The part lands on carPos if the panel is unrotated
    // and its own parent sits at the car's origin; a panel nested under a moved node would need
    // the full inverse matrix.
    return Opt(list, i, std::move(mesh), carPos - s.nodes[p].position, suffix, p);
  }
  void Hood() {
    const char* L = "kaput";
    None(L);
    float z = 0.5f * (zf() + b.zWindscreenBase());
    float y = b.Top(z);
    // Measures the fall of the bonnet over 40 cm around the mounting point. A drop of 4 cm gives
    // about 5.7 degrees, and the parts are turned by that to lie along the surface.
    float slope = glm::degrees(std::atan2(b.Top(z - 0.2f) - b.Top(z + 0.2f), 0.4f));
    Mat4 tilt = RotateX(slope);
    float hw = b.HalfWidth(z);
    float len = r.windscreenBase * 0.5f;
    Mesh scoop = RoundedBox(m.paint, {hw * 0.22f, 0.05f, len * 0.35f}, 0.03f, 2);
    scoop.Append(Box(m.trim, {hw * 0.18f, 0.03f, 0.01f}), Translate({0, 0.01f, len * 0.35f}));
    Mesh vents;
    for (float x : {-0.45f, 0.45f})
      for (int k = 0; k < 4; ++k)
        vents.Append(Box(m.trim, {hw * 0.14f, 0.01f, 0.012f}), Translate({x * hw, 0.005f, (k - 1.5f) * 0.06f}));
    Mesh bulge = RoundedBox(m.paint, {hw * 0.5f, 0.035f, len * 0.6f}, 0.03f, 2);
    Mesh carbon = RoundedBox(m.carbon, {hw * 0.8f, 0.006f, len * 0.8f}, 0.004f, 1);
    Mesh parts[4] = {std::move(scoop), std::move(vents), std::move(bulge), std::move(carbon)};
    for (int i = 1; i < kOptions; ++i) {
      // The tilt is baked into the mesh about its own origin before it is placed, so the mounting
      // point itself does not move. Option i uses entry i - 1, because option 0 has no mesh.
      parts[i - 1].Transform(tilt);
      OptOn(L, i, std::move(parts[i - 1]), {0, y, z}, "bonnet");
    }
    const char* D = "kaputYanSiyah";
    None(D);
    for (int i = 1; i < kOptions; ++i) {
      Mesh st;
      float w = 0.03f + 0.03f * i;
      int mat = i == 3 ? m.accent[3] : i == 4 ? m.accent[0] : m.trim;
      // Option 2 is a single broad stripe down the middle. The others are pairs that move outwards
      // with the number, from 0.35 hw for option 1 to 0.65 hw for option 4.
      if (i == 2)
        st.Append(Box(mat, {w * 1.5f, 0.003f, len * 0.9f}));
      else
        for (float x : {-1.f, 1.f})
          st.Append(Box(mat, {w * 0.5f, 0.003f, len * 0.9f}), Translate({x * hw * (0.25f + 0.1f * i), 0, 0}));
      st.Transform(tilt);
      // The stripes take the surface height on the centre line plus 4 mm, so that these very thin
      // boxes do not sink into the bonnet.
      OptOn(D, i, std::move(st), {0, b.TopY(0, z) + 0.004f, z}, "bonnet");
    }
  }

  void Roof() {
    float z = 0.5f * (b.zRoofFront() + b.zRoofRear());
    float y = r.roofHeight + 0.02f;
    float hw = b.RoofHalfWidth();
    // Positive, because z grows towards the front and the roof's front edge therefore has the
    // larger value.
    float len = b.zRoofFront() - b.zRoofRear();
    const char* L = "sanruf";
    None(L);
    Opt(L, 1, RoundedBox(m.glass, {hw * 0.45f, 0.006f, std::min(0.4f, len * 0.3f)}, 0.004f, 1),
        {0, y + 0.002f, z + len * 0.15f});
    Opt(L, 2, RoundedBox(m.glass, {hw * 0.7f, 0.006f, len * 0.42f}, 0.004f, 1), {0, y + 0.002f, z});
    Mesh open = RoundedBox(m.trim, {hw * 0.45f, 0.006f, 0.35f}, 0.004f, 1);
    // The glass repeats the opening's size but sits 32 cm further back and 3 cm higher, as if slid
    // out of the way.
    open.Append(RoundedBox(m.glass, {hw * 0.45f, 0.006f, 0.35f}, 0.004f, 1), Translate({0, 0.03f, -0.32f}));
    Opt(L, 3, std::move(open), {0, y + 0.003f, z + len * 0.15f});
    Mesh vent = RoundedBox(m.paint, {hw * 0.3f, 0.03f, 0.25f}, 0.02f, 2);
    vent.Append(Box(m.trim, {hw * 0.25f, 0.015f, 0.005f}), Translate({0, 0.01f, 0.25f}));
    Opt(L, 4, std::move(vent), {0, y + 0.02f, z});

    const char* A = "arkaAnten";
    None(A);
    float az = b.zRoofRear() + 0.12f;
    Opt(A, 1, Cylinder(m.trim, 0.004f, 0.3f, 6).Recolor(m.trim), {0, y + 0.3f, az});
    // Opt has already moved the mesh into the scene, so the tilt is applied through the node just
    // recorded. The rod was built along z; 80 degrees brings it to within 10 degrees of upright,
    // and its lower end stays about 5 mm above y.
    s.meshes[s.nodes[optionNodes["arkaAnten_1"].back()].mesh].Transform(RotateX(-80));
    Mesh fin = Extrude(m.paint, {{0, 0}, {0.17f, 0}, {0.02f, 0.07f}}, 0.05f);
    fin.Transform(RotateY(90) * Translate({0, 0, -0.025f}));
    // Together with the turn before it this makes -90 degrees, which lays the outline's x axis
    // along the car's forward axis. The peak at 0.02 ends up at the back and the edge falls
    // towards the point at 0.17.
    fin.Transform(RotateY(-180));
    Opt(A, 2, std::move(fin), {0, y, az + 0.1f});
    Mesh cb = Cylinder(m.chrome, 0.003f, 0.6f, 6);
    // The rod is first shifted by its half length so that its foot is at the origin, then stood
    // up. The node's position is then the foot.
    cb.Transform(RotateX(-90) * Translate({0, 0, 0.6f}));
    cb.Append(Cylinder(m.trim, 0.02f, 0.02f, 10), RotateX(-90));
    Opt(A, 3, std::move(cb), {-hw * 0.7f, y, az});
    Mesh dual = Cylinder(m.accent[1], 0.005f, 0.25f, 6);
    dual.Transform(RotateX(-90) * Translate({0, 0, 0.25f}));
    Mesh two = dual;
    two.Append(dual, Translate({hw * 0.5f, 0, 0}));
    Opt(A, 4, std::move(two), {-hw * 0.25f, y, az});
  }

  void Spoiler() {
    const char* L = "spoiler";
    None(L);
    // A node called "boot" is not enough: on hatches, SUVs and vans the spoiler belongs at the
    // roof's rear edge even if the node exists.
    bool boot = s.Find("boot") >= 0 && r.kind != BodyKind::Hatch && r.kind != BodyKind::Suv && r.kind != BodyKind::Van;
    float z, y, hw;
    // The deck must also be longer than 30 cm behind the rear glass. If it is shorter, the spoiler
    // moves up to the roof.
    if (boot && r.backlightBase < r.length - 0.3f) {
      z = zr() + 0.12f;
      y = b.Top(z);
      hw = b.HalfWidth(z) * 0.85f;
    } else {
      z = b.zRoofRear() + 0.03f;
      y = r.roofHeight;
      hw = b.RoofHalfWidth() * 0.95f;
      // The flag also chooses the parent panel below, so it is cleared here; otherwise a roof
      // spoiler would hang from the boot on cars that have one.
      boot = false;
    }
    const char* panel = boot ? "boot" : "body";
    Mesh lip = Extrude(m.paint, {{0, 0}, {0.12f, 0}, {0.12f, 0.035f}}, 1);
    lip.Transform(Translate({0, 0, -0.5f}) * Scale({1, 1, 1}));
    lip.Transform(RotateY(-90) * Scale({1, 1, 1}));
    // The profile was extruded to a thickness of 1 and centred, so after the turn this scale sets
    // its width directly: a half width of 0.7 gives 1.4 m. Scaling before the turn would stretch
    // the profile's length instead.
    lip.Transform(Scale({hw * 2, 1, 1}));
    OptOn(L, 1, std::move(lip), {0, y, z + 0.06f}, panel);
    auto wing = [&](float height, float chord, int mat, float endPlate) {
      Mesh w = RoundedBox(mat, {hw, 0.012f, chord}, 0.01f, 1);
      // The blade is lifted first and tilted second, so it swings about the mounting point and not
      // about its own centre. The struts below are added afterwards and stay upright.
      w.Transform(RotateX(-8) * Translate({0, height, 0}));
      for (float x : {-0.65f, 0.65f})
        w.Append(Box(mat, {0.012f, height * 0.5f, 0.04f}), Translate({x * hw, height * 0.5f, 0}));
      // An end plate height of 0 means none, which is what option 2 passes.
      if (endPlate > 0)
        for (float x : {-1.f, 1.f})
          w.Append(Box(mat, {0.005f, endPlate, chord * 1.1f}), Translate({x * hw, height, 0}));
      return w;
    };
    OptOn(L, 2, wing(0.12f, 0.1f, m.paint, 0), {0, y, z - 0.02f}, panel);
    OptOn(L, 3, wing(0.28f, 0.15f, m.carbon, 0.07f), {0, y, z - 0.05f}, panel);
    Mesh duck = RoundedBox(m.paint, {hw, 0.03f, 0.09f}, 0.025f, 2);
    duck.Transform(RotateX(-15));
    OptOn(L, 4, std::move(duck), {0, y + 0.015f, z}, panel);
  }

  // --- rear ------------------------------------------------------------
  void RearBumperSet() {
    const char* L = "arkaTampon";
    Opt(L, 0, StripedBumper(false, 0.3f, 0.015f, 0, 0.42f));
    Mesh sport = StripedBumper(false, 0.32f, 0.03f, 0.04f, 0.42f);
    float hw = b.HalfWidth(zr()), yb = b.Bottom(zr());
    for (float x : {-0.7f, 0.7f})
      sport.Append(Box(m.trim, {hw * 0.12f, 0.04f, 0.01f}), Translate({x * hw, yb + 0.08f, zr() - 0.035f}));
    Opt(L, 1, std::move(sport));
    Opt(L, 2, Bumper(false, m.chrome, 0.22f, 0.045f, -0.05f, 0.3f));
    Mesh step = Bumper(false, m.trim, 0.28f, 0.05f, 0, 0.42f);
    step.Append(Box(m.chrome, {hw * 0.5f, 0.02f, 0.08f}), Translate({0, bumperTop(zr()) - 0.02f, zr() - 0.1f}));
    Opt(L, 3, std::move(step));
    // The rear covers mirror the front ones through the same Bumper method, with their own choice
    // of material, drop and puff.
    Opt(L, 4, Bumper(false, m.carbon, 0.32f, 0.035f, 0.06f, 0.42f));

    const char* D = "arkaTamponKarlik";
    None(D);
    for (int i = 1; i < kOptions; ++i) {
      Mesh d = Box(m.carbon, {hw * 0.7f, 0.008f, 0.12f});
      int fins = 2 + i;
      for (int k = 0; k < fins; ++k)
        d.Append(Box(i == 3 ? m.accent[0] : m.carbon, {0.006f, 0.04f + 0.01f * i, 0.12f}),
                 Translate({(k - (fins - 1) * 0.5f) * hw * 1.3f / fins, -0.03f, 0}));
      Opt(D, i, std::move(d), {0, yb - 0.02f, zr() + 0.06f});
    }
    // Shared by the decorative strips and the LED strip of the rear bumper. The flag swaps the
    // plain materials for the glowing ones, and the widths go from 0.6 hw to 0.9 hw in both cases.
    auto strip = [&](const char* list, float y, float z, bool led) {
      None(list);
      for (int i = 1; i < kOptions; ++i) {
        int mat = led ? Led(i) : i == 1 ? m.chrome : i == 2 ? m.accent[0] : i == 3 ? m.trim : m.accent[3];
        float w = hw * (0.5f + 0.1f * i);
        Mesh st = Box(mat, {w, 0.008f + 0.004f * (i % 2), 0.006f});
        if (i == 4) st.Append(Box(mat, {w * 0.7f, 0.006f, 0.006f}), Translate({0, -0.025f, 0}));
        Opt(list, i, std::move(st), {0, y, z});
      }
    };
    float bt = bumperTop(zr());
    strip("arkaTamponAltSus", yb + 0.02f, zr() - 0.04f, false);
    // The largest puff among the rear covers is 5 cm, so 5.6 cm keeps the strip outside the cover
    // whichever bumper is fitted. A bumper with more puff would swallow it.
    strip("arkaTamponSus", bt - 0.05f, zr() - 0.056f, false);
    strip("arkaTamponEkIsik", (bt + yb) * 0.5f, zr() - 0.056f, true);

    const char* E = "egzoz";
    float ex = -hw * 0.55f, ey = yb + 0.06f, ez = zr() - 0.06f;
    auto tip = [&](float radius, bool square) {
      Mesh t = square ? RoundedBox(m.chrome, {radius * 1.3f, radius * 0.8f, 0.06f}, 0.01f, 1)
                      : Cylinder(m.chrome, radius, 0.06f, 16);
      // The dark end piece lies 1 mm beyond the pipe's half length of 6 cm, so it is drawn over
      // the pipe's closed end and reads as the opening.
      t.Append(square ? Box(m.underside, {radius * 1.1f, radius * 0.6f, 0.002f}) : Disc(m.underside, radius * 0.8f, 16),
               Translate({0, 0, -0.061f}));
      return t;
    };
    Opt(E, 0, tip(0.03f, false), {ex, ey, ez});
    Mesh dual = tip(0.04f, false);
    dual.Append(tip(0.04f, false), Translate({0.1f, 0, 0}));
    Opt(E, 1, std::move(dual), {ex - 0.05f, ey, ez});
    Mesh quad = dual;
    for (int k = 0; k < 2; ++k) quad.Append(tip(0.04f, false), Translate({-2 * ex - 0.05f + 0.1f * k, 0, 0}));
    Opt(E, 2, std::move(quad), {ex - 0.05f, ey, ez});
    Opt(E, 3, tip(0.065f, false), {0, ey + 0.01f, ez});
    Mesh sq = tip(0.045f, true);
    // The node stands at ex on the left, so an offset of -2 * ex puts the second tip at the
    // mirrored place on the right.
    sq.Append(tip(0.045f, true), Translate({-2 * ex, 0, 0}));
    Opt(E, 4, std::move(sq), {ex, ey, ez});

    // Tail-lamp grilles, stickers and sticker lights ride on the tail lamps.
    float ty = b.Top(zr()) - std::clamp((b.Top(zr()) - bt) * 0.3f, 0.035f, 0.11f) - 0.03f;
    // The same centre LampPair gives the tail lamps, with 0.8 standing for the body side less the
    // lamp's half width of 0.2. If the lamp layout changes, these parts drift off the lenses
    // unless this follows.
    float tx = b.HalfWidth(zr()) * 0.8f - 0.04f;
    auto onTails = [&](const char* list, bool light) {
      None(list);
      for (int i = 1; i < kOptions; ++i)
        for (float sx : {-1.f, 1.f}) {
          Mesh g;
          int mat = light ? Led(i) : i % 2 ? m.trim : m.chrome;
          if (light) {
            g.Append(Disc(mat, 0.02f + 0.005f * i, 12), RotateY(0));
          } else {
            // The bars are centred on the lamp at a pitch of 25 mm: option 1 has three, at -25, 0
            // and 25 mm, and option 4 has six.
            for (int k = 0; k < 2 + i; ++k)
              g.Append(Box(mat, {b.HalfWidth(zr()) * 0.19f, 0.004f, 0.004f}),
                       Translate({0, (k - (1 + i) * 0.5f) * 0.025f, 0}));
          }
          // The outer face of the box-shaped tail lens lies 43 mm behind the body, so 45 mm puts
          // these parts just outside it.
          Opt(list, i, std::move(g), {sx * tx, ty, zr() - 0.045f}, sx < 0 ? "L" : "R");
        }
    };
    onTails("stopIzgara", false);
    onTails("arkaStopRavikIsik", true);
    Stickers("stopRavik", {0, ty, zr() - 0.044f}, {0, 0, -1}, {0, 1, 0}, tx * 2.2f, 0.05f);

    const char* F = "arkaTamponSis";
    None(F);
    for (int i = 1; i < kOptions; ++i)
      for (float sx : {-1.f, 1.f}) {
        // Option 2 is a single lamp on the left. Its number still counts as a full option, since
        // options are counted by key and not by pieces.
        if (i == 2 && sx > 0) continue;
        Mesh f = i == 3 ? Disc(m.tailLens, 0.03f, 12) : Panel(m.tailLens, 0.05f + 0.01f * i, 0.015f);
        f.Transform(RotateY(180));
        f.Append(Box(m.lampHousing, {0.06f + 0.01f * i, 0.02f, 0.008f}), Translate({0, 0, 0.009f}));
        Opt(F, i, std::move(f), {sx * hw * 0.5f, yb + 0.08f, zr() - 0.055f}, sx < 0 ? "L" : "R");
      }
  }

  // A sticker set: flat shapes on a surface frame (pos, facing, up), within w x h.
  void Stickers(const char* list, Vec3 pos, Vec3 facing, Vec3 up, float w, float h) {
    None(list);
    // The flat shapes look along their own -z, so the frame is given the opposite of the facing
    // direction. The frame is baked into the mesh, and the nodes stay at the group's origin.
    Mat4 frame = Frame(pos, -facing, up);
    for (int i = 1; i < kOptions; ++i) {
      Mesh st;
      // The two colours are two steps apart in a table of six, so they are different for every
      // option: option 1 takes accents 2 and 4, option 4 takes 5 and 1.
      int a = m.accent[(i + 1) % 6], bb = m.accent[(i + 3) % 6];
      switch (i) {
        case 1:
          st.Append(Panel(a, w * 0.45f, h * 0.3f));
          break;
        case 2:
          st.Append(Disc(a, h * 0.45f, 20), Translate({-w * 0.25f, 0, 0}));
          st.Append(Disc(bb, h * 0.3f, 20), Translate({w * 0.25f, 0, 0}));
          break;
        case 3:
          st.Append(Extrude(a, {{0, h * 0.45f}, {h * 0.3f, 0}, {0, -h * 0.45f}, {-h * 0.3f, 0}}, 0.001f));
          break;
        default:
          for (int k = 0; k < 3; ++k)
            st.Append(Panel(k == 1 ? bb : a, w * 0.12f, h * 0.4f), Translate({(k - 1) * w * 0.28f, 0, 0}));
      }
      st.Transform(frame);
      Opt(list, i, std::move(st));
    }
  }

  // --- sides -------------------------------------------------------------
  void Mirrors() {
    const char* L = "ayna";
    float z = b.zWindscreenBase() - 0.22f;
    float y = b.Belt(z) + 0.08f;
    float gx = b.GlassHalfWidth(z, y);
    for (float sx : {-1.f, 1.f}) {
      // One holder per side carries all the mirror options, so placing or turning the holder acts
      // on whichever option is shown. The options themselves sit at its origin.
      int holder = s.AddNode(sx < 0 ? "mirror_L" : "mirror_R", groups.at(L), -1, {sx * gx, y, z});
      s.nodes[holder].extras["mirror"] = sx < 0 ? "left" : "right";
      for (int i = 0; i < kOptions; ++i) {
        float scale = i == 3 ? 1.5f : i == 1 ? 0.85f : 1.f;
        int mat = i == 0 ? m.paint : i == 1 ? m.carbon : i == 2 ? m.chrome : i == 3 ? m.trim : m.accent[0];
        Mesh mm;
        float reach = 0.12f * scale;
        // A black sail on the door at the glass's corner and a round arm out to the head.
        mm.Append(RoundedBox(m.trim, {0.012f, 0.035f, 0.05f}, 0.008f, 1), Translate({sx * 0.006f, -0.03f, 0.01f}));
        Mesh arm = Cylinder(m.bright, 0.011f, reach * 0.5f, 10);
        // The arm's half length is half the reach and its centre is moved out by the same amount,
        // so it runs from the glass to the head. The factor sx mirrors both the offset and the
        // slope.
        arm.Transform(Translate({sx * reach * 0.5f, -0.015f, 0}) * RotateZ(sx * -8.f) * RotateY(90));
        mm.Append(arm);
        Mesh head = i == 1 ? RoundedBox(mat, {0.09f, 0.045f, 0.05f}, 0.04f, 2)
                           : RoundedBox(mat, {0.1f * scale, 0.06f * scale, 0.045f}, 0.03f, 2);
        // The head's distance grows with its scale, so the big head of option 3 stays at the end
        // of its longer arm: 0.18 + 0.105 = 0.285 out from the glass.
        mm.Append(head, Translate({sx * (reach + 0.07f * scale), 0.02f, 0}));
        mm.Append(Panel(m.chrome, 0.085f * scale, 0.05f * scale),
                  Translate({sx * (reach + 0.07f * scale), 0.02f, -0.046f}) * RotateY(180));
        Opt(L, i, std::move(mm), Vec3(0), sx < 0 ? "L" : "R", holder);
      }
    }
  }

  void Wheels() {
    const char* L = "jant";
    // The rim is described relative to the wheel radius: a 0.21 wide tyre on a 0.32 wheel gives
    // about 0.66.
    float w = r.tyreWidth / r.wheelRadius;
    const int rimMats[kOptions] = {m.rim, m.trim, m.chrome, NewMaterial("rim_gold", {0.85f, 0.65f, 0.2f, 1}, 1, 0.25f),
                                   m.accent[3]};
    const char* names[4] = {"FL", "FR", "RL", "RR"};
    for (int i = 0; i < kOptions; ++i) {
      // Starting from the model's index gives neighbouring models different stock rims.
      int style = (r.index + i) % kRimStyles;
      // One mesh serves the four wheels of an option. Opt would store a mesh for each node, so the
      // nodes are made by hand here and need the same extras and the same record as Opt writes.
      int mesh = s.AddMesh(RimMesh(rimMats[i], m.chrome, w, style, 28));
      for (int k = 0; k < 4; ++k) {
        std::string name = std::string(L) + "_" + std::to_string(i) + "_" + names[k];
        int n = s.AddNode(name, c.wheels[k], mesh);
        // Odd k are the right-hand wheels. Turning them half round makes the same mesh show its
        // outer face on that side too.
        if (k % 2 == 1) s.nodes[n].rotation = glm::angleAxis(glm::radians(180.f), Vec3(0, 1, 0));
        s.nodes[n].extras["slot"] = "JantID";
        s.nodes[n].extras["option"] = i;
        s.nodes[n].extras["caliper"] = std::string("caliper_") + names[k];
        s.nodes[n].extras["disc"] = std::string("disc_") + names[k];
        // Without this entry BuildSlots would find no options for the rims and Anchors would have
        // no part to look at.
        optionNodes[std::string(L) + "_" + std::to_string(i)].push_back(n);
      }
    }
  }

  void SideBits() {
    float hw = b.HalfWidth(0);
    const char* M = "tekerCamurlugu";
    None(M);
    for (int i = 1; i < kOptions; ++i)
      for (int k = 0; k < 4; ++k) {
        bool left = k % 2 == 0, front = k < 2;
        float axle = front ? b.zAxleFront() : b.zAxleRear();
        // Behind the axle, as z grows forwards, and just inside the arch's radius.
        float z = axle - b.archRadius() * 0.95f;
        int mat = i == 1 ? m.trim : i == 2 ? m.accent[0] : i == 3 ? m.chrome : m.accent[2];
        Mesh f = Box(mat, {r.tyreWidth * 0.55f, 0.1f + 0.03f * i, 0.006f});
        const char* names[4] = {"FL", "FR", "RL", "RR"};
        Opt(M, i, std::move(f), {(left ? -1 : 1) * b.track() * 0.5f, r.groundClearance + 0.02f, z}, names[k]);
      }
    const char* Y = "yanEgzoz";
    None(Y);
    for (int i = 1; i < kOptions; ++i)
      for (float sx : {-1.f, 1.f}) {
        Mesh p = Cylinder(i == 2 ? m.carbon : m.chrome, 0.03f + 0.005f * i, 0.12f, 12);
        if (i >= 3) p.Append(Cylinder(m.chrome, 0.035f, 0.12f, 12), Translate({0, 0, -0.09f}));
        p.Transform(RotateY(sx * 70));
        // Placed 18 cm ahead of the rear wheel arch, low on the side and 2 cm inside the body's
        // width, so the pipe comes out from under the sill.
        Opt(Y, i, std::move(p), {sx * (hw - 0.02f), r.groundClearance + 0.03f, b.zAxleRear() + b.archRadius() + 0.18f},
            sx < 0 ? "L" : "R");
      }
    // Door strips and door-strip LEDs ride on the doors.
    auto doorStrip = [&](const char* list, float yOff, bool led) {
      None(list);
      for (int i = 1; i < kOptions; ++i)
        for (const char* door : {"door_FL", "door_FR", "door_RL", "door_RR"}) {
          int d = s.Find(door);
          // Cars with two side doors have no rear door nodes. Skipping those leaves the front
          // pieces, so the option still exists.
          if (d < 0) continue;
          bool left = door[6] == 'L';
          Vec3 pivot = s.nodes[d].position;
          // The strip's half length is 42 cm, so a centre 45 cm behind the hinge makes it start 3
          // cm behind the hinge and end at 87 cm.
          float zMid = pivot.z - 0.45f;
          float y = led ? r.groundClearance + 0.1f
                        : r.groundClearance + (r.beltHeight - r.groundClearance) * (0.45f + 0.06f * yOff);
          float x = b.SideX(y, zMid) + 0.004f;
          int mat = led ? Led(i) : i == 1 ? m.chrome : i == 2 ? m.trim : i == 3 ? m.accent[0] : m.accent[3];
          Mesh st = Box(mat, {0.005f, 0.006f + 0.004f * (i % 3), 0.42f});
          // The strip hangs under the door and moves with it, which is why the hinge position is
          // subtracted. The expression door + 5 skips "door_" and leaves FL, FR, RL or RR as the
          // suffix.
          Opt(list, i, std::move(st), Vec3((left ? -x : x), y, zMid) - pivot, door + 5, d);
        }
    };
    doorStrip("kapiCita", 0, false);
    doorStrip("kapiCitaLed", 0, true);
    // Window-base LEDs on the doors.
    None("kapiPencereLed");
    for (int i = 1; i < kOptions; ++i)
      for (const char* door : {"door_FL", "door_FR", "door_RL", "door_RR"}) {
        int d = s.Find(door);
        if (d < 0) continue;
        bool left = door[6] == 'L';
        Vec3 pivot = s.nodes[d].position;
        float zMid = pivot.z - 0.42f;
        // The belt height less the crown, plus 1 cm, is used for the strip along the rear side
        // glass in GlassBits as well, so both lie on the same line.
        float y = b.Belt(zMid) - b.Crown() + 0.01f;
        float x = b.GlassHalfWidth(zMid, y) - 0.03f;
        Opt("kapiPencereLed", i, Box(Led(i), {0.004f, 0.004f, 0.35f}), Vec3(left ? -x : x, y, zMid) - pivot, door + 5,
            d);
      }
  }

  // --- lights on the front ---------------------------------------------
  void FrontLights() {
    float hw = b.HalfWidth(zf()), yb = b.Bottom(zf()), bt = bumperTop(zf());
    float z = zf() + 0.03f;
    const char* F = "onTamponSis";
    None(F);
    for (int i = 1; i < kOptions; ++i)
      for (float sx : {-1.f, 1.f}) {
        Mesh f;
        int lens = i == 3 ? m.fogLens : m.headLens;
        // Odd options are round lamps and even ones rectangular. In both the lens sits 1 mm in
        // front of the housing, whose half depth is 15 mm, so the two faces do not coincide.
        if (i % 2) {
          f.Append(Cylinder(m.lampHousing, 0.04f, 0.015f, 16));
          f.Append(Disc(lens, 0.034f, 16), Translate({0, 0, 0.016f}) * RotateY(180));
        } else {
          f.Append(RoundedBox(m.lampHousing, {0.06f, 0.025f, 0.015f}, 0.008f, 1));
          f.Append(Panel(lens, 0.055f, 0.02f), Translate({0, 0, 0.016f}) * RotateY(180));
        }
        Opt(F, i, std::move(f), {sx * hw * (0.55f + 0.03f * i), yb + 0.09f, z}, sx < 0 ? "L" : "R");
      }
    const char* D = "onTamponSisFar";
    None(D);
    for (int i = 1; i < kOptions; ++i) {
      int count = i == 4 ? 4 : 2;
      for (int k = 0; k < count; ++k) {
        // The lamps are centred on the car: a pair stands at 0.45 hw on either side, and the four
        // of option 4 at 0.175 and 0.525 hw.
        float x = (k - (count - 1) * 0.5f) * hw * (count == 4 ? 0.35f : 0.9f);
        float rad = 0.05f + 0.015f * (i % 3);
        Mesh f = Cylinder(i == 2 ? m.trim : m.chrome, rad, 0.03f, 20);
        f.Append(Disc(i == 3 ? m.fogLens : m.headLens, rad * 0.85f, 20), Translate({0, 0, 0.031f}) * RotateY(180));
        // The height includes the lamp's own radius, so lamps of different sizes all clear the
        // bumper's top by 2 cm.
        Opt(D, i, std::move(f), {x, bt + rad + 0.02f, zf() + 0.08f}, std::to_string(k));
      }
    }
    // Headlight wipers over each headlamp.
    const char* W = "farSilecek";
    None(W);
    // The headlamp's centre height, worked out as in LampPair. The wiper is placed 3 cm below it.
    float ty = b.Top(zf()), hy = ty - std::clamp((ty - bt) * 0.3f, 0.035f, 0.11f) - 0.03f;
    for (int i = 1; i < kOptions; ++i)
      for (float sx : {-1.f, 1.f}) {
        Mesh wpr = Box(i == 2 ? m.chrome : m.trim, {0.07f + 0.01f * i, 0.004f, 0.004f});
        wpr.Transform(RotateZ(sx * (10.f + 10 * i)));
        wpr.Append(Cylinder(m.trim, 0.008f, 0.01f, 8), Translate({sx * 0.07f, -0.02f, 0}));
        Opt(W, i, std::move(wpr), {sx * (hw * 0.8f - 0.04f), hy - 0.03f, zf() + 0.045f}, sx < 0 ? "L" : "R");
      }
    // Grille light, grille LEDs, grille stickers.
    Vec3 gc = GrilleCentre();
    Vec2 gh = GrilleHalf();
    const char* G = "panjurIsik";
    None(G);
    for (int i = 1; i < kOptions; ++i) {
      Mesh l = Box(Led(i), {gh.x * (0.4f + 0.12f * i), 0.008f, 0.005f});
      if (i == 4) l.Append(Box(Led(i), {gh.x * 0.9f, 0.008f, 0.005f}), Translate({0, -gh.y * 0.5f, 0}));
      Opt(G, i, std::move(l), gc + Vec3(0, gh.y * 0.3f, 0.03f));
    }
    const char* GL = "panjurLed";
    None(GL);
    for (int i = 1; i < kOptions; ++i) {
      Mesh l;
      // The bars lie 6 mm outside the grille's edges, so they frame it whatever pattern is fitted.
      // Even options add the two upright sides and close the frame.
      l.Append(Box(Led(i), {gh.x, 0.004f, 0.004f}), Translate({0, gh.y + 0.006f, 0}));
      l.Append(Box(Led(i), {gh.x, 0.004f, 0.004f}), Translate({0, -gh.y - 0.006f, 0}));
      if (i % 2 == 0)
        for (float x : {-1.f, 1.f})
          l.Append(Box(Led(i), {0.004f, gh.y, 0.004f}), Translate({x * (gh.x + 0.006f), 0, 0}));
      Opt(GL, i, std::move(l), gc + Vec3(0, 0, 0.025f));
    }
    Stickers("panjurRavik", gc + Vec3(0, 0, 0.03f), {0, 0, 1}, {0, 1, 0}, gh.x * 1.2f, gh.y * 1.2f);
    Stickers("onTamponRavik", {hw * 0.45f, (yb + bt) * 0.5f + 0.04f, zf() + 0.05f}, {0, 0, 1}, {0, 1, 0}, hw * 0.5f,
             0.09f);
    const char* BL = "onTamponLed";
    None(BL);
    for (int i = 1; i < kOptions; ++i) {
      Mesh l = Box(Led(i), {hw * (0.5f + 0.1f * i), 0.005f, 0.004f});
      // At 5.5 cm ahead of the body the strip clears the front cover with the largest puff, which
      // is 5 cm.
      Opt(BL, i, std::move(l), {0, yb + 0.02f, zf() + 0.055f});
    }
    const char* X = "onTamponEkSus";
    None(X);
    // Option 1 is a single ring on one side, so it is made apart from the loop, which builds its
    // parts in mirrored pairs.
    Opt(X, 1, Torus(m.accent[0], 0.025f, 0.008f, 12, 6), {hw * 0.5f, yb + 0.05f, zf() + 0.06f});
    for (int i = 2; i < kOptions; ++i) {
      Mesh e;
      for (float sx : {-1.f, 1.f}) {
        if (i == 2)
          e.Append(Box(m.carbon, {0.06f, 0.006f, 0.05f}), Translate({sx * (hw - 0.05f), 0.05f, 0}) * RotateZ(sx * 12));
        if (i == 3) e.Append(Frustum(m.chrome, 0.02f, 0.05f, 0.12f, 12), Translate({sx * hw * 0.3f, bt - yb, -0.05f}));
        if (i == 4) e.Append(Box(m.accent[1], {0.015f, 0.04f, 0.02f}), Translate({sx * hw * 0.7f, 0.02f, 0}));
      }
      Opt(X, i, std::move(e), {0, yb + 0.06f, zf() + 0.05f});
    }
    const char* FL = "onTamponBayrak";
    None(FL);
    for (int i = 1; i < kOptions; ++i) {
      Mesh f = Cylinder(m.chrome, 0.004f, 0.2f, 6);
      f.Transform(RotateX(-90) * Translate({0, 0, 0.2f}));
      Mesh cloth = Box(m.accent[(i - 1) % 6], {0.09f, 0.06f, 0.002f});
      cloth.Append(Disc(m.accent[3], 0.02f, 12), Translate({0, 0, -0.003f}));
      // The cloth spans 0.28 to 0.40 in height, ending level with the 0.4 high pole, and one of
      // its edges lies on the pole.
      f.Append(cloth, Translate({-0.09f, 0.34f, 0}));
      int n = Opt(FL, i, std::move(f), {(i % 2 ? -1.f : 1.f) * hw * 0.85f, bt, zf() + 0.03f});
      // The half turn swings the cloth to the pole's +x side. Setting it after Opt is harmless, as
      // nothing here is painted and so no skin coordinates depend on it.
      s.nodes[n].rotation = glm::angleAxis(glm::radians(180.f), Vec3(0, 1, 0));
    }
  }

  void Plates() {
    auto plate = [&](const char* list, bool front) {
      float z = front ? zf() : zr();
      float y = front ? b.Bottom(z) + 0.16f : bumperTop(z) + 0.05f;
      float dir = front ? 1.f : -1.f;
      const Vec2 sizes[kOptions] = {{0.26f, 0.057f}, {0.26f, 0.057f}, {0.17f, 0.1f}, {0.22f, 0.05f}, {0.26f, 0.057f}};
      for (int i = 0; i < kOptions; ++i) {
        Mesh p = Panel(m.plate, sizes[i].x, sizes[i].y);
        // The corners at plus and minus the half size map to 1 and 0, so the picture fills the
        // plate whatever its format. This must run before the frame is appended, or the frame's
        // vertices would be remapped as well.
        for (auto& v : p.vertices) v.uv = {0.5f + 0.5f * v.p.x / sizes[i].x, 0.5f + 0.5f * v.p.y / sizes[i].y};
        if (front) p.Transform(RotateY(180));
        p.Append(Box(i == 1   ? m.chrome
                     : i == 4 ? m.accent[0]
                              : m.trim,
                     {sizes[i].x + 0.012f, sizes[i].y + 0.012f, 0.004f}),
                 Translate({0, 0, -dir * 0.005f}));
        int n = Opt(list, i, std::move(p), {i == 3 ? dir * 0.25f : 0.f, y, z + dir * 0.04f});
        s.nodes[n].extras["plate"] = front ? "front" : "rear";
        // Option 3 is the odd one out: shifted 25 cm sideways and tilted by 10 degrees.
        if (i == 3) s.nodes[n].rotation = glm::angleAxis(glm::radians(-10.f), Vec3(1, 0, 0));
      }
    };
    plate("onPlaka", true);
    plate("arkaPlaka", false);
  }

  // --- glass ---------------------------------------------------------------
  // A point on the windscreen (t 0 at the base, 1 at the roof) and its outward normal.
  void WindscreenFrame(float t, Vec3& pos, Vec3& normal, Vec3& up, bool rear) {
    // Works the same way for both windows, going from the glass base to the roof edge; the flag
    // just swaps the two stations.
    float za = rear ? b.zBacklightBase() : b.zWindscreenBase();
    float zb = rear ? b.zRoofRear() : b.zRoofFront();
    float z = za + (zb - za) * t;
    float y = b.GreenhouseSection(z)[3].y;
    // The slope comes from a second point a little higher up. At t = 1 both points would coincide
    // and the direction could not be normalised, so t must stay below 1; the callers here go up to
    // 0.93.
    float z2 = za + (zb - za) * std::min(1.f, t + 0.05f);
    float y2 = b.GreenhouseSection(z2)[3].y;
    up = glm::normalize(Vec3(0, y2 - y, z2 - z));
    normal = glm::normalize(glm::cross(up, Vec3(1, 0, 0)));
    // The cross product may point into the cabin, so it is flipped to look forward for the
    // windscreen and backward for the rear glass. The check on y comes last and has the final
    // word, as the outside of sloping glass faces up.
    if (rear ? normal.z > 0 : normal.z < 0) normal = -normal;
    if (normal.y < 0) normal = -normal;
    pos = {0, y, z};
  }
  void GlassBits() {
    float rhw = b.RoofHalfWidth();
    // These three are overwritten by each WindscreenFrame call, including the ones inside the
    // sticker helper. Their values belong to the latest call, so new code should use them right
    // after its own.
    Vec3 p, n, up;
    auto sticker = [&](const char* list, float t, bool rear, float w, float h, float outside) {
      WindscreenFrame(t, p, n, up, rear);
      // The sign of the offset decides which way the sticker faces: positive sits outside and
      // looks out, negative would sit inside and look in.
      Stickers(list, p + n * outside, n * (outside > 0 ? 1.f : -1.f), up, w, h);
    };
    sticker("onCamStickerUst", 0.85f, false, rhw * 1.4f, 0.06f, 0.006f);
    sticker("onCamStickerOrta", 0.5f, false, rhw * 0.5f, 0.07f, 0.006f);
    sticker("onCamStickerAlt", 0.15f, false, rhw * 0.6f, 0.05f, 0.006f);
    sticker("onCamRavik", 0.93f, false, rhw * 1.6f, 0.05f, 0.008f);
    sticker("arkaCamSticker", 0.5f, true, rhw * 1.0f, 0.1f, 0.006f);
    // Windscreen plate, inside the glass low on the passenger side.
    WindscreenFrame(0.12f, p, n, up, false);
    Stickers("onCamPlaka", p - n * 0.01f + Vec3(rhw * 0.5f, 0, 0), -n, up, 0.2f, 0.05f);
    // Windscreen LEDs along the glass base, inside.
    None("onCamLed");
    for (int i = 1; i < kOptions; ++i) {
      WindscreenFrame(0.03f, p, n, up, false);
      Mesh l = Box(Led(i), {rhw * (0.8f + 0.05f * i), 0.004f, 0.004f});
      // Subtracting the normal moves the strip 2 cm inside the glass.
      Opt("onCamLed", i, std::move(l), p - n * 0.02f);
    }
    // Side-window stickers on the front door glass.
    float zS = b.zPillarB() + 0.3f;
    float yS = 0.5f * (b.Belt(zS) + r.roofHeight) - 0.05f;
    float xS = b.GlassHalfWidth(zS, yS) + 0.005f;
    // Made for the left side alone. With no parent given it hangs under the slot's group, so it
    // does not follow the front door's node.
    Stickers("yanCamSticker", {-xS, yS, zS}, {-1, 0, 0}, {0, 1, 0}, 0.3f, 0.08f);
    // Rear-door glass: tint, trim strip, stickers.
    float zR = b.zPillarB() - 0.35f;
    // This spot is worked out from the B pillar and not from a rear door, so the rear side glass
    // options exist on two-door models as well.
    float yR = 0.5f * (b.Belt(zR) + r.roofHeight) - 0.05f;
    float xR = b.GlassHalfWidth(zR, yR) + 0.004f;
    const char* T = "arkaKapiCam";
    None(T);
    const Color tints[4] = {
        {0.01f, 0.01f, 0.01f, 0.8f}, {0.5f, 0.5f, 0.55f, 0.7f}, {0.05f, 0.1f, 0.35f, 0.6f}, {0.3f, 0.05f, 0.05f, 0.6f}};
    for (int i = 1; i < kOptions; ++i) {
      // Blending is switched on because the tints are see-through, with alphas from 0.6 to 0.8.
      // Option 2 is the metallic one.
      int mat = NewMaterial("tint_" + std::to_string(i), tints[i - 1], i == 2 ? 1.f : 0.f, 0.1f, {0, 0, 0, 1}, true);
      for (float sx : {-1.f, 1.f}) {
        Mesh t = Panel(mat, 0.3f, (r.roofHeight - b.Belt(zR)) * 0.3f);
        t.Transform(RotateY(sx * 90));
        Opt(T, i, std::move(t), {sx * xR, yR, zR}, sx < 0 ? "L" : "R");
      }
    }
    const char* TS = "arkaKapiCamSus";
    None(TS);
    for (int i = 1; i < kOptions; ++i)
      for (float sx : {-1.f, 1.f}) {
        float yb = b.Belt(zR) - b.Crown() + 0.01f;
        Mesh st = Box(i == 1 ? m.chrome : i == 2 ? m.accent[0] : i == 3 ? m.trim : m.accent[2], {0.005f, 0.008f, 0.3f});
        Opt(TS, i, std::move(st), {sx * (b.GlassHalfWidth(zR, yb) + 0.005f), yb + 0.01f, zR}, sx < 0 ? "L" : "R");
      }
    // The sticker lies 3 mm outside the tint panels, so a tint and a sticker can be shown
    // together.
    Stickers("arkaKapiCamRavik", {-xR - 0.003f, yR, zR}, {-1, 0, 0}, {0, 1, 0}, 0.3f, 0.1f);
    // Rear-window curtain, inside the backlight.
    const char* C = "arkaCamPerde";
    None(C);
    // One call serves the whole loop, so nothing inside it may call WindscreenFrame again.
    WindscreenFrame(0.5f, p, n, up, true);
    for (int i = 1; i < kOptions; ++i) {
      int mat = i == 1 ? m.trim : i == 2 ? m.accent[0] : i == 3 ? m.accent[3] : m.accent[2];
      Mesh cur;
      int folds = 6 + 2 * i;
      float w = rhw * 1.5f;
      // The folds are as wide as their pitch and so touch each other, while every second one is
      // set 8 mm deeper to look pleated. Option 1 has 8 folds and option 4 has 14.
      for (int k = 0; k < folds; ++k)
        cur.Append(Box(mat, {w / folds * 0.5f, 0.12f, 0.004f}),
                   Translate({-w * 0.5f + w * (k + 0.5f) / folds, 0, (k % 2) * 0.008f}));
      // The frame is built at the origin and only turns the mesh; the place is passed to Opt, so
      // the node itself sits at the curtain.
      cur.Transform(Frame(Vec3(0), -n, up));
      Opt(C, i, std::move(cur), p - n * 0.03f);
    }
  }

  // --- cabin -----------------------------------------------------------------
  void Cabin() {
    CabinLayout cl = c.cabin;
    // The usable half width inside the cabin, 6 cm less than the body's at z = 0. Inside this
    // method hw means this smaller value.
    float hw = b.HalfWidth(0) - 0.06f;
    Vec3 hip = cl.driverHip;
    Vec3 dash = cl.dashTop;
    int seatFL = s.Find("seat_FL"), seatFR = s.Find("seat_FR"), seatRear = s.Find("seat_rear");
    // Both front seats must exist by now; only the rear seat is treated as optional further down.
    // The positions are copied rather than referenced, because Opt keeps adding nodes while they
    // are in use.
    Vec3 fl = s.nodes[seatFL].position, fr = s.nodes[seatFR].position;
    auto cushion = [&](int i) {
      int mat = m.accent[(i + 1) % 6];
      Mesh q = RoundedBox(mat, {0.12f, 0.1f, 0.04f}, 0.03f, 2);
      if (i == 3) q = Sphere(mat, 0.08f, 12, 6);
      return q;
    };
    const char* K = "koltukYastik";
    None(K);
    for (int i = 1; i < kOptions; ++i)
      for (Vec3 sp : {fl, fr}) Opt(K, i, cushion(i), sp + Vec3(0, 0.32f, -0.13f), sp.x < 0 ? "L" : "R");
    auto covers = [&](const char* list, std::vector<Vec3> seats, float width) {
      None(list);
      for (int i = 1; i < kOptions; ++i) {
        int mat = i == 1 ? m.accent[0] : i == 2 ? m.accent[3] : i == 3 ? m.accent[2] : m.interior;
        int k = 0;
        for (Vec3 sp : seats) {
          Mesh cov = RoundedBox(mat, {width + 0.01f, 0.31f, 0.065f}, 0.04f, 2);
          cov.Transform(Translate({0, 0.3f, -0.2f}) * RotateX(-12));
          if (i == 4)
            cov.Append(Box(m.accent[1], {width * 0.2f, 0.3f, 0.07f}), Translate({0, 0.3f, -0.2f}) * RotateX(-12));
          // Covers are numbered by seat instead of being marked L and R, since the same helper
          // serves a pair of seats and a single bench.
          Opt(list, i, std::move(cov), sp, std::to_string(k++));
        }
      }
    };
    covers("onKoltukOrtu", {fl, fr}, 0.24f);
    // A cabin without a rear seat still gets its options: one narrower cover 80 cm behind the
    // front left seat. That keeps the slot at five options for every model.
    if (seatRear >= 0)
      covers("arkaKoltukOrtu", {s.nodes[seatRear].position}, hw * 0.85f);
    else
      covers("arkaKoltukOrtu", {fl + Vec3(0, 0, -0.8f)}, 0.2f);
    const char* O = "onKoltukSus";
    None(O);
    for (int i = 1; i < kOptions; ++i)
      for (Vec3 sp : {fl, fr}) {
        Mesh h =
            i % 2 ? RoundedBox(m.accent[i], {0.15f, 0.08f, 0.06f}, 0.03f, 2) : Torus(m.accent[i], 0.07f, 0.015f, 16, 6);
        Opt(O, i, std::move(h), sp + Vec3(0, 0.68f, -0.27f), sp.x < 0 ? "L" : "R");
      }
    // Speakers.
    auto speaker = [&](float radius, int ring) {
      // The ring and the cone are stacked towards -z, so that is the side the speaker plays to.
      // Callers turn the finished mesh to suit its place.
      Mesh sp = Cylinder(m.speaker, radius, 0.02f, 20);
      sp.Append(Torus(ring, radius, 0.008f, 20, 4), Translate({0, 0, -0.02f}));
      sp.Append(Frustum(m.trim, radius * 0.8f, radius * 0.2f, 0.02f, 16), Translate({0, 0, -0.03f}));
      return sp;
    };
    float rearShelfZ = b.zBacklightBase() + 0.15f;
    float shelfY = b.Belt(rearShelfZ) - 0.02f;
    const char* BH = "bagajHoparlor";
    None(BH);
    for (int i = 1; i < kOptions; ++i) {
      Mesh box = RoundedBox(m.speaker, {hw * 0.6f, 0.14f, 0.12f}, 0.02f, 1);
      for (int k = 0; k < (i % 2 ? 2 : 4); ++k) {
        // Odd options carry two speakers at 0.3 hw to either side; even ones carry four, at 0.15
        // and 0.45 hw, with the radius cut from 9 to 6 cm so that they fit.
        float x = (k - ((i % 2 ? 2 : 4) - 1) * 0.5f) * hw * (i % 2 ? 0.6f : 0.3f);
        box.Append(speaker(0.09f - 0.01f * (i % 2 ? 0 : 3), m.accent[i]), Translate({x, 0, 0.12f}) * RotateY(180));
      }
      Opt(BH, i, std::move(box), {0, shelfY - 0.2f, rearShelfZ - 0.05f});
    }
    const char* AR = "arkaIcHoparlor";
    None(AR);
    for (int i = 1; i < kOptions; ++i)
      for (float sx : {-1.f, 1.f}) {
        Mesh sp = speaker(0.06f + 0.01f * i, i == 2 ? m.chrome : m.accent[i]);
        sp.Transform(RotateX(-70));
        Opt(AR, i, std::move(sp), {sx * hw * 0.55f, shelfY + 0.02f, rearShelfZ}, sx < 0 ? "L" : "R");
      }
    const char* FK = "onKapiHoparlor";
    None(FK);
    for (int i = 1; i < kOptions; ++i)
      for (const char* door : {"door_FL", "door_FR"}) {
        int d = s.Find(door);
        bool left = door[6] == 'L';
        Vec3 pivot = s.nodes[d].position;
        float z = pivot.z - 0.35f, y = r.groundClearance + 0.35f;
        float x = b.SideX(y, z) - 0.05f;
        Mesh sp = speaker(0.07f + 0.008f * i, i == 2 ? m.chrome : m.accent[i]);
        sp.Transform(RotateY(left ? 90 : -90));
        // The position is relative to the hinge because the speaker hangs under the door. Both
        // front doors are taken to exist here, with no test like the one for the rear doors.
        Opt(FK, i, std::move(sp), Vec3(left ? -x : x, y, z) - pivot, door + 5, d);
      }
    // Gear knobs on each cabin's lever.
    const char* V = "vites";
    for (int i = 0; i < kOptions; ++i) {
      Mesh k;
      switch (i) {
        case 0:
          k = Sphere(m.interiorDark, 0.025f, 12, 6);
          break;
        case 1:
          k = Sphere(m.chrome, 0.028f, 12, 6);
          break;
        case 2:
          k = Cylinder(m.accent[0], 0.02f, 0.035f, 12);
          k.Transform(RotateX(90));
          break;
        case 3:
          k = RoundedBox(m.carbon, {0.022f, 0.03f, 0.022f}, 0.008f, 1);
          break;
        default:
          k = Frustum(m.accent[2], 0.015f, 0.03f, 0.06f, 12);
          k.Transform(RotateX(-90));
          break;
      }
      // Steps through the levers by order of appearance and ends when there is no lever number v.
      // The scan starts afresh each time because Opt adds nodes in between; their names differ
      // from "gear_lever", so the numbering holds.
      for (int v = 0;; ++v) {
        int lever = -1;
        int count = 0;
        for (size_t ni = 0; ni < s.nodes.size(); ++ni)
          if (s.nodes[ni].name == "gear_lever" && count++ == v) lever = int(ni);
        if (lever < 0) break;
        // The knob is copied here, not moved, because the same mesh is needed for the next lever.
        Opt(V, i, k, {0, 0.19f, 0}, std::to_string(v), lever);
      }
    }
    // Rear-view mirror ornaments and their looks.
    int rvm = s.Find("rear_view_mirror");
    // The ornaments, the hanging charm and the extra mirror are all placed from this position, so
    // the node must exist before Cabin runs.
    Vec3 mirror = s.nodes[rvm].position;
    const char* DA = "dikizAynaSusleri";
    None(DA);
    for (int i = 1; i < kOptions; ++i) {
      Mesh o = Cylinder(m.trim, 0.002f, 0.06f, 4);
      // The thread is shifted by its half length and turned so that it hangs from the origin down
      // to -0.12. The ornaments start around that depth.
      o.Transform(RotateX(90) * Translate({0, 0, 0.06f}));
      int mat = NewMaterial("ornament_" + std::to_string(i), {0.8f, 0.8f, 0.8f, 1}, 0.1f, 0.4f);
      if (i == 1) {
        o.Append(Box(mat, {0.02f, 0.02f, 0.02f}), Translate({-0.02f, -0.14f, 0}));
        o.Append(Box(mat, {0.02f, 0.02f, 0.02f}), Translate({0.02f, -0.15f, 0}));
      }
      if (i == 2) o.Append(Frustum(mat, 0.0f, 0.04f, 0.1f, 8), Translate({0, -0.12f, 0}) * RotateX(-90));
      if (i == 3)
        for (int k = 0; k < 6; ++k)
          o.Append(Sphere(mat, 0.01f, 6, 4), Translate({0.01f * std::sin(k * 1.f), -0.13f - 0.015f * k, 0}));
      if (i == 4) o.Append(Torus(mat, 0.03f, 0.006f, 12, 4), Translate({0, -0.15f, 0}));
      Opt(DA, i, std::move(o), mirror + Vec3(0, -0.03f, 0.02f));
    }
    auto looks = [&](const char* list, const char* prefix, std::vector<std::string> targets) {
      const Color cols[kOptions] = {{0.8f, 0.8f, 0.8f, 1},
                                    {0.8f, 0.1f, 0.1f, 1},
                                    {0.9f, 0.8f, 0.1f, 1},
                                    {0.1f, 0.3f, 0.8f, 1},
                                    {0.1f, 0.6f, 0.2f, 1}};
      const char* pics[kOptions] = {"interior_leather_quilted", "interior_beads", "interior_kilim",
                                    "interior_sheepskin", "interior_alcantara"};
      for (int i = 0; i < kOptions; ++i)
        Look(list, i, NewMaterial(std::string(prefix) + "_look_" + std::to_string(i), cols[i], 0.1f, 0.5f), targets,
             pics[i]);
    };
    std::vector<std::string> ornaments;
    // Targets begin at 1, because option 0 of the ornament slot is an empty node with nothing to
    // re-texture.
    for (int i = 1; i < kOptions; ++i) ornaments.push_back("dikizAynaSusleri_" + std::to_string(i));
    looks("dikizAynaSusleriGoruntu", "ornament", ornaments);
    // Steering wheel covers: rings over every cabin's wheel rim.
    const char* DR = "direksiyon";
    None(DR);
    for (int i = 1; i < kOptions; ++i) {
      int mat = i == 1 ? m.accent[0] : i == 2 ? m.carbon : i == 3 ? m.accent[3] : m.chrome;
      int v = 0;
      // Indices are used instead of iterators or references, since Opt appends to s.nodes inside
      // the loop. The limit grows with it, but the new nodes have other names and are passed over.
      for (size_t ni = 0; ni < s.nodes.size(); ++ni) {
        if (s.nodes[ni].name != "steering_wheel") continue;
        // Coaches and lorries have a larger wheel, 23 cm against 18.5 cm; the cover has to match
        // the radius of the rim it goes round.
        float wr = r.kind == BodyKind::Coach || r.kind == BodyKind::Lorry ? 0.23f : 0.185f;
        Mesh t = Torus(mat, wr, 0.021f, 32, 6);
        if (i == 4)
          for (int k = 0; k < 2; ++k)
            t.Append(Box(m.accent[0], {0.02f, 0.025f, 0.025f}), Translate({0, k ? -wr : wr, 0}));
        // Hung on the wheel node at its origin, so the cover turns with the wheel.
        Opt(DR, i, std::move(t), Vec3(0), std::to_string(v++), int(ni));
      }
    }
    const char* DB = "direksiyonArkaSus";
    None(DB);
    for (int i = 1; i < kOptions; ++i) {
      Mesh p = Disc(m.accent[i], 0.06f + 0.01f * i, 16);
      p.Transform(RotateY(180));
      Opt(DB, i, std::move(p), cl.steeringWheel + Vec3(0, -0.02f, 0.2f));
    }
    // On the dashboard.
    auto onDash = [&](const char* list, Vec3 at, auto make) {
      None(list);
      // The maker builds its mesh around the origin and the place is added by the node, so one
      // maker fits whatever spot it is given.
      for (int i = 1; i < kOptions; ++i) Opt(list, i, make(i), at);
    };
    // The driver's hip x with its sign changed gives the passenger side.
    Vec3 dashPass = {-hip.x, dash.y + 0.03f, dash.z - 0.05f};
    onDash("gogusSus", dashPass, [&](int i) {
      Mesh f = Cylinder(m.trim, 0.02f, 0.01f, 10);
      f.Transform(RotateX(90));
      int mat = NewMaterial("figure_" + std::to_string(i), {0.8f, 0.8f, 0.8f, 1}, 0.1f, 0.5f);
      f.Append(Sphere(mat, 0.02f + 0.005f * i, 10, 6), Translate({0, 0.04f + 0.01f * i, 0}));
      if (i % 2) f.Append(Sphere(mat, 0.025f, 10, 6), Translate({0, 0.09f + 0.01f * i, 0}));
      return f;
    });
    std::vector<std::string> figures;
    for (int i = 1; i < kOptions; ++i) figures.push_back("gogusSus_" + std::to_string(i));
    looks("gogusSusGoruntu", "figure", figures);
    onDash("gogusHali", {0, dash.y + 0.035f, dash.z}, [&](int i) {
      int mat = i == 1 ? m.accent[0] : i == 2 ? m.accent[4] : i == 3 ? m.interior : m.accent[3];
      Mesh mat0 = Box(mat, {hw * 0.9f, 0.004f, 0.12f});
      for (int k = 0; k < 10; ++k)
        mat0.Append(Box(m.accent[1], {0.01f, 0.006f, 0.02f}), Translate({-hw * 0.9f + hw * 0.2f * k, 0, -0.13f}));
      return mat0;
    });
    onDash("gogusLaptop", dashPass + Vec3(0.05f, 0.0f, -0.05f), [&](int i) {
      Mesh l = RoundedBox(i == 2 ? m.chrome : m.trim, {0.15f, 0.01f, 0.1f}, 0.005f, 1);
      Mesh scr = RoundedBox(i == 3 ? m.accent[3] : m.trim, {0.15f, 0.1f, 0.005f}, 0.005f, 1);
      scr.Append(Panel(i == 4 ? m.accent[2] : m.dial, 0.14f, 0.09f), Translate({0, 0, -0.006f}));
      // The screen is tilted about its own centre first and then lifted to the far edge of the
      // base.
      l.Append(scr, Translate({0, 0.1f, 0.09f}) * RotateX(15));
      return l;
    });
    onDash("pasatGogus", {0, dash.y - 0.1f, dash.z - 0.21f}, [&](int i) {
      Mesh p = RoundedBox(i == 1   ? m.carbon
                          : i == 2 ? m.chrome
                          : i == 3 ? m.accent[0]
                                   : m.accent[3],
                          {0.14f, 0.12f, 0.01f}, 0.01f, 1);
      for (int k = 0; k < 3; ++k)
        p.Append(Cylinder(m.trim, 0.02f, 0.006f, 12), Translate({(k - 1) * 0.07f, -0.05f, -0.012f}));
      return p;
    });
    onDash("gogusPusula", {hip.x + 0.25f, dash.y + 0.04f, dash.z - 0.05f}, [&](int i) {
      Mesh p = Cylinder(m.trim, 0.03f, 0.01f, 12);
      p.Transform(RotateX(90));
      p.Append(Sphere(i == 2 ? m.chrome : m.glass, 0.025f + 0.004f * i, 12, 6), Translate({0, 0.03f, 0}));
      return p;
    });
    onDash("gogusConsol", {0.05f, dash.y + 0.02f, dash.z - 0.15f}, [&](int i) {
      Mesh p = Cylinder(m.trim, 0.006f, 0.05f, 6);
      p.Transform(RotateX(-60));
      p.Append(RoundedBox(i == 3 ? m.accent[0] : m.trim, {0.04f, 0.075f, 0.006f}, 0.005f, 1),
               Translate({0, 0.07f, -0.04f}) * RotateX(-15));
      p.Append(Panel(i == 4 ? m.accent[2] : m.dial, 0.035f, 0.07f), Translate({0, 0.07f, -0.047f}) * RotateX(-15));
      return p;
    });
    // Windscreen ornament, clock, sun visors, extra mirror, mats.
    onDash("onCamSus", mirror + Vec3(0.15f, 0, 0.02f), [&](int i) {
      Mesh o = Cylinder(m.trim, 0.002f, 0.05f, 4);
      o.Transform(RotateX(90) * Translate({0, 0, 0.05f}));
      o.Append(Extrude(m.accent[(i + 2) % 6], {{0, 0.04f}, {0.03f, 0}, {0, -0.04f}, {-0.03f, 0}}, 0.004f),
               Translate({0, -0.14f, 0}));
      return o;
    });
    float zc = b.zWindscreenBase() - 0.2f, yc = b.Belt(zc) + 0.12f;
    // On the left side window, 3 cm inside the glass. The maker's last turn points the dial into
    // the cabin.
    onDash("yanCamSaatSus", {-(b.GlassHalfWidth(zc, yc) - 0.03f), yc, zc}, [&](int i) {
      Mesh cl0 = Cylinder(i == 2 ? m.chrome : m.accent[i], 0.045f, 0.01f, 20);
      cl0.Append(Disc(m.accent[3], 0.038f, 20), Translate({0, 0, -0.011f}));
      cl0.Append(Box(m.trim, {0.002f, 0.03f, 0.002f}), Translate({0, 0.012f, -0.013f}));
      cl0.Transform(RotateY(-90));
      return cl0;
    });
    const char* UG = "ustGuneslik";
    None(UG);
    float vz = b.zRoofFront() - 0.08f, vy = r.roofHeight - 0.07f;
    for (int i = 1; i < kOptions; ++i)
      for (float sx : {-1.f, 1.f}) {
        Mesh vsr = RoundedBox(i == 1   ? m.interior
                              : i == 2 ? m.accent[3]
                              : i == 3 ? m.accent[0]
                                       : m.carbon,
                              {0.17f, 0.008f, 0.08f}, 0.006f, 1);
        vsr.Transform(RotateX(10));
        Opt(UG, i, std::move(vsr), {sx * hw * 0.45f, vy, vz}, sx < 0 ? "L" : "R");
      }
    onDash("ekDikizAyna", mirror + Vec3(0, -0.01f, -0.01f), [&](int i) {
      float w = 0.15f + 0.04f * i;
      Mesh e = RoundedBox(i == 3 ? m.chrome : m.trim, {w, 0.035f, 0.012f}, 0.012f, 1);
      e.Append(Panel(m.chrome, w - 0.01f, 0.03f), Translate({0, 0, 0.013f}) * RotateY(180));
      return e;
    });
    std::vector<std::string> extra;
    for (int i = 1; i < kOptions; ++i) extra.push_back("ekDikizAyna_" + std::to_string(i));
    looks("ekdikizAynaSusleriGoruntu", "extra_mirror", extra);
    const char* PS = "paspas";
    None(PS);
    for (int i = 1; i < kOptions; ++i)
      for (Vec3 sp : {fl, fr}) {
        Mesh p = RoundedBox(i == 1   ? m.trim
                            : i == 2 ? m.accent[0]
                            : i == 3 ? m.interior
                                     : m.accent[2],
                            {0.2f, 0.005f, 0.25f}, 0.004f, 1);
        if (i == 4) p.Append(Box(m.chrome, {0.18f, 0.006f, 0.01f}), Translate({0, 0, -0.2f}));
        Opt(PS, i, std::move(p), {sp.x, cl.floorY + 0.03f, sp.z + 0.5f}, sp.x < 0 ? "L" : "R");
      }
    // Interior variants are the cabins already built; give them their option names.
    const char* AI = "aracIcModifiye";
    for (size_t ni = 0; ni < s.nodes.size(); ++ni) {
      const std::string& nm = s.nodes[ni].name;
      if (nm.rfind("interior_", 0) == 0) {
        // "interior_" has nine characters and a number must follow it. For a name that continues
        // differently, std::stoi throws std::invalid_argument, so other nodes should not use this
        // prefix.
        int v = std::stoi(nm.substr(9));
        s.nodes[ni].extras["slot"] = "aracIcModifiyeID";
        s.nodes[ni].extras["option"] = v;
        // These nodes keep their own names, so this key supplies the option name that other parts
        // carry in theirs. The loop adds no nodes, which keeps the name reference above valid.
        s.nodes[ni].extras["optionOf"] = std::string(AI) + "_" + std::to_string(v);
        optionNodes[std::string(AI) + "_" + std::to_string(v)].push_back(int(ni));
      }
    }
    // Material looks: seats, dashboard, seat covers, door cards.
    const Color fabrics[kOptions] = {{0.09f, 0.08f, 0.08f, 1},
                                     {0.45f, 0.05f, 0.05f, 1},
                                     {0.5f, 0.42f, 0.3f, 1},
                                     {0.05f, 0.12f, 0.35f, 1},
                                     {0.6f, 0.6f, 0.6f, 1}};
    const char* trims[kOptions] = {"interior_leather_quilted", "interior_alcantara", "interior_kilim",
                                   "interior_sheepskin", "interior_carbon"};
    for (int i = 0; i < kOptions; ++i) {
      // Written out instead of using Look, because a seat takes two materials and two pictures, an
      // outer and an inner one.
      int n = Opt("koltukTexture", i, Mesh());
      s.nodes[n].extras["outerPicture"] = trims[i];
      // The inner picture is the next one in the table and the inner fabric is two further on,
      // both wrapping round: option 4 pairs outer picture 4 with inner picture 0 and inner fabric
      // 1.
      s.nodes[n].extras["innerPicture"] = trims[(i + 1) % kOptions];
      s.nodes[n].extras["outerMaterial"] =
          s.materials[NewMaterial("seat_outer_" + std::to_string(i), fabrics[i], 0, 0.8f)].name;
      s.nodes[n].extras["innerMaterial"] =
          s.materials[NewMaterial("seat_inner_" + std::to_string(i), fabrics[(i + 2) % kOptions], 0, 0.8f)].name;
      s.nodes[n].extras["targets"] = {"seat_FL", "seat_FR", "seat_rear"};
    }
    const Color gauges[kOptions] = {
        {1, 1, 1, 1}, {0.2f, 0.6f, 1, 1}, {1, 0.2f, 0.1f, 1}, {0.2f, 1, 0.3f, 1}, {1, 0.6f, 0.1f, 1}};
    for (int i = 0; i < kOptions; ++i) {
      int n = Opt("gogusTexture", i, Mesh());
      const char* dash[kOptions] = {"interior_carbon", "interior_wood", "interior_aluminium", "interior_alcantara",
                                    "interior_kilim"};
      s.nodes[n].extras["picture"] = dash[i];
      s.nodes[n].extras["material"] =
          s.materials[NewMaterial("dash_look_" + std::to_string(i), fabrics[(i + 4) % kOptions], 0, 0.6f)].name;
      s.nodes[n].extras["targets"] = {"dashboard"};
      s.nodes[n].extras["gostergeColor"] = {gauges[i].r, gauges[i].g, gauges[i].b, 1};
      // The LED colour is the next gauge colour along, so lamps and dials differ; option 4 has
      // orange gauges and wraps round to white LEDs.
      s.nodes[n].extras["ledColor"] = {gauges[(i + 1) % kOptions].r, gauges[(i + 1) % kOptions].g,
                                       gauges[(i + 1) % kOptions].b, 1};
    }
    looks("koltukOrtuGoruntu", "seat_cover", {"onKoltukOrtu_1", "onKoltukOrtu_2", "onKoltukOrtu_3", "onKoltukOrtu_4"});
    looks("koltukArkaOrtuGoruntu", "rear_cover",
          {"arkaKoltukOrtu_1", "arkaKoltukOrtu_2", "arkaKoltukOrtu_3", "arkaKoltukOrtu_4"});
    const char* doorLists[4] = {"onSagTexture", "onSolTexture", "arkaSagTexture", "arkaSolTexture"};
    const char* doorNodes[4] = {"door_FR", "door_FL", "door_RR", "door_RL"};
    const char* doorPictures[kOptions] = {"interior_leather_quilted", "interior_wood", "interior_kilim",
                                          "interior_carbon", "interior_alcantara"};
    // The two tables are paired by position. The five door card materials are made in the first
    // pass and found again by name for the other three doors.
    for (int d = 0; d < 4; ++d)
      for (int i = 0; i < kOptions; ++i)
        Look(doorLists[d], i, NewMaterial("door_card_" + std::to_string(i), fabrics[(i + 1) % kOptions], 0, 0.7f),
             {doorNodes[d]}, doorPictures[i]);
    // LED looks: emission colours for the LED strips.
    const char* ledLooks[5][2] = {{"panjurLedGoruntu", "panjurLed"},
                                  {"onTamponLedGoruntu", "onTamponLed"},
                                  {"onCamLedGoruntu", "onCamLed"},
                                  {"kapiCitaLedGoruntu", "kapiCitaLed"},
                                  {"kapiPencereLedGoruntu", "kapiPencereLed"}};
    for (auto& ll : ledLooks) {
      std::vector<std::string> targets;
      for (int i = 1; i < kOptions; ++i) targets.push_back(std::string(ll[1]) + "_" + std::to_string(i));
      // There are five looks even though the strips they act on start at option 1, so targets and
      // looks are counted separately. The look's number also selects the shared LED material.
      for (int i = 0; i < kOptions; ++i) {
        int n = Opt(ll[0], i, Mesh());
        s.nodes[n].extras["material"] = s.materials[Led(i)].name;
        s.nodes[n].extras["targets"] = targets;
        const char* looks[kOptions] = {"ice", "chase", "fire", "police", "rainbow"};
        s.nodes[n].extras["pattern"] = looks[i];
        s.nodes[n].extras["animTexture"] = std::string("led_") + looks[i] + "_anim";
        s.nodes[n].extras["emissionTexture"] = std::string("led_") + looks[i] + "_emission";
      }
    }
  }

  // Camera anchors: the showroom camera stands at (0, 0.5, -2) in the anchor's
  // axes and looks at it; we place each so that camera sees the slot's parts.
  void Anchors() {
    int anchors = s.AddNode("anchors", s.root);
    Vec3 head = s.nodes[s.Find("HoodCamera")].position;
    for (const SlotInfo& slot : kSlots) {
      if (slot.anchor.empty()) continue;
      // Option 1 is preferred because option 0 is often an empty node at the group's origin, which
      // would aim the camera at nothing. Slots without an option 1 fall back to 0.
      std::string key = std::string(slot.list) + "_1";
      if (!optionNodes.count(key)) key = std::string(slot.list) + "_0";
      Vec3 part(0);
      int count = 0;
      std::vector<Vec3> points;
      // Where an option shows: its own node; for a whole cabin, its first
      // part (the dashboard); for a look, the parts it re-textures.
      auto where = [&](int n, auto& self) -> void {
        const Node& node = s.nodes[n];
        // A look draws nothing itself, so its targets are followed instead. Names that are not
        // found are skipped and a node naming itself is ignored; if nothing is left, the slot ends
        // up with no points.
        if (node.extras.contains("targets")) {
          for (const auto& t : node.extras["targets"]) {
            int tn = s.Find(t.get<std::string>());
            if (tn >= 0 && tn != n) self(tn, self);
          }
          return;
        }
        if (node.mesh < 0 && !node.children.empty()) {
          for (int c : node.children)
            if (s.nodes[c].mesh >= 0) {
              self(c, self);
              return;
            }
        }
        // The middle of what the node draws (parts are often built in car space).
        Vec3 local = node.mesh >= 0 ? 0.5f * (s.meshes[node.mesh].Min() + s.meshes[node.mesh].Max()) : Vec3(0);
        // Uses the centre of the mesh's bounding box in world space. The node's own position would
        // be the car's origin for parts built in car space, such as bumpers.
        points.push_back(Vec3(s.WorldMatrix(n) * Vec4(local, 1)));
      };
      if (optionNodes.count(key))
        for (int n : optionNodes[key]) where(n, where);
      for (const Vec3& p : points) part += p;
      count = int(points.size());
      if (count) part /= float(count);
      // Parts spread round the car (wheels, mirrors, mud flaps): look at the first.
      for (const Vec3& p : points)
        if (glm::length(p - part) > 0.8f) {
          // The average of scattered parts lies in empty space. Two mirrors 0.9 m either side of
          // the middle average to the centre line, and 0.9 exceeds the 0.8 limit, so the first one
          // is used.
          part = points.front();
          break;
        }
      if (!count) part = head + Vec3(0, -0.1f, 0);  // the driver's wardrobe: the driver
      bool cabin = slot.group == SlotGroup::Cabin || slot.group == SlotGroup::Driver;
      Vec3 view;
      if (cabin) {
        // Cabin slots are seen from just behind, above and to the side of the driver's eyes, which
        // keeps the camera inside the car.
        view = head + Vec3(0.15f, 0.05f, -0.25f);
      } else {
        // The horizontal direction from the car's middle to the part, so that the camera looks at
        // it from outside. For a part near the middle the direction is too short to trust, and the
        // front is used instead.
        Vec3 out = part - Vec3(0, part.y, 0.5f * (zf() + zr()));
        out.y = 0;
        if (glm::length(out) < 0.1f) out = {0, 0, 1};
        out = glm::normalize(out);
        view = part + out * 2.6f + Vec3(0, 0.6f, 0);
      }
      Vec3 d = glm::normalize(part - view);
      // If the part and the viewpoint coincide, normalising divides by zero and spoils all three
      // components, so testing one is enough.
      if (!std::isfinite(d.x)) d = {0, 0, 1};
      // Tilt the anchor's forward up by the camera's own offset so the line
      // from the camera through the anchor passes the part.
      Vec3 upRef(0, 1, 0);
      Vec3 right = glm::normalize(glm::cross(upRef, d));
      Vec3 upPerp = glm::cross(d, right);
      // The camera's offset of 0.5 up and 2 back means that it looks about 14 degrees below the
      // anchor's forward axis. Raising that axis by the same angle makes the sight line fall
      // exactly on d.
      float th = std::atan2(0.5f, 2.f);
      Vec3 f = glm::normalize(std::cos(th) * d + std::sin(th) * upPerp);
      Quat q = glm::quatLookAtLH(f, upRef);
      // The inverse of the camera's offset: adding (0, 0.5, -2) in the anchor's axes leads back to
      // view.
      Vec3 anchorPos = view + q * Vec3(0, -0.5f, 2);
      int n = s.AddNode(std::string(slot.anchor), anchors, -1, anchorPos);
      s.nodes[n].rotation = q;
      s.nodes[n].extras["cameraAnchor"] = std::string(slot.field);
    }
  }
};

}  // namespace

// Runs the whole build and returns the number of options per slot, in the order of kSlots. The
// car's body, doors, wheels, seats and cabins must already be in the scene, because the parts look
// those nodes up by name.
std::vector<int> BuildSlots(CarContext& car) {
  Builder b{car, car.scene, car.shape, car.shape.row(), car.mat, {}, {}};
  // Groups come first, since a part method fails on a list without one. Driver slots get no group,
  // and so Opt cannot add parts to them.
  for (const SlotInfo& slot : kSlots)
    if (slot.group != SlotGroup::Driver) b.Group(slot);
  b.FrontBumper();
  b.Splitter();
  b.Grille();
  b.Lamps();
  // A car without a separate bonnet still gets option 0 for both bonnet slots, so each counts one
  // option instead of none.
  if (car.scene.Find("bonnet") >= 0) {
    b.Hood();
  } else {
    b.None("kaput");
    b.None("kaputYanSiyah");
  }
  b.Roof();
  b.Spoiler();
  b.RearBumperSet();
  b.Mirrors();
  b.Wheels();
  b.SideBits();
  b.FrontLights();
  b.Plates();
  b.GlassBits();
  b.Cabin();
  // Must come after all part methods, as it aims at the nodes they recorded.
  b.Anchors();
  std::vector<int> counts;
  for (const SlotInfo& slot : kSlots) {
    // Counts upwards until a number is missing, so options must be numbered without gaps: 0, 1 and
    // 3 would count as two.
    int n = 0;
    while (b.optionNodes.count(std::string(slot.list) + "_" + std::to_string(n))) ++n;
    counts.push_back(n);
    // Slots without a group have no node to write to; their count still goes into the result,
    // which keeps it aligned with kSlots.
    if (auto g = b.groups.find(std::string(slot.list)); g != b.groups.end())
      car.scene.nodes[g->second].extras["options"] = n;
  }
  return counts;
}

}  // namespace ravik::content

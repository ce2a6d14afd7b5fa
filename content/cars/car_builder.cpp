/*
 * Assembles the complete scene of one car from its CarRow. BuildCar derives a BodyShape and the
 * materials, then hangs body, wheels, lamps, mounting frames, points, cabins and slots under the
 * root, with the helpers here adding the wheels, police bar, trailer and rear body. Node indices
 * gathered on the way travel in a CarContext, so the steps that fill it must come before those
 * that use it. CheckCar looks over the finished scene last and throws if it is broken.
 */
#include "content/cars/car_builder.hpp"

#include <map>

#include "content/cars/cabin.hpp"
#include "content/cars/slot_parts.hpp"
#include "content/cars/wheel_parts.hpp"
#include "content/mesh/shapes.hpp"

#include <algorithm>
#include <cmath>

namespace ravik::content {
namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new kind; the return after it covers values outside the enum.
const char* KindName(BodyKind k) {
  switch (k) {
    case BodyKind::Saloon:
      return "saloon";
    case BodyKind::Hatch:
      return "hatchback";
    case BodyKind::Coupe:
      return "coupe";
    case BodyKind::Van:
      return "van";
    case BodyKind::Pickup:
      return "pickup";
    case BodyKind::Suv:
      return "suv";
    case BodyKind::Lorry:
      return "lorry";
    case BodyKind::Coach:
      return "coach";
  }
  return "saloon";
}

// Joins shell, greenhouse and panels into one mesh for the lower detail levels. The doors are
// baked in shut there, since a merged panel has no node of its own to turn.
Mesh Merge(const BodyMeshes& b) {
  Mesh m = b.shell;
  m.Append(b.greenhouse);
  for (const auto& p : b.panels) m.Append(p.mesh);
  return m;
}

nlohmann::json Vec(Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// Adds an empty node whose +z axis points along fwd, with the size of the surface in its extras.
// fwd need not have unit length, but it must not be parallel to up, or the rotation is undefined.
void Mount(Scene& s, int parent, const std::string& name, Vec3 pos, Vec3 fwd, Vec3 up, float w, float h) {
  int n = s.AddNode("mount_" + name, parent, -1, pos);
  s.nodes[n].rotation = glm::quatLookAtLH(glm::normalize(fwd), up);
  s.nodes[n].extras["mount"] = name;
  s.nodes[n].extras["width"] = w;
  s.nodes[n].extras["height"] = h;
}

// Adds an empty node that marks a light's place; no mesh is made here. A lamp on the centre line
// has x = 0 and so counts as left.
void Lamp(Scene& s, int parent, const std::string& name, const char* kind, Vec3 pos, const char* lens) {
  int n = s.AddNode(name, parent, -1, pos);
  s.nodes[n].extras["lamp"] = kind;
  s.nodes[n].extras["lens"] = lens;
  s.nodes[n].extras["left"] = pos.x <= 0;
}

// Wheel meshes are built for a radius of 1 and the wheel node scales them up, so each mesh is
// added once and shared by all four wheels. The node indices go into `wheels` in the order FL, FR,
// RL, RR, which the anchors in BuildCar rely on.
void AddWheels(Scene& s, const BodyShape& shape, const CarMaterials& mat, int root, int (&wheels)[4]) {
  const CarRow& r = shape.row();
  // Width in units of the radius: a tyre 0.2 wide on a 0.32 wheel gives 0.625, and the node's
  // scale brings it back to 0.2.
  float w = r.tyreWidth / r.wheelRadius;
  int tyre = s.AddMesh(TyreMesh(mat.tyre, w, 36));
  int tyre1 = s.AddMesh(TyreMesh(mat.tyre, w, 12));
  int tyre2 = s.AddMesh(Cylinder(mat.tyre, 1, w * 0.5f, 8).Recolor(mat.tyre));
  // The cylinder is built along z; the quarter turn lays it along x, the axle's direction.
  s.meshes[tyre2].Transform(RotateY(90));
  int disc = s.AddMesh(DiscMesh(mat.disc, w));
  int caliper = s.AddMesh(CaliperMesh(mat.caliper, w));
  const char* names[4] = {"FL", "FR", "RL", "RR"};
  for (int k = 0; k < 4; ++k) {
    // Even indices are left and the first two are front, matching the order of `names`.
    bool left = k % 2 == 0, front = k < 2;
    Vec3 pos(left ? -shape.track() * 0.5f : shape.track() * 0.5f, r.wheelRadius,
             front ? shape.zAxleFront() : shape.zAxleRear());
    int n = s.AddNode(std::string("wheel_") + names[k], root, -1, pos);
    s.nodes[n].scale = Vec3(r.wheelRadius);
    s.nodes[n].extras["wheel"] = names[k];
    s.nodes[n].extras["radius"] = r.wheelRadius;
    wheels[k] = n;
    // The right-hand wheels use the same meshes turned half round, so their outer faces look
    // outwards. The turn goes on the children, which leaves the wheel node's own axes alike on
    // both sides.
    Quat turn = left ? Quat(1, 0, 0, 0) : glm::angleAxis(glm::radians(180.f), Vec3(0, 1, 0));
    for (auto [suffix, mesh] : {std::pair{"", tyre}, std::pair{"_LOD1", tyre1}, std::pair{"_LOD2", tyre2}}) {
      int t = s.AddNode(std::string("tyre_") + names[k] + suffix, n, mesh);
      s.nodes[t].rotation = turn;
    }
    int d = s.AddNode(std::string("disc_") + names[k], n, disc);
    s.nodes[d].rotation = turn;
    s.nodes[d].extras["brakeDisc"] = names[k];
    int c = s.AddNode(std::string("caliper_") + names[k], n, caliper);
    s.nodes[c].rotation = turn;
    s.nodes[c].extras["caliper"] = names[k];
    // The caliper hangs under the wheel node to share its place and scale, so it needs this mark
    // to tell it from the parts that spin.
    s.nodes[c].extras["nonRotating"] = true;
  }
}

void AddPoliceBar(Scene& s, const BodyShape& shape, const CarMaterials& mat, int root) {
  const CarRow& r = shape.row();
  // 15 cm ahead of the middle of the roof.
  float z = 0.5f * (shape.zRoofFront() + shape.zRoofRear()) + 0.15f;
  int bar = s.AddNode("PoliceSiren", root, -1, {0, r.roofHeight + 0.02f, z});
  s.nodes[bar].extras["policeSiren"] = true;
  float half = shape.RoofHalfWidth() * 0.85f;
  Mesh base = RoundedBox(mat.trim, {half, 0.03f, 0.13f}, 0.02f, 2);
  base.Append(Box(mat.trim, {0.03f, 0.03f, 0.1f}), Translate({-half * 0.8f, -0.03f, 0}));
  base.Append(Box(mat.trim, {0.03f, 0.03f, 0.1f}), Translate({half * 0.8f, -0.03f, 0}));
  s.AddNode("siren_base", bar, s.AddMesh(std::move(base)), {0, 0.04f, 0});
  int units = 6;
  float uw = half * 2 / units;
  for (int k = 0; k < units; ++k) {
    bool leftSide = k < units / 2;
    // The two middle units are white, so from left to right the six come out blue, blue, white,
    // white, red, red.
    bool white = k == units / 2 - 1 || k == units / 2;
    int m = white ? mat.headLens : leftSide ? mat.sirenBlue : mat.sirenRed;
    Mesh unit = RoundedBox(m, {uw * 0.46f, 0.035f, 0.11f}, 0.015f, 1);
    int n = s.AddNode("siren_unit_" + std::to_string(k), bar, s.AddMesh(std::move(unit)),
                      {-half + uw * (k + 0.5f), 0.1f, 0});
    s.nodes[n].extras["lightUnit"] = {{"isLeftSide", leftSide}, {"isWhite", white}, {"isTop", true}};
  }
}

void AddTrailer(Scene& s, const BodyShape& shape, const CarMaterials& mat, int root) {
  const CarRow& r = shape.row();
  float len = 2.6f, hw = r.width * 0.48f, wr = 0.3f;
  float gap = 0.5f;
  // The centre lies 2.7 m behind the car's tail, which leaves 1.4 m between the tail and the front
  // of the box for the drawbar.
  float zc = shape.zRear() - gap - 0.9f - len * 0.5f;
  int t = s.AddNode("trailer_0", root, -1, {0, 0, zc});
  s.nodes[t].extras["trailer"] = 0;
  Mesh m;
  // The floor is 5 cm above the top of the tyres.
  float floorY = wr * 2 + 0.05f;
  m.Append(Box(mat.paint, {hw, 0.04f, len * 0.5f}), Translate({0, floorY, 0}));
  for (float x : {-hw, hw}) m.Append(Box(mat.paint, {0.03f, 0.2f, len * 0.5f}), Translate({x, floorY + 0.2f, 0}));
  for (float z : {-len * 0.5f, len * 0.5f})
    m.Append(Box(mat.paint, {hw, 0.2f, 0.03f}), Translate({0, floorY + 0.2f, z}));
  // The bar reaches from 1.2 to 2.6 m ahead of the trailer's centre: it starts 10 cm under the box
  // and stops 10 cm short of the car's tail. Changing gap or len in the sum for zc moves that
  // clearance.
  m.Append(Box(mat.underside, {0.04f, 0.04f, 0.7f}), Translate({0, floorY - 0.05f, len * 0.5f + 0.6f}));
  for (float x : {-hw - 0.05f, hw + 0.05f}) {
    m.Append(Box(mat.paint, {0.08f, 0.18f, 0.4f}), Translate({x * 0.98f, wr * 2 + 0.05f, 0}));
  }
  s.AddNode("trailer_body", t, s.AddMesh(std::move(m)));
  // Keeps the proportions of the car's tyre, not its width: 0.2 on a 0.32 wheel gives 0.625, which
  // at wr = 0.3 is 0.1875 wide.
  float w = r.tyreWidth / r.wheelRadius;
  int tyre = s.AddMesh(TyreMesh(mat.tyre, w, 20));
  int rim = s.AddMesh(RimMesh(mat.rim, mat.chrome, w, 4, 20));
  for (float x : {-hw + 0.05f, hw - 0.05f}) {
    int wn = s.AddNode(x < 0 ? "trailer_wheel_L" : "trailer_wheel_R", t, -1, {x, wr, 0});
    s.nodes[wn].scale = Vec3(wr);
    Quat turn = x < 0 ? Quat(1, 0, 0, 0) : glm::angleAxis(glm::radians(180.f), Vec3(0, 1, 0));
    int a = s.AddNode(x < 0 ? "trailer_tyre_L" : "trailer_tyre_R", wn, tyre);
    s.nodes[a].rotation = turn;
    int b = s.AddNode(x < 0 ? "trailer_rim_L" : "trailer_rim_R", wn, rim);
    s.nodes[b].rotation = turn;
  }
  // Stands at the trailer's own position but under the root, so it stays with the car when the
  // trailer node moves.
  s.AddNode("trailer_anchor_0", root, -1, {0, 0, zc});
}

// A pull handle near the door's trailing edge, under the belt, in its recess.
void AddDoorHandle(Mesh& door, const BodyShape& shape, const CarMaterials& mat, bool left) {
  // Forward is +z, so the smallest z is the door's trailing edge. The door must still be in car
  // space here, because Belt and SideX take car stations; BuildCar therefore calls this before it
  // shifts the mesh to its pivot.
  float zMin = 1e9f;
  for (const Vertex& v : door.vertices) zMin = std::min(zMin, v.p.z);
  float z = zMin + 0.15f;
  float y = shape.Belt(z) - shape.Crown() - 0.1f;
  float x = shape.SideX(y, z);
  float sx = left ? -1.f : 1.f;
  // Box sizes are half extents. The recess plate ends 4 mm outside the surface found by SideX and
  // the handle 14 mm outside, so the handle stands proud of the plate.
  door.Append(Box(mat.trim, {0.003f, 0.02f, 0.06f}), Translate({sx * (x + 0.001f), y, z}));
  door.Append(RoundedBox(mat.bright, {0.008f, 0.011f, 0.055f}, 0.006f, 1), Translate({sx * (x + 0.006f), y, z}));
}

// The lorry's load box and chassis, and the pickup's bed floor.
void AddRearBody(Scene& s, const BodyShape& shape, const CarMaterials& mat, int body) {
  const CarRow& r = shape.row();
  Mesh m;
  if (r.kind == BodyKind::Lorry) {
    // z0 is the front end of the load and z1 the rear, so z0 - z1 is its length and half of that
    // the box's half extent.
    float z0 = shape.zBacklightBase() - 0.15f, z1 = shape.zRear() + 0.05f;
    float hw = r.width * 0.5f;
    m.Append(RoundedBox(mat.accent[3], {hw, 1.25f, 0.5f * (z0 - z1)}, 0.04f, 1),
             Translate({0, r.groundClearance + 0.55f + 1.25f, 0.5f * (z0 + z1)}));
    // The chassis runs under the whole vehicle, from the nose to the end of the load box.
    m.Append(Box(mat.underside, {hw * 0.45f, 0.12f, 0.5f * (shape.zFront() - z1)}),
             Translate({0, r.groundClearance + 0.35f, 0.5f * (shape.zFront() + z1)}));
  } else if (r.kind == BodyKind::Pickup) {
    float z0 = shape.zBacklightBase() - 0.05f, z1 = shape.zRear() + 0.08f;
    float hw = shape.HalfWidth(0.5f * (z0 + z1)) - 0.06f;
    m.Append(Box(mat.interiorDark, {hw, 0.02f, 0.5f * (z0 - z1)}),
             Translate({0, r.beltHeight - 0.35f, 0.5f * (z0 + z1)}));
    // The board across the bed's rear end is 40 cm high, with its top edge level with deckHeight.
    m.Append(Box(mat.paint, {hw, 0.2f, 0.02f}), Translate({0, r.deckHeight - 0.2f, z1 + 0.02f}));
  }
  // Kinds other than lorry and pickup leave the mesh empty. They must get no node, because
  // CheckCar rejects a node with an empty mesh.
  if (!m.Empty()) s.AddNode("rear_body", body, s.AddMesh(std::move(m)));
}

}  // namespace

// Builds the scene for one row and returns it only after CheckCar has passed it. CheckRow comes
// first, before any dimension is used.
Scene BuildCar(const CarRow& row) {
  CheckRow(row);
  BodyShape shape(row);
  Scene s(CarTemplateName(row.index));
  CarMaterials mat = AddCarMaterials(s, row);
  int root = s.root;
  // This reference is used only up to the first AddNode below, so it does not depend on the nodes
  // staying where they are in memory as more are added.
  auto& ex = s.nodes[root].extras;
  ex["template"] = "car";
  ex["model"] = row.index;
  ex["name"] = row.name;
  ex["kind"] = KindName(row.kind);
  ex["wheelRadius"] = row.wheelRadius;
  ex["lodDistances"] = {kLod1Distance, kLod2Distance};
  ex["controllType"] = row.kind == BodyKind::Lorry || row.kind == BodyKind::Coach ? 1 : 0;
  ex["passenger"] = row.passenger;
  ex["length"] = row.length;
  ex["width"] = row.width;
  ex["height"] = row.roofHeight;

  // The last argument falls from 1.6 over 0.45 to 0.12 across the three levels. Only this first
  // result is kept in pieces, so that the doors can open; the other two are merged.
  BodyMeshes full = BuildBody(shape, mat, 1.6f);
  int body = s.AddNode("body", root, s.AddMesh(std::move(full.shell)));
  s.nodes[body].extras["paint"] = "body";
  s.AddNode("body_LOD1", root, s.AddMesh(Merge(BuildBody(shape, mat, 0.45f))));
  s.AddNode("body_LOD2", root, s.AddMesh(Merge(BuildBody(shape, mat, 0.12f))));
  s.AddNode("greenhouse", root, s.AddMesh(std::move(full.greenhouse)));
  int doors = s.AddNode("doors", root);
  std::map<std::string, int> panelNodes;
  for (auto& p : full.panels) {
    // Panels without a hinge get no node of their own in this loop.
    if (p.hinge.empty()) continue;
    Mesh m = std::move(p.mesh);
    if (p.hinge == "door") AddDoorHandle(m, shape, mat, p.pivot.x < 0);
    // Moves the hinge line to the mesh's origin, and the node puts it back, so turning the node
    // swings the panel about its hinge. With a pivot at z = 0.9 a vertex at 0.8 becomes -0.1 and
    // still lands at 0.8.
    m.Transform(Translate(-p.pivot));
    int n = s.AddNode(p.name, doors, s.AddMesh(std::move(m)), p.pivot);
    s.nodes[n].extras["hinge"] = p.hinge;
    s.nodes[n].extras["axis"] = Vec(p.axis);
    s.nodes[n].extras["openDegrees"] = p.openDegrees;
    panelNodes[p.name] = n;
  }
  // The driver's window pane rides in its door, from the same pivot.
  for (auto& p : full.panels)
    if (p.name == "window_FL" && panelNodes.count("door_FL")) {
      // A second pass, so the door's node exists whatever the order of the panels. The pane's node
      // has no offset, so it lands in place only if its pivot equals the door's. The first pass
      // moves out the meshes of hinged panels, so the pane must have no hinge of its own.
      Mesh m = std::move(p.mesh);
      m.Transform(Translate(-p.pivot));
      int n = s.AddNode("window_FL", panelNodes["door_FL"], s.AddMesh(std::move(m)));
      s.nodes[n].extras["windowPane"] = true;
    }
  AddRearBody(s, shape, mat, body);

  // Contact shadow: a soft dark ellipse just above the ground.
  Mesh shadow = Cap(mat.shadow, {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}, {0, 1, 0});
  // Must come before the scaling, while x and z still run from -1 to 1 and so map onto 0 to 1.
  for (auto& v : shadow.vertices) v.uv = {0.5f + 0.5f * v.p.x, 0.5f + 0.5f * v.p.z};
  // The cap is 2 by 2, so these factors make the shadow 1.24 times the car's width and 1.12 times
  // its length.
  shadow.Transform(Scale({row.width * 0.62f, 1, row.length * 0.56f}));
  int sh = s.AddNode("contact_shadow", root, s.AddMesh(std::move(shadow)),
                     {0, 0.015f, 0.5f * (shape.zFront() + shape.zRear())});
  s.nodes[sh].extras["shadow"] = true;

  // The indices start unset. AddWheels and the interiors and slots steps below fill them in, and
  // all must be in place before ctx goes to BuildSlots.
  CarContext ctx{s, shape, mat, CabinLayoutFor(shape), -1, {}, -1};
  AddWheels(s, shape, mat, root, ctx.wheels);

  // Lamps: light points; lens meshes come with the headlight and tail-light options.
  int lights = s.AddNode("lights", root);
  float zf = shape.zFront(), zr = shape.zRear();
  // Top already includes the rounding at the ends: with noseHeight 0.75 the nose is at 0.68, and
  // the headlights sit at 0.56.
  float hy = shape.Top(zf) - 0.12f, ty = shape.Top(zr) - 0.13f;
  float hx = shape.HalfWidth(zf) * 0.72f, tx = shape.HalfWidth(zr) * 0.75f;
  for (float sx : {-1.f, 1.f}) {
    const char* side = sx < 0 ? "L" : "R";
    // Head and tail light points stand a few centimetres outside the end faces, clear of the body.
    Lamp(s, lights, std::string("light_head_") + side, "HeadLight", {sx * hx, hy, zf + 0.05f}, "lamp_head");
    Lamp(s, lights, std::string("light_high_") + side, "UzunHeadLight", {sx * hx, hy, zf + 0.06f}, "lamp_head");
    Lamp(s, lights, std::string("light_park_") + side, "ParkLight", {sx * tx, ty, zr - 0.05f}, "lamp_tail");
    Lamp(s, lights, std::string("light_brake_") + side, "BrakeLight", {sx * tx, ty, zr - 0.06f}, "lamp_tail");
    Lamp(s, lights, std::string("light_reverse_") + side, "ReverseLight", {sx * tx * 0.7f, ty - 0.05f, zr - 0.05f},
         "lamp_reverse");
    Lamp(s, lights, std::string("light_indicator_F") + side, "Indicator", {sx * (hx + 0.1f), hy - 0.03f, zf},
         "lamp_indicator");
    Lamp(s, lights, std::string("light_indicator_R") + side, "Indicator", {sx * (tx + 0.05f), ty + 0.03f, zr},
         "lamp_indicator");
    Lamp(s, lights, std::string("light_fog_") + side, "FogLight", {sx * hx, shape.Bottom(zf) + 0.12f, zf + 0.05f},
         "lamp_fog");
  }
  Lamp(s, lights, "light_interior", "IcLight",
       {0, row.roofHeight - 0.1f, 0.5f * (shape.zRoofFront() + shape.zRoofRear())}, "interior");
  Lamp(s, lights, "light_dashboard", "GogusLight", ctx.cabin.dashTop, "dial_speed");

  // Mounting frames for the parts and for hand-made replacements.
  int mounts = s.AddNode("mounts", root);
  float hwF = shape.HalfWidth(zf), hF = shape.Top(zf) - shape.Bottom(zf);
  // Each frame's z axis points out of its surface for the faces and sills. Width and height are
  // the full size there, not half extents.
  Mount(s, mounts, "front_face", {0, 0.5f * (shape.Top(zf) + shape.Bottom(zf)), zf}, {0, 0, 1}, {0, 1, 0}, 2 * hwF, hF);
  Mount(s, mounts, "rear_face", {0, 0.5f * (shape.Top(zr) + shape.Bottom(zr)), zr}, {0, 0, -1}, {0, 1, 0},
        2 * shape.HalfWidth(zr), shape.Top(zr) - shape.Bottom(zr));
  float roofZ = 0.5f * (shape.zRoofFront() + shape.zRoofRear());
  // The roof frame faces forward, not up, and its height entry holds the roof's length along z;
  // the hood's does the same with windscreenBase.
  Mount(s, mounts, "roof", {0, row.roofHeight, roofZ}, {0, 0, 1}, {0, 1, 0}, 2 * shape.RoofHalfWidth(),
        shape.zRoofFront() - shape.zRoofRear());
  // A sill frame faces sideways, so its width runs along the car and takes the wheelbase.
  Mount(s, mounts, "sill_L", {-shape.HalfWidth(0), row.groundClearance + 0.06f, 0}, {-1, 0, 0}, {0, 1, 0},
        row.wheelbase, 0.12f);
  Mount(s, mounts, "sill_R", {shape.HalfWidth(0), row.groundClearance + 0.06f, 0}, {1, 0, 0}, {0, 1, 0}, row.wheelbase,
        0.12f);
  float wsZ = 0.5f * (shape.zWindscreenBase() + shape.zRoofFront());
  // The frame stands upright half way up the sloping glass, so its height is the vertical rise,
  // not the length along the slope. The backlight is treated the same way.
  Mount(s, mounts, "windscreen", {0, 0.5f * (row.beltHeight + row.roofHeight), wsZ}, {0, 0, 1}, {0, 1, 0},
        2 * shape.RoofHalfWidth(), row.roofHeight - row.beltHeight);
  float blZ = 0.5f * (shape.zBacklightBase() + shape.zRoofRear());
  Mount(s, mounts, "backlight", {0, 0.5f * (row.beltHeight + row.roofHeight), blZ}, {0, 0, -1}, {0, 1, 0},
        2 * shape.RoofHalfWidth(), row.roofHeight - row.beltHeight);
  Mount(s, mounts, "dashboard_top", ctx.cabin.dashTop, {0, 0, 1}, {0, 1, 0}, 2 * shape.HalfWidth(0) - 0.2f, 0.1f);
  Mount(s, mounts, "hood", {0, shape.Top(0.5f * (zf + shape.zWindscreenBase())), 0.5f * (zf + shape.zWindscreenBase())},
        {0, 0, 1}, {0, 1, 0}, 2 * hwF, row.windscreenBase);
  Mount(s, mounts, "deck_rear", {0, shape.Top(zr + 0.1f), zr + 0.1f}, {0, 0, -1}, {0, 1, 0}, 2 * shape.HalfWidth(zr),
        0.1f);

  // Points the game's components use.
  int points = s.AddNode("points", root);
  float doorZ = shape.zPillarB() + 0.4f;
  // 70 cm outside the body on the left, the driver's side, and 40 cm ahead of the B pillar.
  int out = s.AddNode("FPS_SPAWN_POS", points, -1, {-shape.HalfWidth(0) - 0.7f, 0.05f, doorZ});
  s.nodes[out].extras["point"] = "getOut";
  int seat = s.AddNode("seat_driver", points, -1, ctx.cabin.driverHip);
  s.nodes[seat].extras["point"] = "driverSeat";
  int chase = s.AddNode("camera_chase", points, -1, {0, row.roofHeight + 1.2f, shape.zRear() - 4.5f});
  s.nodes[chase].extras["point"] = "chaseCamera";
  int ex0 = s.AddNode("exhaust_0", points, -1, {-shape.HalfWidth(zr) * 0.55f, shape.Bottom(zr) + 0.05f, zr - 0.05f});
  s.nodes[ex0].extras["point"] = "exhaust";
  for (int k = 0; k < 4; ++k) {
    const char* names[4] = {"FL", "FR", "RL", "RR"};
    // Copies the place AddWheels gave each wheel, so the wheels must exist by now and both name
    // lists must keep the same order.
    int a = s.AddNode(std::string("anchor_") + names[k], points, -1, s.nodes[ctx.wheels[k]].position);
    s.nodes[a].extras["wheelAnchor"] = names[k];
  }

  // Cabin variants.
  ctx.interiorNode = s.AddNode("interiors", root);
  // Variant 0 is built in either case; CheckCar requires its node, interior_0.
  int variants = row.passenger ? 4 : 2;
  for (int v = 0; v < variants; ++v) BuildCabin(s, ctx.interiorNode, shape, mat, v);

  if (row.policeBar) AddPoliceBar(s, shape, mat, root);
  if (row.trailer) AddTrailer(s, shape, mat, root);

  ctx.slotsNode = s.AddNode("slots", root);
  // Runs after the wheels, cabins and slots node are in ctx, and before the check, so that the
  // parts it adds are checked too.
  BuildSlots(ctx);
  CheckCar(row, s);
  return s;
}

// Throws BrokenModel at the first fault, either a required node that is absent or a mesh that is
// empty or holds a number that is not finite. One NaN from a bad dimension would otherwise reach
// the finished model unnoticed.
void CheckCar(const CarRow& row, const Scene& s) {
  auto where = [&](const std::string& node) {
    // Gives messages such as "model 3 (name), node body: missing".
    return "model " + std::to_string(row.index) + " (" + row.name + "), node " + node + ": ";
  };
  const char* required[] = {"body",         "body_LOD1",     "body_LOD2",    "greenhouse",   "wheel_FL",
                            "wheel_FR",     "wheel_RL",      "wheel_RR",     "interior_0",   "steering_wheel",
                            "seat_FL",      "FPS_SPAWN_POS", "HoodCamera",   "door_FL",      "door_FR",
                            "needle_speed", "needle_rpm",    "light_head_L", "light_brake_R"};
  for (const char* name : required)
    if (s.Find(name) < 0) throw BrokenModel(where(name) + "missing");
  for (const Node& n : s.nodes) {
    // Nodes without a mesh are groups and points, which have nothing to check.
    if (n.mesh < 0) continue;
    const Mesh& m = s.meshes[n.mesh];
    if (m.Empty()) throw BrokenModel(where(n.name) + "empty mesh");
    for (const Vertex& v : m.vertices)
      if (!std::isfinite(v.p.x) || !std::isfinite(v.p.y) || !std::isfinite(v.p.z) || !std::isfinite(v.n.x))
        throw BrokenModel(where(n.name) + "mesh has a vertex that is not a finite number");
  }
}

}  // namespace ravik::content

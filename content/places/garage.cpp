// The garage showroom: a lit hall whose glossy floor (y = -10.545) suggests
// reflection, panelled walls with light strips, a turntable for the car and
// the wardrobe corner where the driver stands to be dressed.
#include "content/mesh/shapes.hpp"
#include "content/places/city.hpp"
#include "content/places/place_kit.hpp"

namespace ravik::content {

// Assembles the showroom scene in dependency order: materials come first, because the meshes refer
// to them by the indices handed back, then the room as one merged mesh, the turntable and the
// wardrobe corner. Nodes added with mesh -1 carry no geometry; their extras tag where the car, the
// cameras, the driver and the lamps belong. Heights are offsets from kGarageFloorY, which the
// wardrobe pieces inherit through their parent node, so the whole hall moves with that constant.
// The returned place holds a scene and a catalogue entry, but no map picture.
Place BuildGarage() {
  Place place;
  place.scene = Scene("garage");
  Scene& s = place.scene;
  int root = s.root;
  s.nodes[root].extras = {{"template", "garage"}, {"floorY", kGarageFloorY}};
  // Emission defaults to black, so a material glows only when a fifth argument is given, as the
  // two strips do.
  auto add = [&](const char* name, Color c, float metal, float rough, Color em = {0, 0, 0, 1}) {
    Material m;
    m.name = name;
    m.color = c;
    m.metallic = metal;
    m.roughness = rough;
    m.emissive = em;
    return s.AddMaterial(m);
  };
  int floorMat = add("showroom_floor", {0.05f, 0.05f, 0.06f, 1}, 0.2f, 0.08f);
  int tile = add("floor_line", {0.3f, 0.3f, 0.32f, 1}, 0.2f, 0.2f);
  int wall = add("showroom_wall", {0.22f, 0.23f, 0.25f, 1}, 0, 0.6f);
  int panel = add("wall_panel", {0.14f, 0.15f, 0.17f, 1}, 0.3f, 0.4f);
  int strip = add("light_strip", {1, 1, 1, 1}, 0, 0.2f, {2.5f, 2.5f, 2.6f, 1});
  int accent = add("accent_strip", {1, 0.45f, 0.1f, 1}, 0, 0.2f, {1.5f, 0.6f, 0.1f, 1});
  int ceiling = add("ceiling", {0.1f, 0.1f, 0.11f, 1}, 0, 0.8f);
  // Brushed rather than polished: a polished disc mirrored the fill lamps as a
  // white spot under the car.
  int turntable = add("turntable", {0.12f, 0.12f, 0.13f, 1}, 0.3f, 0.5f);
  int mirror = add("mirror", {0.9f, 0.92f, 0.95f, 1}, 1, 0.02f);
  int wood = add("wardrobe_wood", {0.4f, 0.26f, 0.15f, 1}, 0, 0.5f);
  int rug = add("rug", {0.45f, 0.08f, 0.1f, 1}, 0, 0.9f);
  int chrome = add("rail_chrome", {0.85f, 0.85f, 0.88f, 1}, 1, 0.15f);
  const Color clothes[5] = {{0.1f, 0.2f, 0.5f, 1},
                            {0.6f, 0.1f, 0.1f, 1},
                            {0.85f, 0.85f, 0.8f, 1},
                            {0.1f, 0.35f, 0.15f, 1},
                            {0.2f, 0.2f, 0.2f, 1}};
  int cloth[5];
  // The temporary string behind c_str() lives until the call ends, by which time m.name holds its
  // own copy.
  for (int k = 0; k < 5; ++k) cloth[k] = add(("cloth_" + std::to_string(k)).c_str(), clothes[k], 0, 0.9f);

  constexpr float kHalf = 13, kHeight = 6.5f;
  float y0 = kGarageFloorY;
  Mesh room;
  // Floor with a grid of thin lines.
  room.Append(Panel(floorMat, kHalf, kHalf), Translate({0, y0, 0}) * RotateX(90));
  // Thirteen lines each way, 2 m apart from -12 to 12. Box sizes are half extents, so a centre
  // 0.002 above the floor rests the line on it, with its top 4 mm up.
  for (int k = -6; k <= 6; ++k) {
    room.Append(Box(tile, {0.01f, 0.002f, kHalf}), Translate({k * 2.f, y0 + 0.002f, 0}));
    room.Append(Box(tile, {kHalf, 0.002f, 0.01f}), Translate({0, y0 + 0.002f, k * 2.f}));
  }
  // Walls facing in, with panels and light strips.
  for (int w = 0; w < 4; ++w) {
    // A Panel's front is towards -z, so at z = +kHalf it looks into the room; turning the finished
    // placement by 90 degrees a step keeps that true for the other walls. In this frame negative z
    // is towards the room.
    Mat4 t = RotateY(90.f * w) * Translate({0, y0 + kHeight * 0.5f, kHalf});
    room.Append(Panel(wall, kHalf, kHeight * 0.5f), t);
    for (int k = -2; k <= 2; ++k) {
      room.Append(Box(panel, {2.1f, 1.6f, 0.05f}), t * Translate({k * 5.f, -0.6f, -0.05f}));
      // Panels reach 2.1 m either side of their centres, leaving gaps such as 2.1 to 2.9, and the
      // strip stands mid-gap at 2.5. The last one, at 12.5, lights the corner, so each corner gets
      // one strip from one wall.
      room.Append(Box(strip, {0.05f, 2.6f, 0.04f}), t * Translate({k * 5.f + 2.5f, 0.1f, -0.06f}));
    }
    room.Append(Box(accent, {kHalf, 0.04f, 0.04f}), t * Translate({0, -kHeight * 0.5f + 0.3f, -0.06f}));
  }
  // The opposite turn to the floor's, so that the front faces down.
  room.Append(Panel(ceiling, kHalf, kHalf), Translate({0, y0 + kHeight, 0}) * RotateX(-90));
  for (int k = -2; k <= 2; ++k)
    room.Append(Box(strip, {6, 0.03f, 0.15f}), Translate({0, y0 + kHeight - 0.05f, k * 3.f}));
  int r = s.AddNode("showroom", root, s.AddMesh(std::move(room)));
  // The collider covers all that was merged into the room; the turntable and wardrobe meshes are
  // not marked.
  s.nodes[r].extras["collider"] = "mesh";
  // The turntable the car stands on.
  Mesh tt = Cylinder(turntable, 3.4f, 0.03f, 48);
  tt.Transform(Translate({0, y0 + 0.03f, 0}) * RotateX(90));
  tt.Append(Torus(accent, 3.4f, 0.02f, 64, 4), Translate({0, y0 + 0.06f, 0}) * RotateX(90));
  s.AddNode("turntable", root, s.AddMesh(std::move(tt)));
  // The disc is 0.03 in half height and centred at y0 + 0.03, so this is its top face; change them
  // together.
  int carPoint = s.AddNode("car_spawn", root, -1, {0, y0 + 0.06f, 0});
  s.nodes[carPoint].extras["point"] = "car";
  int cam = s.AddNode("showroom_camera", root, -1, {4.5f, y0 + 1.6f, 5.5f});
  s.nodes[cam].extras["point"] = "camera";

  // Wardrobe corner: a rug, a tall mirror, a rail of clothes and shelves of shoes and hats.
  int corner = s.AddNode("wardrobe_corner", root, -1, {-9, y0, 9});
  // From here positions are relative to the corner node, with y = 0 on the floor.
  Mesh w;
  w.Append(Panel(rug, 2.2f, 1.6f), Translate({0, 0.005f, 0}) * RotateX(90));
  w.Append(Box(wood, {0.6f, 1.1f, 0.05f}), Translate({-1.6f, 1.1f, 2.6f}));
  // The board's front is at 2.6 - 0.05 = 2.55; the mirror sits 1 cm before it so the two surfaces
  // don't flicker, and its smaller size leaves a 0.1 m wooden border.
  w.Append(Panel(mirror, 0.5f, 1.0f), Translate({-1.6f, 1.1f, 2.54f}));
  // Half length 1.3 about x = 1 spans -0.3 to 2.3, exactly where the two posts stand; their tops
  // reach the rail's height of 1.7.
  w.Append(Cylinder(chrome, 0.02f, 1.3f, 8), Translate({1, 1.7f, 2.4f}) * RotateY(90));
  for (int k = 0; k < 8; ++k)
    w.Append(Box(cloth[k % 5], {0.05f, 0.45f, 0.25f}), Translate({-0.1f + 0.3f * k, 1.25f, 2.4f}) * RotateY(90));
  for (float x : {-0.3f, 2.3f}) w.Append(Cylinder(chrome, 0.02f, 0.85f, 8), Translate({x, 0.85f, 2.4f}) * RotateX(90));
  for (int k = 0; k < 3; ++k) {
    w.Append(Box(wood, {0.5f, 0.02f, 1.2f}), Translate({2.6f, 0.4f + 0.5f * k, 0.8f}));
    // An item's underside, 0.49 - 0.07 = 0.42, meets the top of the lowest shelf, 0.4 + 0.02; both
    // rise by 0.5 a shelf.
    for (int q = 0; q < 3; ++q)
      w.Append(RoundedBox(cloth[(k + q) % 5], {0.12f, 0.07f, 0.16f}, 0.04f, 1),
               Translate({2.6f, 0.49f + 0.5f * k, 0.4f * q + 0.4f}));
  }
  s.AddNode("wardrobe", corner, s.AddMesh(std::move(w)));
  int stand = s.AddNode("wardrobe_point", corner, -1, {0, 0, 0});
  s.nodes[stand].extras["point"] = "wardrobe";
  // Turns local +z to the diagonal (+x, -z), straight at the wardrobe camera.
  s.nodes[stand].rotation = glm::angleAxis(glm::radians(135.f), Vec3(0, 1, 0));
  int wcam = s.AddNode("wardrobe_camera", corner, -1, {1.7f, 1.5f, -1.7f});
  s.nodes[wcam].extras["point"] = "wardrobeCamera";
  // Lights the renderer can place.
  for (int k = 0; k < 4; ++k) {
    // The low bit of k picks the side in x and the next bit the side in z: k = 2 gives (-4, 4).
    int l = s.AddNode("ceiling_light_" + std::to_string(k), root, -1,
                      {k % 2 ? 4.f : -4.f, y0 + kHeight - 0.2f, k / 2 ? 4.f : -4.f});
    s.nodes[l].extras["lamp"] = "ceiling";
  }
  place.catalogue = {{"template", "garage"}, {"folder", "maps"}, {"floorY", kGarageFloorY}};
  return place;
}

}  // namespace ravik::content

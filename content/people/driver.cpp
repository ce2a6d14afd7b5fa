/*
 * Builds one scene that holds a skinned figure, its wardrobe and its animation clips. BuildDriver
 * adds materials, then joints through Rig, then shapes placed at the joints' rest positions, which
 * Bind ties to places in Rig's joint order; that same order becomes the skin, so the two must stay
 * in step. Wardrobe options follow as tagged nodes, and pose functions are sampled last into
 * keyframes. Joint names link rig, body and poses: an unknown name throws when the rig looks it up
 * but is silently ignored in a pose.
 */
#include "content/people/driver.hpp"

#include "content/mesh/shapes.hpp"

#include <array>
#include <cmath>
#include <functional>
#include <map>

namespace ravik::content {
namespace {

// Also the length of each colour and picture table below, so a change here means changing those
// tables.
constexpr int kOptions = 5;
constexpr float kPi = 3.14159265358979f;
constexpr int kFrames = 13;  // samples per clip, the last equal to the first for loops

// Adds joints to the scene while recording them by name and by skin position. It holds a
// reference, so the scene must outlive it.
struct Rig {
  Scene& s;
  std::map<std::string, int> joint;  // joint name -> node
  std::vector<int> order;            // skin joint order
  int Add(const std::string& name, const std::string& parent, Vec3 local) {
    // The parent has to be added first, as at() throws for an unknown name. An empty parent means
    // the scene's root.
    int p = parent.empty() ? s.root : joint.at(parent);
    int n = s.AddNode(name, p, -1, local);
    s.nodes[n].extras["joint"] = true;
    joint[name] = n;
    order.push_back(n);
    return n;
  }
  // Vertices store a joint's place in the skin list, not its node id. The hips are node 1, after
  // the root, but index 0.
  int Index(const std::string& name) const {
    int n = joint.at(name);
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i] == n) return int(i);
    return 0;
  }
  // The fourth column of the matrix is the joint's origin in the root's space.
  Vec3 World(const std::string& name) const { return Vec3(s.WorldMatrix(joint.at(name))[3]); }
};

// Appends a part rigidly bound to one joint.
void Bind(Mesh& body, const Mesh& part, const Mat4& at, int jointIndex) {
  size_t before = body.vertices.size();
  body.Append(part, at);
  // Joints and weights run parallel to the vertices, so they must grow with them after Append. The
  // loop then ties just the newly added vertices to the joint with full weight.
  body.joints.resize(body.vertices.size(), glm::u16vec4(0));
  body.weights.resize(body.vertices.size(), Vec4(1, 0, 0, 0));
  for (size_t i = before; i < body.vertices.size(); ++i) {
    body.joints[i] = glm::u16vec4(uint16_t(jointIndex), 0, 0, 0);
    body.weights[i] = Vec4(1, 0, 0, 0);
  }
}

// A limb segment hanging down (-y) from `top`, tapering r0 to r1.
Mesh Limb(int material, float r0, float r1, float length) {
  Mesh m = Frustum(material, r0, r1, length, 12);
  m.Transform(RotateX(90));  // +z becomes -y
  // A ball slightly wider than the limb's top covers the gap that opens when the joint bends.
  m.Append(Sphere(material, r0 * 1.02f, 10, 6));
  return m;
}

// Angles are in degrees; the z turn acts first, then x, then y. The figure faces +z, so a negative
// x angle swings a hanging limb forwards, and a positive z angle swings it towards +x.
Quat Q(float x, float y, float z) {
  return glm::angleAxis(glm::radians(y), Vec3(0, 1, 0)) * glm::angleAxis(glm::radians(x), Vec3(1, 0, 0)) *
         glm::angleAxis(glm::radians(z), Vec3(0, 0, 1));
}

using Pose = std::function<std::map<std::string, Quat>(float phase)>;

}  // namespace

// The list is built on the first call and shared by later ones, so the reference stays valid.
const std::vector<std::string>& DriverClips() {
  static const std::vector<std::string> clips = {"idle",        "walk_forward", "walk_back", "walk_left", "walk_right",
                                                 "run_forward", "run_back",     "run_left",  "run_right", "jump",
                                                 "fall",        "sit",          "drink_tea", "drive"};
  return clips;
}

// The order of the stages matters: shapes are placed from joint positions and name their materials
// by index, so the rig and the base materials come first, and the clips need the finished rig.
Scene BuildDriver() {
  Scene s(kDriverTemplate);
  s.nodes[s.root].extras = {{"template", "person"}, {"height", 1.78f}, {"length", 2.2f}};
  auto mat = [&](const char* name, Color c, float rough = 0.7f) {
    Material m;
    m.name = name;
    m.color = c;
    m.roughness = rough;
    return s.AddMaterial(m);
  };
  int skin = mat("skin", {0.78f, 0.58f, 0.45f, 1});
  int clothes = mat("clothes", {0.12f, 0.25f, 0.55f, 1});
  int trousers = mat("trousers", {0.12f, 0.12f, 0.14f, 1});
  int shoes = mat("shoes", {0.25f, 0.15f, 0.08f, 1}, 0.4f);
  int eyes = mat("eyes", {0.25f, 0.15f, 0.07f, 1}, 0.1f);
  int eyeWhite = mat("eye_white", {0.95f, 0.95f, 0.95f, 1}, 0.2f);
  int hair = mat("hair", {0.08f, 0.05f, 0.03f, 1}, 0.6f);
  int lips = mat("lips", {0.55f, 0.25f, 0.22f, 1});

  Rig rig{s, {}, {}};
  // Offsets are relative to the parent. Adding them up puts the spine at 1.07, the chest at 1.25,
  // the neck at 1.45 and the head at 1.54.
  rig.Add("hips", "", {0, 0.95f, 0});
  rig.Add("spine", "hips", {0, 0.12f, 0});
  rig.Add("chest", "spine", {0, 0.18f, 0});
  rig.Add("neck", "chest", {0, 0.2f, 0});
  rig.Add("head", "neck", {0, 0.09f, 0});
  // The left side is -x. Adding up the leg offsets puts the foot joint at 0.95 - 0.05 - 0.43 -
  // 0.42 = 0.05.
  for (float sx : {-1.f, 1.f}) {
    std::string side = sx < 0 ? "_L" : "_R";
    rig.Add("upperArm" + side, "chest", {sx * 0.2f, 0.16f, 0});
    rig.Add("lowerArm" + side, "upperArm" + side, {0, -0.28f, 0});
    rig.Add("hand" + side, "lowerArm" + side, {0, -0.26f, 0});
    rig.Add("upperLeg" + side, "hips", {sx * 0.1f, -0.05f, 0});
    rig.Add("lowerLeg" + side, "upperLeg" + side, {0, -0.43f, 0});
    rig.Add("foot" + side, "lowerLeg" + side, {0, -0.42f, 0});
  }

  Mesh body;
  // A translation is enough because the joints rest without rotation or scale, so body vertices
  // can be laid out directly in the root's space.
  auto at = [&](const std::string& j) { return Translate(rig.World(j)); };
  Bind(body, RoundedBox(trousers, {0.145f, 0.08f, 0.092f}, 0.06f, 2), at("hips") * Translate({0, 0.01f, 0}),
       rig.Index("hips"));
  // One lofted torso from the waist to the shoulders; the lower half follows
  // the spine, the upper half the chest.
  {
    // Each entry is half width, height above the base, half depth. With the base at 1.04 the rings
    // climb from 1.04 to 1.51.
    const Vec3 rings[6] = {{0.145f, 0.0f, 0.095f}, {0.14f, 0.1f, 0.09f},   {0.15f, 0.2f, 0.1f},
                           {0.175f, 0.3f, 0.11f},  {0.185f, 0.4f, 0.105f}, {0.12f, 0.47f, 0.08f}};
    std::vector<std::vector<Vec3>> sections;
    float base = rig.World("spine").y - 0.03f;
    for (const Vec3& r : rings) {
      std::vector<Vec3> ring;
      for (int k = 0; k < 16; ++k) {
        float a = kPi * 0.5f + 2 * kPi * k / 16;
        ring.push_back({r.x * std::cos(a), r.z * std::sin(a), 0});
      }
      // Rings lie in xz; the loft steps up y, so swap to keep the winding.
      for (auto& p : ring) p = {p.x, base + r.y, p.y};
      sections.push_back(ring);
    }
    Mesh torso = Loft(clothes, sections, true);
    // Stepping along +y with rings (x, z) reads as the mirror of the +z rule: turn it out.
    torso.FlipWinding();
    // Just the top is closed. The open waist ring lies at 1.04, level with the top of the hips box
    // (0.96 + 0.08).
    torso.Append(Cap(clothes, sections.back(), {0, 1, 0}));
    size_t before = body.vertices.size();
    body.Append(torso);
    body.joints.resize(body.vertices.size(), glm::u16vec4(0));
    body.weights.resize(body.vertices.size(), Vec4(1, 0, 0, 0));
    float chestY = rig.World("chest").y;
    for (size_t i = before; i < body.vertices.size(); ++i) {
      // Blends over 0.16 around the chest joint at 1.25: the chest's share is 0 up to 1.17 and 1
      // from 1.33. The ring at 1.24 gets about 0.44 and the other rings fall on one side or the
      // other. The two weights add up to 1.
      float t = std::clamp((body.vertices[i].p.y - (chestY - 0.08f)) / 0.16f, 0.f, 1.f);
      body.joints[i] = glm::u16vec4(uint16_t(rig.Index("spine")), uint16_t(rig.Index("chest")), 0, 0);
      body.weights[i] = Vec4(1 - t, t, 0, 0);
    }
    for (float sx : {-1.f, 1.f})
      Bind(body, Sphere(clothes, 0.06f, 10, 6), at(sx < 0 ? "upperArm_L" : "upperArm_R"),
           rig.Index(sx < 0 ? "upperArm_L" : "upperArm_R"));
  }
  // Hangs from the head joint's height, 0.09 up, down to the neck joint, so it fills the space
  // between them while turning with the neck.
  Bind(body, Limb(skin, 0.045f, 0.05f, 0.09f), at("neck") * Translate({0, 0.09f, 0}), rig.Index("neck"));
  // Head with a face.
  Mat4 head = at("head") * Translate({0, 0.11f, 0});
  Mesh h = Sphere(skin, 0.105f, 16, 10);
  h.Transform(Scale({0.92f, 1.1f, 1}));
  Bind(body, h, head, rig.Index("head"));
  Mesh hairCap = Sphere(hair, 0.11f, 16, 10);
  // Scaled first and moved afterwards, so the offset up and back is not scaled.
  hairCap.Transform(Translate({0, 0.025f, -0.012f}) * Scale({0.95f, 1.0f, 1.0f}));
  // Keep the cap to the top and back of the head.
  {
    Mesh cut;
    for (const auto& part : hairCap.parts)
      for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
        Vec3 c = (hairCap.vertices[part.indices[t]].p + hairCap.vertices[part.indices[t + 1]].p +
                  hairCap.vertices[part.indices[t + 2]].p) /
                 3.f;
        // Tested on the triangle's centre, in coordinates measured from the middle of the head.
        // Everything below the middle goes, and in front the hair must start higher: a centre at y
        // 0.05, z 0.08 is dropped, one at y 0.09, z 0.06 stays.
        if (c.y < 0.0f || (c.z > 0.05f && c.y < 0.07f)) continue;
        // Copies the whole vertices, so the kept triangles retain their smooth normals and the
        // unused vertices are left behind.
        uint32_t a = cut.Add(hairCap.vertices[part.indices[t]]), b = cut.Add(hairCap.vertices[part.indices[t + 1]]),
                 cc = cut.Add(hairCap.vertices[part.indices[t + 2]]);
        cut.Tri(hair, a, b, cc);
      }
    Bind(body, cut, head, rig.Index("head"));
  }
  for (float sx : {-1.f, 1.f}) {
    // The depths are layered so that nothing is buried: the white reaches z 0.085 + 0.016 = 0.101,
    // and the iris in front of it 0.099 + 0.009 = 0.108.
    Bind(body, Sphere(eyeWhite, 0.016f, 10, 6), head * Translate({sx * 0.035f, 0.015f, 0.085f}), rig.Index("head"));
    Bind(body, Sphere(eyes, 0.009f, 8, 5), head * Translate({sx * 0.035f, 0.015f, 0.099f}), rig.Index("head"));
    Bind(body, Box(hair, {0.02f, 0.004f, 0.005f}), head * Translate({sx * 0.035f, 0.045f, 0.095f}), rig.Index("head"));
  }
  Bind(body, Box(skin, {0.012f, 0.022f, 0.02f}), head * Translate({0, -0.01f, 0.1f}), rig.Index("head"));
  Bind(body, Box(lips, {0.03f, 0.006f, 0.006f}), head * Translate({0, -0.05f, 0.094f}), rig.Index("head"));
  for (float sx : {-1.f, 1.f}) {
    std::string side = sx < 0 ? "_L" : "_R";
    // The limb lengths repeat the joint offsets used in the rig (0.28 and 0.26 for the arm, 0.43
    // and 0.42 for the leg). Change both together, or the segments no longer meet at the joints.
    Bind(body, Limb(clothes, 0.05f, 0.042f, 0.28f), at("upperArm" + side), rig.Index("upperArm" + side));
    Bind(body, Limb(skin, 0.038f, 0.03f, 0.26f), at("lowerArm" + side), rig.Index("lowerArm" + side));
    // A hand closed round a grip: palm, four curled fingers, a thumb.
    Mesh hand = RoundedBox(skin, {0.022f, 0.045f, 0.04f}, 0.015f, 1);
    // Moves the palm down by its half height, so that it hangs from the wrist and ends 0.09 below
    // it.
    hand.Transform(Translate({0, -0.045f, 0}));
    // The fingers sit side by side at z -0.03, -0.01, 0.01 and 0.03. The factor sx mirrors both
    // their offset and their curl between the hands.
    for (int f = 0; f < 4; ++f)
      hand.Append(RoundedBox(skin, {0.02f, 0.01f, 0.009f}, 0.006f, 1),
                  Translate({-sx * 0.012f, -0.095f, -0.03f + 0.02f * f}) * RotateZ(sx * 40));
    hand.Append(RoundedBox(skin, {0.009f, 0.025f, 0.009f}, 0.006f, 1),
                Translate({-sx * 0.02f, -0.03f, 0.04f}) * RotateX(-30));
    Bind(body, hand, at("hand" + side), rig.Index("hand" + side));
    Bind(body, Limb(trousers, 0.075f, 0.06f, 0.43f), at("upperLeg" + side), rig.Index("upperLeg" + side));
    Bind(body, Limb(trousers, 0.058f, 0.045f, 0.42f), at("lowerLeg" + side), rig.Index("lowerLeg" + side));
    Mesh shoe = RoundedBox(shoes, {0.05f, 0.04f, 0.13f}, 0.03f, 2);
    // Shifted forward so the heel reaches 0.08 behind the ankle and the toe 0.18 in front.
    Bind(body, shoe, at("foot" + side) * Translate({0, -0.05f, 0.05f}), rig.Index("foot" + side));
  }
  int bodyNode = s.AddNode("driver_body", s.root, s.AddMesh(std::move(body)));
  // The first skin of a new scene, hence index 0 on the body node. Reordering this list would
  // attach vertices to the wrong joints, as they hold positions in it.
  s.skins.push_back({"driver_skin", rig.order});
  s.nodes[bodyNode].skin = 0;
  s.nodes[bodyNode].extras["skinned"] = true;

  // Points the game uses.
  for (const char* grip : {"hand_L", "hand_R"}) {
    // A child of the hand joint, so it follows the arm in each clip. Its offset of 0.09 is the
    // lower end of the palm.
    int g = s.AddNode(std::string(grip) + "_grip", rig.joint.at(grip), -1, {0, -0.09f, 0});
    s.nodes[g].extras["ikTarget"] = grip;
  }
  // Rides on the head joint and moves with it; the third-person point hangs from the root and
  // ignores the pose.
  s.AddNode("camera_first_person", rig.joint.at("head"), -1, {0, 0.12f, 0.1f});
  s.AddNode("camera_third_person", s.root, -1, {0.5f, 1.7f, -2.8f});

  // Wardrobe: hats and glasses ride on the head joint; clothes, trousers,
  // shoes, eyes and skin are materials for the body's slots.
  int headJoint = rig.joint.at("head");
  // The group node describes a slot through its extras. Hats and glasses hang from the head joint
  // instead of from this node, so options are tied to their slot by the "slot" field, not by
  // parentage.
  auto wardrobeGroup = [&](const char* field, const char* list) {
    int g = s.AddNode(std::string("slot_") + list, s.root);
    s.nodes[g].extras = {{"slot", field}, {"list", list}, {"group", "driver"}, {"options", kOptions}};
    return g;
  };
  // An empty mesh still yields a node, with mesh -1, so that the option exists and can be chosen.
  // This is how "no hat" and "no glasses" are expressed, and how looks without a shape are stored.
  auto option = [&](const char* field, const char* list, int i, Mesh m, int parent, Vec3 pos) {
    int n =
        s.AddNode(std::string(list) + "_" + std::to_string(i), parent, m.Empty() ? -1 : s.AddMesh(std::move(m)), pos);
    s.nodes[n].extras["slot"] = field;
    s.nodes[n].extras["option"] = i;
    return n;
  };
  wardrobeGroup("KarakterSapkaID", "karakterSapka");
  const Color hatCols[kOptions] = {
      {0, 0, 0, 1}, {0.7f, 0.1f, 0.1f, 1}, {0.3f, 0.25f, 0.2f, 1}, {0.1f, 0.3f, 0.6f, 1}, {0.9f, 0.9f, 0.9f, 1}};
  for (int i = 0; i < kOptions; ++i) {
    Mesh hat;
    // Option 0 wears nothing, so it gets no material and its colour in the table goes unused.
    int hm = i ? mat(("hat_" + std::to_string(i)).c_str(), hatCols[i]) : -1;
    if (i == 1) {  // cap with a peak
      hat.Append(Sphere(hm, 0.115f, 14, 7), Scale({1, 0.6f, 1.05f}));
      hat.Append(Box(hm, {0.08f, 0.006f, 0.06f}), Translate({0, 0.0f, 0.13f}));
    } else if (i == 2) {  // brimmed hat
      // The cylinder's axis runs along z, and a quarter turn about x lays the brim flat. The crown
      // below turns the other way, so that its narrow end points up.
      hat.Append(Cylinder(hm, 0.17f, 0.006f, 24), RotateX(90));
      hat.Append(Frustum(hm, 0.1f, 0.085f, 0.12f, 16), RotateX(-90));
    } else if (i == 3) {  // beanie
      // The scale acts before the lift, so the offset keeps its size.
      hat.Append(Sphere(hm, 0.118f, 14, 7), Translate({0, 0.01f, 0}) * Scale({1, 0.85f, 1}));
      hat.Append(Sphere(hm, 0.03f, 8, 5), Translate({0, 0.11f, 0}));
    } else if (i == 4) {  // bandana
      // The ring starts in the xy plane. Stretching y before the turn makes the band longer from
      // front to back, since the turn carries y to z.
      hat.Append(Torus(hm, 0.1f, 0.015f, 20, 5), RotateX(90) * Scale({1, 1.1f, 1}));
    }
    option("KarakterSapkaID", "karakterSapka", i, std::move(hat), headJoint, {0, 0.17f, -0.005f});
  }
  wardrobeGroup("KarakterGozlukID", "karakterGozluk");
  for (int i = 0; i < kOptions; ++i) {
    Mesh g;
    if (i > 0) {
      int frame = mat(("glasses_frame_" + std::to_string(i)).c_str(),
                      i == 2   ? Color{0.8f, 0.65f, 0.2f, 1}
                      : i == 4 ? Color{0.8f, 0.1f, 0.1f, 1}
                               : Color{0.03f, 0.03f, 0.03f, 1},
                      0.3f);
      Material lensMat;
      lensMat.name = "glasses_lens_" + std::to_string(i);
      // Option 3 has dark, nearly opaque lenses, and larger ones below; the others are lightly
      // tinted.
      lensMat.color = i == 3 ? Color{0.1f, 0.1f, 0.1f, 0.85f} : Color{0.3f, 0.4f, 0.5f, 0.4f};
      // The material is filled in by hand, so unlike with Material::Plain, blending does not make
      // it double-sided.
      lensMat.blend = true;
      lensMat.roughness = 0.05f;
      int lens = s.AddMaterial(lensMat);
      float r = i == 3 ? 0.028f : 0.022f;
      for (float sx : {-1.f, 1.f}) {
        g.Append(Torus(frame, r, 0.003f, 16, 4), Translate({sx * 0.036f, 0, 0}));
        // Disc faces -z, so half a turn makes the lens face forwards, away from the eyes.
        g.Append(Disc(lens, r, 16), Translate({sx * 0.036f, 0, 0.001f}) * RotateY(180));
        // The side pieces run from the rims 0.1 back towards the ears.
        g.Append(Box(frame, {0.002f, 0.002f, 0.05f}), Translate({sx * 0.058f, 0.005f, -0.05f}));
      }
      // The bridge reaches x 0.012, just enough to touch a rim of radius 0.022 centred at 0.036,
      // whose tube begins at 0.036 - 0.022 - 0.003 = 0.011.
      g.Append(Box(frame, {0.012f, 0.002f, 0.002f}));
    }
    // Eye height above the head joint: 0.11 for the middle of the head plus 0.015.
    option("KarakterGozlukID", "karakterGozluk", i, std::move(g), headJoint, {0, 0.125f, 0.1f});
  }
  // Each look names its tint material and the packed picture (pictures/<name>.png) it wears.
  auto looks = [&](const char* field, const char* list, const char* slotMaterial, const Color(&cols)[kOptions],
                   const std::array<const char*, kOptions>& pictures) {
    // These options have no shape of their own. Each is an empty node whose extras say which body
    // material to replace and with what.
    int g = wardrobeGroup(field, list);
    for (int i = 0; i < kOptions; ++i) {
      // Option 0 repeats the base colour that the body was built with.
      int m = mat((std::string(list) + "_" + std::to_string(i)).c_str(), cols[i]);
      int n = option(field, list, i, Mesh(), g, Vec3(0));
      s.nodes[n].extras["material"] = s.materials[m].name;
      s.nodes[n].extras["picture"] = pictures[i];
      // Must match a name given to mat at the top, such as "clothes" or "skin".
      s.nodes[n].extras["replaces"] = slotMaterial;
      s.nodes[n].extras["targets"] = {"driver_body"};
    }
  };
  const Color shirts[kOptions] = {{0.12f, 0.25f, 0.55f, 1},
                                  {0.6f, 0.08f, 0.08f, 1},
                                  {0.9f, 0.9f, 0.88f, 1},
                                  {0.15f, 0.4f, 0.2f, 1},
                                  {0.95f, 0.6f, 0.1f, 1}};
  const Color pants[kOptions] = {{0.12f, 0.12f, 0.14f, 1},
                                 {0.15f, 0.2f, 0.4f, 1},
                                 {0.55f, 0.45f, 0.3f, 1},
                                 {0.3f, 0.3f, 0.3f, 1},
                                 {0.05f, 0.25f, 0.15f, 1}};
  const Color shoeCols[kOptions] = {{0.25f, 0.15f, 0.08f, 1},
                                    {0.02f, 0.02f, 0.02f, 1},
                                    {0.9f, 0.9f, 0.9f, 1},
                                    {0.6f, 0.1f, 0.1f, 1},
                                    {0.2f, 0.3f, 0.6f, 1}};
  const Color eyeCols[kOptions] = {{0.25f, 0.15f, 0.07f, 1},
                                   {0.15f, 0.35f, 0.7f, 1},
                                   {0.2f, 0.5f, 0.25f, 1},
                                   {0.45f, 0.45f, 0.45f, 1},
                                   {0.05f, 0.03f, 0.02f, 1}};
  const Color skins[kOptions] = {{0.78f, 0.58f, 0.45f, 1},
                                 {0.95f, 0.76f, 0.64f, 1},
                                 {0.55f, 0.37f, 0.25f, 1},
                                 {0.35f, 0.22f, 0.14f, 1},
                                 {0.88f, 0.68f, 0.5f, 1}};
  looks("KarakterElbiseID", "karakterElbise", "clothes", shirts,
        {"cloth_breton_navy", "cloth_tshirt_red", "cloth_shirt_white", "cloth_flannel_check", "cloth_hoodie_grey"});
  looks("KarakterPantalonID", "karakterPantalon", "trousers", pants,
        {"trousers_black", "trousers_denim", "trousers_khaki", "trousers_grey_check", "trousers_denim"});
  looks("KarakterAyakkabiID", "karakterAyakkabi", "shoes", shoeCols,
        {"shoes_brown_leather", "shoes_black_leather", "shoes_white_canvas", "shoes_red_suede", "shoes_white_canvas"});
  looks("KarakterGozID", "karakterGoz", "eyes", eyeCols,
        {"eye_brown", "eye_blue", "eye_green", "eye_grey", "eye_hazel"});
  looks("KarakterTenID", "karakterTen", "skin", skins,
        {"skin_tone_2", "skin_tone_1", "skin_tone_4", "skin_tone_5", "skin_tone_3"});

  // Animation clips, sampled from simple periodic poses.
  auto walk = [](float amp, float elbow, float dirX, float dirZ) -> Pose {
    // The parameters are captured by value, because the returned function outlives this call.
    // Joints missing from the map stay at rest.
    return [=](float ph) {
      float sw = std::sin(ph * 2 * kPi);
      std::map<std::string, Quat> p;
      // Forward/back swings about x; sideways steps about z.
      p["upperLeg_L"] = Q(-amp * sw * dirZ, 0, amp * 0.5f * sw * dirX);
      // Opposite signs make the legs alternate. At phase 0.25 of walk_forward, sw is 1, so the
      // left thigh is 25 degrees forward and this one 25 back. The sideways term has the same sign
      // on both legs, so they lean together. A negative amp reverses the swing.
      p["upperLeg_R"] = Q(amp * sw * dirZ, 0, amp * 0.5f * sw * dirX);
      // Clamping at zero lets the knees take turns: one bends during half the cycle while the
      // other stays straight.
      p["lowerLeg_L"] = Q(amp * 0.9f * std::max(0.f, sw), 0, 0);
      p["lowerLeg_R"] = Q(amp * 0.9f * std::max(0.f, -sw), 0, 0);
      // Opposite in sign to the leg on the same side, and smaller: 17.5 degrees back while that
      // leg is 25 forward.
      p["upperArm_L"] = Q(amp * 0.7f * sw * dirZ, 0, 0);
      p["upperArm_R"] = Q(-amp * 0.7f * sw * dirZ, 0, 0);
      p["lowerArm_L"] = Q(-elbow, 0, 0);
      p["lowerArm_R"] = Q(-elbow, 0, 0);
      // A lean in the direction of amp: 2.5 degrees forward for walk_forward, 2 back for
      // walk_back.
      p["spine"] = Q(amp * 0.1f, 0, 0);
      return p;
    };
  };
  auto seated = [](float armUp, float elbow, float cup) -> Pose {
    return [=](float ph) {
      std::map<std::string, Quat> p;
      p["upperLeg_L"] = Q(-88, 0, 0);
      p["upperLeg_R"] = Q(-88, 0, 0);
      // Bends back against the thigh, which leaves the shin 88 - 85 = 3 degrees from vertical.
      p["lowerLeg_L"] = Q(85, 0, 0);
      p["lowerLeg_R"] = Q(85, 0, 0);
      p["upperArm_L"] = Q(-armUp, 0, 0);
      // The cosine term rises from 0 to 1 at half the cycle and returns, so the clip loops without
      // a jump. In drink_tea the upper arm goes from 10 to 40 degrees and the elbow from 60 to 130
      // at 1.5 seconds; with cup 0 the arm keeps still.
      p["upperArm_R"] = Q(-armUp - cup * (0.5f - 0.5f * std::cos(ph * 2 * kPi)) * 30, 0, 0);
      p["lowerArm_L"] = Q(-elbow, 0, 0);
      p["lowerArm_R"] = Q(-elbow - cup * (0.5f - 0.5f * std::cos(ph * 2 * kPi)) * 70, 0, 0);
      return p;
    };
  };
  struct Clip {
    std::string name;
    float seconds;
    Pose pose;
    // Has two meanings: below 0.1 it is the depth of a bob in step with the gait, from 0.1 up a
    // constant lowering for seated clips.
    float hipsDrop;
  };
  std::vector<Clip> clips = {
      {"idle", 3,
       [](float ph) {
         return std::map<std::string, Quat>{
             {"spine", Q(2 * std::sin(ph * 2 * kPi), 0, 0)}, {"upperArm_L", Q(0, 0, -4)}, {"upperArm_R", Q(0, 0, 4)}};
       },
       0},
      {"walk_forward", 1.1f, walk(25, 15, 0, 1), 0.02f},
      {"walk_back", 1.2f, walk(-20, 15, 0, 1), 0.02f},
      {"walk_left", 1.2f, walk(18, 15, -1, 0.3f), 0.02f},
      {"walk_right", 1.2f, walk(18, 15, 1, 0.3f), 0.02f},
      {"run_forward", 0.7f, walk(45, 80, 0, 1), 0.05f},
      {"run_back", 0.8f, walk(-35, 80, 0, 1), 0.05f},
      {"run_left", 0.75f, walk(30, 80, -1, 0.3f), 0.05f},
      {"run_right", 0.75f, walk(30, 80, 1, 0.3f), 0.05f},
      {"jump", 0.8f,
       [](float ph) {
         // Half a sine wave, so the limbs tuck fully at mid-clip and are back at rest at both
         // ends.
         float c = std::sin(ph * kPi);
         return std::map<std::string, Quat>{{"upperLeg_L", Q(-30 * c, 0, 0)},   {"upperLeg_R", Q(-30 * c, 0, 0)},
                                            {"lowerLeg_L", Q(50 * c, 0, 0)},    {"lowerLeg_R", Q(50 * c, 0, 0)},
                                            {"upperArm_L", Q(-60 * c, 0, -10)}, {"upperArm_R", Q(-60 * c, 0, 10)}};
       },
       0},
      {"fall", 1,
       [](float ph) {
         // Sways 5 degrees either way around a spread, uneven pose.
         float w = std::sin(ph * 2 * kPi) * 5;
         return std::map<std::string, Quat>{{"upperLeg_L", Q(-25 + w, 0, 0)}, {"upperLeg_R", Q(-15 - w, 0, 0)},
                                            {"lowerLeg_L", Q(40, 0, 0)},      {"lowerLeg_R", Q(30, 0, 0)},
                                            {"upperArm_L", Q(0, 0, -70 + w)}, {"upperArm_R", Q(0, 0, 70 - w)}};
       },
       0},
      {"sit", 2, seated(10, 60, 0), 0.47f},
      {"drink_tea", 3, seated(10, 60, 1), 0.47f},
      {"drive", 2, seated(62, 35, 0), 0.47f},
      // Hand over hand at full lock: the arms reach across the wheel.
      {"drive_cross", 2,
       [seated](float ph) {
         // Takes the legs from the driving pose and then overrides both arms with fixed angles.
         auto p = seated(62, 35, 0)(ph);
         p["upperArm_L"] = Q(-70, 0, -28);
         p["upperArm_R"] = Q(-55, 0, 22);
         p["lowerArm_L"] = Q(-25, 0, 0);
         p["lowerArm_R"] = Q(-45, 0, 0);
         return p;
       },
       0.47f},
  };
  for (const Clip& c : clips) {
    Animation an;
    an.name = c.name;
    std::map<std::string, AnimationChannel> channels;
    // The hips are the joint that also moves, so they get a separate track of positions.
    AnimationChannel hips{rig.joint.at("hips"), true, {}};
    for (int f = 0; f < kFrames; ++f) {
      // Dividing by 12 puts the first sample at phase 0 and the last at 1; sample 6 is exactly
      // half way.
      float ph = float(f) / (kFrames - 1);
      an.times.push_back(ph * c.seconds);
      auto pose = c.pose(ph);
      for (const auto& [name, node] : rig.joint) {
        // None of the poses turns the hips, so they get no rotation track here.
        if (name == "hips" && !pose.count(name)) continue;
        // A joint the pose leaves out is written at rest. That gives each track one value per
        // time, and it resets limbs that a previous clip had moved.
        Quat q = pose.count(name) ? pose.at(name) : Quat(1, 0, 0, 0);
        auto& ch = channels[name];
        ch.node = node;
        // Stored with w last, although the Quat constructor takes it first.
        ch.values.push_back({q.x, q.y, q.z, q.w});
      }
      // The absolute sine dips twice per cycle, at phases 0.25 and 0.75, when the legs are
      // furthest apart. Seated clips hold the full drop: 0.95 - 0.47 puts the hips at 0.48.
      float bob = c.hipsDrop < 0.1f ? c.hipsDrop * std::fabs(std::sin(ph * 2 * kPi)) : c.hipsDrop;
      // The track holds whole positions rather than offsets, so the rest position has to be
      // included.
      Vec3 hp = s.nodes[rig.joint.at("hips")].position - Vec3(0, bob, 0);
      hips.values.push_back({hp.x, hp.y, hp.z, 0});
    }
    for (auto& [name, ch] : channels) an.channels.push_back(ch);
    an.channels.push_back(hips);
    s.animations.push_back(std::move(an));
  }
  return s;
}

}  // namespace ravik::content

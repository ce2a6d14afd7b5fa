// The glTF writer: what the game's importer reads back must be what the
// generators built, converted to glTF's right-handed space exactly once.
#include "content/mesh/scene.hpp"
#include "content/mesh/shapes.hpp"
#include "engine/assets/model.hpp"

#include <gtest/gtest.h>
#include <tiny_gltf.h>

using namespace ravik;
using namespace ravik::content;

namespace {

tinygltf::Model Read(const std::vector<uint8_t>& glb) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string err, warn;
  bool ok = loader.LoadBinaryFromMemory(&model, &err, &warn, glb.data(), static_cast<unsigned>(glb.size()));
  EXPECT_TRUE(ok) << err;
  return model;
}

template <typename T>
const T* Data(const tinygltf::Model& m, int accessor) {
  const auto& a = m.accessors[accessor];
  const auto& v = m.bufferViews[a.bufferView];
  return reinterpret_cast<const T*>(m.buffers[v.buffer].data.data() + v.byteOffset + a.byteOffset);
}

}  // namespace

TEST(GlbWriter, NodeTreeNamesExtrasAndSpaceSurviveARoundTrip) {
  Scene s("thing");
  Material red;
  red.name = "paint";
  red.color = {1, 0, 0, 1};
  int paint = s.AddMaterial(red);
  // One triangle facing -z (towards a viewer in front looking back at it).
  Mesh tri;
  tri.Quad(paint, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
  int mesh = s.AddMesh(tri);
  int door = s.AddNode("door_FL", s.root, -1, {-0.9f, 0.8f, 1.2f});
  s.nodes[door].rotation = glm::angleAxis(glm::radians(30.f), Vec3(0, 1, 0));
  s.nodes[door].extras["hinge"] = "door";
  int panel = s.AddNode("panel", door, mesh);
  (void)panel;

  tinygltf::Model m = Read(WriteGlb(s));
  ASSERT_EQ(m.scenes.size(), 1u);
  ASSERT_EQ(m.scenes[0].nodes.size(), 1u);
  const auto& root = m.nodes[m.scenes[0].nodes[0]];
  EXPECT_EQ(root.name, "thing");
  ASSERT_EQ(root.children.size(), 1u);
  const auto& d = m.nodes[root.children[0]];
  EXPECT_EQ(d.name, "door_FL");
  EXPECT_EQ(d.extras.Get("hinge").Get<std::string>(), "door");
  // x is mirrored, and the rotation's y and z flip sign.
  EXPECT_FLOAT_EQ(float(d.translation[0]), 0.9f);
  EXPECT_FLOAT_EQ(float(d.translation[2]), 1.2f);
  Quat q = s.nodes[door].rotation;
  EXPECT_NEAR(d.rotation[1], -q.y, 1e-6);
  EXPECT_NEAR(d.rotation[3], q.w, 1e-6);
  ASSERT_EQ(d.children.size(), 1u);
  const auto& prim = m.meshes[m.nodes[d.children[0]].mesh].primitives[0];
  EXPECT_EQ(m.materials[prim.material].name, "paint");
  // The winding is reversed with the mirror, so glTF's counter-clockwise
  // front face still points along the stored normal.
  const float* pos = Data<float>(m, prim.attributes.at("POSITION"));
  const float* nrm = Data<float>(m, prim.attributes.at("NORMAL"));
  const uint16_t* idx = Data<uint16_t>(m, prim.indices);
  Vec3 p[3];
  for (int k = 0; k < 3; ++k) p[k] = {pos[idx[k] * 3], pos[idx[k] * 3 + 1], pos[idx[k] * 3 + 2]};
  Vec3 face = glm::cross(p[1] - p[0], p[2] - p[0]);
  Vec3 n(nrm[idx[0] * 3], nrm[idx[0] * 3 + 1], nrm[idx[0] * 3 + 2]);
  EXPECT_GT(glm::dot(face, n), 0);
  EXPECT_LT(n.z, -0.99f);  // still facing the front viewer
}

TEST(GlbWriter, ALampBrighterThanAFactorOfOneKeepsItsGlowAsAStrength) {
  Scene s("lamp");
  Material strip;
  strip.name = "light_strip";
  strip.emissive = {2.5f, 2.5f, 2.6f, 1};
  Material dim;
  dim.name = "dim";
  dim.emissive = {0.5f, 0.2f, 0.1f, 1};
  int lit = s.AddMaterial(strip);
  s.AddMaterial(dim);
  Mesh quad;
  quad.Quad(lit, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
  s.AddNode("strip", s.root, s.AddMesh(quad));
  auto glb = WriteGlb(s);

  // In the file every factor lies within 0..1, as the format asks.
  tinygltf::Model m = Read(glb);
  ASSERT_EQ(m.materials.size(), 2u);
  for (const auto& mat : m.materials)
    for (double f : mat.emissiveFactor) EXPECT_LE(f, 1.0) << mat.name;
  EXPECT_EQ(m.extensionsUsed, std::vector<std::string>{"KHR_materials_emissive_strength"});
  EXPECT_TRUE(m.materials[1].extensions.empty());

  // The game reads the glow back as it was made.
  auto t = ImportGlb(glb, "lamp.glb");
  ASSERT_TRUE(t);
  EXPECT_NEAR(t->materials[0].emissive.x, 2.5f, 1e-5f);
  EXPECT_NEAR(t->materials[0].emissive.z, 2.6f, 1e-5f);
  EXPECT_NEAR(t->materials[1].emissive.x, 0.5f, 1e-5f);
}

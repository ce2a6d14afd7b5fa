// A template as the generators build it: a node tree with meshes and
// materials, written to one .glb by WriteGlb.
//
//   Scene s("car_00");                           // root node named as the template
//   int paint = s.AddMaterial({"paint", {0.8f, 0.1f, 0.1f, 1}, 0.1f, 0.35f});
//   int body = s.AddMesh(std::move(shellMesh));
//   int n = s.AddNode("body", s.root, body);
//   s.nodes[n].extras["kind"] = "shell";
//
// Everything is in game space; meshes may be shared by many nodes.
#pragma once

#include "content/mesh/mesh.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace ravik::content {

struct Material {
  std::string name;
  Color color{1, 1, 1, 1};
  float metallic = 0;
  float roughness = 0.6f;
  Color emissive{0, 0, 0, 1};
  bool blend = false;  // alpha blending (glass, decals)
  bool doubleSided = false;
  int texture = -1;          // index into Scene::images, the base colour texture
  int emissiveTexture = -1;  // index into Scene::images (lit windows at night)

  // A plain material; a blended one shows both its faces.
  static Material Plain(std::string name, Color color, float metallic, float roughness, Color emissive = {0, 0, 0, 1},
                        bool blend = false) {
    Material m;
    m.name = std::move(name);
    m.color = color;
    m.metallic = metallic;
    m.roughness = roughness;
    m.emissive = emissive;
    m.blend = blend;
    m.doubleSided = blend;
    return m;
  }
};

struct Image {
  std::string name;
  std::string mime;  // "image/png" or "image/jpeg"
  std::vector<uint8_t> bytes;
};

struct Node {
  std::string name;
  int skin = -1;  // index into Scene::skins for a skinned mesh
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1};
  int mesh = -1;
  int parent = -1;
  std::vector<int> children;
  nlohmann::json extras = nlohmann::json::object();
};

// Joints are nodes; the inverse bind matrices come from their rest poses.
struct Skin {
  std::string name;
  std::vector<int> joints;
};

// One animation clip: per joint, rotations (and for the root, translations)
// sampled at common times, linear.
struct AnimationChannel {
  int node = -1;
  bool translation = false;
  std::vector<Vec4> values;  // quaternions (x, y, z, w) or positions (x, y, z, 0)
};
struct Animation {
  std::string name;
  std::vector<float> times;
  std::vector<AnimationChannel> channels;
};

struct Scene {
  explicit Scene(std::string rootName);

  int AddMaterial(const Material& m);
  // The first material with this name, or -1.
  int FindMaterial(const std::string& name) const;
  int AddMesh(Mesh m);
  int AddImage(Image image);
  int AddNode(const std::string& name, int parent, int mesh = -1, Vec3 position = Vec3(0));
  // First node with this name, or -1.
  int Find(const std::string& name) const;
  // Position of a node's origin in the root's space (rotations and scales of ancestors applied).
  Mat4 WorldMatrix(int node) const;
  // Copies another template's tree under `parent` (its root becomes a child
  // placed at `position`), with its meshes, materials and pictures.
  int Merge(const Scene& other, int parent, Vec3 position);

  std::vector<Node> nodes;
  std::vector<Mesh> meshes;
  std::vector<Material> materials;
  std::vector<Image> images;
  std::vector<Skin> skins;
  std::vector<Animation> animations;
  int root = 0;
};

// The .glb bytes of the scene; the default scene holds only the root node.
std::vector<uint8_t> WriteGlb(const Scene& scene);

}  // namespace ravik::content

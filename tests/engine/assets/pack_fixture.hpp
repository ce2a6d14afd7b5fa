// A tiny config.dat made in the test: glTF binaries written from game-space
// data by the file format's rules, zipped deterministically and prefixed.
#pragma once

#include <tiny_gltf.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace fixture {

struct Mesh {
  std::vector<ravik::Vec3> positions, normals;
  std::vector<ravik::Vec2> uv;
  std::vector<uint32_t> indices;  // clockwise seen from the front, as the game draws
  int material = -1;
};

struct Node {
  std::string name;
  ravik::Vec3 position{0};
  ravik::Quat rotation{1, 0, 0, 0};
  ravik::Vec3 scale{1};
  int mesh = -1;
  std::vector<int> children;
  tinygltf::Value extras;
};

struct Material {
  std::string name;
  ravik::Color baseColor{1, 1, 1, 1};
  float metallic = 0, roughness = 0.5f;
  int image = -1;  // index into Scene::images
};

struct Scene {
  std::vector<Node> nodes;  // nodes[0] is the root
  std::vector<Mesh> meshes;
  std::vector<Material> materials;
  std::vector<std::vector<uint8_t>> images;  // PNG bytes
  // One clip, "Open": node 2 turns from its pose to `swingTo` over a second.
  bool swing = false;
  // Mesh 0 bound to a skin of nodes 2 and 3 (every vertex on the first),
  // bind matrices the inverse of their poses as built.
  bool skinned = false;
  ravik::Quat swingTo{1, 0, 0, 0};
};

// The glTF model, converted to the file's space, before it is written: tests
// that need a broken file edit it.
tinygltf::Model ToGltf(const Scene& s);
std::vector<uint8_t> WriteGlb(const tinygltf::Model& m);
inline std::vector<uint8_t> WriteGlb(const Scene& s) { return WriteGlb(ToGltf(s)); }

// The glb with its JSON chunk edited as text.
std::vector<uint8_t> RewriteJson(const std::vector<uint8_t>& glb, const std::function<void(std::string&)>& edit);

// A zip of the entries (sorted, fixed times) behind a prefix of `prefix` bytes.
std::vector<uint8_t> Pack(const std::map<std::string, std::vector<uint8_t>>& entries, size_t prefix = 605);

// A small car: root "sedan", a body with one quad and extras, a door turned
// about y, a lamp with extras, a red material with a picture.
Scene Sedan();
std::vector<uint8_t> TinyPng();
// A tenth of a second of quiet 16-bit mono sound.
std::vector<uint8_t> TinyWav();

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace fixture

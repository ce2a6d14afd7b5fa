// A template imported from a glTF binary: its node tree, meshes, materials,
// pictures, skins and animation clips, all in game space.
//
//   std::shared_ptr<const ModelTemplate> car = content.Template("sedan");
//   const ModelNode* door = car->FindNode("door_fl");
//   Object* body = BuildModel(world, car, parentTransform);   // model_objects.hpp
//
// The import converts the file's right-handed space to ours once: x is
// negated in positions, normals and tangents, rotations (x, y, z, w) become
// (x, -y, -z, w), matrices are mirrored on both sides and triangle winding is
// reversed. Nothing downstream converts again.
//
// A template is immutable and shared: every object built from it points at
// the same data, which lives while one of them (or the content file's cache)
// holds it.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/mesh_data.hpp"

namespace ravik {

struct ModelNode {
  std::string name;
  int parent = -1;  // index into ModelTemplate::nodes; -1 for the root
  std::vector<int> children;
  Vec3 position{0};  // local, metres
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1};
  int mesh = -1;       // index into meshes
  int skin = -1;       // index into skins
  std::string extras;  // the node's extras as JSON text; empty when it has none
};

enum class ModelAlpha { Opaque, Mask, Blend };

struct ModelMaterial {
  std::string name;
  Color baseColor = Color(1, 1, 1, 1);
  float metallic = 1;
  float roughness = 1;
  Vec3 emissive{0};
  ModelAlpha alpha = ModelAlpha::Opaque;
  float alphaCutoff = 0.5f;
  bool doubleSided = false;
  int baseColorImage = -1;  // index into images
  int normalImage = -1;
  int emissiveImage = -1;
};

// A picture as stored (PNG or JPEG bytes); decoded when a renderer needs it.
struct ModelImage {
  std::string name;
  std::string mimeType;
  std::vector<uint8_t> bytes;
};

struct ModelMesh {
  MeshData data;               // submeshes: one per glTF primitive
  std::vector<int> materials;  // per submesh; -1 for the default material
};

struct ModelSkin {
  std::string name;
  std::vector<int> joints;        // node indices, in the order the vertices' joint indices use
  std::vector<Mat4> inverseBind;  // one per joint
  int skeleton = -1;              // node index of the skeleton root, or -1
};

enum class AnimPath { Position, Rotation, Scale };
enum class AnimInterpolation { Linear, Step, CubicSpline };

struct AnimChannel {
  int node = -1;  // index into nodes
  AnimPath path = AnimPath::Position;
  AnimInterpolation interpolation = AnimInterpolation::Linear;
  std::vector<float> times;  // seconds, ascending
  // xyz for position and scale, a quaternion (x, y, z, w) for rotation; for
  // cubic splines three values per key: in-tangent, value, out-tangent.
  std::vector<Vec4> values;
};

struct AnimClipData {
  std::string name;
  float length = 0;  // seconds
  std::vector<AnimChannel> channels;
};

struct ModelTemplate {
  std::string name;              // the root node's name
  std::string source;            // where it came from, for log lines
  std::vector<ModelNode> nodes;  // depth first; nodes[0] is the root
  std::vector<ModelMesh> meshes;
  std::vector<ModelMaterial> materials;
  std::vector<ModelImage> images;
  std::vector<ModelSkin> skins;
  std::vector<AnimClipData> animations;

  // The first node of that name in depth-first order, or nullptr.
  const ModelNode* FindNode(std::string_view nodeName) const;
  int FindNodeIndex(std::string_view nodeName) const;
  // Slash-separated names from the root's children down: "body/door_fl".
  std::string PathOf(int node) const;
};

// Imports a glTF binary. `sourceName` names it in log lines (e.g.
// "config.dat: cars/sedan.glb"). Returns nullptr, with a log line saying what
// is wrong, when the file is not a valid template: it must have a default
// scene with exactly one root node, and every index, offset and count in it
// must stay inside its buffers.
std::shared_ptr<const ModelTemplate> ImportGlb(std::span<const uint8_t> glb, const std::string& sourceName);

}  // namespace ravik

// Writes a Scene as glTF 2.0 binary. This is the one place where game space
// (left-handed) turns into glTF space (right-handed, +z the model's front):
// x is negated, rotations (x, y, z, w) become (x, -y, -z, w) and every
// triangle's winding is reversed.
#include "content/mesh/scene.hpp"

#include <algorithm>
#include <cstring>

namespace ravik::content {
namespace {

using nlohmann::json;

constexpr uint32_t kGlbMagic = 0x46546C67;  // "glTF"
// The file stores these numbers low byte first, so the chunk types read as the letters JSON and
// BIN there.
constexpr uint32_t kJsonChunk = 0x4E4F534A;
constexpr uint32_t kBinChunk = 0x004E4942;
constexpr int kFloat = 5126, kUShort = 5123, kUInt = 5125;
constexpr int kArrayBuffer = 34962, kElementBuffer = 34963;

// Collects the binary chunk and the JSON that describes it side by side. Views and accessors refer
// to each other by array index, so entries are only ever appended.
struct Writer {
  std::vector<uint8_t> bin;
  json views = json::array();
  json accessors = json::array();

  void Align() {
    while (bin.size() % 4) bin.push_back(0);
  }
  // Copies the bytes into `bin`, so the caller's buffer may go away afterwards. A `target` of 0
  // means the view is neither vertex nor index data, and the key is left out.
  int View(const void* data, size_t size, int target) {
    Align();
    // The offset has to be read after the padding and before the insert. Three 16-bit indices at
    // offset 0 take 6 bytes, and the next view starts at 8, a valid start for floats too.
    json v = {{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", size}};
    if (target) v["target"] = target;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    bin.insert(bin.end(), p, p + size);
    views.push_back(v);
    return static_cast<int>(views.size() - 1);
  }
  // `count` is in elements, not numbers: four VEC3 positions are 48 bytes but count 4. With no
  // offset of its own, the accessor starts where its view does.
  int Accessor(int view, int componentType, size_t count, const char* type) {
    accessors.push_back({{"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}});
    return static_cast<int>(accessors.size() - 1);
  }
};

constexpr const char* kEmissiveStrength = "KHR_materials_emissive_strength";

json Floats(std::initializer_list<float> v) {
  json a = json::array();
  for (float f : v) a.push_back(f);
  return a;
}

}  // namespace

// Sections are built first and attached to `gltf` at the end, because the buffer's length is known
// only once every view is in. Empty top-level arrays are left out, as glTF does not allow them.
// Each skin needs at least one joint and each animation at least one time, since their first
// entries are read unchecked.
std::vector<uint8_t> WriteGlb(const Scene& scene) {
  Writer w;
  json gltf;
  gltf["asset"] = {{"version", "2.0"}, {"generator", "ravik-pack"}};

  json images = json::array(), textures = json::array();
  for (const Image& im : scene.images) {
    int view = w.View(im.bytes.data(), im.bytes.size(), 0);
    images.push_back({{"name", im.name}, {"mimeType", im.mime}, {"bufferView", view}});
    // One texture per image in the same order, so a material's texture number is also its image
    // number. All share sampler 0.
    textures.push_back({{"source", images.size() - 1}, {"sampler", 0}});
  }

  json materials = json::array();
  bool strong = false;
  for (const Material& m : scene.materials) {
    json pbr = {{"baseColorFactor", Floats({m.color.r, m.color.g, m.color.b, m.color.a})},
                {"metallicFactor", m.metallic},
                {"roughnessFactor", m.roughness}};
    if (m.texture >= 0) pbr["baseColorTexture"] = {{"index", m.texture}};
    json j = {{"name", m.name}, {"pbrMetallicRoughness", pbr}};
    if (m.emissive.r > 0 || m.emissive.g > 0 || m.emissive.b > 0) {
      // The factor stays within 0..1; a lamp brighter than that carries the
      // rest as the emissive strength.
      float strength = std::max({m.emissive.r, m.emissive.g, m.emissive.b, 1.f});
      // A lamp of (4, 2, 0) gives strength 4 and factor (1, 0.5, 0). Below 1 the strength stays 1
      // and the colour passes unchanged.
      j["emissiveFactor"] = Floats({m.emissive.r / strength, m.emissive.g / strength, m.emissive.b / strength});
      if (strength > 1) {
        j["extensions"][kEmissiveStrength] = {{"emissiveStrength", strength}};
        strong = true;
      }
    }
    if (m.emissiveTexture >= 0) {
      j["emissiveTexture"] = {{"index", m.emissiveTexture}};
      // glTF multiplies the picture by this factor, which defaults to black, so without white here
      // the texture would not glow.
      if (!j.contains("emissiveFactor")) j["emissiveFactor"] = Floats({1, 1, 1});
    }
    if (m.blend) j["alphaMode"] = "BLEND";
    if (m.doubleSided) j["doubleSided"] = true;
    materials.push_back(j);
  }

  // Skipped empty meshes shift the numbering, so nodes look up their mesh here: full, empty, full
  // becomes 0, -1, 1.
  std::vector<int> meshIndex(scene.meshes.size(), -1);
  json meshes = json::array();
  for (size_t mi = 0; mi < scene.meshes.size(); ++mi) {
    const Mesh& mesh = scene.meshes[mi];
    // A glTF mesh must have a primitive. Passing this test means some part has at least three
    // indices, so `prims` below cannot end up empty.
    if (mesh.Empty()) continue;
    size_t nv = mesh.vertices.size();
    std::vector<float> pos, nrm, uv;
    pos.reserve(nv * 3);
    Vec3 lo(1e30f), hi(-1e30f);
    for (const Vertex& v : mesh.vertices) {
      Vec3 p(-v.p.x, v.p.y, v.p.z);
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
      pos.insert(pos.end(), {p.x, p.y, p.z});
      nrm.insert(nrm.end(), {-v.n.x, v.n.y, v.n.z});
      uv.insert(uv.end(), {v.uv.x, v.uv.y});
    }
    int aPos = w.Accessor(w.View(pos.data(), pos.size() * 4, kArrayBuffer), kFloat, nv, "VEC3");
    // glTF requires bounds on positions. They are taken after x is negated, so they match the
    // stored numbers.
    w.accessors[aPos]["min"] = Floats({lo.x, lo.y, lo.z});
    w.accessors[aPos]["max"] = Floats({hi.x, hi.y, hi.z});
    int aNrm = w.Accessor(w.View(nrm.data(), nrm.size() * 4, kArrayBuffer), kFloat, nv, "VEC3");
    int aUv = w.Accessor(w.View(uv.data(), uv.size() * 4, kArrayBuffer), kFloat, nv, "VEC2");
    json attributes = {{"POSITION", aPos}, {"NORMAL", aNrm}, {"TEXCOORD_0", aUv}};
    // Skinning is written only when both lists cover every vertex; otherwise the mesh goes out
    // unskinned.
    if (mesh.joints.size() == nv && mesh.weights.size() == nv) {
      std::vector<uint16_t> j;
      std::vector<float> wt;
      for (size_t i = 0; i < nv; ++i) {
        j.insert(j.end(), {mesh.joints[i].x, mesh.joints[i].y, mesh.joints[i].z, mesh.joints[i].w});
        wt.insert(wt.end(), {mesh.weights[i].x, mesh.weights[i].y, mesh.weights[i].z, mesh.weights[i].w});
      }
      attributes["JOINTS_0"] = w.Accessor(w.View(j.data(), j.size() * 2, kArrayBuffer), kUShort, nv, "VEC4");
      attributes["WEIGHTS_0"] = w.Accessor(w.View(wt.data(), wt.size() * 4, kArrayBuffer), kFloat, nv, "VEC4");
    }
    json prims = json::array();
    for (const Submesh& part : mesh.parts) {
      if (part.indices.size() < 3) continue;
      std::vector<uint32_t> idx = part.indices;
      // Negating x turns each triangle inside out, and swapping two corners turns it back: 0, 1, 2
      // becomes 0, 2, 1. The work is done on a copy, as the scene is const.
      for (size_t i = 0; i + 2 < idx.size(); i += 3) std::swap(idx[i + 1], idx[i + 2]);
      int aIdx;
      // With 65535 vertices the highest index is 65534. The 16-bit value 65535 is reserved in
      // glTF, so one more vertex needs 32-bit indices.
      if (nv <= 65535) {
        std::vector<uint16_t> small(idx.begin(), idx.end());
        aIdx = w.Accessor(w.View(small.data(), small.size() * 2, kElementBuffer), kUShort, small.size(), "SCALAR");
      } else {
        aIdx = w.Accessor(w.View(idx.data(), idx.size() * 4, kElementBuffer), kUInt, idx.size(), "SCALAR");
      }
      // All parts of a mesh share the same vertex accessors and differ in indices and material.
      prims.push_back({{"attributes", attributes}, {"indices", aIdx}, {"material", part.material}});
    }
    meshes.push_back({{"primitives", prims}});
    meshIndex[mi] = static_cast<int>(meshes.size() - 1);
  }

  json nodes = json::array();
  // Every node is written, even one whose mesh was empty, so that children, joints and animation
  // targets can keep their scene indices.
  for (const Node& n : scene.nodes) {
    json j = {{"name", n.name}};
    if (n.position != Vec3(0)) j["translation"] = Floats({-n.position.x, n.position.y, n.position.z});
    // Quat takes w first, while the JSON order is x, y, z, w. Transforms equal to glTF's defaults
    // are left out.
    if (n.rotation != Quat(1, 0, 0, 0))
      j["rotation"] = Floats({n.rotation.x, -n.rotation.y, -n.rotation.z, n.rotation.w});
    // Scale runs along the axes, so mirroring x does not change it.
    if (n.scale != Vec3(1)) j["scale"] = Floats({n.scale.x, n.scale.y, n.scale.z});
    if (n.mesh >= 0 && meshIndex[n.mesh] >= 0) j["mesh"] = meshIndex[n.mesh];
    if (n.skin >= 0) j["skin"] = n.skin;
    if (!n.children.empty()) j["children"] = n.children;
    if (!n.extras.empty()) j["extras"] = n.extras;
    nodes.push_back(j);
  }

  // Skins: inverse bind matrices of the rest pose, mirrored like everything else.
  json skins = json::array();
  Mat4 mirror = glm::scale(Mat4(1), Vec3(-1, 1, 1));
  for (const Skin& sk : scene.skins) {
    std::vector<float> ibm;
    for (int jn : sk.joints) {
      // The mirror is its own inverse, so putting it on both sides restates the joint's world
      // matrix in glTF space.
      Mat4 g = mirror * scene.WorldMatrix(jn) * mirror;
      Mat4 inv = glm::inverse(g);
      // glm and glTF both store matrices column by column, so the 16 floats are copied as they
      // lie.
      const float* p = &inv[0][0];
      ibm.insert(ibm.end(), p, p + 16);
    }
    int a = w.Accessor(w.View(ibm.data(), ibm.size() * 4, 0), kFloat, sk.joints.size(), "MAT4");
    skins.push_back(
        {{"name", sk.name}, {"joints", sk.joints}, {"inverseBindMatrices", a}, {"skeleton", sk.joints.front()}});
  }
  json animations = json::array();
  for (const Animation& an : scene.animations) {
    // All channels of an animation share this time list. Each channel therefore needs one value
    // per time, and the times must ascend, because the first and last serve as the required min
    // and max.
    int aTime = w.Accessor(w.View(an.times.data(), an.times.size() * 4, 0), kFloat, an.times.size(), "SCALAR");
    w.accessors[aTime]["min"] = Floats({an.times.front()});
    w.accessors[aTime]["max"] = Floats({an.times.back()});
    json samplers = json::array(), channels = json::array();
    for (const AnimationChannel& ch : an.channels) {
      std::vector<float> v;
      // Keys get the same sign changes as the node transforms above; otherwise an animated node
      // would leave its rest pose mirrored.
      for (const Vec4& x : ch.values) {
        if (ch.translation)
          v.insert(v.end(), {-x.x, x.y, x.z});
        else
          v.insert(v.end(), {x.x, -x.y, -x.z, x.w});
      }
      int aOut =
          w.Accessor(w.View(v.data(), v.size() * 4, 0), kFloat, ch.values.size(), ch.translation ? "VEC3" : "VEC4");
      samplers.push_back({{"input", aTime}, {"output", aOut}, {"interpolation", "LINEAR"}});
      channels.push_back({{"sampler", samplers.size() - 1},
                          {"target", {{"node", ch.node}, {"path", ch.translation ? "translation" : "rotation"}}}});
    }
    animations.push_back({{"name", an.name}, {"samplers", samplers}, {"channels", channels}});
  }
  if (!skins.empty()) gltf["skins"] = skins;
  if (!animations.empty()) gltf["animations"] = animations;

  gltf["scene"] = 0;
  gltf["scenes"] = json::array({{{"nodes", {scene.root}}}});
  gltf["nodes"] = nodes;
  if (!meshes.empty()) gltf["meshes"] = meshes;
  if (!materials.empty()) gltf["materials"] = materials;
  // glTF requires every extension in use to be declared here, so this is set only when some lamp
  // needed a strength above 1.
  if (strong) gltf["extensionsUsed"] = json::array({kEmissiveStrength});
  if (!images.empty()) {
    gltf["images"] = images;
    gltf["textures"] = textures;
    gltf["samplers"] = json::array({{{"magFilter", 9729}, {"minFilter", 9987}, {"wrapS", 10497}, {"wrapT", 10497}}});
  }
  // Pads the end as well, since a chunk's length must be a multiple of 4 and the buffer length
  // below is taken from it.
  w.Align();
  if (!w.bin.empty()) {
    gltf["buffers"] = json::array({{{"byteLength", w.bin.size()}}});
    gltf["bufferViews"] = w.views;
    gltf["accessors"] = w.accessors;
  }

  // The JSON chunk is padded with spaces, which parsers skip, where the binary chunk uses zeros.
  std::string text = gltf.dump();
  while (text.size() % 4) text.push_back(' ');
  std::vector<uint8_t> out;
  // Writes the low byte first on any machine, as the format demands.
  auto u32 = [&](uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
  };
  // 12 bytes of file header, then 8 of chunk header before each chunk. 100 bytes of JSON and 40 of
  // binary make 168.
  uint32_t total =
      12 + 8 + static_cast<uint32_t>(text.size()) + (w.bin.empty() ? 0 : 8 + static_cast<uint32_t>(w.bin.size()));
  u32(kGlbMagic);
  u32(2);
  u32(total);
  u32(static_cast<uint32_t>(text.size()));
  u32(kJsonChunk);
  out.insert(out.end(), text.begin(), text.end());
  if (!w.bin.empty()) {
    u32(static_cast<uint32_t>(w.bin.size()));
    u32(kBinChunk);
    out.insert(out.end(), w.bin.begin(), w.bin.end());
  }
  return out;
}

}  // namespace ravik::content

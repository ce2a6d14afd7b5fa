/*
 * Builds the test files in memory: ToGltf converts a game-space Scene to a glTF model, WriteGlb
 * turns that into bytes, and RewriteJson patches the JSON of finished bytes. Pack zips named
 * entries behind a prefix, and Sedan, TinyPng and TinyWav supply small contents. All binary data
 * of a model goes through AddView into buffer 0, with AddAccessor describing each piece, so the
 * order of these calls fixes the view and accessor numbers that tests rely on. The clip and skin
 * parts of ToGltf use node numbers 1, 2 and 3 directly and so expect the node order Sedan has.
 */
#include "pack_fixture.hpp"

#include <zip.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fixture {

using namespace ravik;

namespace {

// Appends raw bytes as a new buffer view; returns its index.
int AddView(tinygltf::Model& m, const void* data, size_t size, int target = 0) {
  // Buffer 0 must exist already; ToGltf makes it first. Padding goes in before the offset is
  // taken, so each view starts on a multiple of four as float data needs: after a 6-byte view the
  // next starts at 8.
  auto& buf = m.buffers[0].data;
  while (buf.size() % 4) buf.push_back(0);
  tinygltf::BufferView v;
  v.buffer = 0;
  v.byteOffset = buf.size();
  v.byteLength = size;
  v.target = target;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  buf.insert(buf.end(), p, p + size);
  m.bufferViews.push_back(v);
  return static_cast<int>(m.bufferViews.size() - 1);
}

// The count is in elements, not bytes or floats: four Vec3 positions are a count of 4. The offset
// stays 0, so an accessor covers its view from the start.
int AddAccessor(tinygltf::Model& m, int view, int componentType, int type, size_t count) {
  tinygltf::Accessor a;
  a.bufferView = view;
  a.componentType = componentType;
  a.type = type;
  a.count = count;
  m.accessors.push_back(a);
  return static_cast<int>(m.accessors.size() - 1);
}

}  // namespace

tinygltf::Model ToGltf(const Scene& s) {
  tinygltf::Model m;
  m.asset.version = "2.0";
  m.buffers.resize(1);
  // Pictures go in before the meshes, so with one picture view 0 is the picture and view 1 the
  // first mesh's positions.
  for (auto& png : s.images) {
    tinygltf::Image img;
    img.bufferView = AddView(m, png.data(), png.size());
    img.mimeType = "image/png";
    img.name = "skin";
    m.images.push_back(img);
    // One texture per picture, in the same order, so a texture's index equals its picture's index.
    tinygltf::Texture t;
    t.source = static_cast<int>(m.images.size() - 1);
    m.textures.push_back(t);
  }
  for (auto& mat : s.materials) {
    tinygltf::Material g;
    g.name = mat.name;
    g.pbrMetallicRoughness.baseColorFactor = {mat.baseColor.r, mat.baseColor.g, mat.baseColor.b, mat.baseColor.a};
    g.pbrMetallicRoughness.metallicFactor = mat.metallic;
    g.pbrMetallicRoughness.roughnessFactor = mat.roughness;
    // Works as a texture index because the two lists run in step; -1 means no picture.
    g.pbrMetallicRoughness.baseColorTexture.index = mat.image;
    m.materials.push_back(g);
  }
  for (auto& mesh : s.meshes) {
    // Game to file: x negated, winding reversed.
    std::vector<float> pos, nrm, uv;
    // For example (2, 1, 0) is written as (-2, 1, 0).
    for (auto p : mesh.positions) pos.insert(pos.end(), {-p.x, p.y, p.z});
    for (auto n : mesh.normals) nrm.insert(nrm.end(), {-n.x, n.y, n.z});
    for (auto t : mesh.uv) uv.insert(uv.end(), {t.x, t.y});
    // Indices are narrowed to 16 bits, so a mesh must keep its vertex numbers below 65536.
    std::vector<uint16_t> idx;
    // Swaps the last two corners of each triangle: 0 1 2, 0 2 3 becomes 0 2 1, 0 3 2. Negating x
    // alone would turn every face around. The i + 2 form also copes with an empty list, where
    // size() - 2 would wrap.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
      idx.insert(idx.end(), {static_cast<uint16_t>(mesh.indices[i]), static_cast<uint16_t>(mesh.indices[i + 2]),
                             static_cast<uint16_t>(mesh.indices[i + 1])});
    tinygltf::Primitive prim;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    prim.material = mesh.material;
    size_t n = mesh.positions.size();
    prim.attributes["POSITION"] = AddAccessor(m, AddView(m, pos.data(), pos.size() * 4, 34962),
                                              TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, n);
    // This reference holds only until the next accessor is added, which may move the vector, so
    // the limits are filled in at once.
    auto& pa = m.accessors.back();
    // glTF requires limits on POSITION. These are wide on purpose-neutral values rather than the
    // mesh's own extent, so the bounds the import test expects have to come from the vertices.
    pa.minValues = {-1e3, -1e3, -1e3};
    pa.maxValues = {1e3, 1e3, 1e3};
    if (!nrm.empty())
      prim.attributes["NORMAL"] = AddAccessor(m, AddView(m, nrm.data(), nrm.size() * 4, 34962),
                                              TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, n);
    if (!uv.empty())
      prim.attributes["TEXCOORD_0"] = AddAccessor(m, AddView(m, uv.data(), uv.size() * 4, 34962),
                                                  TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, n);
    // Last of the accessors for an unskinned mesh; the tests of broken files find the indices
    // through accessors.back().
    prim.indices = AddAccessor(m, AddView(m, idx.data(), idx.size() * 2, 34963), TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                               TINYGLTF_TYPE_SCALAR, idx.size());
    // The mesh is appended at the end of the loop body, so the list is empty only during mesh 0.
    if (s.skinned && m.meshes.empty()) {
      // Joint numbers count within the skin's joint list, not the nodes: 0 means the first entry
      // of skin.joints, which is node 2.
      std::vector<uint16_t> joints(n * 4, 0);
      std::vector<float> weights;
      for (size_t i = 0; i < n; ++i) weights.insert(weights.end(), {1, 0, 0, 0});
      prim.attributes["JOINTS_0"] = AddAccessor(m, AddView(m, joints.data(), joints.size() * 2, 34962),
                                                TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4, n);
      prim.attributes["WEIGHTS_0"] = AddAccessor(m, AddView(m, weights.data(), weights.size() * 4, 34962),
                                                 TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, n);
    }
    tinygltf::Mesh g;
    g.name = "mesh" + std::to_string(m.meshes.size());
    g.primitives.push_back(prim);
    m.meshes.push_back(g);
  }
  for (auto& n : s.nodes) {
    tinygltf::Node g;
    g.name = n.name;
    // Mesh and child numbers carry over unchanged because meshes and nodes are written in the
    // scene's order.
    g.mesh = n.mesh;
    g.children = n.children;
    g.extras = n.extras;
    // Default poses are left out of the file, so the importer has to supply them itself.
    if (n.position != Vec3(0)) g.translation = {-n.position.x, n.position.y, n.position.z};
    // (x, y, z, w) -> (x, -y, -z, w)
    if (n.rotation != Quat(1, 0, 0, 0)) g.rotation = {n.rotation.x, -n.rotation.y, -n.rotation.z, n.rotation.w};
    // Mirroring x does not change a scale along the axes, so no sign is turned here.
    if (n.scale != Vec3(1)) g.scale = {n.scale.x, n.scale.y, n.scale.z};
    m.nodes.push_back(g);
  }
  if (s.swing) {
    const float times[] = {0, 1};
    Quat a = s.nodes[2].rotation, b = s.swingTo;
    // Two keys of x, y, z, w, mirrored just as the node rotations are; otherwise the door would
    // swing the other way after import.
    const float values[] = {a.x, -a.y, -a.z, a.w, b.x, -b.y, -b.z, b.w};
    tinygltf::Animation anim;
    anim.name = "Open";
    tinygltf::AnimationSampler sampler;
    sampler.input =
        AddAccessor(m, AddView(m, times, sizeof times), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, 2);
    // Must come before the output accessor is added, while back() is still the key times, whose
    // limits glTF requires.
    m.accessors.back().minValues = {0};
    m.accessors.back().maxValues = {1};
    sampler.output =
        AddAccessor(m, AddView(m, values, sizeof values), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, 2);
    sampler.interpolation = "LINEAR";
    anim.samplers.push_back(sampler);
    tinygltf::AnimationChannel ch;
    ch.sampler = 0;
    ch.target_node = 2;
    ch.target_path = "rotation";
    anim.channels.push_back(ch);
    m.animations.push_back(anim);
  }
  if (s.skinned) {
    // Game-space poses of the joints, inverted, then mirrored as the file stores them.
    auto local = [&](int i) {
      // Parts are combined as translation, rotation, scale, matching how the node itself is posed.
      const Node& n = s.nodes[static_cast<size_t>(i)];
      return glm::translate(Mat4(1), n.position) * glm::mat4_cast(n.rotation) * glm::scale(Mat4(1), n.scale);
    };
    // The lamp hangs on the door, so its pose is the product of both. The root's pose is not
    // included, which holds as long as node 0 stays at the default pose.
    Mat4 door = local(2), lamp = door * local(3);
    std::vector<float> inv;
    for (Mat4 w : {door, lamp}) {
      Mat4 b = glm::inverse(w);
      // Mirrors the matrix on both sides: an entry changes sign when exactly one of its row and
      // column is x. The x translation (column 3, row 0) is negated, while entry 0, 0 is negated
      // twice and stays. Values go out column by column, as glTF stores them.
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) inv.push_back(((c == 0) != (r == 0)) ? -b[c][r] : b[c][r]);
    }
    tinygltf::Skin skin;
    // The same order as the matrices above; joint j is paired with matrix j.
    skin.joints = {2, 3};
    skin.inverseBindMatrices =
        AddAccessor(m, AddView(m, inv.data(), inv.size() * 4), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, 2);
    m.skins.push_back(skin);
    // Node 1 is the body, which carries the mesh that was given joints and weights.
    m.nodes[1].skin = 0;
  }
  // Rounds the length up to a multiple of four, so 14 becomes 16: (14 + 3) / 4 * 4. A GLB chunk
  // has such a length, and the added bytes are zero.
  m.buffers[0].data.resize((m.buffers[0].data.size() + 3) / 4 * 4);
  tinygltf::Scene scene;
  // Only the root is listed; the other nodes are reached through children.
  scene.nodes = {0};
  m.scenes.push_back(scene);
  m.defaultScene = 0;
  return m;
}

std::vector<uint8_t> WriteGlb(const tinygltf::Model& m) {
  tinygltf::TinyGLTF writer;
  std::ostringstream out;
  // The flags ask for compact JSON and binary output. Compact matters to callers of RewriteJson
  // that search for text such as "buffers":[ with no space in it.
  if (!writer.WriteGltfSceneToStream(&m, out, false, true)) throw std::runtime_error("glb write failed");
  std::string s = out.str();
  return {s.begin(), s.end()};
}

std::vector<uint8_t> RewriteJson(const std::vector<uint8_t>& glb, const std::function<void(std::string&)>& edit) {
  auto u32 = [&](size_t at) {
    // Copied with memcpy because the offset need not be aligned for a uint32_t. The bytes are
    // taken in the machine's order, which has to be little-endian like the file.
    uint32_t v;
    std::memcpy(&v, glb.data() + at, 4);
    return v;
  };
  // A GLB starts with a 12-byte header, then the JSON chunk's length at 12, its type at 16 and its
  // text from 20.
  uint32_t jsonLength = u32(12);
  std::string json(glb.begin() + 20, glb.begin() + 20 + jsonLength);
  // The text may end in padding spaces, and the edit may change its length freely, since it is
  // padded and measured again below.
  edit(json);
  while (json.size() % 4) json.push_back(' ');
  // The header is copied with its old total length, which is put right once the new size is known.
  std::vector<uint8_t> out(glb.begin(), glb.begin() + 12);
  auto put = [&](uint32_t v) {
    out.resize(out.size() + 4);
    std::memcpy(out.data() + out.size() - 4, &v, 4);
  };
  put(static_cast<uint32_t>(json.size()));
  put(0x4E4F534A);  // "JSON"
  out.insert(out.end(), json.begin(), json.end());
  // The binary chunk follows untouched, with its own length and type.
  out.insert(out.end(), glb.begin() + 20 + jsonLength, glb.end());
  uint32_t total = static_cast<uint32_t>(out.size());
  // Bytes 8 to 11 hold the length of the whole file; JSON that grows by 40 bytes raises it by 40.
  std::memcpy(out.data() + 8, &total, 4);
  return out;
}

std::vector<uint8_t> Pack(const std::map<std::string, std::vector<uint8_t>>& entries, size_t prefix) {
  zip_error_t err;
  zip_error_init(&err);
  // An empty source in memory that libzip writes the archive into, so no file is needed.
  zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
  // Closing the archive gives up one reference to the source; this extra one keeps the finished
  // bytes readable afterwards.
  zip_source_keep(src);
  zip_t* z = zip_open_from_source(src, ZIP_TRUNCATE, &err);
  if (!z) throw std::runtime_error("zip open failed");
  constexpr time_t kFixedTime = 1577836800;  // 2020-01-01 00:00 UTC
  for (auto& [name, bytes] : entries) {      // std::map: sorted
    // The 0 leaves the bytes owned by the caller. libzip reads them only when the archive is
    // closed, so entries must live until then.
    zip_source_t* s = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
    zip_int64_t i = zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8);
    if (i < 0) throw std::runtime_error("zip add failed");
    // These formats are compressed already, so they are stored as they are. The match is
    // case-sensitive: ".PNG" would be deflated.
    bool stored = name.ends_with(".png") || name.ends_with(".jpg");
    zip_set_file_compression(z, static_cast<zip_uint64_t>(i), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    // Without a set time each entry would carry the current one, and equal entries would give
    // different bytes.
    zip_file_set_mtime(z, static_cast<zip_uint64_t>(i), kFixedTime, 0);
  }
  // The archive is written here, so its size can be asked for only after this call.
  if (zip_close(z) != 0) throw std::runtime_error("zip close failed");
  zip_source_open(src);
  // Seeking to the end and asking for the position gives the size; the second seek goes back for
  // the read.
  zip_source_seek(src, 0, SEEK_END);
  zip_int64_t size = zip_source_tell(src);
  zip_source_seek(src, 0, SEEK_SET);
  std::vector<uint8_t> out(prefix, 0);
  // The mark is cut to fit a short prefix: 605 gives eight letters and 597 zeros, 3 gives only
  // "RAV", and 0 gives none.
  std::memcpy(out.data(), "RAVIKPAK", std::min<size_t>(prefix, 8));
  out.resize(prefix + static_cast<size_t>(size));
  // The zip was built on its own, so the offsets inside it count from the end of the prefix, not
  // from the start of the result.
  zip_source_read(src, out.data() + prefix, static_cast<zip_uint64_t>(size));
  zip_source_close(src);
  // Gives back the extra reference taken at the start.
  zip_source_free(src);
  return out;
}

std::vector<uint8_t> TinyPng() {
  // A 1x1 red PNG.
  static const uint8_t png[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
                                0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
                                0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00, 0x0C, 0x49, 0x44, 0x41, 0x54, 0x08,
                                0xD7, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x18, 0xDD, 0x8D,
                                0xB0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  return {std::begin(png), std::end(png)};
}

std::vector<uint8_t> TinyWav() {
  // Two bytes per sample make 8820 bytes of data, and 8864 with the 44-byte header. The samples
  // keep the zeros the vector starts with.
  const uint32_t rate = 44100, frames = 4410, data = frames * 2;
  std::vector<uint8_t> w(44 + data, 0);
  auto u32 = [&](size_t at, uint32_t v) { std::memcpy(w.data() + at, &v, 4); };
  auto u16 = [&](size_t at, uint16_t v) { std::memcpy(w.data() + at, &v, 2); };
  std::memcpy(w.data(), "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 + 8820 = 8856 = 8864 - 8.
  u32(4, 36 + data);
  std::memcpy(w.data() + 8, "WAVEfmt ", 8);
  u32(16, 16);
  // The format fields: plain PCM, one channel, the sample rate, bytes per second, bytes per frame
  // and bits per sample. They must agree: 44100 frames of 2 bytes are 88200 bytes a second.
  u16(20, 1);
  u16(22, 1);
  u32(24, rate);
  u32(28, rate * 2);
  u16(32, 2);
  u16(34, 16);
  std::memcpy(w.data() + 36, "data", 4);
  u32(40, data);
  return w;
}

Scene Sedan() {
  Scene s;
  Mesh quad;
  // A 2 x 1 m panel facing -z (towards a viewer in front of the car), at x 0..2.
  quad.positions = {{0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {2, 0, 0}};
  quad.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  quad.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  quad.indices = {0, 1, 2, 0, 2, 3};
  quad.material = 0;
  s.meshes.push_back(quad);
  // In field order: metallic 0.6, roughness 0.2, picture 0.
  s.materials.push_back({"paint", {0.8f, 0.1f, 0.1f, 1}, 0.6f, 0.2f, 0});
  s.images.push_back(TinyPng());
  Node root{.name = "sedan", .children = {1, 2}};
  Node body{.name = "body", .position = {0.5f, 0.4f, 1.5f}, .mesh = 0};
  body.extras = tinygltf::Value(
      tinygltf::Value::Object{{"lod1", tinygltf::Value(15.0)}, {"paint", tinygltf::Value(std::string("body"))}});
  // Turned 30 degrees to the right about y: its forward leans to +x.
  Node door{.name = "door_fl", .position = {-0.9f, 0.5f, 0.3f}, .rotation = Euler(0, 30, 0), .children = {3}};
  // The position is relative to the door, so the door's turn carries the lamp sideways as well as
  // forward.
  Node lamp{.name = "lamp_front_l", .position = {0, 0, 2}};
  lamp.extras = tinygltf::Value(tinygltf::Value::Object{{"kind", tinygltf::Value(std::string("headlight"))},
                                                        {"slot", tinygltf::Value(3)},
                                                        {"on", tinygltf::Value(true)}});
  // The order is part of the contract: the children lists, the clip and the skin refer to body,
  // door and lamp as 1, 2 and 3.
  s.nodes = {root, body, door, lamp};
  return s;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  // Binary mode keeps newline bytes from being translated on platforms that do so; an existing
  // file is emptied first.
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fixture

// glTF binary → ModelTemplate. Every index, offset and count that comes from
// the file is checked here, before anything is read through it.
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/assets/gltf_reader.hpp"
#include "engine/assets/model.hpp"
#include "engine/assets/space.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text.hpp"

namespace ravik {

namespace {

namespace tg = tinygltf;

// Checked before a node is added, so a template holds at most 65536 nodes.
constexpr size_t kMaxNodes = 1u << 16;

// Keeps each picture's encoded bytes; decoding waits for the renderer.
bool KeepImageBytes(tg::Image* image, const int, std::string*, std::string*, int, int, const unsigned char* bytes,
                    int size, void*) {
  // The bytes are copied because the pointer belongs to the loader. Returning true tells tinygltf
  // that the image is dealt with, though nothing has been decoded.
  if (size > 0) image->image.assign(bytes, bytes + size);
  return true;
}

// A template never reaches outside its own bytes: no file is read for a
// buffer or image that names one.
bool NoFileExists(const std::string&, void*) { return false; }
// The path comes back unchanged, so nothing in it is expanded.
std::string NoExpand(const std::string& p, void*) { return p; }
bool NoRead(std::vector<unsigned char>*, std::string* err, const std::string& p, void*) {
  if (err) *err = "outside file " + p + " refused";
  return false;
}
bool NoWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// Copies one parsed glTF model into a template, a kind of data at a time. The methods share
// nodeMap and maxJoints, which sets their order: BuildNodes must run before ReadSkins and
// ReadAnimations, and maxJoints must be set before ReadMeshes. A method that returns false has
// recorded its reason with Fail, which ImportGlb then logs. The source string is held by reference
// and must outlive the importer.
struct Importer : GltfReader {
  const std::string& source;
  std::vector<int> nodeMap;  // glTF node index -> template node index, -1 when outside the tree
  // The largest joint count of the file's skins. Vertex joints are checked against it because a
  // mesh does not say which skin a node will pair it with.
  size_t maxJoints = 0;

  Importer(const tg::Model& model, const std::string& src) : GltfReader(model), source(src) {}

  // The node tree below the scene's one root, depth first. A node reached
  // twice (shared or in a cycle) is a fault.
  bool BuildNodes(ModelTemplate& t, int root) {
    nodeMap.assign(m.nodes.size(), -1);
    // An explicit stack instead of recursion, so a very deep tree in the file cannot exhaust the
    // call stack.
    std::vector<std::pair<int, int>> stack{{root, -1}};  // glTF index, template parent
    while (!stack.empty()) {
      // Copied out, not referenced, because the pop below destroys the element.
      auto [gi, parent] = stack.back();
      stack.pop_back();
      if (gi < 0 || static_cast<size_t>(gi) >= m.nodes.size()) return Fail(Cat("node ", gi, " does not exist"));
      if (nodeMap[static_cast<size_t>(gi)] >= 0) return Fail(Cat("node ", gi, " appears twice in the tree"));
      if (t.nodes.size() >= kMaxNodes) return Fail("too many nodes");
      const tg::Node& n = m.nodes[static_cast<size_t>(gi)];
      // The index is taken before the node is added, so the root gets 0 and a parent has a lower
      // index than its children. ModelTemplate::PathOf relies on 0 being the root.
      int ti = static_cast<int>(t.nodes.size());
      nodeMap[static_cast<size_t>(gi)] = ti;
      ModelNode node;
      node.name = n.name;
      node.parent = parent;
      // The extras are kept as JSON text, and only when they form an object. The text is there
      // because ImportGlb asks the loader to store it.
      if (!n.extras_json_string.empty() && n.extras.IsObject()) node.extras = n.extras_json_string;
      if (!ReadTransform(n, node, gi)) return false;
      if (n.mesh >= 0) {
        if (static_cast<size_t>(n.mesh) >= m.meshes.size()) return Fail(Cat("node ", gi, " names mesh ", n.mesh));
        node.mesh = n.mesh;  // same numbering as the file's meshes
      }
      if (n.skin >= 0) {
        if (static_cast<size_t>(n.skin) >= m.skins.size()) return Fail(Cat("node ", gi, " names skin ", n.skin));
        node.skin = n.skin;
      }
      if (parent >= 0) t.nodes[static_cast<size_t>(parent)].children.push_back(ti);
      // This may move the whole array, which is why parents are carried as indices and not as
      // pointers.
      t.nodes.push_back(std::move(node));
      // Pushed in reverse so children come out in file order.
      for (auto it = n.children.rbegin(); it != n.children.rend(); ++it) stack.push_back({*it, ti});
    }
    return true;
  }

  // A 16-number matrix takes precedence over separate translation, rotation and scale. A part the
  // file leaves out keeps ModelNode's default, while a part with the wrong number of values is a
  // fault.
  bool ReadTransform(const tg::Node& n, ModelNode& out, int gi) {
    auto finite = [](const std::vector<double>& v) {
      return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); });
    };
    // Empty lists pass this test, so parts that are left out are not mistaken for bad ones.
    if (!finite(n.matrix) || !finite(n.translation) || !finite(n.rotation) || !finite(n.scale))
      return Fail(Cat("node ", gi, " has a transform that is not a number"));
    if (n.matrix.size() == 16) {
      // glTF stores matrices by column, as glm does: number 12 lands in mat[3][0], the x of the
      // translation.
      Mat4 mat;
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) mat[c][r] = static_cast<float>(n.matrix[static_cast<size_t>(c * 4 + r)]);
      // Converted as a whole matrix before it is split, so the three parts already belong to the
      // game's space.
      DecomposeTRS(GltfToGame(mat), out.position, out.rotation, out.scale);
      return true;
    }
    if (!n.matrix.empty()) return Fail(Cat("node ", gi, " has a matrix of ", n.matrix.size(), " numbers"));
    if (n.translation.size() == 3)
      out.position = GltfToGame(Vec3(n.translation[0], n.translation[1], n.translation[2]));
    else if (!n.translation.empty())
      return Fail(Cat("node ", gi, " has a malformed translation"));
    if (n.rotation.size() == 4)
      out.rotation = GltfToGame(static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]),
                                static_cast<float>(n.rotation[2]), static_cast<float>(n.rotation[3]));
    else if (!n.rotation.empty())
      return Fail(Cat("node ", gi, " has a malformed rotation"));
    // Scale is copied without conversion, since mirroring an axis does not change the scaling
    // along the axes.
    if (n.scale.size() == 3)
      out.scale = Vec3(n.scale[0], n.scale[1], n.scale[2]);
    else if (!n.scale.empty())
      return Fail(Cat("node ", gi, " has a malformed scale"));
    return true;
  }

  // Gives the image index behind a texture, -1 when the material names no texture, or -2 after
  // recording a fault. The index also fits the template's images, because ReadImages keeps the
  // file's numbering.
  int ImageOf(int textureIndex) {
    if (textureIndex < 0) return -1;
    if (static_cast<size_t>(textureIndex) >= m.textures.size()) {
      Fail(Cat("texture ", textureIndex, " does not exist"));
      return -2;
    }
    int src = m.textures[static_cast<size_t>(textureIndex)].source;
    if (src < 0 || static_cast<size_t>(src) >= m.images.size()) {
      Fail(Cat("texture ", textureIndex, " names image ", src, ", which does not exist"));
      return -2;
    }
    return src;
  }

  bool ReadMaterials(ModelTemplate& t) {
    for (const tg::Material& mat : m.materials) {
      ModelMaterial o;
      o.name = mat.name;
      const auto& pbr = mat.pbrMetallicRoughness;
      // Without exactly four numbers the material keeps its default base colour.
      if (pbr.baseColorFactor.size() == 4)
        o.baseColor = Color(static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                            static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3]));
      o.metallic = std::clamp(static_cast<float>(pbr.metallicFactor), 0.f, 1.f);
      o.roughness = std::clamp(static_cast<float>(pbr.roughnessFactor), 0.f, 1.f);
      if (mat.emissiveFactor.size() == 3)
        o.emissive = Vec3(mat.emissiveFactor[0], mat.emissiveFactor[1], mat.emissiveFactor[2]);
      // Lamps brighter than a factor of 1 carry the rest as a strength.
      if (auto ext = mat.extensions.find("KHR_materials_emissive_strength"); ext != mat.extensions.end()) {
        const tg::Value& s = ext->second.Get("emissiveStrength");
        // An emissive factor of 0.5 with strength 4 becomes 2. A strength that is missing,
        // negative or not a number leaves the factor as it is.
        if (s.IsNumber() && s.GetNumberAsDouble() >= 0) o.emissive *= static_cast<float>(s.GetNumberAsDouble());
      }
      // An alpha mode other than BLEND or MASK is treated as opaque.
      o.alpha = mat.alphaMode == "BLEND"  ? ModelAlpha::Blend
                : mat.alphaMode == "MASK" ? ModelAlpha::Mask
                                          : ModelAlpha::Opaque;
      o.alphaCutoff = static_cast<float>(mat.alphaCutoff);
      o.doubleSided = mat.doubleSided;
      o.baseColorImage = ImageOf(pbr.baseColorTexture.index);
      o.normalImage = ImageOf(mat.normalTexture.index);
      o.emissiveImage = ImageOf(mat.emissiveTexture.index);
      // -1 is a valid answer here, meaning no texture; only -2 stops the import.
      if (o.baseColorImage < -1 || o.normalImage < -1 || o.emissiveImage < -1) return false;
      t.materials.push_back(std::move(o));
    }
    return true;
  }

  bool ReadImages(ModelTemplate& t) {
    for (size_t i = 0; i < m.images.size(); ++i) {
      const tg::Image& img = m.images[i];
      ModelImage o;
      o.name = img.name;
      o.mimeType = img.mimeType;
      // An image stored in a buffer view is copied from there, so the template does not depend on
      // the parsed model, which goes away when ImportGlb returns.
      if (img.bufferView >= 0) {
        const uint8_t* data;
        uint64_t length, stride;
        if (!ViewBytes(img.bufferView, data, length, stride)) return false;
        o.bytes.assign(data, data + length);
      } else {
        o.bytes = img.image;  // a data address, decoded by the loader
      }
      if (o.bytes.empty()) Log::Warn(Cat(source, ": image ", i, " (", img.name, ") has no bytes"));
      // Added even when it has no bytes, because materials refer to images by position and a gap
      // would shift the later ones.
      t.images.push_back(std::move(o));
    }
    return true;
  }

  // Joins the primitives of a mesh into one set of vertex arrays and one index array, with a
  // submesh for each primitive that is kept. Optional attributes must stay as long as the
  // positions, so a primitive that lacks one gets filler values whenever another primitive of the
  // mesh has it. The materials list runs parallel to the submeshes.
  bool ReadMeshes(ModelTemplate& t) {
    for (size_t mi = 0; mi < m.meshes.size(); ++mi) {
      const tg::Mesh& mesh = m.meshes[mi];
      ModelMesh out;
      MeshData& d = out.data;
      d.name = mesh.name;
      // Which optional attributes any primitive has: every vertex then gets them.
      bool hasN = false, hasT = false, hasUv0 = false, hasUv1 = false, hasC = false, hasJ = false;
      for (const auto& p : mesh.primitives) {
        hasN |= p.attributes.count("NORMAL") > 0;
        hasT |= p.attributes.count("TANGENT") > 0;
        hasUv0 |= p.attributes.count("TEXCOORD_0") > 0;
        hasUv1 |= p.attributes.count("TEXCOORD_1") > 0;
        hasC |= p.attributes.count("COLOR_0") > 0;
        hasJ |= p.attributes.count("JOINTS_0") > 0 && p.attributes.count("WEIGHTS_0") > 0;
      }
      for (size_t pi = 0; pi < mesh.primitives.size(); ++pi) {
        const tg::Primitive& p = mesh.primitives[pi];
        std::string what = Cat("mesh ", mi, " (", mesh.name, ") primitive ", pi);
        // -1 is tinygltf's value for a mode that was not set, and it counts as triangles.
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) {
          Log::Warn(Cat(source, ": ", what, " is not made of triangles; skipped"));
          continue;
        }
        auto pos = p.attributes.find("POSITION");
        if (pos == p.attributes.end()) return Fail(what + " has no positions");
        std::vector<float> f;
        if (!ReadFloats(pos->second, TINYGLTF_TYPE_VEC3, f, what.c_str())) return false;
        // base is where this primitive's vertices begin in the joined arrays, and n is how many it
        // adds.
        const size_t base = d.positions.size(), n = f.size() / 3;
        // The limit applies to the running total of the mesh, not to one primitive.
        if (base + n > kMaxElements) return Fail(what + ": too many vertices");
        for (size_t i = 0; i < n; ++i) d.positions.push_back(GltfToGame(Vec3(f[3 * i], f[3 * i + 1], f[3 * i + 2])));

        // Returns 1 when the attribute was read, 0 when this primitive lacks it and -1 after a
        // fault. The count check is what lets the loops below index dst up to n without further
        // tests. They reuse f, whose positions have already been copied out.
        auto attr = [&](const char* name, int type, bool normInts, std::vector<float>& dst) -> int {
          auto it = p.attributes.find(name);
          if (it == p.attributes.end()) return 0;
          if (!ReadFloats(it->second, type, dst, (what + " " + name).c_str(), normInts)) return -1;
          if (dst.size() != n * static_cast<size_t>(ComponentCount(type))) {
            Fail(Cat(what, ": ", name, " has another count than the positions"));
            return -1;
          }
          return 1;
        };
        if (hasN) {
          int r = attr("NORMAL", TINYGLTF_TYPE_VEC3, false, f);
          if (r < 0) return false;
          // A primitive without normals gets straight up as filler.
          for (size_t i = 0; i < n; ++i)
            d.normals.push_back(r ? GltfToGame(Vec3(f[3 * i], f[3 * i + 1], f[3 * i + 2])) : Vec3(0, 1, 0));
        }
        if (hasT) {
          int r = attr("TANGENT", TINYGLTF_TYPE_VEC4, false, f);
          if (r < 0) return false;
          for (size_t i = 0; i < n; ++i)
            d.tangents.push_back(r ? Vec4(-f[4 * i], f[4 * i + 1], f[4 * i + 2], f[4 * i + 3]) : Vec4(1, 0, 0, 1));
        }
        for (auto [on, name, dst] :
             {std::tuple{hasUv0, "TEXCOORD_0", &d.uv0}, std::tuple{hasUv1, "TEXCOORD_1", &d.uv1}}) {
          if (!on) continue;
          int r = attr(name, TINYGLTF_TYPE_VEC2, true, f);
          if (r < 0) return false;
          // Filler coordinates are (0, 0).
          for (size_t i = 0; i < n; ++i) dst->push_back(r ? Vec2(f[2 * i], f[2 * i + 1]) : Vec2(0));
        }
        if (hasC) {
          auto it = p.attributes.find("COLOR_0");
          // COLOR_0 may have three or four components, so the accessor is looked at before it is
          // read. Its index comes from the file and is checked first.
          int type = it != p.attributes.end() && static_cast<size_t>(it->second) < m.accessors.size()
                         ? m.accessors[static_cast<size_t>(it->second)].type
                         : TINYGLTF_TYPE_VEC4;
          // Anything that is not VEC3 is requested as VEC4.
          if (type != TINYGLTF_TYPE_VEC3) type = TINYGLTF_TYPE_VEC4;
          int r = attr("COLOR_0", type, true, f);
          if (r < 0) return false;
          // White is the filler, and a three-component colour gets alpha 1.
          for (size_t i = 0; i < n; ++i)
            d.colors.push_back(!r                           ? Vec4(1)
                               : type == TINYGLTF_TYPE_VEC3 ? Vec4(f[3 * i], f[3 * i + 1], f[3 * i + 2], 1)
                                                            : Vec4(f[4 * i], f[4 * i + 1], f[4 * i + 2], f[4 * i + 3]));
        }
        if (hasJ) {
          std::vector<uint32_t> j;
          auto jt = p.attributes.find("JOINTS_0");
          // Joints and weights are useful only as a pair. A primitive with just one of them is
          // treated as having neither, and its vertices are bound fully to joint 0.
          bool has = jt != p.attributes.end() && p.attributes.count("WEIGHTS_0");
          if (has) {
            if (!ReadUInts(jt->second, TINYGLTF_TYPE_VEC4, j, (what + " JOINTS_0").c_str())) return false;
            if (j.size() != n * 4) return Fail(what + ": JOINTS_0 has another count than the positions");
            // From here f holds the weights and j the joints, four of each per vertex.
            if (attr("WEIGHTS_0", TINYGLTF_TYPE_VEC4, true, f) < 0) return false;
          }
          for (size_t i = 0; i < n; ++i) {
            glm::u16vec4 ji(0);
            Vec4 w(1, 0, 0, 0);
            if (has) {
              for (int c = 0; c < 4; ++c) {
                uint32_t v = j[4 * i + static_cast<size_t>(c)];
                // A joint out of range is a fault only when its weight is above zero. With 30
                // joints, joint 255 at weight 0 is an unused slot and becomes joint 0.
                if (v >= maxJoints && f[4 * i + static_cast<size_t>(c)] > 0)
                  return Fail(Cat(what, ": joint ", v, " is beyond the skins' ", maxJoints, " joints"));
                ji[c] = static_cast<uint16_t>(v < maxJoints ? v : 0);
              }
              w = Vec4(f[4 * i], f[4 * i + 1], f[4 * i + 2], f[4 * i + 3]);
              // Weights are scaled to add up to 1: (2, 1, 1, 0) has sum 4 and becomes (0.5, 0.25,
              // 0.25, 0). A sum of zero would divide by zero, so the first slot then gets the full
              // weight.
              float sum = w.x + w.y + w.z + w.w;
              w = sum > 0 ? w / sum : Vec4(1, 0, 0, 0);
            }
            d.joints.push_back(ji);
            d.weights.push_back(w);
          }
        }

        MeshData::SubMesh sub;
        // Taken before this primitive's indices are added, so it marks where they start.
        sub.firstIndex = static_cast<uint32_t>(d.indices.size());
        std::vector<uint32_t> idx;
        if (p.indices >= 0) {
          if (!ReadUInts(p.indices, TINYGLTF_TYPE_SCALAR, idx, (what + " indices").c_str())) return false;
        } else {
          // Without an index list the vertices are used in file order, three to a triangle.
          idx.resize(n);
          for (size_t i = 0; i < n; ++i) idx[i] = static_cast<uint32_t>(i);
        }
        // The winding loop below reads three indices at a time and would run past the end on a
        // partial triangle.
        if (idx.size() % 3) return Fail(Cat(what, ": ", idx.size(), " indices is not whole triangles"));
        // Indices are compared with this primitive's own vertex count, before base is added;
        // otherwise a bad one could land on a neighbour's vertices.
        for (uint32_t i : idx)
          if (i >= n) return Fail(Cat(what, ": index ", i, " is beyond its ", n, " vertices"));
        // Reversed winding: the mirror turned every triangle inside out.
        for (size_t i = 0; i < idx.size(); i += 3) {
          // With base 100, the triangle 0, 1, 2 is stored as 100, 102, 101.
          d.indices.push_back(static_cast<uint32_t>(base) + idx[i]);
          d.indices.push_back(static_cast<uint32_t>(base) + idx[i + 2]);
          d.indices.push_back(static_cast<uint32_t>(base) + idx[i + 1]);
        }
        sub.indexCount = static_cast<uint32_t>(idx.size());
        d.submeshes.push_back(sub);
        if (p.material >= 0 && static_cast<size_t>(p.material) >= m.materials.size())
          return Fail(Cat(what, " names material ", p.material, ", which does not exist"));
        // -1, for no material, is kept so that the list stays in step with the submeshes.
        out.materials.push_back(p.material);
      }
      if (!d.positions.empty()) {
        // The box starts at the first vertex, not at the origin, which may lie outside the mesh.
        d.bounds.min = d.bounds.max = d.positions[0];
        for (const Vec3& v : d.positions) d.bounds.Encapsulate(v);
      }
      // Added even when its primitives were all skipped, because nodes refer to meshes by the
      // file's numbering.
      t.meshes.push_back(std::move(out));
    }
    return true;
  }

  // Turns the glTF node numbers of joints into template node numbers through nodeMap. A joint
  // outside the tree is a fault, because vertices refer to joints by position and none can be left
  // out.
  bool ReadSkins(ModelTemplate& t) {
    for (size_t si = 0; si < m.skins.size(); ++si) {
      const tg::Skin& s = m.skins[si];
      ModelSkin o;
      o.name = s.name;
      for (int j : s.joints) {
        if (j < 0 || static_cast<size_t>(j) >= nodeMap.size() || nodeMap[static_cast<size_t>(j)] < 0)
          return Fail(Cat("skin ", si, " names joint node ", j, ", which is not in the template"));
        o.joints.push_back(nodeMap[static_cast<size_t>(j)]);
      }
      // Unlike a joint, a skeleton node outside the tree is no fault; it is stored as -1.
      if (s.skeleton >= 0)
        o.skeleton = static_cast<size_t>(s.skeleton) < nodeMap.size() ? nodeMap[static_cast<size_t>(s.skeleton)] : -1;
      if (s.inverseBindMatrices >= 0) {
        std::vector<float> f;
        if (!ReadFloats(s.inverseBindMatrices, TINYGLTF_TYPE_MAT4, f, "inverse bind matrices")) return false;
        // Extra matrices are accepted and ignored; too few would make the loop below read past the
        // end.
        if (f.size() / 16 < o.joints.size()) return Fail(Cat("skin ", si, " has fewer bind matrices than joints"));
        for (size_t j = 0; j < o.joints.size(); ++j) {
          Mat4 mat;
          // Both sides hold 16 floats column by column, so the bytes can be copied as they are.
          std::memcpy(&mat[0][0], &f[16 * j], sizeof mat);
          o.inverseBind.push_back(GltfToGame(mat));
        }
      } else {
        // glTF defines missing bind matrices as identity.
        o.inverseBind.assign(o.joints.size(), Mat4(1));
      }
      t.skins.push_back(std::move(o));
    }
    return true;
  }

  // Makes one clip per animation and drops channels that target nodes outside the tree or paths
  // other than translation, rotation and scale. A clip is added even when no channel is left, so
  // the file's numbering holds.
  bool ReadAnimations(ModelTemplate& t) {
    for (size_t ai = 0; ai < m.animations.size(); ++ai) {
      const tg::Animation& a = m.animations[ai];
      AnimClipData clip;
      clip.name = a.name;
      for (size_t ci = 0; ci < a.channels.size(); ++ci) {
        const tg::AnimationChannel& c = a.channels[ci];
        std::string what = Cat("animation ", ai, " (", a.name, ") channel ", ci);
        if (c.target_node < 0 || static_cast<size_t>(c.target_node) >= nodeMap.size())
          return Fail(what + " targets a node that does not exist");
        if (nodeMap[static_cast<size_t>(c.target_node)] < 0) continue;  // outside the template's tree
        AnimChannel ch;
        ch.node = nodeMap[static_cast<size_t>(c.target_node)];
        // Numbers per value: three for translation and scale, four for rotation. It sets the
        // accessor type asked for and the step through the values.
        int comps;
        if (c.target_path == "translation")
          ch.path = AnimPath::Position, comps = 3;
        else if (c.target_path == "rotation")
          ch.path = AnimPath::Rotation, comps = 4;
        else if (c.target_path == "scale")
          ch.path = AnimPath::Scale, comps = 3;
        else
          continue;  // morph weights: not used by the game
        if (c.sampler < 0 || static_cast<size_t>(c.sampler) >= a.samplers.size())
          return Fail(what + " names a sampler that does not exist");
        const tg::AnimationSampler& s = a.samplers[static_cast<size_t>(c.sampler)];
        ch.interpolation = s.interpolation == "STEP"          ? AnimInterpolation::Step
                           : s.interpolation == "CUBICSPLINE" ? AnimInterpolation::CubicSpline
                                                              : AnimInterpolation::Linear;
        if (!ReadFloats(s.input, TINYGLTF_TYPE_SCALAR, ch.times, what.c_str())) return false;
        // Equal neighbouring times are allowed; only a step backwards is refused.
        for (size_t i = 1; i < ch.times.size(); ++i)
          if (ch.times[i] < ch.times[i - 1]) return Fail(what + ": key times go backwards");
        std::vector<float> v;
        if (!ReadFloats(s.output, comps == 3 ? TINYGLTF_TYPE_VEC3 : TINYGLTF_TYPE_VEC4, v, what.c_str(), true))
          return false;
        // A cubic spline stores an in-tangent, a value and an out-tangent for each key. Ten
        // rotation keys therefore need 10 * 3 * 4 = 120 numbers, against 40 for the other modes.
        size_t perKey = ch.interpolation == AnimInterpolation::CubicSpline ? 3 : 1;
        if (v.size() != ch.times.size() * perKey * static_cast<size_t>(comps))
          return Fail(what + ": values and key times do not match");
        for (size_t i = 0; i < v.size(); i += static_cast<size_t>(comps)) {
          if (ch.path == AnimPath::Rotation) {
            Quat q = GltfToGame(v[i], v[i + 1], v[i + 2], v[i + 3]);
            // Channels share one Vec4 layout: a rotation fills x, y, z and w, while positions and
            // scales leave w at 0.
            ch.values.push_back(Vec4(q.x, q.y, q.z, q.w));
          } else if (ch.path == AnimPath::Position) {
            ch.values.push_back(Vec4(GltfToGame(Vec3(v[i], v[i + 1], v[i + 2])), 0));
          } else {
            ch.values.push_back(Vec4(v[i], v[i + 1], v[i + 2], 0));
          }
        }
        clip.length = std::max(clip.length, ch.times.back());
        clip.channels.push_back(std::move(ch));
      }
      t.animations.push_back(std::move(clip));
    }
    return true;
  }
};

}  // namespace

// The pointer refers into nodes, so it is good only while the template lives and its node list is
// unchanged.
const ModelNode* ModelTemplate::FindNode(std::string_view nodeName) const {
  int i = FindNodeIndex(nodeName);
  return i < 0 ? nullptr : &nodes[static_cast<size_t>(i)];
}

// When names repeat, the first in depth-first order wins. The search is linear.
int ModelTemplate::FindNodeIndex(std::string_view nodeName) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == nodeName) return static_cast<int>(i);
  return -1;
}

// Walks up through the parents and puts each name in front. The root's own name is left out, so a
// handle on a door under the root gives "door/handle", and the root itself or an index out of
// range gives an empty path.
std::string ModelTemplate::PathOf(int node) const {
  std::string path;
  while (node > 0 && static_cast<size_t>(node) < nodes.size()) {
    path = path.empty() ? nodes[static_cast<size_t>(node)].name : nodes[static_cast<size_t>(node)].name + "/" + path;
    node = nodes[static_cast<size_t>(node)].parent;
  }
  return path;
}

// Parses the binary with outside file access refused, then fills a template from the parsed model.
// A fault along the way is logged under sourceName and gives nullptr, so callers do not get a
// half-filled template.
std::shared_ptr<const ModelTemplate> ImportGlb(std::span<const uint8_t> glb, const std::string& sourceName) {
  tg::TinyGLTF loader;
  loader.SetImageLoader(KeepImageBytes, nullptr);
  loader.SetFsCallbacks(tg::FsCallbacks{NoFileExists, NoExpand, NoRead, NoWrite, nullptr});
  loader.SetStoreOriginalJSONForExtrasAndExtensions(true);
  tg::Model model;
  std::string err, warn;
  // tinygltf takes the length as an unsigned int, so a larger size would be cut down by the cast
  // below.
  if (glb.size() > std::numeric_limits<unsigned int>::max()) {
    Log::Error(Cat(sourceName, ": too large for a glTF binary"));
    return nullptr;
  }
  if (!loader.LoadBinaryFromMemory(&model, &err, &warn, glb.data(), static_cast<unsigned int>(glb.size()), "")) {
    Log::Error(Cat(sourceName, ": not a valid glTF binary: ", err.empty() ? "unreadable" : err));
    return nullptr;
  }
  auto t = std::make_shared<ModelTemplate>();
  t->source = sourceName;
  Importer im(model, sourceName);
  auto fail = [&] {
    Log::Error(Cat(sourceName, ": ", im.why().empty() ? "malformed" : im.why()));
    return nullptr;
  };
  // With no default scene named, a single scene is used; with several the choice would be unclear
  // and the import fails.
  int scene = model.defaultScene >= 0 ? model.defaultScene : (model.scenes.size() == 1 ? 0 : -1);
  if (scene < 0 || static_cast<size_t>(scene) >= model.scenes.size()) {
    im.Fail("has no default scene");
    return fail();
  }
  const auto& roots = model.scenes[static_cast<size_t>(scene)].nodes;
  if (roots.size() != 1) {
    im.Fail(Cat("its scene has ", roots.size(), " root nodes; a template has exactly one"));
    return fail();
  }
  // Must come before ReadMeshes, which would otherwise reject weighted joints against a limit of
  // 0.
  for (const auto& s : model.skins) im.maxJoints = std::max(im.maxJoints, s.joints.size());
  // The chain stops at the first fault. BuildNodes leads because skins and animations are
  // translated through the node map it fills.
  if (!im.BuildNodes(*t, roots[0]) || !im.ReadImages(*t) || !im.ReadMaterials(*t) || !im.ReadMeshes(*t) ||
      !im.ReadSkins(*t) || !im.ReadAnimations(*t))
    return fail();
  // The first node is the root, and it exists because BuildNodes succeeded. ContentFile::Template
  // compares this name with the one asked for.
  t->name = t->nodes[0].name;
  return t;
}

}  // namespace ravik

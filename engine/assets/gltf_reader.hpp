// Private to engine/assets: reading a glTF model's buffers with every index,
// offset, stride and count checked against what is really there.
#pragma once

#include <tiny_gltf.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ravik {

class GltfReader {
 public:
  // Far beyond any car or map we make; stops a forged count from allocating the machine.
  static constexpr uint64_t kMaxElements = 1u << 24;

  explicit GltfReader(const tinygltf::Model& model) : m(model) {}

  // Records the first fault; always false, so callers can `return Fail(...)`.
  bool Fail(std::string w);
  const std::string& why() const { return why_; }

  static int ComponentSize(int componentType);
  static int ComponentCount(int type);
  // Where a buffer view's bytes are, after checking that they exist.
  bool ViewBytes(int viewIndex, const uint8_t*& data, uint64_t& length, uint64_t& stride);
  // An accessor as floats, integers normalised when the file says so (or
  // `normalizeInts` for attributes that always are).
  bool ReadFloats(int index, int wantType, std::vector<float>& out, const char* what, bool normalizeInts = false);
  // Indices and joint numbers: unsigned integers only, read exactly.
  bool ReadUInts(int index, int wantType, std::vector<uint32_t>& out, const char* what);

 protected:
  const tinygltf::Model& m;

 private:
  struct Elements {
    const tinygltf::Accessor* a = nullptr;
    const uint8_t* first = nullptr;
    uint64_t stride = 0;
    int comps = 0, csize = 0;
  };
  bool Locate(int index, int wantType, const char* what, Elements& e);
  std::string why_;
};

}  // namespace ravik

/*
 * Turns accessors of a parsed glTF model into flat arrays of floats or unsigned integers, refusing
 * whatever does not fit its buffer. ReadFloats and ReadUInts both go through Locate, which checks
 * the accessor and asks ViewBytes for the bytes behind it; only then do they walk the elements by
 * stride. Every refusal goes through Fail, so callers test the returned bool and find the reason
 * in why_.
 */
#include "engine/assets/gltf_reader.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/text.hpp"

namespace ravik {

// The first message wins and nothing here clears it, so a reader that has failed once keeps
// reporting that fault, even if later reads succeed.
bool GltfReader::Fail(std::string w) {
  if (why_.empty()) why_ = std::move(w);
  return false;
}

int GltfReader::ComponentSize(int type) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return 4;
    default:
      return 0;
  }
}
// Zero marks a type that is not handled, MAT2 and MAT3 among them; Locate turns it into a failure.
int GltfReader::ComponentCount(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR:
      return 1;
    case TINYGLTF_TYPE_VEC2:
      return 2;
    case TINYGLTF_TYPE_VEC3:
      return 3;
    case TINYGLTF_TYPE_VEC4:
      return 4;
    case TINYGLTF_TYPE_MAT4:
      return 16;
    default:
      return 0;
  }
}

// The outputs are written only on success, and data points into the model's own buffer rather than
// a copy. A stride of 0 is passed on as is for Locate to resolve.
bool GltfReader::ViewBytes(int viewIndex, const uint8_t*& data, uint64_t& length, uint64_t& stride) {
  if (viewIndex < 0 || static_cast<size_t>(viewIndex) >= m.bufferViews.size())
    return Fail(Cat("buffer view ", viewIndex, " does not exist"));
  const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(viewIndex)];
  if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= m.buffers.size())
    return Fail(Cat("buffer view ", viewIndex, " names buffer ", v.buffer, ", which does not exist"));
  const auto& buf = m.buffers[static_cast<size_t>(v.buffer)].data;
  uint64_t off = v.byteOffset, len = v.byteLength;
  // Comparing len with what is left after off avoids a sum that could wrap. With a 100-byte
  // buffer, off 96 and len 8, 8 > 4 is refused.
  if (off > buf.size() || len > buf.size() - off)
    return Fail(Cat("buffer view ", viewIndex, " (", off, " + ", len, " bytes) runs past its buffer of ", buf.size()));
  data = buf.data() + off;
  length = len;
  stride = v.byteStride;
  return true;
}

// Fills e step by step, so its fields may be used only when this returns true.
bool GltfReader::Locate(int index, int wantType, const char* what, Elements& e) {
  if (index < 0 || static_cast<size_t>(index) >= m.accessors.size())
    return Fail(Cat(what, ": accessor ", index, " does not exist"));
  const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
  if (a.type != wantType) return Fail(Cat(what, ": accessor ", index, " has the wrong type"));
  e.a = &a;
  e.comps = ComponentCount(a.type);
  e.csize = ComponentSize(a.componentType);
  if (!e.comps || !e.csize) return Fail(Cat(what, ": accessor ", index, " has an unknown component type"));
  if (a.sparse.isSparse) return Fail(Cat(what, ": accessor ", index, " is sparse, which is not supported"));
  // Refusing zero here also keeps count - 1 from wrapping in the size sum below.
  if (a.count == 0 || a.count > kMaxElements)
    return Fail(Cat(what, ": accessor ", index, " has ", a.count, " elements"));
  const uint8_t* data;
  uint64_t length;
  if (!ViewBytes(a.bufferView, data, length, e.stride)) return false;
  uint64_t elem = static_cast<uint64_t>(e.comps) * static_cast<uint64_t>(e.csize);
  // A stride of 0 means tightly packed: float VEC3 elements then step by 12 bytes.
  if (e.stride == 0) e.stride = elem;
  if (e.stride < elem) return Fail(Cat(what, ": accessor ", index, " has a stride shorter than its element"));
  // Each term is checked against the view first, so the sum below cannot wrap around.
  if (a.byteOffset > length || e.stride > length || elem > length)
    return Fail(Cat(what, ": accessor ", index, " starts or steps past its view of ", length, " bytes"));
  // The last element needs only its own bytes, not a full stride. Three float VEC3s at offset 4
  // with stride 16 need 4 + 32 + 12 = 48 bytes.
  uint64_t need = static_cast<uint64_t>(a.byteOffset) + e.stride * (a.count - 1) + elem;
  if (need > length) return Fail(Cat(what, ": accessor ", index, " needs ", need, " bytes of a view of ", length));
  e.first = data + a.byteOffset;
  return true;
}

// Writes count * comps floats, element after element, with any stride gaps dropped. A failure in
// mid-read leaves out partly filled, so use it only on true.
bool GltfReader::ReadFloats(int index, int wantType, std::vector<float>& out, const char* what, bool normalizeInts) {
  Elements e;
  if (!Locate(index, wantType, what, e)) return false;
  bool norm = e.a->normalized || normalizeInts;
  out.resize(e.a->count * static_cast<size_t>(e.comps));
  const uint8_t* p = e.first;
  for (size_t i = 0; i < e.a->count; ++i, p += e.stride) {
    for (int c = 0; c < e.comps; ++c) {
      const uint8_t* q = p + c * e.csize;
      float v = 0;
      switch (e.a->componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
          // Copying with memcpy avoids a misaligned read, since offset and stride are not checked
          // for alignment.
          std::memcpy(&v, q, 4);
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
          v = norm ? q[0] / 255.f : q[0];
          break;
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
          int8_t s;
          std::memcpy(&s, q, 1);
          // The signed range has one extra negative value: -128 / 127 is about -1.008, so it is
          // clamped to -1.
          v = norm ? std::max(s / 127.f, -1.f) : s;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          uint16_t s;
          std::memcpy(&s, q, 2);
          v = norm ? s / 65535.f : s;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
          int16_t s;
          std::memcpy(&s, q, 2);
          v = norm ? std::max(s / 32767.f, -1.f) : s;
          break;
        }
        // Only unsigned int gets here, because Locate has refused unknown types. It is never
        // normalised, and values above 2^24 may be rounded.
        default: {
          uint32_t s;
          std::memcpy(&s, q, 4);
          v = static_cast<float>(s);
          break;
        }
      }
      if (!std::isfinite(v)) return Fail(Cat(what, ": accessor ", index, " holds a value that is not a number"));
      out[i * static_cast<size_t>(e.comps) + static_cast<size_t>(c)] = v;
    }
  }
  return true;
}

bool GltfReader::ReadUInts(int index, int wantType, std::vector<uint32_t>& out, const char* what) {
  Elements e;
  if (!Locate(index, wantType, what, e)) return false;
  // Signed and float components are refused, which leaves the size alone to tell the three
  // accepted types apart below.
  if (e.a->componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
      e.a->componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
      e.a->componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
    return Fail(Cat(what, ": accessor ", index, " is not of unsigned integers"));
  out.resize(e.a->count * static_cast<size_t>(e.comps));
  const uint8_t* p = e.first;
  for (size_t i = 0; i < e.a->count; ++i, p += e.stride)
    for (int c = 0; c < e.comps; ++c) {
      const uint8_t* q = p + c * e.csize;
      uint32_t v = 0;
      if (e.csize == 1) {
        v = q[0];
      } else if (e.csize == 2) {
        uint16_t s;
        std::memcpy(&s, q, 2);
        v = s;
      } else {
        std::memcpy(&v, q, 4);
      }
      out[i * static_cast<size_t>(e.comps) + static_cast<size_t>(c)] = v;
    }
  return true;
}

}  // namespace ravik

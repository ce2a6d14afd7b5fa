/*
 * Reads dynamically typed values without throwing: an accessor asked for the wrong kind returns a
 * neutral default. The vector and quaternion readers build on isFloats, which checks length,
 * element type and finiteness first.
 */
#include "engine/net/value.hpp"

#include <cmath>

namespace ravik::net {

namespace {
// The accessors return references, so their defaults need static storage rather than a temporary.
const std::string kNoString;
const Bytes kNoBytes;
const Args kNoArgs;
const Properties kNoMap;
}  // namespace

bool Value::isFloats(size_t n) const {
  if (!isArray()) return false;
  const Args& a = asArray();
  if (a.size() != n) return false;
  for (const Value& v : a)
    if (!v.isNumber() || !std::isfinite(v.asFloat())) return false;
  return true;
}

float Value::asFloat() const {
  if (isFloat()) return std::get<float>(v_);
  // Integers beyond 2^24 can lose precision: 16777217 becomes 16777216.
  if (isInt()) return float(std::get<int64_t>(v_));
  return 0;
}
const std::string& Value::asString() const { return isString() ? std::get<std::string>(v_) : kNoString; }
const Bytes& Value::asBytes() const { return isBytes() ? std::get<Bytes>(v_) : kNoBytes; }
const Args& Value::asArray() const { return isArray() ? std::get<Args>(v_) : kNoArgs; }
const Properties& Value::asMap() const { return isMap() ? std::get<Properties>(v_) : kNoMap; }

ravik::Vec3 Value::asVec3() const {
  if (!isFloats(3)) return {};
  const Args& a = asArray();
  return {a[0].asFloat(), a[1].asFloat(), a[2].asFloat()};
}
ravik::Quat Value::asQuat() const {
  if (!isFloats(4)) return {1, 0, 0, 0};
  const Args& a = asArray();
  // The array holds x, y, z, w, but the constructor takes w first: {0, 0, 0, 1} gives the
  // identity.
  return ravik::Quat(a[3].asFloat(), a[0].asFloat(), a[1].asFloat(), a[2].asFloat());
}

// The result points into props and lasts only as long as that entry does.
const Value* Find(const Properties& props, std::string_view name) {
  for (auto& [k, v] : props)
    if (k == name) return &v;
  return nullptr;
}

bool HasKind(char letter, const Value& v) {
  switch (letter) {
    case 'i':
      return v.isInt();
    case 'b':
      return v.isBool();
    case 's':
      return v.isString();
    case 'y':
      return v.isBytes();
    case 'a':
      return v.isArray();
    case 'm':
      return v.isMap();
  }
  return false;
}

}  // namespace ravik::net

// A dynamic value: what remote-call arguments, stream values and room
// properties are made of.
//
//   Args args{Value(true), Value(3), Value::Vec3({1, 2, 3}), Value("hi")};
//   if (args[1].isInt()) int gear = int(args[1].asInt());
//   Vec3 p = args[2].asVec3();
//
// Floats travel as 32-bit floats. A 3-float vector is an array of three
// numbers, a quaternion an array of four (x, y, z, w).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"

namespace ravik::net {

class Value;
using Args = std::vector<Value>;
using Bytes = std::vector<uint8_t>;
// Room properties: name → value, in the order they were set.
using Properties = std::vector<std::pair<std::string, Value>>;

class Value {
 public:
  enum class Kind : uint8_t { Nil, Bool, Int, Float, String, Bytes, Array, Map };

  Value() = default;
  Value(bool b) : v_(b) {}
  Value(int i) : v_(int64_t(i)) {}
  Value(int64_t i) : v_(i) {}
  Value(float f) : v_(f) {}
  Value(double f) : v_(float(f)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(net::Bytes b) : v_(std::move(b)) {}
  Value(Args a) : v_(std::move(a)) {}
  Value(Properties m) : v_(std::move(m)) {}
  static Value Vec3(ravik::Vec3 v) { return Value(Args{v.x, v.y, v.z}); }
  static Value Quat(ravik::Quat q) { return Value(Args{q.x, q.y, q.z, q.w}); }

  Kind kind() const { return Kind(v_.index()); }
  bool isNil() const { return kind() == Kind::Nil; }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isInt() const { return kind() == Kind::Int; }
  bool isFloat() const { return kind() == Kind::Float; }
  bool isNumber() const { return isInt() || isFloat(); }
  bool isString() const { return kind() == Kind::String; }
  bool isBytes() const { return kind() == Kind::Bytes; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isMap() const { return kind() == Kind::Map; }
  // A vector of `n` finite numbers.
  bool isFloats(size_t n) const;

  // Each reads a default (false, 0, empty) when the kind differs.
  bool asBool() const { return isBool() ? std::get<bool>(v_) : false; }
  int64_t asInt() const { return isInt() ? std::get<int64_t>(v_) : 0; }
  float asFloat() const;  // ints convert
  const std::string& asString() const;
  const net::Bytes& asBytes() const;
  const Args& asArray() const;
  const Properties& asMap() const;
  ravik::Vec3 asVec3() const;
  ravik::Quat asQuat() const;

  std::string& string() { return std::get<std::string>(v_); }
  Args& array() { return std::get<Args>(v_); }
  bool operator==(const Value& o) const = default;

 private:
  std::variant<std::monostate, bool, int64_t, float, std::string, net::Bytes, Args, Properties> v_;
};

// The property of that name, or nullptr.
const Value* Find(const Properties& props, std::string_view name);

// Whether `v` is of the kind one schema letter names: i int, b bool,
// s string, y bytes, a array, m map. False for any other letter.
bool HasKind(char letter, const Value& v);

}  // namespace ravik::net

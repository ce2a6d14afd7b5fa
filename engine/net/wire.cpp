/*
 * Turns messages and single values into MessagePack bytes and back. Encode and EncodeValue both
 * write through Pack, which recurses into arrays and maps. In the other direction DecodeValue
 * applies the size limits, lets msgpack parse, and has Convert copy the result into a Value;
 * Decode builds on that and checks the array against the row of kShapes for its type. Encoding
 * checks neither limits nor shapes, so a wrong message is only noticed by the receiver. The define
 * has to stand before msgpack.hpp, which reads it to do without Boost.
 */
#define MSGPACK_NO_BOOST
#include "engine/net/wire.hpp"

#include <msgpack.hpp>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace ravik::net {

namespace {

// Field kinds of each message, one letter a field:
// i int, b bool, s string, y bytes, a array, m map.
struct Shape {
  Msg type;
  std::string_view fields;
};
// Rows are found by type, so their order is free, but a Msg without a row decodes as UnknownType.
// The letters must follow the order in which senders fill the fields: CreateRoom's "ssibbmy" is
// seven fields, hence an array of eight with the type in front. Both directions share the table,
// so Decode accepts either side's messages and the reader tells them apart by type.
constexpr Shape kShapes[] = {
    {Msg::Hello, "iss"},      {Msg::JoinLobby, "s"},     {Msg::LeaveLobby, ""},         {Msg::CreateRoom, "ssibbmy"},
    {Msg::JoinRoom, "sy"},    {Msg::JoinRandom, "s"},    {Msg::LeaveRoom, ""},          {Msg::Instantiate, "saai"},
    {Msg::Destroy, "i"},      {Msg::Rpc, "isa"},         {Msg::Stream, "ia"},           {Msg::Kick, "i"},
    {Msg::ListAck, "i"},      {Msg::Welcome, "iyiy"},    {Msg::LobbyJoined, "s"},       {Msg::LobbyLeft, ""},
    {Msg::RoomList, "baiib"}, {Msg::RoomCreated, "s"},   {Msg::CreateFailed, "i"},      {Msg::JoinFailed, "ib"},
    {Msg::Redirect, "sis"},   {Msg::Joined, "simaii"},   {Msg::LoadScene, "i"},         {Msg::PlayerEntered, "is"},
    {Msg::PlayerLeft, "i"},   {Msg::MasterChanged, "i"}, {Msg::Instantiated, "iiisaa"}, {Msg::Destroyed, "ii"},
    {Msg::RpcCall, "iisa"},   {Msg::StreamData, "iia"},  {Msg::LeftRoom, "i"},          {Msg::JoinDone, ""},
    {Msg::PlayerCount, "i"},
};

// Takes the full 64-bit number rather than a Msg, so that 257 is not cut down to 1 and taken for
// Hello. A negative type wraps to a huge number and matches no row.
const Shape* ShapeOf(uint64_t type) {
  for (const Shape& s : kShapes)
    if (uint64_t(s.type) == type) return &s;
  return nullptr;
}

// Appends to `buf`, so nested calls write their elements right behind the header their caller has
// just packed. The header holds the element count, so exactly that many values must follow it.
void Pack(msgpack::sbuffer& buf, const Value& v) {
  msgpack::packer<msgpack::sbuffer> p(buf);
  switch (v.kind()) {
    case Value::Kind::Nil:
      p.pack_nil();
      break;
    case Value::Kind::Bool:
      v.asBool() ? p.pack_true() : p.pack_false();
      break;
    case Value::Kind::Int:
      p.pack_int64(v.asInt());
      break;
    case Value::Kind::Float: {
      // Written by hand: the packer turns a whole-numbered float into an int.
      float f = v.asFloat();
      uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      // The tag 0xca marks a 32-bit float, and the shifts put the high byte first whatever the
      // host's byte order: 1.0f has the bits 0x3f800000 and goes out as ca 3f 80 00 00.
      const char b[5] = {char(0xca), char(bits >> 24), char(bits >> 16), char(bits >> 8), char(bits)};
      buf.write(b, sizeof b);
      break;
    }
    case Value::Kind::String:
      p.pack_str(uint32_t(v.asString().size()));
      p.pack_str_body(v.asString().data(), uint32_t(v.asString().size()));
      break;
    case Value::Kind::Bytes:
      p.pack_bin(uint32_t(v.asBytes().size()));
      p.pack_bin_body(reinterpret_cast<const char*>(v.asBytes().data()), uint32_t(v.asBytes().size()));
      break;
    case Value::Kind::Array:
      p.pack_array(uint32_t(v.asArray().size()));
      for (const Value& e : v.asArray()) Pack(buf, e);
      break;
    case Value::Kind::Map:
      p.pack_map(uint32_t(v.asMap().size()));
      for (const auto& [k, e] : v.asMap()) {
        p.pack_str(uint32_t(k.size()));
        p.pack_str_body(k.data(), uint32_t(k.size()));
        Pack(buf, e);
      }
      break;
  }
}

// Converts what msgpack unpacked; false on anything we do not speak
// (extensions, non-text map keys, integers past 64-bit signed).
bool Convert(const msgpack::object& o, Value& out) {
  switch (o.type) {
    case msgpack::type::NIL:
      out = Value();
      return true;
    case msgpack::type::BOOLEAN:
      out = Value(o.via.boolean);
      return true;
    case msgpack::type::POSITIVE_INTEGER:
      // Anything larger would turn negative in the cast below.
      if (o.via.u64 > uint64_t(std::numeric_limits<int64_t>::max())) return false;
      out = Value(int64_t(o.via.u64));
      return true;
    case msgpack::type::NEGATIVE_INTEGER:
      out = Value(int64_t(o.via.i64));
      return true;
    case msgpack::type::FLOAT32:
    case msgpack::type::FLOAT64: {
      // msgpack widens a 32-bit float to double when unpacking, so f64 is valid for both types.
      // NaN, infinity and doubles beyond float range are refused, so a decoded Float is finite;
      // one NaN anywhere makes the whole message Malformed.
      double d = o.via.f64;
      if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
      out = Value(float(d));
      return true;
    }
    case msgpack::type::STR:
      out = Value(std::string(o.via.str.ptr, o.via.str.size));
      return true;
    case msgpack::type::BIN: {
      auto* b = reinterpret_cast<const uint8_t*>(o.via.bin.ptr);
      out = Value(Bytes(b, b + o.via.bin.size));
      return true;
    }
    case msgpack::type::ARRAY: {
      // Elements are converted into a local array and `out` is set only at the end, so a bad
      // element leaves the caller's value as it was.
      Args a(o.via.array.size);
      for (uint32_t i = 0; i < o.via.array.size; ++i)
        if (!Convert(o.via.array.ptr[i], a[i])) return false;
      out = Value(std::move(a));
      return true;
    }
    case msgpack::type::MAP: {
      Properties m;
      m.reserve(o.via.map.size);
      for (uint32_t i = 0; i < o.via.map.size; ++i) {
        const msgpack::object_kv& kv = o.via.map.ptr[i];
        if (kv.key.type != msgpack::type::STR) return false;
        Value v;
        if (!Convert(kv.val, v)) return false;
        // Pairs keep their wire order and a repeated key is kept twice, since Properties is a list
        // and nothing here merges names.
        m.emplace_back(std::string(kv.key.via.str.ptr, kv.key.via.str.size), std::move(v));
      }
      out = Value(std::move(m));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

// The texts are indexed by the numeric value of Reason, so a new reason needs its text at the same
// position: Busy is 19 and the last of 20. Larger numbers give "unknown".
std::string_view ReasonText(Reason r) {
  static constexpr std::array<std::string_view, 20> kText = {"ok",
                                                             "the room needs a name",
                                                             "a room of that name exists",
                                                             "the player limit is 1 to 12",
                                                             "no such room",
                                                             "the room is closed",
                                                             "the room is full",
                                                             "wrong password",
                                                             "too many attempts",
                                                             "you were removed from that room",
                                                             "no open room to join",
                                                             "not allowed now",
                                                             "the server has no key for passwords",
                                                             "server error",
                                                             "left",
                                                             "kicked",
                                                             "disconnected",
                                                             "could not reach the server",
                                                             "the server speaks another version",
                                                             "the server is busy; try again"};
  size_t i = size_t(r);
  return i < kText.size() ? kText[i] : "unknown";
}

// `e` must be below Count, as the index is not checked. The texts follow the order of the enum.
std::string_view DecodeErrorText(DecodeError e) {
  static constexpr std::array<std::string_view, size_t(DecodeError::Count)> kText = {
      "none",         "too large",    "malformed",         "over the unpack limits", "trailing bytes",
      "not an array", "unknown type", "wrong field count", "wrong field kind"};
  return kText[size_t(e)];
}

Bytes EncodeValue(const Value& v) {
  msgpack::sbuffer buf;
  Pack(buf, v);
  auto* d = reinterpret_cast<const uint8_t*>(buf.data());
  return Bytes(d, d + buf.size());
}

// The type counts as an element, hence the + 1: JoinRoom with a name and a password is an array of
// three, starting with 5.
Bytes Encode(const Message& m) {
  msgpack::sbuffer buf;
  msgpack::packer<msgpack::sbuffer> p(buf);
  p.pack_array(uint32_t(m.fields.size() + 1));
  p.pack_uint8(uint8_t(m.type));
  for (const Value& v : m.fields) Pack(buf, v);
  auto* d = reinterpret_cast<const uint8_t*>(buf.data());
  return Bytes(d, d + buf.size());
}

// Leaves `out` untouched on every error. The length is compared with maxBytes before any parsing.
DecodeError DecodeValue(const uint8_t* data, size_t size, const Limits& lim, Value& out) {
  if (size > lim.maxBytes) return DecodeError::TooLarge;
  if (size == 0) return DecodeError::Malformed;
  // The 0 is the limit for extension data, which Convert has no case for either.
  msgpack::unpack_limit limit(lim.maxArray, lim.maxMap, lim.maxString, lim.maxBin, 0, lim.maxDepth);
  try {
    size_t offset = 0;
    // The handle owns the memory its objects point into, so Convert has to copy strings and bytes
    // out while `h` is still alive.
    msgpack::object_handle h =
        msgpack::unpack(reinterpret_cast<const char*>(data), size, offset, nullptr, nullptr, limit);
    // unpack stops after one complete value and moves `offset` behind it; leftover bytes mean the
    // input was not exactly one value.
    if (offset != size) return DecodeError::Trailing;
    if (!Convert(h.get(), out)) return DecodeError::Malformed;
  } catch (const msgpack::size_overflow&) {
    // size_overflow derives from std::exception, so it must be caught first or an exceeded limit
    // would be reported as Malformed.
    return DecodeError::Limit;
  } catch (const std::exception&) {
    return DecodeError::Malformed;
  }
  return DecodeError::None;
}

// Each check makes the next one valid: array before element 0, type before shape, count before the
// kinds by position. `out` is written only after the last of them, so a failed decode leaves the
// previous message in place.
DecodeError Decode(const uint8_t* data, size_t size, const Limits& lim, Message& out) {
  Value v;
  if (DecodeError e = DecodeValue(data, size, lim, v); e != DecodeError::None) return e;
  if (!v.isArray() || v.asArray().empty()) return DecodeError::NotArray;
  Args& all = v.array();
  // A float is not accepted as a type number, even a whole one, because Convert keeps Int and
  // Float apart.
  if (!all[0].isInt()) return DecodeError::UnknownType;
  const Shape* shape = ShapeOf(uint64_t(all[0].asInt()));
  if (!shape) return DecodeError::UnknownType;
  if (all.size() != shape->fields.size() + 1) return DecodeError::FieldCount;
  for (size_t i = 0; i < shape->fields.size(); ++i)
    if (!HasKind(shape->fields[i], all[i + 1])) return DecodeError::FieldKind;
  out.type = shape->type;
  // Moves the fields out of the temporary array without the type, so fields[0] is the first letter
  // of the shape. assign replaces what a reused Message held before.
  out.fields.assign(std::make_move_iterator(all.begin() + 1), std::make_move_iterator(all.end()));
  return DecodeError::None;
}

}  // namespace ravik::net

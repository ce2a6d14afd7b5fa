// The wire format shared by the room client and the room server.
//
//   Bytes b = Encode(Message{Msg::JoinRoom, {Value("test"), Value(Bytes{})}});
//   Message m;
//   DecodeError e = Decode(b.data(), b.size(), kClientLimits, m);
//   if (e == DecodeError::None) ... m.type, m.fields[0].asString() ...
//
// A message is one MessagePack array: its type number, then its fields.
// Decode checks the type, the number and kinds of the fields, and the
// unpack limits (sizes, nesting), so what it returns is safe to read by
// position. What a field means (a method's arguments, say) is checked by
// whoever reads it. docs/net.md lists every message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/net/value.hpp"

namespace ravik::net {

constexpr int kProtocolVersion = 2;
constexpr uint16_t kDefaultPort = 27960;
// ENet channels: control and calls in order, state streams unreliable.
constexpr uint8_t kReliableChannel = 0;
constexpr uint8_t kStreamChannel = 1;
constexpr uint8_t kChannelCount = 2;
// View ids below this belong to objects placed in a scene (chairs, the chat);
// the server hands out ids from here up for networked objects.
constexpr int kFirstObjectViewId = 1000;
// Bytes of the per-connection challenge in Welcome. A sealed password holds
// the challenge of the connection it was sealed for, so a box captured from
// one join is refused on any other connection.
constexpr size_t kChallengeBytes = 16;
// A room list goes out in pages of at most this many rooms; each page is
// acknowledged, and a server keeps only a few unacknowledged bytes a client.
constexpr size_t kRoomsPerPage = 40;

enum class Msg : uint8_t {
  // client → server
  Hello = 1,        // version, nickname, user id
  JoinLobby = 2,    // lobby
  LeaveLobby = 3,   //
  CreateRoom = 4,   // name, lobby, max players, open, visible, properties (map), sealed password
  JoinRoom = 5,     // name, sealed password
  JoinRandom = 6,   // lobby
  LeaveRoom = 7,    //
  Instantiate = 8,  // resource path, position, rotation, view count
  Destroy = 9,      // first view id
  Rpc = 10,         // view id, method, arguments
  Stream = 11,      // view id, values
  Kick = 12,        // actor number
  ListAck = 13,     // page number of a room-list page that arrived
  // server → client
  Welcome = 64,        // version, server public key, region player count, challenge
  LobbyJoined = 65,    // lobby
  LobbyLeft = 66,      //
  RoomList = 67,       // whole list?, entries, region player count, page number, more pages follow?
  RoomCreated = 68,    // name
  CreateFailed = 69,   // reason
  JoinFailed = 70,     // reason, was random
  Redirect = 71,       // host, port, room name (empty: random join)
  Joined = 72,         // name, max players, properties, players, master, your actor number
  LoadScene = 73,      // build index
  PlayerEntered = 74,  // actor number, nickname
  PlayerLeft = 75,     // actor number
  MasterChanged = 76,  // actor number
  Instantiated = 77,   // first view id, view count, owner, path, position, rotation
  Destroyed = 78,      // first view id, view count
  RpcCall = 79,        // sender, view id, method, arguments
  StreamData = 80,     // sender, view id, values
  LeftRoom = 81,       // reason
  JoinDone = 82,       // (after the buffered calls of a join)
  PlayerCount = 83,    // region player count
};

// Reason codes of failed or ended room operations; the client shows them.
enum class Reason : uint8_t {
  None = 0,
  NameEmpty = 1,
  NameTaken = 2,
  BadPlayerLimit = 3,
  NotFound = 4,
  Closed = 5,
  Full = 6,
  WrongPassword = 7,
  TooManyAttempts = 8,
  Banned = 9,            // kicked from that room before
  NoRoomAvailable = 10,  // random join found nothing
  NotAllowed = 11,       // not in a state to do that
  NoServerKey = 12,      // no key to seal a password to
  ServerError = 13,
  Left = 14,  // left by asking
  Kicked = 15,
  Disconnected = 16,
  ConnectFailed = 17,
  VersionMismatch = 18,
  Busy = 19,  // the server has too much in hand; try again shortly
};
std::string_view ReasonText(Reason r);

struct Message {
  Msg type{};
  Args fields;
};

struct Limits {
  size_t maxBytes;   // whole message
  size_t maxArray;   // elements of one array
  size_t maxMap;     // pairs of one map
  size_t maxString;  // bytes of one string
  size_t maxBin;     // bytes of one byte string
  size_t maxDepth;   // nesting
};
// What a server accepts from a client: a skin picture is the largest.
constexpr size_t kMaxSkinBytes = 1024 * 1024;
constexpr Limits kClientLimits{kMaxSkinBytes + 4096, 128, 32, 1024, kMaxSkinBytes, 5};
// What a client accepts from a server: room lists can be long.
constexpr Limits kServerLimits{kMaxSkinBytes + 4096, 8192, 64, 4096, kMaxSkinBytes, 6};

enum class DecodeError : uint8_t {
  None,
  TooLarge,
  Malformed,
  Limit,
  Trailing,
  NotArray,
  UnknownType,
  FieldCount,
  FieldKind,
  Count
};
std::string_view DecodeErrorText(DecodeError e);

Bytes Encode(const Message& m);
// Encodes a value alone (the room directory stores entries this way).
Bytes EncodeValue(const Value& v);
DecodeError Decode(const uint8_t* data, size_t size, const Limits& limits, Message& out);
DecodeError DecodeValue(const uint8_t* data, size_t size, const Limits& limits, Value& out);

}  // namespace ravik::net

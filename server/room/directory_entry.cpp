/*
 * Packs a room entry into a flat array of ten values and unpacks it again. Position alone tells
 * the fields apart, so a change to their order or number must be made in both functions.
 */
#include "server/room/directory.hpp"

namespace ravik::server {

net::Value EntryToValue(const RoomEntry& e) {
  return net::Value(net::Args{e.name, e.lobby, e.players, e.maxPlayers, e.open, e.visible, e.hasPassword, e.lobbyProps,
                              e.server, net::Bytes(e.serverKey)});
}

std::optional<RoomEntry> EntryFromValue(const net::Value& v) {
  const net::Args& a = v.asArray();
  // Count and kinds are checked before any field is read, so a value of another shape gives
  // nothing instead of a half-filled entry.
  if (a.size() != 10 || !a[0].isString() || !a[1].isString() || !a[2].isInt() || !a[3].isInt() || !a[4].isBool() ||
      !a[5].isBool() || !a[6].isBool() || !a[7].isMap() || !a[8].isString() || !a[9].isBytes())
    return {};
  RoomEntry e;
  e.name = a[0].asString();
  e.lobby = a[1].asString();
  e.players = int(a[2].asInt());
  e.maxPlayers = int(a[3].asInt());
  e.open = a[4].asBool();
  e.visible = a[5].asBool();
  e.hasPassword = a[6].asBool();
  e.lobbyProps = a[7].asMap();
  e.server = a[8].asString();
  e.serverKey = a[9].asBytes();
  return e;
}

}  // namespace ravik::server

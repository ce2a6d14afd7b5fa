// Feeds arbitrary bytes to what the server does with a datagram's payload
// before any room state is touched: the message decoder, the argument
// schemas of the allow-list, the text cleaning, and the directory entries
// read back from Redis.
#include <cstddef>
#include <cstdint>

#include "engine/net/names.hpp"
#include "engine/net/wire.hpp"
#include "server/room/allow_list.hpp"
#include "server/room/directory.hpp"

using namespace ravik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  net::Message m;
  if (net::Decode(data, size, net::kClientLimits, m) == net::DecodeError::None) {
    const net::Args& f = m.fields;
    switch (m.type) {
      case net::Msg::Rpc:
        if (const server::MethodRule* rule = server::FindMethod(f[1].asString()))
          (void)server::MatchesSchema(rule->schema, f[2].asArray());
        for (const net::Value& v : f[2].asArray())
          if (v.isString()) (void)net::CleanText(v.asString(), net::kMaxChatLine);
        break;
      case net::Msg::Stream:
        (void)server::MatchesSchema("f5ib4vqv", f[1].asArray());
        (void)server::MatchesSchema(server::kExtraViewStream, f[1].asArray());
        break;
      case net::Msg::Instantiate:
        (void)server::FindResource(f[0].asString());
        (void)f[1].asVec3();
        (void)f[2].asQuat();
        break;
      case net::Msg::Hello:
      case net::Msg::CreateRoom:
        (void)net::CleanText(f[1].asString(), net::kMaxNickname);
        (void)net::CleanText(f[0].asString(), net::kMaxRoomName);
        break;
      default:
        break;
    }
    // What was accepted must encode back to the same bytes' meaning.
    net::Bytes again = net::Encode(m);
    net::Message m2;
    if (net::Decode(again.data(), again.size(), net::kClientLimits, m2) != net::DecodeError::None ||
        !(m2.fields == m.fields))
      __builtin_trap();
  }
  net::Value v;
  if (net::DecodeValue(data, size, net::kClientLimits, v) == net::DecodeError::None) (void)server::EntryFromValue(v);
  return 0;
}

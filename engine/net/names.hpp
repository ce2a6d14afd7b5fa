// Caps and cleaning of the names and texts that players type: what the
// server applies to everything it relays, and the client to what it sends.
//
//   std::string nick = CleanText(typed, kMaxNickname);   // "Ali\x07" → "Ali"
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ravik::net {

constexpr size_t kMaxNickname = 24;  // characters
constexpr size_t kMaxRoomName = 32;
constexpr size_t kMaxChatLine = 200;
constexpr size_t kMaxPassword = 64;  // bytes
constexpr int kMaxPlayersPerRoom = 12;

// Drops control characters (C0, DEL, C1, line and paragraph separators,
// bidirectional overrides), turns invalid UTF-8 into U+FFFD and cuts to
// `maxChars` code points.
std::string CleanText(std::string_view s, size_t maxChars);

// Seals a password to a server's public key (32 bytes) so that only that
// server can read it, bound to the challenge that the server gave this
// connection in its Welcome (the box holds the challenge, then the
// password). Empty when the key is not a key or the challenge is missing.
std::vector<uint8_t> SealPassword(std::string_view password, const std::vector<uint8_t>& publicKey,
                                  const std::vector<uint8_t>& challenge);
// Hex text of a key and back (empty on anything but 64 hex digits).
std::string KeyToHex(const std::vector<uint8_t>& key);
std::vector<uint8_t> KeyFromHex(std::string_view hex);

}  // namespace ravik::net

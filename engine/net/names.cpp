/*
 * Prepares player text and passwords for the wire. CleanText filters and cuts by code point,
 * SealPassword encrypts with a libsodium sealed box, and the two hex functions convert the public
 * keys it takes. Failures come back as an empty vector, which callers have to check for.
 */
#include "engine/net/names.hpp"

#include <sodium.h>

#include "engine/core/text.hpp"
#include "engine/net/wire.hpp"

namespace ravik::net {

namespace {
bool IsControl(char32_t c) {
  if (c < 0x20 || c == 0x7F) return true;
  if (c >= 0x80 && c < 0xA0) return true;
  if (c == 0x2028 || c == 0x2029) return true;
  if (c >= 0x202A && c <= 0x202E) return true;  // bidirectional embeddings and overrides
  if (c >= 0x2066 && c <= 0x2069) return true;  // bidirectional isolates
  return false;
}
}  // namespace

std::string CleanText(std::string_view s, size_t maxChars) {
  std::u32string cps = Utf8ToUtf32(s);
  std::u32string kept;
  kept.reserve(cps.size());
  for (char32_t c : cps) {
    if (IsControl(c)) continue;
    // Tested after the control check, so dropped characters do not use up the limit: "A\x07BC" cut
    // to 2 gives "AB".
    if (kept.size() == maxChars) break;
    kept.push_back(c);
  }
  return Utf32ToUtf8(kept);
}

std::vector<uint8_t> SealPassword(std::string_view password, const std::vector<uint8_t>& publicKey,
                                  const std::vector<uint8_t>& challenge) {
  if (publicKey.size() != crypto_box_PUBLICKEYBYTES || challenge.size() != kChallengeBytes || sodium_init() < 0)
    return {};
  std::vector<uint8_t> plain(challenge);
  plain.insert(plain.end(), password.begin(), password.end());
  std::vector<uint8_t> out(plain.size() + crypto_box_SEALBYTES);
  int rc = crypto_box_seal(out.data(), plain.data(), plain.size(), publicKey.data());
  // Wipes the clear copy of the password before its memory is freed, whether or not sealing
  // worked.
  sodium_memzero(plain.data(), plain.size());
  if (rc != 0) return {};
  return out;
}

std::string KeyToHex(const std::vector<uint8_t>& key) {
  // sodium_bin2hex also writes a terminating zero, so a 32-byte key needs 65 characters; pop_back
  // then removes the zero.
  std::string hex(key.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), key.data(), key.size());
  hex.pop_back();
  return hex;
}

std::vector<uint8_t> KeyFromHex(std::string_view hex) {
  std::vector<uint8_t> key(crypto_box_PUBLICKEYBYTES);
  size_t len = 0;
  if (hex.size() != key.size() * 2 ||
      sodium_hex2bin(key.data(), key.size(), hex.data(), hex.size(), nullptr, &len, nullptr) != 0 || len != key.size())
    return {};
  return key;
}

}  // namespace ravik::net

// The server's key pair and the room passwords.
//
//   KeyPair keys;
//   if (!keys.LoadOrCreate(dataDir)) ...;        // made on first start, secret key mode 0600
//   std::optional<std::string> pw = keys.Open(sealed, challenge);   // sealed to keys.publicKey() for this connection
//   PasswordHash h = PasswordHash::Make(*pw);
//   if (h.Matches(typed)) ...                     // constant time
//
// Only the salted hash is kept; the password itself is wiped once hashed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ravik::server {

class KeyPair {
 public:
  // Reads `dir`/server.key, or makes a new pair there. An empty `dir` makes
  // one in memory. False (logged) when the file is unreadable or bad.
  bool LoadOrCreate(const std::string& dir);
  const std::vector<uint8_t>& publicKey() const { return pk_; }
  // The sealed password, or nothing when it was not sealed to this key or
  // not for this connection's `challenge`.
  std::optional<std::string> Open(const std::vector<uint8_t>& sealed, const std::vector<uint8_t>& challenge) const;

 private:
  std::vector<uint8_t> pk_, sk_;
};

class PasswordHash {
 public:
  static PasswordHash Make(const std::string& password);
  bool Matches(const std::string& password) const;
  bool empty() const { return !set_; }

 private:
  std::array<uint8_t, 16> salt_{};
  std::array<uint8_t, 32> hash_{};
  bool set_ = false;
};

}  // namespace ravik::server

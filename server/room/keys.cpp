/*
 * Keeps the server's key pair on disk or in memory, opens passwords sealed to it, and hashes room
 * passwords. LoadOrCreate has to succeed before Open, which needs both halves of the pair. A
 * sealed message holds the connection's challenge followed by the password, so one made for
 * another connection is refused. PasswordHash does not use the pair: Make hashes with a fresh
 * salt, and Matches repeats that hash with the stored salt.
 */
#include "server/room/keys.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/net/names.hpp"
#include "engine/net/wire.hpp"

namespace ravik::server {

namespace {

// A room password lives as long as its room; hashing sits on the server's
// one thread, so it must stay in the low milliseconds: 2 passes over 4 MiB.
constexpr unsigned long long kHashOps = 2;
constexpr size_t kHashMemory = 4 * 1024 * 1024;
constexpr const char* kSecretFile = "server.key";
constexpr const char* kPublicFile = "server.pub";

bool Init() {
  // The static runs sodium_init once, even when several threads arrive together; later calls reuse
  // its result.
  static const bool ok = sodium_init() >= 0;
  return ok;
}

}  // namespace

bool KeyPair::LoadOrCreate(const std::string& dir) {
  if (!Init()) {
    Log::Error("server: the crypto library failed to start");
    return false;
  }
  pk_.assign(crypto_box_PUBLICKEYBYTES, 0);
  sk_.assign(crypto_box_SECRETKEYBYTES, 0);
  if (dir.empty()) {
    crypto_box_keypair(pk_.data(), sk_.data());
    return true;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string path = dir + "/" + kSecretFile;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    struct stat st {};
    // Mode 0644 & 077 leaves 044, so others have access; 0600 & 077 leaves 0.
    if (fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) {
      Log::Warn(Cat("server: ", path, " was readable by others; made it owner-only"));
      fchmod(fd, 0600);
    }
    ssize_t n = ::read(fd, sk_.data(), sk_.size());
    ::close(fd);
    // A short file or a failed read (n is -1) fails the load; no new pair replaces the file.
    if (n != ssize_t(sk_.size())) {
      Log::Error(Cat("server: ", path, " is not a secret key (", n, " bytes)"));
      return false;
    }
    // The public half is computed from the secret one, so server.pub is written but not read back
    // here.
    crypto_scalarmult_base(pk_.data(), sk_.data());
  } else {
    crypto_box_keypair(pk_.data(), sk_.data());
    // Written beside its target with owner-only rights, then renamed in.
    std::string tmp = path + ".new";
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, sk_.data(), sk_.size()) != ssize_t(sk_.size()) || ::fsync(fd) != 0) {
      if (fd >= 0) ::close(fd);
      Log::Error(Cat("server: cannot write ", tmp));
      return false;
    }
    ::close(fd);
    // The bytes are synced before the rename, so an interrupted start does not leave a partial key
    // under the final name.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
      Log::Error(Cat("server: cannot rename ", tmp, ": ", ec.message()));
      return false;
    }
    Log::Info(Cat("server: made a new key pair in ", dir));
  }
  std::ofstream(dir + "/" + kPublicFile) << net::KeyToHex(pk_) << "\n";
  return true;
}

std::optional<std::string> KeyPair::Open(const std::vector<uint8_t>& sealed,
                                         const std::vector<uint8_t>& challenge) const {
  constexpr size_t kOverhead = crypto_box_SEALBYTES + net::kChallengeBytes;
  // A sealed empty password is exactly kOverhead bytes long, so <= refuses it as well.
  if (challenge.size() != net::kChallengeBytes || sealed.size() <= kOverhead ||
      sealed.size() > net::kMaxPassword + kOverhead)
    return {};
  std::vector<uint8_t> plain(sealed.size() - crypto_box_SEALBYTES);
  if (crypto_box_seal_open(plain.data(), sealed.data(), sealed.size(), pk_.data(), sk_.data()) != 0) return {};
  // The challenge comes first in the plain text; this comparison takes equally long wherever the
  // bytes differ.
  bool ours = sodium_memcmp(plain.data(), challenge.data(), challenge.size()) == 0;
  std::optional<std::string> out;
  if (ours) out.emplace(plain.begin() + long(challenge.size()), plain.end());
  sodium_memzero(plain.data(), plain.size());
  return out;
}

PasswordHash PasswordHash::Make(const std::string& password) {
  PasswordHash h;
  // On failure the hash stays unset: empty() is true and Matches refuses whatever is typed.
  if (!Init()) return h;
  randombytes_buf(h.salt_.data(), h.salt_.size());
  if (crypto_pwhash(h.hash_.data(), h.hash_.size(), password.data(), password.size(), h.salt_.data(), kHashOps,
                    kHashMemory, crypto_pwhash_ALG_ARGON2ID13) == 0)
    h.set_ = true;
  return h;
}

bool PasswordHash::Matches(const std::string& password) const {
  if (!set_) return false;
  std::array<uint8_t, 32> probe{};
  // Salt, passes and memory must equal those in Make, or the right password would give a different
  // hash.
  if (crypto_pwhash(probe.data(), probe.size(), password.data(), password.size(), salt_.data(), kHashOps, kHashMemory,
                    crypto_pwhash_ALG_ARGON2ID13) != 0)
    return false;
  bool same = sodium_memcmp(probe.data(), hash_.data(), probe.size()) == 0;
  sodium_memzero(probe.data(), probe.size());
  return same;
}

}  // namespace ravik::server

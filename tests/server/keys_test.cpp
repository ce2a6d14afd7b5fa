/*
 * Checks that a key pair stored in a folder is loaded again unchanged, that a sealed password
 * opens only with the right key and challenge, and that password hashes match only their own text.
 * The steps share one temporary folder, whose key file is damaged last because the earlier checks
 * need it whole.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/net/names.hpp"
#include "engine/net/wire.hpp"
#include "server/room/keys.hpp"

using namespace ravik;

TEST(Keys, AServerKeepsItsKeyPairAcrossRestartsAndOpensOnlyWhatWasSealedToIt) {
  auto dir = std::filesystem::temp_directory_path() / ("ravik-keys-" + std::to_string(getpid()));
  server::KeyPair first, again, other;
  ASSERT_TRUE(first.LoadOrCreate(dir.string()));
  ASSERT_TRUE(again.LoadOrCreate(dir.string()));
  // An empty folder name still yields a usable pair, here serving as the stranger's key.
  ASSERT_TRUE(other.LoadOrCreate(""));
  EXPECT_EQ(first.publicKey(), again.publicKey());
  EXPECT_EQ(std::filesystem::status(dir / "server.key").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  const std::vector<uint8_t> mine(net::kChallengeBytes, 7), theirs(net::kChallengeBytes, 8);
  auto sealed = net::SealPassword("kapı", first.publicKey(), mine);
  EXPECT_EQ(again.Open(sealed, mine).value_or(""), "kapı");
  EXPECT_FALSE(other.Open(sealed, mine).has_value());
  EXPECT_FALSE(again.Open(sealed, theirs).has_value());  // a box replayed on another connection
  // One flipped bit is enough to make Open return nothing.
  sealed[10] ^= 1;
  EXPECT_FALSE(again.Open(sealed, mine).has_value());

  server::PasswordHash h = server::PasswordHash::Make("kapı");
  EXPECT_TRUE(h.Matches("kapı"));
  EXPECT_FALSE(h.Matches("kapi"));
  // A hash that was never made matches nothing, not even the empty password.
  EXPECT_FALSE(server::PasswordHash().Matches(""));

  std::ofstream(dir / "server.key", std::ios::trunc) << "short";
  EXPECT_FALSE(server::KeyPair().LoadOrCreate(dir.string()));
  std::filesystem::remove_all(dir);
}

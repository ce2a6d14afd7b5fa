/*
 * Checks file replacing, size-limited reading and the setting up of data folders on real files in
 * a temporary directory, which is removed after the last check.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/files.hpp"

using namespace ravik;
namespace fs = std::filesystem;

TEST(Files, AReplacedFileIsWholeAndALimitRefusesHugeReads) {
  // The process id keeps runs going at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("ravik_files_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string path = (dir / "skin.jpg").string();
  ASSERT_TRUE(WriteFileReplacing(path, std::string_view("first")));
  ASSERT_TRUE(WriteFileReplacing(path, std::string_view("second!")));
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  auto bytes = ReadFileBytes(path, 100);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "second!");
  // Seven bytes are on disk, so a limit of 3 refuses the read rather than returning "sec".
  EXPECT_FALSE(ReadFileBytes(path, 3));
  EXPECT_FALSE(ReadFileBytes((dir / "missing").string(), 100));
  EXPECT_FALSE(WriteFileReplacing((dir / "no" / "dir" / "f").string(), std::string_view("x")));

  DataFolders folders = DataFolders::ForApp((dir / "data").string(), "/usr/bin/true");
  EXPECT_EQ(folders.persistent, (dir / "data").string());
  EXPECT_TRUE(fs::is_directory(folders.persistent));
  EXPECT_FALSE(folders.packaged.empty());
  fs::remove_all(dir);
}

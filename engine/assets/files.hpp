// Files on disk: whole reads with a size limit, writes that never leave a
// half-written file, and the two folders the game reads and writes.
//
//   DataFolders folders = DataFolders::ForApp(dataFlag, argv[0]);
//   auto bytes = ReadFileBytes(folders.packaged + "/config.dat", kMaxContentBytes);
//   if (!WriteFileReplacing(folders.persistent + "/config.dat", *bytes)) ...
//
// `WriteFileReplacing` writes beside the target and renames into place, so a
// reader sees the old file or the new one, never a mix. The folders are worked
// out once by the app and handed to the scenes as settings; game code never
// looks at the environment itself.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ravik {

// The whole file, or nullopt (and a log line naming it) when it is missing,
// unreadable or larger than `maxBytes`.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, uint64_t maxBytes);
// Writes `bytes` to `path + ".tmp"`, syncs it and renames it over `path`.
// False (and a log line) on failure; the old file is then left as it was.
bool WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes);
bool WriteFileReplacing(const std::string& path, std::string_view text);

struct DataFolders {
  std::string persistent;  // preferences, the copy of config.dat, skins, the log
  std::string packaged;    // read-only: config.dat, locales, settings.json

  // `dataFlag` is --data DIR (empty: $XDG_DATA_HOME/ravik, else
  // ~/.local/share/ravik); the packaged folder is the executable's own
  // folder, or its parent's `share/ravik` when that holds config.dat.
  // Creates the persistent folder.
  static DataFolders ForApp(const std::string& dataFlag, const std::string& argv0);
};

}  // namespace ravik

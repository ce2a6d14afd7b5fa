/*
 * Reads whole files, replaces files through a temporary neighbour and works out the data folders.
 * A replacement runs in a fixed order: write, sync, close, rename, then sync the folder. Failures
 * before or at the rename remove the temporary file and return false.
 */
#include "engine/assets/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"

namespace ravik {

namespace fs = std::filesystem;

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, uint64_t maxBytes) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    Log::Error(Cat("file: cannot open ", path, ": ", std::strerror(errno)));
    return std::nullopt;
  }
  f.seekg(0, std::ios::end);
  std::streamoff size = f.tellg();
  if (size < 0) {
    Log::Error(Cat("file: cannot read ", path));
    return std::nullopt;
  }
  if (static_cast<uint64_t>(size) > maxBytes) {
    Log::Error(Cat("file: ", path, " is ", size, " bytes, more than the ", maxBytes, " allowed"));
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  f.seekg(0);
  // An empty file skips the read; gcount is then 0 and matches the size below.
  if (!bytes.empty()) f.read(reinterpret_cast<char*>(bytes.data()), size);
  if (!f || f.gcount() != size) {
    Log::Error(Cat("file: reading ", path, " stopped early"));
    return std::nullopt;
  }
  return bytes;
}

bool WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes) {
  const std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error(Cat("file: cannot write ", tmp, ": ", std::strerror(errno)));
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A signal interrupted the call before anything was written, so the same range is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Log::Error(Cat("file: writing ", tmp, " failed: ", std::strerror(errno)));
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    // write may accept only part of the range; the next round continues after it.
    done += static_cast<size_t>(n);
  }
  // Synced before the rename, so a crash never leaves the target empty.
  bool ok = ::fsync(fd) == 0;
  // close comes first in the condition so that it runs even when the sync failed.
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::Error(Cat("file: cannot put ", path, " in place: ", std::strerror(errno)));
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself lives in the folder: sync it too, or a power cut can undo it.
  std::string dir = fs::path(path).parent_path().string();
  // A bare file name has no parent path, so the current folder is synced. Failure here is ignored,
  // as the new file is already in place.
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool WriteFileReplacing(const std::string& path, std::string_view text) {
  return WriteFileReplacing(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

DataFolders DataFolders::ForApp(const std::string& dataFlag, const std::string& argv0) {
  DataFolders d;
  if (!dataFlag.empty()) {
    d.persistent = dataFlag;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    // A value that does not begin with '/' is passed over, and HOME is tried next.
    d.persistent = Cat(xdg, "/ravik");
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    d.persistent = Cat(home, "/.local/share/ravik");
  } else {
    d.persistent = "ravik-data";
  }
  std::error_code ec;
  fs::create_directories(d.persistent, ec);
  // The path is still returned after a failure; later writes there report their own errors.
  if (ec) Log::Error(Cat("file: cannot create the data folder ", d.persistent, ": ", ec.message()));

  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) exe = fs::absolute(argv0, ec);
  fs::path dir = exe.parent_path();
  // For /usr/bin/game this is /usr/share/ravik.
  fs::path share = dir.parent_path() / "share" / "ravik";
  d.packaged = (fs::exists(share / "config.dat", ec) ? share : dir).string();
  return d;
}

}  // namespace ravik

// The garage's picture browser: folders and picture files on this machine,
// for a skin taken from disk. It lists and walks folders itself; it starts
// no program and asks no shell.
//
//   SkinFileBrowser b;  b.Open(home);
//   for (auto& e : b.entries) ...     // ".." first, folders, then pictures
//   b.Enter(2);                        // into a folder, or returns the picture's path
#pragma once

#include <string>
#include <vector>

namespace ravik {

class SkinFileBrowser {
 public:
  static constexpr size_t kMaxEntries = 400;  // a huge folder shows its first ones

  struct Entry {
    std::string name;  // as shown
    std::string path;  // full path
    bool folder = false;
  };
  std::string folder;  // the folder shown
  std::vector<Entry> entries;
  std::string error;  // why the last folder could not be shown ("" when it was)

  // Shows a folder; false (and the folder kept) when it cannot be read.
  bool Open(const std::string& path);
  // A folder entry opens it and gives ""; a picture gives its path.
  std::string Enter(size_t index);
  static bool IsPicture(const std::string& name);
};

}  // namespace ravik

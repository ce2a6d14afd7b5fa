/*
 * Walks the disk one folder at a time for the picture browser. Open gathers a folder into local
 * lists and replaces the shown entries after the reading is done, so an unreadable folder changes
 * just `error`. Enter passes a folder entry's path back to Open, and hands a picture's path to the
 * caller.
 */
#include "game/modification/file_browser.hpp"

#include <algorithm>
#include <filesystem>

namespace ravik {
namespace fs = std::filesystem;

bool SkinFileBrowser::IsPicture(const std::string& name) {
  std::string ext = fs::path(name).extension().string();
  // tolower is undefined for negative values, so bytes above 127 go through unsigned char first.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".jpg" || ext == ".jpeg" || ext == ".png";
}

bool SkinFileBrowser::Open(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec || !fs::is_directory(p, ec)) {
    error = "Klasör açılamadı";
    return false;
  }
  std::vector<Entry> folders, pictures;
  fs::directory_iterator it(p, fs::directory_options::skip_permission_denied, ec);
  if (ec) {
    error = "Klasör okunamadı";
    return false;
  }
  for (const fs::directory_entry& e : it) {
    std::string name = e.path().filename().string();
    if (name.empty() || name[0] == '.') continue;  // hidden
    // Its own error code: an entry that cannot be examined is skipped without failing the folder.
    std::error_code ec2;
    if (e.is_directory(ec2))
      folders.push_back({name + "/", e.path().string(), true});
    else if (e.is_regular_file(ec2) && IsPicture(name))
      pictures.push_back({name, e.path().string(), false});
    if (folders.size() + pictures.size() >= kMaxEntries) break;
  }
  auto byName = [](const Entry& a, const Entry& b) { return a.name < b.name; };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(pictures.begin(), pictures.end(), byName);
  entries.clear();
  // A root is its own parent, so it gets no "..".
  if (p.has_parent_path() && p.parent_path() != p) entries.push_back({"..", p.parent_path().string(), true});
  entries.insert(entries.end(), folders.begin(), folders.end());
  entries.insert(entries.end(), pictures.begin(), pictures.end());
  folder = p.string();
  error.clear();
  return true;
}

std::string SkinFileBrowser::Enter(size_t index) {
  if (index >= entries.size()) return {};
  // Copied because Open rebuilds `entries`, which would destroy the path passed to it.
  Entry e = entries[index];
  if (e.folder) {
    Open(e.path);
    return {};
  }
  return e.path;
}

}  // namespace ravik

// Private to engine/store: the store's file. SQLite in WAL mode, one table
// of (key, type, value); every key and value reaches SQL as a bound
// parameter, never as statement text.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/store/prefs.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace ravik {

struct PrefValue {
  PrefType type = PrefType::None;
  int i = 0;
  float f = 0;
  std::string s;
};
using PrefMap = std::map<std::string, PrefValue, std::less<>>;
// A value to write, or nullopt to delete the key.
using PrefChanges = std::map<std::string, std::optional<PrefValue>, std::less<>>;

class PrefFile {
 public:
  explicit PrefFile(std::string path) : path_(std::move(path)) {}
  ~PrefFile() { Close(); }
  PrefFile(const PrefFile&) = delete;
  PrefFile& operator=(const PrefFile&) = delete;

  // Opens the file and reads every value into `values`. A file that cannot
  // be opened or read is moved aside and a fresh one made, all logged;
  // false when no file could be had (the store then lives in memory).
  bool Open(PrefMap& values);
  // Writes the changes in one transaction (after deleting everything when
  // `clearAll`), synced to the disk when `sync`. False when the disk
  // refused; logged once until a commit succeeds again.
  bool Commit(const PrefChanges& changes, bool clearAll, bool sync);
  // Syncs earlier commits that sit unsynced in the log.
  void Checkpoint();
  bool open() const { return db_ != nullptr; }

 private:
  void Close();
  std::string Error() const;
  bool Exec(const char* sql, std::string* why);
  bool TryOpen(PrefMap& values, std::string& why);
  void ReadRow(sqlite3_stmt* s, PrefMap& values);
  bool MoveAside(std::string& aside);
  bool Bind(sqlite3_stmt* s, const std::string& key, const PrefValue* v);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  bool failing_ = false;
};

}  // namespace ravik

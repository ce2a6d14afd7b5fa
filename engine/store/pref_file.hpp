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

// What opening a damaged file saved of it.
struct PrefRepair {
  bool happened = false;  // the file was damaged and a fresh one made
  size_t kept = 0;        // rows read from the damaged file into the fresh one
  size_t lost = 0;        // rows known to exist that could not be read
  bool complete = false;  // every part of the table could be walked: nothing else is missing
};

class PrefFile {
 public:
  explicit PrefFile(std::string path) : path_(std::move(path)) {}
  ~PrefFile() { Close(); }
  PrefFile(const PrefFile&) = delete;
  PrefFile& operator=(const PrefFile&) = delete;

  // Opens the file and reads every value into `values`. A file that cannot
  // be opened or read has every row that can still be read salvaged, is
  // moved aside, and a fresh one is made holding what was salvaged, all
  // logged; false when no file could be had (the store then lives in memory).
  bool Open(PrefMap& values);
  const PrefRepair& repair() const { return repair_; }
  void ForgetRepair() { repair_ = {}; }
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
  PrefRepair Salvage(PrefMap& values);
  bool Bind(sqlite3_stmt* s, const std::string& key, const PrefValue* v);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  bool failing_ = false;
  PrefRepair repair_;
};

}  // namespace ravik

/*
 * Keeps a key/value table in one SQLite file and recovers what it can when that file will not
 * load. Open drives it: TryOpen configures the connection, checks the file, loads the rows through
 * ReadRow and prepares the two write statements. If that fails, Salvage reads the old file,
 * MoveAside renames it, and TryOpen runs again on the freed name. Commit later writes batches
 * through Bind. They share db_, which is null while the store has no file; Commit treats that as
 * success. A failed TryOpen leaves its handles set, so Close has to follow.
 */
#include "engine/store/pref_file.hpp"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"

namespace ravik {

namespace fs = std::filesystem;

namespace {

constexpr int kBusyTimeoutMs = 2000;
// How many "broken-N" names we try before giving up on moving a file aside.
constexpr int kMaxAsideNames = 1000;

struct Statement {
  sqlite3_stmt* s = nullptr;
  ~Statement() { sqlite3_finalize(s); }
};

}  // namespace

// Statements go before the connection they belong to. Nulling the handles lets Open call this
// after a failure and the destructor call it again.
void PrefFile::Close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::string PrefFile::Error() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

bool PrefFile::Exec(const char* sql, std::string* why) {
  char* msg = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
  if (rc != SQLITE_OK) {
    if (why) *why = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return false;
  }
  return true;
}

// Opens the file and reads every value; false with a reason when the file
// is not a store we can use.
bool PrefFile::TryOpen(PrefMap& values, std::string& why) {
  values.clear();
  // NOMUTEX drops SQLite's own locking of the connection, so a PrefFile must not be used from two
  // threads at once.
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    why = Error();
    return false;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // sqlite3_open_v2 does not read the file yet, so a file that is not a database first fails here.
  // With WAL and NORMAL a commit appends to the log without waiting for a sync.
  if (!Exec("PRAGMA journal_mode=WAL", &why) || !Exec("PRAGMA synchronous=NORMAL", &why)) return false;
  {
    // The whole file is read once here, so damage shows now rather than
    // as a failed commit in the middle of play.
    Statement check;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.s, nullptr) != SQLITE_OK) {
      why = Error();
      return false;
    }
    rc = sqlite3_step(check.s);
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(check.s, 0) : nullptr;
    if (!text || std::string_view(reinterpret_cast<const char*>(text)) != "ok") {
      why = text ? reinterpret_cast<const char*>(text) : Error();
      return false;
    }
  }
  // The value column has no declared type, so SQLite keeps each value in the form it was bound,
  // which ReadRow checks against the type column.
  if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)", &why))
    return false;
  Statement all;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &all.s, nullptr) != SQLITE_OK) {
    why = Error();
    return false;
  }
  while ((rc = sqlite3_step(all.s)) == SQLITE_ROW) ReadRow(all.s, values);
  if (rc != SQLITE_DONE) {
    why = Error();
    return false;
  }
  const char* up =
      "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
  // Prepared after the table is created, since preparing against a missing table fails, and kept
  // until Close for reuse by each commit.
  if (sqlite3_prepare_v3(db_, up, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr) !=
          SQLITE_OK) {
    why = Error();
    return false;
  }
  return true;
}

// One stored row; a row that does not hold what its type says is skipped.
void PrefFile::ReadRow(sqlite3_stmt* s, PrefMap& values) {
  const char* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  if (!k) return;
  std::string key(k, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
  int64_t type = sqlite3_column_int64(s, 1);
  int kind = sqlite3_column_type(s, 2);
  PrefValue v;
  // The file stores the enum's numbers: Int is 1, Float 2, String 3. Reordering PrefType would
  // make existing rows fail these checks.
  if (type == static_cast<int>(PrefType::Int) && kind == SQLITE_INTEGER) {
    int64_t i = sqlite3_column_int64(s, 2);
    // A stored 3000000000 does not fit an int; the value stays None and the row is skipped rather
    // than cut down to a wrong number.
    if (i >= INT_MIN && i <= INT_MAX) {
      v.type = PrefType::Int;
      v.i = static_cast<int>(i);
    }
  } else if (type == static_cast<int>(PrefType::Float) && (kind == SQLITE_FLOAT || kind == SQLITE_NULL)) {
    v.type = PrefType::Float;
    // SQLite keeps a NaN as NULL.
    v.f =
        kind == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(sqlite3_column_double(s, 2));
  } else if (type == static_cast<int>(PrefType::String) && kind == SQLITE_TEXT) {
    v.type = PrefType::String;
    v.s.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)),
               static_cast<size_t>(sqlite3_column_bytes(s, 2)));
  }
  // None here means no branch accepted the row. It stays in the file until its key is written
  // again or the table is cleared.
  if (v.type == PrefType::None) {
    Log::Warn(Cat("store: ", path_, ": key \"", key, "\" holds no valid value; it reads as missing"));
    return;
  }
  values[std::move(key)] = std::move(v);
}

// Renames the file (and its log) to the first free "broken-N" name.
bool PrefFile::MoveAside(std::string& aside) {
  std::error_code ec;
  for (int n = 1; n <= kMaxAsideNames; ++n) {
    std::string candidate = Cat(path_, ".broken-", n);
    // Either name being taken rules the number out, so a moved file is not paired with an older
    // log. With broken-1 present, broken-2 is tried next.
    if (fs::exists(candidate, ec) || fs::exists(candidate + "-wal", ec)) continue;
    fs::rename(path_, candidate, ec);
    if (ec) return false;
    // SQLite finds the log by the database's name, and the log may hold commits not yet copied
    // into the file, so the two move together. Left behind, it would lie beside the fresh file.
    if (fs::exists(path_ + "-wal", ec)) fs::rename(path_ + "-wal", candidate + "-wal", ec);
    fs::remove(path_ + "-shm", ec);  // only an index of the log; rebuilt on open
    aside = candidate;
    return true;
  }
  return false;
}

// Reads every row that can still be read from a damaged file: the table
// from both ends (a damaged page stops a walk, not the walk from the other
// side), then, through the key index, each key that neither walk reached.
// The file is opened read-only and left as it is.
PrefRepair PrefFile::Salvage(PrefMap& values) {
  PrefRepair r;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return r;
  }
  // Expects db_ to be null on entry, as it is after Close. The second swap puts that null back, so
  // the next TryOpen can fill it.
  std::swap(db, db_);  // ReadRow and Error speak of db_
  auto walk = [&](const char* sql) {
    Statement st;
    if (sqlite3_prepare_v2(db_, sql, -1, &st.s, nullptr) != SQLITE_OK) {
      Log::Info(Cat("store: ", path_, ": the damaged table cannot be walked (", Error(), ")"));
      return false;
    }
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) ReadRow(st.s, values);
    if (rc != SQLITE_DONE) Log::Info(Cat("store: ", path_, ": a walk of the damaged table stopped (", Error(), ")"));
    return rc == SQLITE_DONE;
  };
  bool whole = walk("SELECT key, type, value FROM prefs");
  // Rows met by both walks do no harm: ReadRow assigns by key, so the later one replaces the
  // earlier.
  if (!whole) walk("SELECT key, type, value FROM prefs ORDER BY rowid DESC");
  // The keys the index knows, and each one not yet read looked up by itself.
  std::vector<std::string> keys;
  bool indexWhole = false;
  {
    Statement st;
    if (sqlite3_prepare_v2(db_, "SELECT key FROM prefs ORDER BY key", -1, &st.s, nullptr) == SQLITE_OK) {
      int rc;
      while ((rc = sqlite3_step(st.s)) == SQLITE_ROW)
        if (const unsigned char* k = sqlite3_column_text(st.s, 0))
          keys.emplace_back(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(st.s, 0)));
      indexWhole = rc == SQLITE_DONE;
    }
  }
  Statement one;
  sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs WHERE key = ?1", -1, &one.s, nullptr);
  for (const std::string& k : keys) {
    if (values.count(k) || !one.s) continue;
    sqlite3_reset(one.s);
    sqlite3_bind_text(one.s, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
    if (sqlite3_step(one.s) == SQLITE_ROW) ReadRow(one.s, values);
    // If the index lists 10 keys, the walks gave 7 and lookups add 2, lost is 1. A row that
    // ReadRow rejects counts as lost too.
    if (!values.count(k)) r.lost++;
  }
  // Finalized by hand so it goes before the connection; the null keeps the destructor from
  // finalizing it twice.
  sqlite3_finalize(one.s);
  one.s = nullptr;
  std::swap(db, db_);
  sqlite3_close_v2(db);
  r.kept = values.size();
  // An index that yields no keys proves nothing, so it cannot vouch for a table whose walk broke
  // off.
  r.complete = whole || (indexWhole && r.lost == 0 && !keys.empty());
  return r;
}

bool PrefFile::Open(PrefMap& values) {
  if (path_.empty()) return false;
  std::string why;
  if (TryOpen(values, why)) return true;
  Close();
  values.clear();
  std::error_code ec;
  if (!fs::exists(path_, ec)) {
    Log::Error(Cat("store: ", path_, " cannot be created (", why, "); the store is kept in memory only"));
    return false;
  }
  PrefMap salvaged;
  PrefRepair found = Salvage(salvaged);
  std::string aside;
  if (!MoveAside(aside)) {
    Log::Error(Cat("store: ", path_, " cannot be read (", why,
                   ") nor moved aside; starting with an empty store kept in memory only"));
    return false;
  }
  Log::Error(Cat("store: ", path_, " cannot be read (", why, "); moved it to ", aside, "; ", found.kept,
                 " values read from it", found.lost ? Cat(", ", found.lost, " lost") : std::string(),
                 found.complete ? "" : ", perhaps more lost"));
  if (TryOpen(values, why)) {
    found.happened = true;
    repair_ = found;
    if (salvaged.empty()) return true;
    // Written with a sync, because the old copy no longer sits under the store's name. values
    // takes the salvaged map even if this write fails.
    PrefChanges all;
    for (auto& [k, v] : salvaged) all[k] = v;
    if (!Commit(all, false, true)) Log::Error(Cat("store: ", path_, ": the salvaged values stay in memory only"));
    values = std::move(salvaged);
    return true;
  }
  Close();
  values.clear();
  Log::Error(Cat("store: ", path_, " cannot be created (", why, "); the store is kept in memory only"));
  return false;
}

// Runs one prepared statement for one key; a null v means the delete, which has a single
// parameter. SQLITE_STATIC makes SQLite keep pointers into key and v, so both must stay unchanged
// until the step is done. The reset comes first because SQLite refuses to bind to a stepped
// statement.
bool PrefFile::Bind(sqlite3_stmt* s, const std::string& key, const PrefValue* v) {
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  int rc = sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (v) {
    rc |= sqlite3_bind_int(s, 2, static_cast<int>(v->type));
    switch (v->type) {
      case PrefType::Int:
        rc |= sqlite3_bind_int(s, 3, v->i);
        break;
      case PrefType::Float:
        rc |= sqlite3_bind_double(s, 3, v->f);
        break;
      default:
        rc |= sqlite3_bind_text(s, 3, v->s.data(), static_cast<int>(v->s.size()), SQLITE_STATIC);
        break;
    }
  }
  return rc == SQLITE_OK && sqlite3_step(s) == SQLITE_DONE;
}

bool PrefFile::Commit(const PrefChanges& changes, bool clearAll, bool sync) {
  if (!db_) return true;
  std::string why;
  // Changed outside the transaction, because SQLite refuses to change this level inside one.
  if (sync) Exec("PRAGMA synchronous=FULL", nullptr);
  // IMMEDIATE takes the write lock now, so a busy file fails before any row is touched.
  bool ok = Exec("BEGIN IMMEDIATE", &why);
  if (ok && clearAll) ok = Exec("DELETE FROM prefs", &why);
  for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
    ok = it->second ? Bind(upsert_, it->first, &*it->second) : Bind(erase_, it->first, nullptr);
    // Copied before ROLLBACK replaces the message.
    if (!ok) why = Error();
  }
  if (ok) ok = Exec("COMMIT", &why);
  if (!ok) Exec("ROLLBACK", nullptr);
  sqlite3_reset(upsert_);
  sqlite3_reset(erase_);
  if (sync) Exec("PRAGMA synchronous=NORMAL", nullptr);
  if (ok) {
    if (failing_) Log::Info(Cat("store: ", path_, ": writing works again"));
    failing_ = false;
  } else if (!failing_) {
    Log::Error(Cat("store: cannot write ", path_, " (", why, "); changes are kept in memory and retried"));
    failing_ = true;
  }
  return ok;
}

void PrefFile::Checkpoint() {
  // A checkpoint syncs the log before it copies it into the file.
  if (db_) Exec("PRAGMA wal_checkpoint(PASSIVE)", nullptr);
}

}  // namespace ravik

#include "engine/store/prefs.hpp"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"

namespace ravik {

namespace fs = std::filesystem;

namespace {

// Runs after every other end-of-frame system, so their writes join the commit.
constexpr int kCommitOrder = 1 << 30;
constexpr int kBusyTimeoutMs = 2000;
// How many "broken-N" names we try before giving up on moving a file aside.
constexpr int kMaxAsideNames = 1000;

PrefStore* gCurrent = nullptr;

struct Value {
  PrefType type = PrefType::None;
  int i = 0;
  float f = 0;
  std::string s;
};

const char* TypeName(PrefType t) {
  switch (t) {
    case PrefType::Int: return "an int";
    case PrefType::Float: return "a float";
    case PrefType::String: return "a string";
    default: return "nothing";
  }
}

struct Statement {
  sqlite3_stmt* s = nullptr;
  ~Statement() { sqlite3_finalize(s); }
};

}  // namespace

struct PrefStore::Impl {
  std::string path;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  std::map<std::string, Value, std::less<>> values;
  // Changes since the last commit: a value to write, or nullopt to delete.
  std::map<std::string, std::optional<Value>, std::less<>> pending;
  bool clearAll = false;
  bool failing = false;  // the last commit failed; logged once until one succeeds
  mutable std::set<std::string, std::less<>> warnedType;
  // Lets a world's end-of-frame hook outlive the store harmlessly.
  std::shared_ptr<Impl*> alive = std::make_shared<Impl*>(this);

  ~Impl() { Close(); }

  void Close() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(erase);
    upsert = erase = nullptr;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  bool Exec(const char* sql, std::string* why) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
      if (why) *why = msg ? msg : sqlite3_errstr(rc);
      sqlite3_free(msg);
      return false;
    }
    return true;
  }

  // Opens the file and reads every value; false with a reason when the file
  // is not a store we can use.
  bool TryOpen(std::string& why) {
    values.clear();
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      why = Error();
      return false;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (!Exec("PRAGMA journal_mode=WAL", &why) || !Exec("PRAGMA synchronous=NORMAL", &why)) return false;
    {
      // The whole file is read once here, so damage shows now rather than
      // as a failed commit in the middle of play.
      Statement check;
      if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.s, nullptr) != SQLITE_OK) {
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
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)", &why))
      return false;
    Statement all;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &all.s, nullptr) != SQLITE_OK) {
      why = Error();
      return false;
    }
    while ((rc = sqlite3_step(all.s)) == SQLITE_ROW) ReadRow(all.s);
    if (rc != SQLITE_DONE) {
      why = Error();
      return false;
    }
    const char* up =
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
    if (sqlite3_prepare_v3(db, up, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &erase, nullptr) !=
            SQLITE_OK) {
      why = Error();
      return false;
    }
    return true;
  }

  // One stored row; a row that does not hold what its type says is skipped.
  void ReadRow(sqlite3_stmt* s) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    if (!k) return;
    std::string key(k, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    int64_t type = sqlite3_column_int64(s, 1);
    int kind = sqlite3_column_type(s, 2);
    Value v;
    if (type == static_cast<int>(PrefType::Int) && kind == SQLITE_INTEGER) {
      int64_t i = sqlite3_column_int64(s, 2);
      if (i >= INT_MIN && i <= INT_MAX) {
        v.type = PrefType::Int;
        v.i = static_cast<int>(i);
      }
    } else if (type == static_cast<int>(PrefType::Float) && (kind == SQLITE_FLOAT || kind == SQLITE_NULL)) {
      v.type = PrefType::Float;
      // SQLite keeps a NaN as NULL.
      v.f = kind == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(sqlite3_column_double(s, 2));
    } else if (type == static_cast<int>(PrefType::String) && kind == SQLITE_TEXT) {
      v.type = PrefType::String;
      v.s.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)), static_cast<size_t>(sqlite3_column_bytes(s, 2)));
    }
    if (v.type == PrefType::None) {
      Log::Warn(Cat("store: ", path, ": key \"", key, "\" holds no valid value; it reads as missing"));
      return;
    }
    values[std::move(key)] = std::move(v);
  }

  // Renames the file (and its log) to the first free "broken-N" name.
  bool MoveAside(std::string& aside) {
    std::error_code ec;
    for (int n = 1; n <= kMaxAsideNames; ++n) {
      std::string candidate = Cat(path, ".broken-", n);
      if (fs::exists(candidate, ec) || fs::exists(candidate + "-wal", ec)) continue;
      if (fs::exists(path, ec)) {
        fs::rename(path, candidate, ec);
        if (ec) return false;
      }
      if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", candidate + "-wal", ec);
      fs::remove(path + "-shm", ec);  // only an index of the log; rebuilt on open
      aside = candidate;
      return true;
    }
    return false;
  }

  void Open() {
    if (path.empty()) return;
    std::string why;
    if (TryOpen(why)) return;
    Close();
    std::error_code ec;
    if (!fs::exists(path, ec)) {
      values.clear();
      Log::Error(Cat("store: ", path, " cannot be created (", why, "); the store is kept in memory only"));
      return;
    }
    std::string aside;
    if (!MoveAside(aside)) {
      Log::Error(Cat("store: ", path, " cannot be read (", why,
                     ") nor moved aside; starting with an empty store kept in memory only"));
      values.clear();
      return;
    }
    Log::Error(Cat("store: ", path, " cannot be read (", why, "); moved it to ", aside,
                   " and starting with an empty store"));
    if (TryOpen(why)) return;
    Close();
    values.clear();
    Log::Error(Cat("store: ", path, " cannot be created (", why, "); the store is kept in memory only"));
  }

  void Write(const std::string& key, const Value& v) {
    pending[key] = v;
    values[key] = v;
  }

  bool Bind(sqlite3_stmt* s, const std::string& key, const Value* v) {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    int rc = sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (v) {
      rc |= sqlite3_bind_int(s, 2, static_cast<int>(v->type));
      switch (v->type) {
        case PrefType::Int: rc |= sqlite3_bind_int(s, 3, v->i); break;
        case PrefType::Float: rc |= sqlite3_bind_double(s, 3, v->f); break;
        default: rc |= sqlite3_bind_text(s, 3, v->s.data(), static_cast<int>(v->s.size()), SQLITE_STATIC); break;
      }
    }
    return rc == SQLITE_OK && sqlite3_step(s) == SQLITE_DONE;
  }

  void Commit(bool sync) {
    if (!db) {
      pending.clear();
      clearAll = false;
      return;
    }
    if (pending.empty() && !clearAll) {
      // Earlier commits may sit unsynced in the log: a checkpoint syncs it.
      if (sync) Exec("PRAGMA wal_checkpoint(PASSIVE)", nullptr);
      return;
    }
    std::string why;
    if (sync) Exec("PRAGMA synchronous=FULL", nullptr);
    bool ok = Exec("BEGIN IMMEDIATE", &why);
    if (ok && clearAll) ok = Exec("DELETE FROM prefs", &why);
    for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
      ok = it->second ? Bind(upsert, it->first, &*it->second) : Bind(erase, it->first, nullptr);
      if (!ok) why = Error();
    }
    if (ok) ok = Exec("COMMIT", &why);
    if (!ok) Exec("ROLLBACK", nullptr);
    if (upsert) sqlite3_reset(upsert);
    if (erase) sqlite3_reset(erase);
    if (sync) Exec("PRAGMA synchronous=NORMAL", nullptr);
    if (ok) {
      pending.clear();
      clearAll = false;
      if (failing) Log::Info(Cat("store: ", path, ": writing works again"));
      failing = false;
    } else if (!failing) {
      // Kept pending: the next frame tries again.
      Log::Error(Cat("store: cannot write ", path, " (", why, "); changes are kept in memory and retried"));
      failing = true;
    }
  }

  const Value* Find(std::string_view key, PrefType want) const {
    auto it = values.find(key);
    if (it == values.end()) return nullptr;
    if (it->second.type != want) {
      if (warnedType.insert(std::string(key)).second)
        Log::Warn(Cat("store: key \"", key, "\" holds ", TypeName(it->second.type), ", read as ", TypeName(want),
                      "; using the default"));
      return nullptr;
    }
    return &it->second;
  }
};

PrefStore::PrefStore(std::string path) : impl_(std::make_unique<Impl>()) {
  impl_->path = std::move(path);
  impl_->Open();
}

PrefStore::~PrefStore() {
  impl_->Commit(false);
  if (gCurrent == this) gCurrent = nullptr;
}

PrefStore* PrefStore::Current() { return gCurrent; }

void PrefStore::AttachTo(World& world) {
  gCurrent = this;
  std::weak_ptr<Impl*> weak = impl_->alive;
  world.AddSystem(
      Phase::EndOfFrame,
      [weak] {
        if (auto p = weak.lock()) (*p)->Commit(false);
      },
      kCommitOrder);
}

void PrefStore::SetInt(std::string_view key, int value) {
  Value v;
  v.type = PrefType::Int;
  v.i = value;
  impl_->Write(std::string(key), v);
}

void PrefStore::SetFloat(std::string_view key, float value) {
  Value v;
  v.type = PrefType::Float;
  v.f = value;
  impl_->Write(std::string(key), v);
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
  Value v;
  v.type = PrefType::String;
  v.s = value;
  impl_->Write(std::string(key), v);
}

int PrefStore::GetInt(std::string_view key, int fallback) const {
  const Value* v = impl_->Find(key, PrefType::Int);
  return v ? v->i : fallback;
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
  const Value* v = impl_->Find(key, PrefType::Float);
  return v ? v->f : fallback;
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
  const Value* v = impl_->Find(key, PrefType::String);
  return v ? v->s : std::string(fallback);
}

bool PrefStore::HasKey(std::string_view key) const { return impl_->values.count(key) > 0; }

PrefType PrefStore::TypeOf(std::string_view key) const {
  auto it = impl_->values.find(key);
  return it == impl_->values.end() ? PrefType::None : it->second.type;
}

void PrefStore::DeleteKey(std::string_view key) {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return;
  impl_->pending[it->first] = std::nullopt;
  impl_->values.erase(it);
}

void PrefStore::DeleteAll() {
  impl_->values.clear();
  impl_->pending.clear();
  impl_->clearAll = true;
}

std::vector<std::string> PrefStore::KeysWithPrefix(std::string_view prefix) const {
  std::vector<std::string> out;
  for (auto it = impl_->values.lower_bound(prefix); it != impl_->values.end() && StartsWith(it->first, prefix); ++it)
    out.push_back(it->first);
  return out;
}

std::vector<std::string> PrefStore::KeysWithSuffix(std::string_view suffix) const {
  std::vector<std::string> out;
  for (auto& [k, v] : impl_->values)
    if (EndsWith(k, suffix)) out.push_back(k);
  return out;
}

size_t PrefStore::size() const { return impl_->values.size(); }

void PrefStore::Commit() { impl_->Commit(false); }

void PrefStore::Save() { impl_->Commit(true); }

const std::string& PrefStore::path() const { return impl_->path; }

bool PrefStore::persistent() const { return impl_->db != nullptr; }

}  // namespace ravik

/*
 * Serves typed reads and writes from an in-memory map and passes the changes to PrefFile in
 * batches. A setter or DeleteKey changes values at once and records the key in pending;
 * Impl::Commit later hands pending to the file and drops it on success. The constructor loads
 * values, AttachTo arranges a commit at each end of frame, Save commits with a sync, and the
 * destructor commits what is left before the file closes. Readers see values, even while writes to
 * the disk fail.
 */
#include "engine/store/prefs.hpp"

#include <set>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/store/pref_file.hpp"

namespace ravik {

namespace {

// Runs after every other end-of-frame system, so their writes join the commit.
constexpr int kCommitOrder = 1 << 30;

PrefStore* gCurrent = nullptr;

const char* TypeName(PrefType t) {
  switch (t) {
    case PrefType::Int:
      return "an int";
    case PrefType::Float:
      return "a float";
    case PrefType::String:
      return "a string";
    default:
      return "nothing";
  }
}

}  // namespace

struct PrefStore::Impl {
  explicit Impl(std::string p) : path(std::move(p)), file(path) {}

  // Declared before file, which is constructed from it: members initialize in declaration order,
  // and the constructor's argument has been moved from by then.
  std::string path;
  PrefFile file;
  PrefMap values;
  PrefChanges pending;  // since the last commit
  // When set, the file's rows are deleted before pending is applied.
  bool clearAll = false;
  // Mutable because Find is const; holds the keys already warned about.
  mutable std::set<std::string, std::less<>> warnedType;
  // Lets a world's end-of-frame hook outlive the store harmlessly.
  std::shared_ptr<Impl*> alive = std::make_shared<Impl*>(this);

  void Write(std::string_view key, PrefValue v) {
    std::string k(key);
    pending[k] = v;
    values[std::move(k)] = std::move(v);
  }

  void Commit(bool sync) {
    if (pending.empty() && !clearAll) {
      // Frame commits are not synced, so a Save with nothing pending still has work to do.
      if (sync) file.Checkpoint();
      return;
    }
    // On failure the changes stay pending and the next frame tries again.
    if (file.Commit(pending, clearAll, sync)) {
      pending.clear();
      clearAll = false;
    }
  }

  const PrefValue* Find(std::string_view key, PrefType want) const {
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

PrefStore::PrefStore(std::string path) : impl_(std::make_unique<Impl>(std::move(path))) {
  // The result is not needed: without a file values is empty and later commits count as done.
  impl_->file.Open(impl_->values);
}

void PrefStore::AcknowledgeRepair() { impl_->file.ForgetRepair(); }

PrefStore::Repair PrefStore::repair() const {
  const PrefRepair& r = impl_->file.repair();
  return {r.happened, r.kept, r.lost, r.complete};
}

PrefStore::~PrefStore() {
  impl_->Commit(false);
  // Another store may have been attached since; its pointer then stays.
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

void PrefStore::SetInt(std::string_view key, int value) { impl_->Write(key, {PrefType::Int, value, 0, {}}); }

void PrefStore::SetFloat(std::string_view key, float value) { impl_->Write(key, {PrefType::Float, 0, value, {}}); }

void PrefStore::SetString(std::string_view key, std::string_view value) {
  impl_->Write(key, {PrefType::String, 0, 0, std::string(value)});
}

int PrefStore::GetInt(std::string_view key, int fallback) const {
  const PrefValue* v = impl_->Find(key, PrefType::Int);
  return v ? v->i : fallback;
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
  const PrefValue* v = impl_->Find(key, PrefType::Float);
  return v ? v->f : fallback;
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
  const PrefValue* v = impl_->Find(key, PrefType::String);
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
  // The key is copied into pending before the erase destroys it. The nullopt replaces an unwritten
  // value for the same key, so a set and then a delete in one frame ends as a delete.
  impl_->pending[it->first] = std::nullopt;
  impl_->values.erase(it);
}

// Earlier pending changes are dropped since the clear covers them; later ones collect in pending
// and run after it. DeleteAll followed by SetInt("a", 1) leaves one row.
void PrefStore::DeleteAll() {
  impl_->values.clear();
  impl_->pending.clear();
  impl_->clearAll = true;
}

std::vector<std::string> PrefStore::KeysWithPrefix(std::string_view prefix) const {
  std::vector<std::string> out;
  // Keys sharing a prefix are neighbours in the sorted map. With a, car_1, car_2 and dog, the
  // prefix car_ starts at car_1 and stops at dog.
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

bool PrefStore::persistent() const { return impl_->file.open(); }

}  // namespace ravik

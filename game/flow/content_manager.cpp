// The content file's copy, open, one repair and template look-ups.
#include "game/flow/content_manager.hpp"

#include <filesystem>
#include <fstream>
#include <future>
#include <system_error>
#include <vector>

#include "engine/assets/content_file.hpp"
#include "engine/assets/model_objects.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_system.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/graphic.hpp"
#include "game/common/pref_keys.hpp"
#include "vehicle/core/car_models.hpp"

namespace ravik {

namespace fs = std::filesystem;

namespace {
constexpr float kStartDelay = 0.1f;
// Means that no version was stored: on a first run it differs from any appVersion but "0.0", so
// LoadProcess takes the update path.
constexpr const char* kDefaultVersion = "0.0";
RAVIK_STATIC_RESET(BundleManagerStatics, [] { NEW_RAVIK_CarBundleManager::Instance = nullptr; });

// Writing to a .part file first means that a write that breaks off does not leave a cut-off file
// under the real name, which LoadProcess would take as present. The whole file is held in memory
// meanwhile.
bool CopyFile(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  std::error_code ec;
  fs::create_directories(fs::path(to).parent_path(), ec);
  const std::string part = to + ".part";
  {
    // The inner block closes the stream before the rename, since some platforms refuse to rename
    // an open file.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  fs::rename(part, to, ec);
  if (ec) fs::remove(part, ec);
  return !ec;
}

// The error_code form does not throw, and a missing file is fine here.
void Delete(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}
}  // namespace

// By the rule in the header, "config.dat" sums to 989, which gives 989 - 512 + 128 = 605.
uint64_t NEW_RAVIK_CarBundleManager::CalculateDynamicOffset(const std::string& fileName) {
  return ContentFile::OffsetFor(fileName);
}

std::string NEW_RAVIK_CarBundleManager::persistentPath() const {
  return (fs::path(persistentFolder) / bundleName).string();
}

NEW_RAVIK_CarBundleManager::NEW_RAVIK_CarBundleManager() = default;
NEW_RAVIK_CarBundleManager::~NEW_RAVIK_CarBundleManager() = default;

void NEW_RAVIK_CarBundleManager::Awake() {
  if (Instance.get() && Instance.get() != this) {
    // Turns Start into a no-op should it still run on the object being destroyed; otherwise a
    // second load would begin.
    duplicate_ = true;
    World::Current()->Destroy(&object());
    return;
  }
  Instance = this;
  World::Current()->DontDestroyOnLoad(&object());
  // Worked out once, so bundleName has to be set before Awake: a later change would move the path
  // but not the offset.
  currentOffsetSize = CalculateDynamicOffset(bundleName);
}

void NEW_RAVIK_CarBundleManager::Start() {
  if (duplicate_) return;
  Invoke("InvokeStart", kStartDelay, [this] { InvokeStart(); });
}

void NEW_RAVIK_CarBundleManager::InvokeStart() { StartRoutine(LoadProcess()); }

void NEW_RAVIK_CarBundleManager::OnDestroy() {
  // A duplicate must leave Instance alone, or its removal would cut off the surviving manager.
  if (Instance.get() != this) return;
  loadedBundle_.reset();
  assetCache_.clear();
  Instance = nullptr;
}

std::shared_ptr<const ModelTemplate> NEW_RAVIK_CarBundleManager::GetPrefab(const std::string& prefabName) {
  if (!loadedBundle_) return nullptr;
  if (auto it = assetCache_.find(prefabName); it != assetCache_.end()) return it->second;
  auto found = loadedBundle_->Template(prefabName);
  // The cache shares ownership, so a template stays alive until OnDestroy even when no car uses
  // it.
  if (found) assetCache_[prefabName] = found;
  return found;
}

// Both strings are taken by value because the routine resumes after the caller's arguments may be
// gone.
Routine NEW_RAVIK_CarBundleManager::CopyFromStreamingToPersistent(std::string fileName, std::string destPath) {
  // Kept on the manager, not in the routine: the worker must outlive every
  // suspension of the routine.
  const std::string from = (fs::path(packagedFolder) / fileName).string();
  copying_ = std::async(std::launch::async, [from, destPath] { return CopyFile(from, destPath); });
  // Polls with a zero wait, so the game keeps running while the worker copies.
  co_await Wait::Until([this] { return copying_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  // The result is dropped: a failed copy shows up when Open finds no usable file. An exception
  // from the worker would be rethrown here.
  copying_.get();
}

// Success is reported through loadedBundle_, which LoadProcess tests after each open.
Routine NEW_RAVIK_CarBundleManager::Open(bool everyEntry) {
  opening_ = ContentFile::OpenInBackground(persistentPath(), currentOffsetSize,
                                           everyEntry ? ContentFile::Check::Everything : ContentFile::Check::Directory);
  co_await Wait::Until([this] { return opening_->done(); });
  loadedBundle_ = opening_->Take();
  opening_.reset();
}

std::vector<std::string> NEW_RAVIK_CarBundleManager::GarageTemplates() {
  // The starter car stands in when there is no preference store or no stored index.
  int active = CarModels::kStarter;
  if (PrefStore* prefs = PrefStore::Current()) active = prefs->GetInt(keys::kActiveVehicleIndex, active);
  return {"garage", CarModels::TemplateName(active), "driver"};
}

// Can run before isLoaded is set, because GetPrefab needs just the open file. Templates fetched
// here stay cached for later placement.
Routine NEW_RAVIK_CarBundleManager::WarmShaders() {
  // The file carries no shaders: the renderer builds its programs from the
  // materials, so warming means asking it for the ones these will draw with.
  for (const std::string& name : warmTemplates) {
    RenderSystem* renderer = RenderSystem::Current();
    auto tpl = GetPrefab(name);
    if (!renderer || !tpl) continue;
    std::vector<const Material*> materials;
    for (const auto& m : TemplateMaterials(tpl)) materials.push_back(m.get());
    int fresh = renderer->Warm(materials);
    Log::Info(Cat("content: ", fresh, " programs warmed for ", name));
    co_await Wait::NextFrame();
  }
}

// Copies if needed, opens, repairs, warms, then announces. At most three opens are made: a full
// check, a full check of a fresh copy, and a directory check of that same copy.
Routine NEW_RAVIK_CarBundleManager::LoadProcess() {
  // Raising the event again serves listeners that connected after the load.
  if (isLoaded || loadedBundle_) {
    OnAllBundlesLoaded();
    co_return;
  }
  const std::string target = persistentPath();
  PrefStore* prefs = PrefStore::Current();
  const std::string stored = prefs ? prefs->GetString(keys::kSavedAppVersion, kDefaultVersion) : kDefaultVersion;
  if (stored != appVersion) {
    Log::Info(Cat("♻️ Yeni güncelleme tespit edildi! (Eski: ", stored, " -> Yeni: ", appVersion, ")"));
    Log::Info("Eski harita dosyası siliniyor ve yenisi yüklenecek...");
    // Removing the old copy is what brings in the new one, because the copy below is made when no
    // file exists.
    Delete(target);
    if (prefs) {
      // Stored before the new copy exists. If that copy fails, the next run finds equal versions
      // but no file, and still copies.
      prefs->SetString(keys::kSavedAppVersion, appVersion);
      prefs->Save();
    }
  }
  std::error_code ec;
  // With an error code, a check that fails counts as a missing file and leads to a copy.
  if (!fs::exists(target, ec)) {
    UpdateProgress(0.1f, "Harita güncelleniyor...");
    co_await CopyFromStreamingToPersistent(bundleName, target);
  }
  co_await Open();
  if (!loadedBundle_) {
    // The one repair: a fresh copy from the package, opened once more.
    Log::Error("⚠️ HATA: Dosya açılamadı! Otomatik onarım başlıyor...");
    UpdateProgress(0.5f, "Dosyalar onarılıyor...");
    Delete(target);
    co_await CopyFromStreamingToPersistent(bundleName, target);
    co_await Open();
    if (!loadedBundle_) {
      // The package's own copy is damaged too. When its directory still
      // reads, a damaged entry costs only its own asset, not the whole file.
      co_await Open(false);
      if (loadedBundle_) Log::Error("content: the packaged copy is damaged; its damaged entries stay missing");
    }
    if (!loadedBundle_) {
      Log::Error("KRİTİK HATA: Onarım başarısız oldu.");
      // Must be set before the progress event, because ContentErrorPanel tests this flag inside
      // its handler.
      failed = true;
      UpdateProgress(1, kFailedText);
      co_return;
    }
  }
  co_await WarmShaders();
  // Set before both events, so a listener that checks isLoaded sees true.
  isLoaded = true;
  UpdateProgress(1, "Hazır");
  OnAllBundlesLoaded();
}

}  // namespace ravik

namespace ravik {

// Covers a failure from before this panel started, which raises no further event, by testing the
// flag first; a later one arrives through progress. The handler ignores the reported values and
// looks at the flag.
void ContentErrorPanel::Start() {
  NEW_RAVIK_CarBundleManager* m = NEW_RAVIK_CarBundleManager::Instance.get();
  if (!m) return;
  if (m->failed) return Show();
  progress_ = m->OnProgressUpdated.Connect(this, [this](float, std::string) {
    NEW_RAVIK_CarBundleManager* now = NEW_RAVIK_CarBundleManager::Instance.get();
    if (now && now->failed) Show();
  });
}

void ContentErrorPanel::OnDisable() { progress_.Disconnect(); }

void ContentErrorPanel::Show() {
  if (Text* t = message.get()) t->text = NEW_RAVIK_CarBundleManager::kFailedText;
  if (Object* o = panel.get()) o->SetActive(true);
}

}  // namespace ravik

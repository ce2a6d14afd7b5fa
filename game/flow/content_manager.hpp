// NEW_RAVIK_CarBundleManager: owns the game's one content file. It copies
// config.dat from the packaged folder into the persistent folder (again when
// the application version changes), opens the copy at the offset its name
// gives, repairs it once by copying anew when it will not open, and then
// hands out templates by name. Lives on an object kept across scene loads;
// a second manager in a later scene destroys itself.
//
//   auto* m = obj->AddComponent<NEW_RAVIK_CarBundleManager>();
//   m->packagedFolder = settings.packaged;    // from the scene, never the environment
//   m->persistentFolder = settings.data;
//   m->OnAllBundlesLoaded.Connect(this, [this] { ... });
//   auto tpl = m->GetPrefab("car_00");         // nullptr before the file is open
//
// When the repaired copy still has damaged entries but its directory reads,
// it is used as it is: each damaged entry costs only its own asset (logged
// when looked up). When even that fails, progress reports (1, "HATA: Oyun
// dosyaları bozuk!"), `failed` is set, `isLoaded` stays false and
// OnAllBundlesLoaded is never raised; a ContentErrorPanel in the scene shows
// the text.
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/content_file.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/version.hpp"

namespace ravik {

struct ModelTemplate;
class Text;

class NEW_RAVIK_CarBundleManager : public Component {
 public:
  static inline Ref<NEW_RAVIK_CarBundleManager> Instance;

  std::string bundleName = "config.dat";
  std::string packagedFolder;               // read-only, beside the executable
  std::string persistentFolder;             // the player's data folder
  std::string appVersion = BuildVersion();  // a new version always brings its own copy
  uint64_t currentOffsetSize = 128;
  // The first scene's templates: their programs are compiled once the file
  // is open, a template a frame while the loading bar runs, so that no first
  // sight of them stalls a frame.
  std::vector<std::string> warmTemplates;
  // What the garage shows first: its hall, the active car and its driver.
  static std::vector<std::string> GarageTemplates();
  bool isLoaded = false;
  bool failed = false;  // the repair failed: the game has no content
  static constexpr const char* kFailedText = "HATA: Oyun dosyaları bozuk!";

  Event<> OnAllBundlesLoaded;
  Event<float, std::string> OnProgressUpdated;

  // nullptr while no file is open or when the name is not in it (a miss is
  // looked up again next time).
  std::shared_ptr<const ModelTemplate> GetPrefab(const std::string& prefabName);
  ContentFile* loadedBundle() const { return loadedBundle_.get(); }
  // The sum of the name's UTF-16 code units mod 512, plus 128.
  static uint64_t CalculateDynamicOffset(const std::string& fileName);
  void UpdateProgress(float val, const std::string& msg) { OnProgressUpdated(val, msg); }
  std::string persistentPath() const;

  void InvokeStart();
  Routine LoadProcess();
  // Copies the packaged file to `destPath` (written beside it, renamed into
  // place); a failed read writes nothing and reports nothing.
  Routine CopyFromStreamingToPersistent(std::string fileName, std::string destPath);

  NEW_RAVIK_CarBundleManager();
  ~NEW_RAVIK_CarBundleManager() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Open(bool everyEntry = true);
  Routine WarmShaders();
  bool duplicate_ = false;
  std::unique_ptr<ContentFile> loadedBundle_;
  std::shared_ptr<ContentFile::Opening> opening_;
  std::future<bool> copying_;
  std::map<std::string, std::shared_ptr<const ModelTemplate>, std::less<>> assetCache_;
};

// The scene's panel for a content file that could not be had: shown, with
// the manager's failure text, when the manager has failed or fails later.
class ContentErrorPanel : public Component {
 public:
  Ref<Object> panel;
  Ref<Text> message;

  void Start() override;
  void OnDisable() override;

 private:
  void Show();
  Connection progress_;
};

}  // namespace ravik

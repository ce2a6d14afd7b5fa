/*
 * Loads a car body in steps spread over frames: wait for the bundle manager, fetch the template,
 * remove the earlier body, build and place the new one, then bind its components. Progress and a
 * status text go out at each step. A load starts from the loader's own Start when map is set, or
 * from CarBodyStart once the bundles are ready. isLoading and loadRoutine_ track the one load that
 * may run at a time.
 */
#include "game/flow/body_loader.hpp"

#include <algorithm>

#include "engine/assets/model_objects.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "game/flow/content_manager.hpp"

namespace ravik {

void NEW_RAVIK_CarSpriteLoader::Start() {
  if (map) LoadFromManager();
}

void NEW_RAVIK_CarSpriteLoader::OnDestroy() { SafeStop(); }

void NEW_RAVIK_CarSpriteLoader::LoadFromManager() {
  // A request made during a load is dropped, not queued.
  if (isLoading || isQuitting) return;
  loadRoutine_ = StartRoutine(InstantiateWithProgress());
}

void NEW_RAVIK_CarSpriteLoader::SafeStop() {
  // Cleared here because a stopped routine never reaches its own reset, and later requests would
  // be refused.
  isLoading = false;
  if (loadRoutine_) StopRoutine(loadRoutine_);
  loadRoutine_ = 0;
}

void NEW_RAVIK_CarSpriteLoader::UpdateProgress(float value, const std::string& status) {
  progress = std::clamp(value, 0.f, 1.f);
  OnProgressUpdated(progress, status);
}

Routine NEW_RAVIK_CarSpriteLoader::InstantiateWithProgress() {
  isLoading = true;
  UpdateProgress(0, "DLC bekleniyor...");
  float waited = 0;
  for (;;) {
    // The manager is looked up anew each frame, since it may appear only after the wait has begun.
    NEW_RAVIK_CarBundleManager* m = NEW_RAVIK_CarBundleManager::Instance.get();
    if (m && m->isLoaded) break;
    waited += World::Current()->time().deltaTime;
    if (waited > kManagerTimeout) {
      UpdateProgress(1, "DLC Bağlantı Hatası!");
      Log::Error("Manager Timeout: Bundle yüklenemedi.");
      // Each failure exit resets both fields, so a later request can try again.
      isLoading = false;
      loadRoutine_ = 0;
      co_return;
    }
    co_await Wait::NextFrame();
    if (isQuitting) co_return;
  }
  UpdateProgress(0.2f, "Model hazırlanıyor...");
  // Shared ownership keeps the template alive across the frame waits below.
  std::shared_ptr<const ModelTemplate> tpl;
  float looked = 0;
  while (!tpl) {
    // A missing manager or an unknown name leaves this empty, and the lookup repeats each frame
    // until the time limit.
    if (NEW_RAVIK_CarBundleManager* m = NEW_RAVIK_CarBundleManager::Instance.get()) tpl = m->GetPrefab(spriteName);
    looked += World::Current()->time().deltaTime;
    if (!tpl && looked > kTemplateTimeout) {
      UpdateProgress(1, "Model bulunamadı!");
      Log::Error(Cat("HATA: '", spriteName, "' isimli prefab Bundle içinde bulunamadı! İsimleri kontrol et."));
      isLoading = false;
      loadRoutine_ = 0;
      co_return;
    }
    co_await Wait::NextFrame();
    if (isQuitting) co_return;
  }
  UpdateProgress(0.5f, "Model oluşturuluyor...");
  // On a reload the earlier body is destroyed and a frame passes before the new one is built.
  if (Object* earlier = instantiatedObject.get()) {
    World::Current()->Destroy(earlier);
    instantiatedObject = nullptr;
    co_await Wait::NextFrame();
    if (isQuitting) co_return;
  }
  Object* at = spawnPos.get();
  // Only a body outside the garage and map modes becomes a child of the spawn point. The others
  // have no parent but still take its world pose below.
  Transform* parent = (garaj || map || !at) ? nullptr : &at->transform();
  Object* placed = BuildModel(*World::Current(), tpl, parent);
  if (!placed) {
    UpdateProgress(1, "Model bulunamadı!");
    Log::Error(Cat("HATA: '", spriteName, "' boş bir şablon."));
    isLoading = false;
    loadRoutine_ = 0;
    co_return;
  }
  if (at) placed->transform().SetPositionAndRotation(at->transform().position(), at->transform().rotation());
  placed->name = spriteName;
  instantiatedObject = placed;
  UpdateProgress(0.9f, "Kaplamalar yükleniyor...");
  // Materials come out of the import already as the renderer's own; the
  // scene's binder attaches the body's components.
  if (binder) binder(*placed);
  UpdateProgress(1, "Hazır!");
  // Reset before the completion callback, so a handler may start another load from it.
  isLoading = false;
  loadRoutine_ = 0;
  OnBundleLoadComplete();
  // Reached only after a successful load; a failed one leaves this object active.
  if (Object* c = colider.get()) c->SetActive(false);
}

}  // namespace ravik

namespace ravik {

void CarBodyStart::Start() {
  if (!loader.get()) loader = object().GetComponent<NEW_RAVIK_CarSpriteLoader>();
  NEW_RAVIK_CarBundleManager* m = NEW_RAVIK_CarBundleManager::Instance.get();
  // Only a manager that exists and is still loading is waited for by signal; the other cases use
  // the delayed call below.
  if (m && !m->isLoaded) {
    loaded_ = m->OnAllBundlesLoaded.Connect(this, [this] {
      // Disconnecting first makes this a single load, even if the signal fires again.
      loaded_.Disconnect();
      if (auto* l = loader.get()) l->LoadFromManager();
    });
    return;
  }
  // Loaded already, or no manager yet: the loader itself waits up to 20 s.
  Invoke("LoadBody", kOfflineDelay, [this] {
    if (auto* l = loader.get()) l->LoadFromManager();
  });
}

}  // namespace ravik

/*
 * Moves the game between scenes through the world's scene loader, and stores the map choices as
 * preferences. The start-up loader runs two routines side by side, one following the load and one
 * changing the text, joined by the sceneLoaded flag. The clean-up component destroys leftover root
 * objects, empties static events and logs the heap in use.
 */
#include "game/flow/scene_flow.hpp"

#include <malloc.h>

#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/graphic.hpp"
#include "game/common/pref_keys.hpp"

namespace ravik {
namespace {
constexpr Color kMapOff{1, 1, 1, 1};
constexpr Color kMapOn{1, 0.92156863f, 0.015686275f, 1};
const char* const kLoadingTexts[] = {"Araç Yükleniyor", "Sahne Yükleniyor", "Veri Yüklendi"};

PrefStore* Prefs() { return PrefStore::Current(); }
}  // namespace

void SceneLoader_Baslangic::Start() {
  Invoke("LoadScene", kStartDelay, [this] { LoadScene(); });
}

void SceneLoader_Baslangic::LoadScene() {
  if (Object* c = loadingCanvas.get()) c->SetActive(true);
  // Cleared before the routines start, because TextRoutine ends as soon as it finds the flag set.
  sceneLoaded = false;
  StartRoutine(SceneRoutine());
  StartRoutine(TextRoutine());
}

Routine SceneLoader_Baslangic::SceneRoutine() {
  request_ = world().scenes().Load(sceneAddress);
  // The switch replaces this scene, so the routine ends with it; until then
  // the bar follows the request.
  while (request_ && !request_->done) {
    if (Image* bar = loadingBar.get()) bar->fillAmount = request_->progress;
    co_await Wait::NextFrame();
  }
  sceneLoaded = true;
  if (Object* c = loadingCanvas.get()) c->SetActive(false);
}

// The flag is looked at once per kTextSeconds, so this can outlast the load by up to that long.
// The index runs 0, 1, 2 and back to 0.
Routine SceneLoader_Baslangic::TextRoutine() {
  size_t i = 0;
  while (!sceneLoaded) {
    if (Text* t = loadingText.get()) t->text = kLoadingTexts[i];
    i = (i + 1) % 3;
    co_await Wait::Seconds(kTextSeconds);
  }
}

void LoadAddressable_Scenes::Start() { Instance = this; }

void LoadAddressable_Scenes::LoadScene(const std::string& address) {
  sceneAddress = address;
  world().scenes().Load(address);
}

// The index only chooses the highlighted button; in single mode the scene loaded is
// Select_Map_index whichever button it was.
void Toggle_bgIcon::Select_Map_icon(int index) {
  for (size_t i = 0; i < bg_images.size(); ++i)
    if (Image* img = bg_images[i].get()) img->color = static_cast<int>(i) == index ? kMapOn : kMapOff;
  if (is_Single)
    if (LoadAddressable_Scenes* l = addressable_Load_Scene.get()) l->LoadScene(Select_Map_index);
}

void Toggle_bgIcon::SetIndex(int index) {
  if (PrefStore* p = Prefs()) p->SetInt(keys::kSceneIndex2, index);
}

// This also clears the kIsYesilMap1 flag, so SetYesil_Koy(true) has to come after it to last.
void Toggle_bgIcon::SetMapIndex(int index) {
  if (PrefStore* p = Prefs()) {
    p->SetInt(keys::kMapID, index);
    p->SetInt(keys::kIsYesilMap1, 0);
  }
}

void Toggle_bgIcon::SetYesil_Koy(bool v) {
  if (PrefStore* p = Prefs()) p->SetInt(keys::kIsYesilMap1, v ? 1 : 0);
}

void Toggle_bgIcon::SetSnow_Bool(bool v) {
  if (PrefStore* p = Prefs()) p->SetInt(keys::kIsSnow, v ? 1 : 0);
}

void MainMenu::LoadLevel(const std::string& name) {
  if (Object* l = Loading.get()) l->SetActive(true);
  world().scenes().Load(name);
}

void MainMenu::Exit() { world().Quit(); }

void BellekTemizleme::Start() {
  // Objects kept across loads and those of catalogued scenes have no build index.
  std::vector<Object*> doomed;
  // Only active objects without a parent are taken, and they are gathered first so that Destroy is
  // not called while the world's list is being walked.
  for (auto& o : world().objects())
    if (o->alive() && o->activeInHierarchy() && !o->parent() && o->sceneBuildIndex() < 0) doomed.push_back(o.get());
  for (Object* o : doomed) Destroy(o);
  Statics::ClearStaticEvents();
  // Hands free heap pages back to the system before the figures are read. The log adds heap blocks
  // in use and mapped blocks, in whole megabytes: 157286400 bytes print as 150MB.
  malloc_trim(0);
  struct mallinfo2 mi = mallinfo2();
  Log::Info(Cat("Bellek temizlendi. Yeni kullanım: ", (mi.uordblks + mi.hblkhd) / 1048576, "MB"));
}

}  // namespace ravik

#include "scenes/startup/startup_scene.hpp"

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/widgets.hpp"
#include "game/flow/content_manager.hpp"
#include "game/flow/scene_flow.hpp"
#include "game/settings/language.hpp"
#include "scenes/host/game_host.hpp"
#include "scenes/settings/screen_texts.hpp"

namespace ravik::startup {

namespace {
// Wakes the scene's kept objects once the memory clean-up has run, so that
// the clean-up does not take them for leftovers of an earlier scene.
class WakeAfterCleanUp : public Component {
 public:
  std::vector<Ref<Object>> objects;
  void Start() override {
    for (auto& r : objects)
      if (Object* o = r.get()) o->SetActive(true);
  }
};
}  // namespace

void Build(GameHost& host) {
  World& w = host.world();
  // Whatever an earlier scene kept or subscribed goes first.
  w.Create("BellekTemizleme")->AddComponent<BellekTemizleme>();

  // The content manager starts here and lives on: the garage finds it loaded.
  Object* cm = w.Create("ContentManager");
  cm->SetActive(false);
  auto* content = cm->AddComponent<NEW_RAVIK_CarBundleManager>();
  content->packagedFolder = host.packagedFolder();
  content->persistentFolder = host.options().dataDir;
  content->warmTemplates = NEW_RAVIK_CarBundleManager::GarageTemplates();  // the garage comes next
  w.Create("WakeAfterCleanUp")->AddComponent<WakeAfterCleanUp>()->objects.push_back(cm);

  Object* camObj = w.Create("Main Camera");
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<Camera>();
  cam->clearFlags = ClearFlags::SolidColor;
  cam->backgroundColor = {0.02f, 0.025f, 0.035f, 1};

  Object* canvas = ui::MakeCanvas(w, "StartupCanvas");
  Text* name = ui::MakeText(canvas, "GameName", "RAVIK", 140, Text::HAlign::Center);
  ui::Rt(name)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {1200, 180});
  name->style = FontStyle::Bold;
  Text* tagline = ui::MakeText(canvas, "Tagline", "Parça parça senin araban", 40, Text::HAlign::Center);
  ui::Rt(tagline)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {1200, 60});
  tagline->color = theme::kMutedText;

  Object* loading = ui::MakeObject(canvas, "LoadingCanvas", {900, 120});
  ui::Rt(loading)->Place({0.5f, 0}, {0.5f, 0}, {0, 120}, {900, 120});
  Image* bar = ui::MakeProgressBar(loading, "LoadingBar", {900, 26});
  ui::Rt(&bar->object().transform().parent()->object())->Place({0.5f, 0}, {0.5f, 0}, {0, 0}, {900, 26});
  bar->fillAmount = 0;
  Text* text = ui::MakeText(loading, "LoadingText", "", 32, Text::HAlign::Center);
  ui::Rt(text)->Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {900, 60});
  loading->SetActive(false);

  Object* loader = w.Create("StartupLoader");
  loader->SetActive(false);
  auto* l = loader->AddComponent<SceneLoader_Baslangic>();
  l->sceneAddress = "garage";
  l->loadingCanvas = loading;
  l->loadingBar = bar;
  l->loadingText = text;
  loader->SetActive(true);
  // The player's language from the first frame.
  w.Create("Language")->AddComponent<dil_Secme_Panel>()->restoreOnly = true;
  LocalizeScreen(canvas, ScreenTexts::Startup);
}

}  // namespace ravik::startup

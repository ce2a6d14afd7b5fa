#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/audio/beat_detector.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/services/remote_config.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/tween.hpp"
#include "game/settings/interface.hpp"
#include "game/settings/language.hpp"
#include "game/settings/lighting.hpp"
#include "game/settings/main_menu.hpp"
#include "game/settings/services.hpp"
#include "game/settings/stage.hpp"

using namespace ravik;

namespace {
struct ComponentsTest : ::testing::Test {
  World world{std::make_unique<ManualClock>()};
  PrefStore prefs{""};
  Tweens tweens;
  void SetUp() override {
    Statics::ResetAll();
    prefs.AttachTo(world);
    tweens.Install(world);
  }
  void Run(float s) {
    for (int i = 0; i < int(s / 0.02f + 0.5f); ++i) world.Frame(0.02);
  }
};
}  // namespace

TEST_F(ComponentsTest, StageBarsFillToTheirColourChangeAndPulsesNeverGrow) {
  auto* stage = world.Create("Stage")->AddComponent<StageController>();
  stage->beatBars.emplace_back(world.Create("Bar")->AddComponent<Image>());
  stage->stageColors = {Color(1, 0, 0, 1), Color(0, 0, 1, 1)};
  Object* flare = world.Create("Flare");
  stage->pinkflare = flare;
  world.Frame(0.02);
  const float want[] = {0.32f, 0.44f, 0.56f, 0.68f, 0.80f, 0.92f};
  for (float w : want) {
    stage->AddBeatToBar(0, 0.4f);
    EXPECT_NEAR(stage->currentFillAmounts[0], w, 1e-5f);
  }
  EXPECT_EQ(stage->currentColorIndex, 0);
  stage->AddBeatToBar(0, 0.4f);  // reaches 1: the next colour, the bar starts again
  EXPECT_EQ(stage->currentColorIndex, 1);
  EXPECT_FLOAT_EQ(stage->currentFillAmounts[0], StageController::kMinFill);
  stage->AddBeatToBar(5, 1);  // no such bar
  // Energy beats faster than a pulse lasts leave the flare at its rest scale.
  for (int i = 0; i < 10; ++i) {
    stage->MyCallbackEventHandler(BeatEvent::Energy);
    Run(0.06f);
  }
  Run(0.5f);
  EXPECT_NEAR(flare->transform().localScale().x, 1, 1e-5f);
  // Without colours a full bar changes nothing and flashes nothing.
  int index = stage->currentColorIndex;
  stage->stageColors.clear();
  for (int i = 0; i < 8; ++i) stage->AddBeatToBar(0, 0.4f);
  EXPECT_EQ(stage->currentColorIndex, index);
}

TEST_F(ComponentsTest, LightingFieldsTakeFiniteNumbersWithinTheirRange) {
  auto* hava = world.Create("Hava")->AddComponent<ManuelHava>();
  Light* sun = world.Create("Sun")->AddComponent<Light>();
  hava->sunLight = sun;
  hava->gunesText = world.Create("T")->AddComponent<Text>();
  auto* field = world.Create("Field")->AddComponent<InputField>();
  sun->intensity = 1;
  for (const char* bad : {"", "abc", "nan", "inf"}) {
    field->SetText(bad, false);
    hava->ChangeIntensity(*field);
    EXPECT_FLOAT_EQ(sun->intensity, 1) << bad;
  }
  field->SetText("5.5", false);
  hava->ChangeIntensity(*field);
  EXPECT_FLOAT_EQ(sun->intensity, 5.5f);
  EXPECT_EQ(field->text(), "5");
  Environment::Get().ambientEquator = {2.8f, 2.8f, 2.8f, 1};
  hava->cevreIsikText = hava->gunesText;
  hava->IncreaseHDRIntensity(0.5f);
  EXPECT_EQ(hava->cevreIsikText->text, "3.00");
}

TEST_F(ComponentsTest, TheLanguageIsAskedOnceAndAnUnknownNameFallsBackToTheFirst) {
  Localization::Get().LoadTables({{"ar"}, {"fr"}, {"de"}, {"es"}, {"tr", "", false, true}}, {});
  Object* panel = world.Create("Panel");
  panel->SetActive(false);
  auto* lang = world.Create("Lang")->AddComponent<dil_Secme_Panel>();
  lang->dilPanel = panel;
  lang->SetLanguage("Arabic");  // before it has started: ignored, nothing stored
  EXPECT_FALSE(prefs.HasKey("mevcut_Dil"));
  Run(0.1f);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(prefs.GetString("mevcut_Dil"), "Turkish");
  EXPECT_EQ(Localization::Get().selectedIndex(), 4);
  lang->SetLanguage("french");
  Run(0.05f);
  EXPECT_EQ(Localization::Get().selectedIndex(), 1);
  EXPECT_EQ(prefs.GetString("mevcut_Dil"), "french");
  lang->SetLanguage("40");
  Run(0.05f);
  EXPECT_EQ(Localization::Get().selectedIndex(), 0);
  EXPECT_EQ(lang->currentLanguageIndex, 1);
}

TEST_F(ComponentsTest, AReopenedPanelIsNotHiddenByAnEarlierFade) {
  Object* root = world.Create("Canvas");
  root->AddComponent<Canvas>();
  Object* a = world.Create("A", root);
  Object* b = world.Create("B", root);
  b->SetActive(false);
  auto* ab = world.Create("AB")->AddComponent<UI_AnimOpenClose>();
  ab->kapanacakGOArray = {a};
  ab->acilacakGOArray = {b};
  ab->fadeDuration = 0.3f;
  auto* ba = world.Create("BA")->AddComponent<UI_AnimOpenClose>();
  ba->kapanacakGOArray = {b};
  ba->acilacakGOArray = {a};
  ba->fadeDuration = 0.3f;
  ab->GecisliAc();
  Run(0.1f);
  ba->Kapa();  // b was not open yet; then at once a opens again
  ba->GecisliAc();
  Run(1.5f);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());  // a's stale open of b never came
  EXPECT_FLOAT_EQ(a->GetComponent<CanvasGroup>()->alpha, 1);
}

TEST_F(ComponentsTest, TheBeatDetectorHearsKicksAndNotSilence) {
  auto* d = world.Create("Beats")->AddComponent<AudioBeatDetector>();
  int kicks = 0, any = 0;
  d->callBackFunction = [&](BeatEvent e) {
    ++any;
    if (e == BeatEvent::Kick) ++kicks;
  };
  const int rate = 44100, hop = 882;  // 20 ms windows
  std::vector<float> signal(size_t(rate) * 8, 0.f);
  for (int beat = 0; beat < 16; ++beat)  // 120 a minute: a low thump every 0.5 s
    for (int i = 0; i < rate / 10; ++i) {
      size_t at = size_t(beat) * size_t(rate / 2) + size_t(i);
      signal[at] = 0.8f * std::sin(2 * 3.14159f * 60 * float(i) / rate) * std::exp(-float(i) / (rate * 0.03f));
    }
  for (size_t end = 2048; end <= signal.size(); end += hop)
    d->Feed(std::span<const float>(signal.data() + end - 1536, 1536), rate, double(end) / rate);
  EXPECT_GE(kicks, 12);
  EXPECT_LE(kicks, 16);
  any = 0;
  std::vector<float> quiet(1536, 0.f);
  for (int i = 0; i < 100; ++i) d->Feed(quiet, rate, 10 + i * 0.02);
  EXPECT_EQ(any, 0);
}

TEST_F(ComponentsTest, EscapeClosesTheTopmostOpenScreenThroughItsOwnButton) {
  Object* settings = world.Create("Settings");
  Object* hood = world.Create("HoodPanel");
  auto* done = world.Create("HoodDone", hood)->AddComponent<Button>();
  int saved = 0;
  done->onClick.Connect(done, [&] {
    ++saved;  // its own close also stores the camera
    hood->SetActive(false);
  });
  Object* notice = world.Create("Notice");
  auto* back = world.Create("Rules")->AddComponent<EscapeBack>();
  back->layers = {{settings, [&] { settings->SetActive(false); }}};
  back->layers.push_back(EscapeBack::Named("HoodPanel", "HoodDone"));
  back->layers.push_back(EscapeBack::Named("Notice"));
  back->layers.push_back(EscapeBack::Named("NeverBuilt", "NoButton"));
  int paused = 0;
  back->whenNoneOpen = [&] { ++paused; };
  std::vector<std::pair<bool, bool>> seen;  // hood, notice open after each press
  for (int press = 0; press < 4; ++press) {
    EXPECT_TRUE(back->Back());
    seen.push_back({hood->activeSelf(), notice->activeSelf()});
  }
  EXPECT_FALSE(settings->activeSelf());
  EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, true}, {false, true}, {false, false}, {false, false}}));
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(paused, 1);  // only once nothing was open
}

TEST_F(ComponentsTest, OnlyAServedVersionOtherThanThisBuildsAsksForAnUpdate) {
  struct Case {
    const char* served;  // the file's text; null: no file
    bool warned;
  } cases[] = {
      {R"({"ravik2_Android_116": "116"})", false},
      {R"({"ravik2_Android_116": "117"})", true},
      {R"({"ravik2_Android_116": ""})", true},
      {R"({"another": "116"})", true},  // no value reads as empty
      {"not json", false},              // a failed fetch shows nothing
      {nullptr, false},
  };
  std::string path = ::testing::TempDir() + "/remote_config.json";
  for (const Case& c : cases) {
    std::remove(path.c_str());
    if (c.served) std::ofstream(path) << c.served;
    RemoteConfig rc(path);
    rc.AttachTo(world);
    Object* panel = world.Create("VersionWarning");
    panel->SetActive(false);
    auto* invoker = world.Create("Services")->AddComponent<All_Firebase_Invoker>();
    invoker->FirebaseConfigData.versionUyari_Panel = panel;  // asked at once; the answer comes later
    Run(0.1f);
    EXPECT_EQ(panel->activeSelf(), c.warned) << (c.served ? c.served : "no file");
    world.Destroy(&invoker->object());
    world.Destroy(panel);
    Run(0.02f);
  }
}

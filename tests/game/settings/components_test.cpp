/*
 * Runs stage, lighting, language, panel and beat detection components on a virtual clock and
 * checks the state they leave behind. The fixture resets the statics, then attaches the store and
 * installs the tweens before a frame runs. Environment and Localization are reached through Get()
 * and not through the fixture, so the tests that use them first set the values they need. Most
 * effects need frames to show, which is why Run stands between an action and its check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/beat_detector.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/tween.hpp"
#include "game/settings/interface.hpp"
#include "game/settings/language.hpp"
#include "game/settings/lighting.hpp"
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
  // Bars start at 0.2 and a beat of 0.4 adds 0.12. After 0.92 the next one would reach 1.04, which
  // triggers the colour change.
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
    // Three frames between beats, so a new pulse starts while the last still runs; one that took
    // the current scale as its rest scale would grow with each beat.
    Run(0.06f);
  }
  Run(0.5f);
  EXPECT_NEAR(flare->transform().localScale().x, 1, 1e-5f);
  // Without colours a full bar changes nothing and flashes nothing.
  int index = stage->currentColorIndex;
  stage->stageColors.clear();
  // Eight beats would take a bar from 0.2 to 1.16, so it does fill, but an empty colour list has
  // no next index to move to.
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
  // Common number parsers accept "nan" and "inf", so a successful parse is not enough; the value
  // must be finite too.
  for (const char* bad : {"", "abc", "nan", "inf"}) {
    field->SetText(bad, false);
    hava->ChangeIntensity(*field);
    EXPECT_FLOAT_EQ(sun->intensity, 1) << bad;
  }
  field->SetText("5.5", false);
  hava->ChangeIntensity(*field);
  EXPECT_FLOAT_EQ(sun->intensity, 5.5f);
  // The light keeps 5.5 while the field is rewritten without its fraction, cut and not rounded to
  // 6.
  EXPECT_EQ(field->text(), "5");
  Environment::Get().ambientEquator = {2.8f, 2.8f, 2.8f, 1};
  hava->cevreIsikText = hava->gunesText;
  hava->IncreaseHDRIntensity(0.5f);
  // 2.8 + 0.5 would be 3.3, so the value stops at its upper limit of 3.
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
  // With five tables loaded, "40" selects the first one, yet the panel's own index keeps the 1 of
  // "french", so the two can differ.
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
  // Still inside the 0.3 s fade, so the opening of b is pending when the other component acts.
  Run(0.1f);
  ba->Kapa();  // b was not open yet; then at once a opens again
  ba->GecisliAc();
  // Long enough for both fades to finish, so a leftover open or close would have shown by now.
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
      // A 60 Hz tone that dies away with a time constant of 0.03 s. The last of the 16 thumps
      // starts at 7.5 s and ends at 7.6 s, inside the 8 s buffer.
      signal[at] = 0.8f * std::sin(2 * 3.14159f * 60 * float(i) / rate) * std::exp(-float(i) / (rate * 0.03f));
    }
  // Each window holds 1536 samples but moves on by 882, so one thump falls into several windows
  // and must still count once, hence the upper limit of 16. Starting at 2048 keeps the first
  // window inside the signal.
  for (size_t end = 2048; end <= signal.size(); end += hop)
    d->Feed(std::span<const float>(signal.data() + end - 1536, 1536), rate, double(end) / rate);
  EXPECT_GE(kicks, 12);
  EXPECT_LE(kicks, 16);
  any = 0;
  std::vector<float> quiet(1536, 0.f);
  // Times continue from 10 s, after the signal's 8 s, so the detector's clock does not run
  // backwards.
  for (int i = 0; i < 100; ++i) d->Feed(quiet, rate, 10 + i * 0.02);
  EXPECT_EQ(any, 0);
}

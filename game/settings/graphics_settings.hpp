// GrafficSettings: the driving scenes' graphics, time of day and weather.
//
// It owns the player's quality levels (render scale, shadows, view
// distance, object detail, texture filtering, extra lights), the time of
// day (four skies), the weather (normal, rain, snow), fog, bloom, the
// mirrors and the driver's hands. Every choice is stored and applied again
// once the player's car body has loaded, each time a driving scene starts.
//
//   auto* g = sceneObj->AddComponent<GrafficSettings>();
//   g->skyClass = {...4 skies...}; g->havaDurumu = {{}, rain, snow};
//   g->SabahObje = morning; ... g->NormalObje = clear; g->YagmurObje = rainGroup; g->KarObje = snowGroup;
//   g->bodyPlaced = [](Object& car, bool& already) { return &loader->OnBundleLoadComplete; };
//   g->ShadowButonlar = {up, down}; g->ShadowQuality_Result = label; ...
//
// The first run takes the table's defaults: render scale 1 ("%100"),
// shadows "%80", view "%80", detail "%80", textures "%100", no extra
// lights, morning, clear. The weather chosen is not restored: every load
// starts clear, or in snow on the snow map.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class Button;
class Text;
class Light;
class Camera;
class Material;
class AudioSource;
class MeshRenderer;
class AllCars_Player;
class NEW_RAVIK_DrivingScene;
struct PipelineSettings;

class GrafficSettings : public Component {
 public:
  enum class WheatherType : int32_t { Normal = 0, Yagmur = 1, Kar = 2 };
  enum class WheatherTine : int32_t { Sabah = 0, Ogle = 1, Aksam = 2, Gece = 3 };

  // One sky a time of day.
  struct SkyClass {
    std::shared_ptr<Material> skyboxes;  // nullptr: the procedural sky
    float SunIntensity = 1;
    float HDRIntensity = 0.1f;  // grey level of the ambient equator colour
    float reflectionIntensity = 1;
    Quat lightPos{1, 0, 0, 0};  // the sun pivot's rotation
    Color sunColor{1, 1, 1, 1};
    float flareInstesity = 0;  // how large the drawn sun disc is, in degrees (no lens flare here)
  };
  // One weather's skies and sun strengths (entries 1 and 2 are read).
  struct WheatherTime {
    std::array<std::shared_ptr<Material>, 4> skyboxes{};
    float reflectionIntensity = 1;
    float flareInstesity = 0;
    float sabahSun = 1, ogleSun = 1, aksamSun = 1, geceSun = 1;
  };
  // One quality level: its labels, current index and controls.
  struct Level {
    std::vector<std::string> labels;
    int index = 0;
    std::vector<Ref<Button>> buttons;  // up, down
    Ref<Text> result;
  };

  static inline Ref<GrafficSettings> Instance;
  static constexpr float kFirstApply = 0.5f;  // s after start: find the car
  static constexpr float kCarDelay = 0.5f;    // s after the body loads: mirrors and hands
  static constexpr float kScaleStep = 0.045f;
  static constexpr float kWeatherFogDensity = 0.001f;
  static constexpr float kSnowReflection = 0.75f;

  // Time of day.
  std::vector<SkyClass> skyClass;
  Ref<Light> sunLight;
  Ref<Object> LightPos;  // the sun pivot
  Ref<Object> SabahObje, OgleObje, AksamObje, GeceObje;
  std::vector<Ref<MeshRenderer>> MeshList;  // with IndexList: renderers of one time of day
  std::vector<int> IndexList;
  WheatherTine wheatherTime = WheatherTine::Sabah;
  // Weather.
  std::vector<WheatherTime> havaDurumu;
  Ref<Object> NormalObje, YagmurObje, KarObje;
  Ref<AudioSource> normalSound, rainSound, snowSound;
  WheatherType wheatherType = WheatherType::Normal;
  float normalFogDensity = 0.0025f;  // the scene's own fog when it is switched on
  // The fog's colour by time of day (clear), and under cloud (rain, snow).
  std::array<Color, 4> fogColors{}, cloudFogColors{};
  bool hasFogColors = false;
  // The road's materials: wet (darker, shinier) while it rains.
  std::vector<std::shared_ptr<Material>> roadMaterials;
  // The map's glowing materials (lit windows, lamp heads), packed at their
  // night glow: dimmed by day, when the sun outshines a room's lamp.
  std::vector<std::shared_ptr<Material>> windowMaterials;
  static constexpr float kWindowGlowByTime[4] = {0.2f, 0.12f, 0.6f, 1};  // morning, noon, evening, night
  // Car.
  Ref<AllCars_Player> carPlayer;
  Ref<NEW_RAVIK_DrivingScene> drivingScene;  // reads the mirror switch
  Ref<Object> AynaObje, SurucuElObje;        // on-markers of the two switches
  bool aynaOpened = false;
  // Render scale.
  float MinScale = 0.2f, MaxScale = 1;
  std::vector<Ref<Button>> RenderScaleButonlar;
  Ref<Text> RenderScale_Result;
  // Levels, with the default labels and start indexes.
  Level shadow{{"%0", "%20", "%40", "%80", "%100"}, 1};
  Level cameraMesafe{{"%10", "%25", "%40", "%60", "%80", "%100"}, 1};
  Level objeMesafe{{"%10", "%20", "%40", "%80", "%100"}, 1};
  Level dokuKalite{{"%30", "%60", "%100"}, 1};
  Level light{{"0", "4", "8"}, 0};
  std::vector<Ref<Camera>> cameras;
  // Post-processing markers.
  Ref<Object> bloomObje, fogObje;
  PipelineSettings* urpAsset = nullptr;  // taken at start

  // The scene's signal that the player's car body is placed (see the driving scene).
  std::function<Event<>*(Object& car, bool& alreadyPlaced)> bodyPlaced;
  // The player's car (the registry's active vehicle); set by the scene.
  std::function<Object*()> playerCar;
  // Told after every change, so the panel can show the state.
  Event<> OnChanged;

  void ChangeSky(int index);
  void ChangeWheather(int index);
  void RenderScale(float step);
  void AdjustShadowQuality(int change);
  void CameraDistance(int change);
  void ObjeMesafe(int change);
  void DokuKalite(int change);
  void lightKalite(int change);
  void setFog();
  void setBloom();
  void setKontrast() {}
  void SetAyna();
  void SetSurucuEl();
  void LoadSetting();
  void InvokeStart();
  void SetAynaInvoke();
  void SetSurucuEllerInvoke();

  bool fogOn() const;
  bool bloomOn() const;

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The render-scale label: "%" and (scale - min) / (max - min) x 100, no decimals.
  static std::string ScaleLabel(float scale, float minScale, float maxScale);

 private:
  void ApplyShadow(), ApplyCamera(), ApplyObje(), ApplyDoku(), ApplyLight();
  void Step(Level& l, int change, void (GrafficSettings::*apply)(), const char* key);
  void WeatherOverlay(const WheatherTime& w);
  void BindButtons();
  void ApplyFogBloom();
  void ApplyRoad();
  void DimParticles();
  void DimWindows();
  Connection loaded_;
  std::vector<std::pair<Color, float>> dryRoad_;  // each road material's colour and smoothness when dry
  std::vector<Color> nightGlow_;                  // each window material's packed (night) glow
  std::vector<Connection> buttons_;
};

}  // namespace ravik

// Small looks that stand outside the slot model.
//
//   RGB                    cycles one material of its renderer through a
//                          palette of glowing colours (the showroom's neon)
//   wheel_scla             scales the rims of the car on show from a slider
//   ColorLoader            paints a body material from a stored palette index
//   ColorPickers           the palette buttons that store that index
//   BD_UIModificationColor keeps the one stored garage colour at hand
//
//   rgb->donmeHizi = 1;         // about one palette step a second
//   pickers->SetColor(3);       // palette entry 3 on the car, stored
//
// The palette paint is the older way to colour a body: the paint screen's
// swatches call it beside the body picker, so both say the same colour.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class Material;
class MeshRenderer;
class Object;
class Slider;
class NEW_RAVIK_BodyColor;

class RGB : public Component {
 public:
  static constexpr float kFirstUpdate = 1, kUpdateEvery = 0.5f;  // s
  static constexpr float kGlow = 20;                             // emission per unit of colour
  static constexpr float kAdvanceAt = 0.99f;                     // blend at which the next step starts
  float donmeHizi = 1;                                           // palette steps per second of game time
  Ref<MeshRenderer> rend;
  int index = 0;  // the renderer's material slot that is lit
  std::vector<Color> renkler{{1, 0, 0, 1}, {0, 0, 1, 1},          {1, 235 / 255.f, 4 / 255.f, 1},
                             {0, 1, 0, 1}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1},
                             {0, 1, 1, 1}};
  int renkIndex = 0;
  float startTime = 0;

  void Start() override;
  void SetMaterialColor(Color color);
  void UpdateLight();

 private:
  Material* Lit();
};

class wheel_scla : public Component {
 public:
  static constexpr const char* kSliderTag = "wheel_Scale";
  std::vector<Ref<Object>> wheelTransforms;
  Ref<Slider> sizeSlider;

  void Start() override;
  void OnSizeChanged(float newSize);
};

class ColorLoader : public Component {
 public:
  static constexpr int kColors = 8;
  std::vector<Color> Colors;  // the palette, eight entries
  int colorId = 0;
  std::shared_ptr<Material> mat;  // the body's material
  std::string CarID;

  void Start() override;
  void Update() override;
  // The material takes palette entry `id` (0 to 7; any other leaves it).
  void Show(int id);
};

class ColorPickers : public Component {
 public:
  static constexpr const char* kLoaderTag = "FM";
  int colorId = 0;
  std::vector<Color> Colors;

  void SetColor(int id);
  void Update() override;
};

class BD_UIModificationColor : public Component {
 public:
  std::vector<Ref<NEW_RAVIK_BodyColor>> paints;
  Color Selectedcolor{0, 0, 0, 0};

  void Start() override;
  void Update() override { Paint(Selectedcolor); }
  void Paint(Color newColor);
};

}  // namespace ravik

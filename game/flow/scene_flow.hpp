// Moving between scenes: the start-up loader of the first scene, the scene
// loader by catalogue key, the map-choice buttons, a plain menu and the
// memory clean-up that runs when its scene starts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace ravik {

class Object;
class Image;
class Text;
struct SceneLoad;

// The first scene: waits, then streams the scene named in `sceneAddress`
// with a progress bar and cycling texts.
class SceneLoader_Baslangic : public Component {
 public:
  static constexpr float kStartDelay = 3;   // seconds before the load begins
  static constexpr float kTextSeconds = 1;  // each loading text shows this long

  std::string sceneAddress = "garage";
  Ref<Object> loadingCanvas;
  Ref<Image> loadingBar;
  Ref<Text> loadingText;
  bool sceneLoaded = false;

  void Start() override;
  void LoadScene();

 private:
  Routine SceneRoutine();
  Routine TextRoutine();
  std::shared_ptr<SceneLoad> request_;
};

// Loads a catalogued scene by key (the map buttons, the way back to the garage).
class LoadAddressable_Scenes : public Component {
 public:
  static inline Ref<LoadAddressable_Scenes> Instance;
  std::string sceneAddress;

  void Start() override;
  void LoadScene(const std::string& address);
};

// The garage's map-choice buttons.
class Toggle_bgIcon : public Component {
 public:
  std::vector<Ref<Image>> bg_images;  // one background per map button
  bool is_Single = true;
  Ref<LoadAddressable_Scenes> addressable_Load_Scene;
  std::string Select_Map_index = "map";  // the single-player map's catalogue key

  void Select_Map_icon(int index);
  void SetIndex(int index);
  void SetMapIndex(int index);
  void SetYesil_Koy(bool value);
  void SetSnow_Bool(bool value);
};

class MainMenu : public Component {
 public:
  Ref<Object> Loading;
  void LoadLevel(const std::string& name);
  void Exit();
};

// When its scene starts: every object kept across loads and every object of
// a catalogued scene goes, every static event is emptied, and the memory in
// use is logged. Persistent managers are made anew by the scenes after it.
class BellekTemizleme : public Component {
 public:
  void Start() override;
};

}  // namespace ravik

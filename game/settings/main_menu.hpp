// The way back.
//
// EscapeBack answers Escape (or a controller's Start): the topmost open
// screen in its list closes through its own back action; with none open,
// `whenNoneOpen` runs (the map opens its pause panel). A screen that
// another part of the scene builds can be named instead: while an object of
// that name is active, Escape presses its named back or close button (or,
// with none, hides it).
//
//   auto* back = canvas->AddComponent<EscapeBack>();
//   back->layers = {{settingsPanel, [=] { CloseSettings(); }}, {pausePanel, [=] { Resume(); }}};
//   back->layers.push_back(EscapeBack::Named("HoodPanel", "HoodDone"));
//   back->whenNoneOpen = [=] { Pause(); };
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace ravik {

class EscapeBack : public Component {
 public:
  struct Layer {
    Ref<Object> panel;           // open while active in the hierarchy
    std::function<void()> back;  // how it closes (its back button's action)
    std::string panelName;       // or the panel found by name when Escape is pressed
    std::string buttonName;      // and the button pressed to close it
  };
  static Layer Named(std::string panel, std::string button = {}) {
    return {{}, {}, std::move(panel), std::move(button)};
  }
  std::vector<Layer> layers;  // topmost first
  std::function<void()> whenNoneOpen;

  // What one press of Escape does; true when something closed or opened.
  bool Back();
  void Update() override;
};

// A dark veil over the HUD while any of `panels` is open, so the panel in
// front reads cleanly; it also takes the taps meant for the HUD below.
class PanelShade : public Component {
 public:
  Ref<Object> shade;
  std::vector<Ref<Object>> panels;
  void LateUpdate() override;
};

// The map's pause: while open the game's time stands still.
class PausePanel : public Component {
 public:
  Ref<Object> panel;
  bool paused = false;

  void Pause();
  void Resume();
  void Toggle() { paused ? Resume() : Pause(); }
  void OnDestroy() override;

 private:
  float savedScale_ = 1;
};

}  // namespace ravik

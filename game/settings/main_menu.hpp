// The way back.
//
// EscapeBack answers Escape (or a controller's Start): the topmost open
// screen in its list closes through its own back action; with none open,
// `whenNoneOpen` runs (the map opens its pause panel).
//
//   auto* back = canvas->AddComponent<EscapeBack>();
//   back->layers = {{settingsPanel, [=] { CloseSettings(); }}, {pausePanel, [=] { Resume(); }}};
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
  };
  std::vector<Layer> layers;  // topmost first
  std::function<void()> whenNoneOpen;

  // What one press of Escape does; true when something closed or opened.
  bool Back();
  void Update() override;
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

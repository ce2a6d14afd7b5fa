// NEW_RAVIK_OpenWindow: a power window, one or two panes sliding between a
// closed and an open pose while the window switch is held.
//
//   auto* w = door->AddComponent<NEW_RAVIK_OpenWindow>();
//   w->windowMesh = pane; w->closedTransform = up; w->openTransform = down;
//   w->isOpeningButtonPressed = true;   // the window buttons write these
//   w->OpenWindowContinuous();          // one frame's travel; the car calls it
//
// Openness runs 0 (closed) to 1 (open) at `animationSpeed` a second; a pane
// takes the local pose between its two poses. A pane without its mesh or
// either pose is left alone, its openness still kept.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace ravik {

class NEW_RAVIK_OpenWindow : public Component {
 public:
  Ref<Object> windowMesh, closedTransform, openTransform;
  float animationSpeed = 0.3f;  // openness a second
  float currentOpenness = 0;    // 0 closed .. 1 open
  bool isOpeningButtonPressed = false, isClosingButtonPressed = false;
  Ref<Object> windowMesh2, closedTransform2, openTransform2;
  float currentOpenness2 = 0;

  void OpenWindowContinuous();
  void CloseWindowContinuous();

 private:
  void Step(float by);
};

}  // namespace ravik

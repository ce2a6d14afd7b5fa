/*
 * Routes Escape and Start presses to the screen that is open, and stops and restores the world's
 * time scale around a pause panel.
 */
#include "game/settings/main_menu.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"

namespace ravik {

bool EscapeBack::Back() {
  for (Layer& l : layers) {
    Object* p = l.panel.get();
    if (p && p->activeInHierarchy()) {
      // A layer without a back action still uses up the press.
      if (l.back) l.back();
      return true;
    }
  }
  if (whenNoneOpen) {
    whenNoneOpen();
    return true;
  }
  return false;
}

void EscapeBack::Update() {
  Input* in = Input::Current();
  if (!in || in->textFocus()) return;
  if (in->GetKeyDown("escape") || in->GetPadButtonDown("start")) Back();
}

void PausePanel::Pause() {
  if (paused) return;
  paused = true;
  // Saved before the zero is written; the paused guard above keeps a second call from saving that
  // zero.
  savedScale_ = world().time().timeScale;
  world().time().timeScale = 0;
  if (Object* p = panel.get()) p->SetActive(true);
}

void PausePanel::Resume() {
  if (!paused) return;
  paused = false;
  world().time().timeScale = savedScale_ > 0 ? savedScale_ : 1;
  if (Object* p = panel.get()) p->SetActive(false);
}

void PausePanel::OnDestroy() {
  if (paused) world().time().timeScale = savedScale_ > 0 ? savedScale_ : 1;
}

}  // namespace ravik

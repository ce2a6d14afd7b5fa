#include "game/settings/main_menu.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/controls.hpp"

namespace ravik {

bool EscapeBack::Back() {
  for (Layer& l : layers) {
    Object* p = l.panelName.empty() ? l.panel.get() : world().Find(l.panelName);
    if (!p || !p->activeInHierarchy()) continue;
    if (l.back) {
      l.back();
      return true;
    }
    Transform* b = l.buttonName.empty() ? nullptr : p->transform().FindDeep(l.buttonName);
    Object* bo = b ? &b->object() : l.buttonName.empty() ? nullptr : world().Find(l.buttonName);
    Button* button = bo && bo->activeInHierarchy() ? bo->GetComponent<Button>() : nullptr;
    if (button && button->interactable)
      button->onClick();
    else
      p->SetActive(false);
    return true;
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

void PanelShade::LateUpdate() {
  bool open = false;
  for (auto& p : panels)
    if (Object* o = p.get(); o && o->activeSelf()) open = true;
  if (Object* s = shade.get(); s && s->activeSelf() != open) s->SetActive(open);
}

void PausePanel::Pause() {
  if (paused) return;
  paused = true;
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

/*
 * Shows the chosen option in a caption and, on a click, builds a temporary list of buttons on the
 * root canvas. Open first lays a transparent, full-size button there and puts the list inside it,
 * so a tap elsewhere closes the list, while a tap on a row goes through SetValue and then Close.
 * The list is not a child of the dropdown, so OnDisable has to close it explicitly.
 */
#include "engine/ui/dropdown.hpp"

#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widgets.hpp"

namespace ravik {

namespace {
constexpr float kListAlpha = 0.97f;
}

// Choosing the current option again does not notify. LateUpdate is called directly so that the
// caption is already right when the handlers run.
void Dropdown::SetValue(int index, bool notify) {
  if (index < 0 || index >= static_cast<int>(options.size()) || index == value_) return;
  value_ = index;
  LateUpdate();
  if (notify) onValueChanged(index);
}

std::string Dropdown::Label() const {
  return value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_] : std::string();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (!IsInteractable()) return;
  if (isOpen())
    Close();
  else
    Open();
}

void Dropdown::Open() {
  Close();
  Canvas* canvas = GetComponentInParent<Canvas>();
  auto* rt = GetComponent<RectTransform>();
  if (!canvas || !rt) return;
  // The root canvas, so the list draws over everything of it.
  for (Object* p = &canvas->object(); p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>()) canvas = c;
  Object* root = &canvas->object();
  Object* blocker = ui::MakeObject(root, Cat(object().name, "List"));
  ui::Rt(blocker)->Stretch(0);
  blocker->AddComponent<Image>()->color = Color::Clear();
  // The callbacks belong to the list, which can outlive the dropdown, so they hold a Ref and check
  // it before use.
  Ref<Dropdown> self(this);
  blocker->AddComponent<Button>()->onClick.Connect([self] {
    if (Dropdown* d = self.get()) d->Close();
  });
  // Dividing screen pixels by this gives canvas units: at scale 2, a left edge at 300 pixels
  // becomes 150.
  float s = std::max(rt->scaleFactor(), 1e-4f);
  Rect r = rt->screenRect();
  Object* panel = ui::MakePanel(blocker, "Options");
  panel->GetComponent<Image>()->color.a = kListAlpha;  // what lies below must not read through
  auto* prt = ui::Rt(panel);
  prt->anchorMin = prt->anchorMax = {0, 0};
  prt->pivot = {0, 1};
  prt->anchoredPosition = {r.min.x / s, r.min.y / s - 6};
  prt->sizeDelta = {r.size().x / s, 0};
  auto* list = panel->AddComponent<ListLayout>();
  list->spacing = 4;
  list->padding = 6;
  for (size_t i = 0; i < options.size(); ++i) {
    Button* b = ui::MakeButton(panel, Cat(object().name, "Option", i), options[i], {0, rowHeight});
    if (static_cast<int>(i) == value_) b->GetComponent<Image>()->color = theme::kAccent;
    int index = static_cast<int>(i);
    b->onClick.Connect([self, index] {
      if (Dropdown* d = self.get()) {
        d->SetValue(index);
        d->Close();
      }
    });
  }
  list_ = blocker;
  // A list that would run off the bottom opens upward instead.
  float height = options.size() * (rowHeight + 4) + 8;
  // The height counts rows, gaps of 4 and two paddings of 6: three rows of 80 need 240 + 8 + 12 =
  // 260 units, so a dropdown whose bottom edge is at 200 opens upward.
  if (r.min.y / s - height < 0) {
    prt->pivot = {0, 0};
    prt->anchoredPosition.y = r.max.y / s + 6;
  }
  if (UiSystem* ui = UiSystem::Current()) ui->UpdateLayout();
}

void Dropdown::Close() {
  if (Object* l = list_.get()) world().Destroy(l);
  list_.reset();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Close();
}

void Dropdown::LateUpdate() {
  Selectable::LateUpdate();
  if (Text* c = caption.get()) c->text = Label();
}

}  // namespace ravik

/*
 * Gives the map jobs their common checks and display helpers. TouchedByLocalPlayer filters by tag
 * first and by ownership second, so untagged colliders never reach the parent search. A button's
 * run-time connection is kept in a small component on the button's own object, which lets a job
 * replace or drop a binding that another job made. The button and display helpers do nothing for
 * an empty handle.
 */
#include "game/missions/mission_common.hpp"

#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/graphic.hpp"
#include "game/flow/car_hub.hpp"
#include "game/common/wallets.hpp"
#include "vehicle/core/car_controller.hpp"

namespace ravik {

namespace {
// Where a button keeps its run-time binding.
class RunTimeBinding : public Component {
 public:
  Connection binding;
};
}  // namespace

bool TouchedByLocalPlayer(const Collider& other, std::initializer_list<std::string_view> tags) {
  const Object& o = other.object();
  bool tagged = false;
  for (std::string_view t : tags) tagged = tagged || o.CompareTag(t);
  if (!tagged) return false;
  // A hub above the collider settles the question alone; walkerOwnedHere is asked only when there
  // is none.
  if (const AllCars_Player* hub = o.GetComponentInParent<AllCars_Player>(true))
    return !hub->inRoom || hub->ownedLocally;
  return !MissionTouch::walkerOwnedHere || MissionTouch::walkerOwnedHere(o);
}

Zelto_CarControllerV3* CarAbove(const Collider& other) {
  return other.object().GetComponentInParent<Zelto_CarControllerV3>(true);
}

void BindRunTime(const Ref<Button>& button, Component* owner, std::function<void()> fn) {
  Button* b = button.get();
  if (!b) return;
  auto* slot = b->object().GetComponent<RunTimeBinding>();
  if (!slot) slot = b->object().AddComponent<RunTimeBinding>();
  // Cut before the handle is overwritten, since the slot is what UnbindRunTime later uses to reach
  // the connection.
  slot->binding.Disconnect();
  slot->binding = b->onClick.Connect(owner, [fn = std::move(fn)] { fn(); });
}

void UnbindRunTime(const Ref<Button>& button) {
  if (Button* b = button.get())
    if (auto* slot = b->object().GetComponent<RunTimeBinding>()) slot->binding.Disconnect();
}

void SetShown(const Ref<Object>& o, bool on) {
  // Compares the object's own flag, not its parents', and skips SetActive when nothing would
  // change.
  if (Object* x = o.get(); x && x->activeSelf() != on) x->SetActive(on);
}

void SetShown(const std::vector<Ref<Object>>& list, bool on) {
  for (const auto& o : list) SetShown(o, on);
}

void ShowBalance(const Ref<Text>& text) {
  Text* t = text.get();
  NEW_RAVIK_LevelManager* money = NEW_RAVIK_LevelManager::Instance.get();
  if (t && money) t->text = NumberText(money->CurrentLevel);
}

}  // namespace ravik

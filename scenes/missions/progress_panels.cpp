/*
 * Builds the daily mission panel and the level panel, both hidden, together with the components
 * that drive them. The second wallet, the daily manager and the level system share one "Progress"
 * object that stays inactive until their fields are filled in, and is switched on last. The
 * returned pointers let the caller connect its own opening buttons and count progress. Panels and
 * their close buttons find each other by name.
 */
#include <array>

#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/widgets.hpp"
#include "game/common/wallets.hpp"
#include "game/missions/daily_missions.hpp"
#include "game/missions/mission_common.hpp"
#include "game/missions/play_time.hpp"
#include "scenes/missions/missions.hpp"

namespace ravik::missions {

namespace {

// The reward of each daily mission, in the table's order.
constexpr std::array<int, kGunlukGorevCount> kDailyRewards{1000, 2000, 1500, 1000, 1000, 1000};
// Play time that each level asks for, s; and what each level pays into the second wallet.
const std::vector<int> kLevelSeconds{600, 1800, 3600, 7200};
constexpr int kLevelReward = 1000;
// Five is also built into the layout, where (i - 2) centres the row of buttons; another count
// needs another offset there.
constexpr int kLevelButtons = 5;
constexpr const char* kSecondWalletKey = "TMoney";

constexpr Vec2 kPanel{960, 700};
constexpr float kRowHeight = 78;

Object* PanelWithTitle(Object* canvas, const std::string& name, const std::string& title, Vec2 size) {
  Object* p = ui::MakePanel(canvas, name, size);
  ui::Rt(p)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, size);
  Text* t = ui::MakeText(p, name + "Title", title, theme::kTitleSize, Text::HAlign::Center);
  ui::Rt(t)->Place({0.5f, 1}, {0.5f, 1}, {0, -20}, {size.x - 40, 60});
  t->style = FontStyle::Bold;
  // CloseButtonOf finds this button by the panel's name plus "Close", so the two names have to
  // change together.
  Button* close = ui::MakeButton(p, name + "Close", "Kapat", {220, 80});
  ui::Rt(close)->Place({0.5f, 0}, {0.5f, 0}, {0, 24}, {220, 80});
  Ref<Object> self = p;
  close->onClick.Connect(close, [self] { SetShown(self, false); });
  p->SetActive(false);
  return p;
}

}  // namespace

void OpensPanel(Button* button, Object* panel) {
  Ref<Object> p = panel;
  // A toggle: a second press hides the panel again. It reads the panel's own flag, so the answer
  // does not depend on whether the canvas above it is visible.
  button->onClick.Connect(button, [p] { SetShown(p, !(p.get() && p->activeSelf())); });
}

// Gives null for a null panel, a panel without a child of that name, or a child that is not a
// button. Escape then hides the panel directly.
Button* CloseButtonOf(Object* panel) {
  if (!panel) return nullptr;
  Transform* t = panel->transform().Find(panel->name + "Close");
  return t ? t->object().GetComponent<Button>() : nullptr;
}

ProgressPanels BuildProgressPanels(World& w, Object* canvas) {
  ProgressPanels out;
  Object* rules = w.Create("Progress");
  rules->SetActive(false);  // wired before the first start

  auto* wallet = rules->AddComponent<NEW_RAVIK_T_Money>();
  // Set while the object is still inactive, so the wallet has its own key before it starts.
  wallet->totalMoneyKey = kSecondWalletKey;

  // Daily missions: a row each, five dots and the reward button.
  out.dailyPanel = PanelWithTitle(canvas, "DailyPanel", "Günlük görevler", kPanel);
  auto* daily = rules->AddComponent<GunlukGorev_Manager>();
  out.daily = daily;
  for (int i = 0; i < kGunlukGorevCount; ++i) {
    // Rows go down from the title in steps of 78: the sixth starts at -490, is 70 high and ends at
    // -560, which leaves 36 above the close button, whose top is at -596.
    float y = -100 - i * kRowHeight;
    Object* row = ui::MakeObject(out.dailyPanel, Cat("DailyRow_", i), {kPanel.x - 60, kRowHeight - 8});
    ui::Rt(row)->Place({0.5f, 1}, {0.5f, 1}, {0, y}, {kPanel.x - 60, kRowHeight - 8});
    Text* title = ui::MakeText(row, Cat("DailyTitle_", i), kGunlukGorevler[size_t(i)].title, 30);
    ui::Rt(title)->Place({0, 0.5f}, {0, 0.5f}, {10, 0}, {330, 60});
    GunlukGorev_Manager::Row& r = daily->rows[size_t(i)];
    for (int k = 0; k < GunlukGorev_Manager::kGoal; ++k) {
      // Five dots take x from 350 to 350 + 4 * 48 + 34 = 576. In a row 900 wide the reward button
      // starts at 640, so a longer goal soon runs into it.
      Vec2 at{350 + k * 48.f, 0};
      Image* slot = ui::MakeImage(row, Cat("DailySlot_", i, "_", k), theme::kControl, {34, 34});
      ui::Rt(slot)->Place({0, 0.5f}, {0, 0.5f}, at, {34, 34});
      slot->cornerRadius = 17;
      // The slot stays visible as the empty place and the dot lies inside it, hidden. The dots are
      // handed over in order, left to right. A radius of 17 on a side of 34 makes both round.
      Image* dot = ui::MakeImage(&slot->object(), Cat("DailyDot_", i, "_", k), theme::kAccent, {34, 34});
      dot->cornerRadius = 17;
      dot->object().SetActive(false);
      r.markers.push_back(&dot->object());
    }
    Button* reward = ui::MakeButton(row, Cat("DailyReward_", i), Cat("Ödül: ", kDailyRewards[size_t(i)]), {250, 64});
    ui::Rt(reward)->Place({1, 0.5f}, {1, 0.5f}, {-10, 0}, {250, 64});
    reward->object().SetActive(false);
    r.button = &reward->object();
    Ref<GunlukGorev_Manager> d = daily;
    // The row index doubles as the enum value, so the titles, the enum and the rewards must keep
    // the same order, or a button pays for another mission.
    auto which = static_cast<GunlukGorev>(i);
    int amount = kDailyRewards[size_t(i)];
    reward->onClick.Connect(reward, [d, which, amount] {
      if (auto* m = d.get()) m->GiveReward(which, amount);
    });
  }

  // Levels: the level, the time played, the way to the last level and a
  // reward button per level reached.
  out.levelPanel = PanelWithTitle(canvas, "LevelPanel", "Seviye ödülleri", {kPanel.x, 560});
  auto* levels = rules->AddComponent<LevelBasedRewardSystem>();
  levels->levelRequirements = kLevelSeconds;
  levels->tmoney = wallet;
  levels->paras = kLevelReward;
  Text* level = ui::MakeText(out.levelPanel, "LevelText", "Level: 1", 46);
  ui::Rt(level)->Place({0, 1}, {0, 1}, {50, -100}, {400, 64});
  level->style = FontStyle::Bold;
  level->color = theme::kAccent;
  Text* played = ui::MakeText(out.levelPanel, "PlayTimeText", "00:00:00", 40, Text::HAlign::Right);
  ui::Rt(played)->Place({1, 1}, {1, 1}, {-50, -100}, {400, 64});
  // The slider runs from 0 to the last requirement, 7200 s, so an hour of play stands at the
  // middle. It only displays, hence not interactable.
  Slider* bar =
      ui::MakeSlider(out.levelPanel, "PlayTimeSlider", 0, float(kLevelSeconds.back()), 0, {kPanel.x - 100, 40});
  ui::Rt(bar)->Place({0.5f, 1}, {0.5f, 1}, {0, -190}, {kPanel.x - 100, 40});
  bar->interactable = false;
  Text* hint =
      ui::MakeText(out.levelPanel, "LevelHint", Cat("Oynadıkça seviye atlarsın. Her seviye ödülü: ", kLevelReward), 28,
                   Text::HAlign::Center);
  ui::Rt(hint)->Place({0.5f, 1}, {0.5f, 1}, {0, -250}, {kPanel.x - 80, 44});
  hint->color = theme::kMutedText;
  for (int i = 0; i < kLevelButtons; ++i) {
    Button* b = ui::MakeButton(out.levelPanel, Cat("LevelReward_", i), Cat("Seviye ", i + 1), {160, 84});
    // The centres run from -352 to 352 in steps of 176; at 160 wide that leaves gaps of 16 and a
    // row of 864 inside the 960 panel.
    ui::Rt(b)->Place({0.5f, 1}, {0.5f, 1}, {(i - 2) * 176.f, -340}, {160, 84});
    levels->levelButtons.push_back(b);
  }
  levels->levelText = level;
  levels->playTimeText = played;
  levels->slider = bar;

  // The wall-clock total lives across scenes; a later copy removes itself.
  w.Create("PlayTimeCounter")->AddComponent<Zaman_Denetleme>();
  // Has to come last: the components wake here and find the wallet, rows, buttons and texts
  // already assigned.
  rules->SetActive(true);
  return out;
}

}  // namespace ravik::missions

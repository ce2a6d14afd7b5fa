// How long the player has played. LevelBasedRewardSystem turns the play time
// into a level against a table of thresholds, pays the second wallet once at
// each level-up and offers one reward button per level reached; the level is
// evaluated when it starts, so time played in one visit raises the level at
// the next. Zaman_Denetleme keeps the wall-clock total across scenes.
//
// Both count only while the game is in the foreground: a pause stores what
// was played and a resume starts a fresh measurement, so time in the
// background never counts. Both store on quit.
//
//   auto* levels = obj->AddComponent<LevelBasedRewardSystem>();
//   levels->levelRequirements = {600, 1800, 3600};   // s: level 2, 3, 4
//   levels->levelButtons = {b0, b1, b2, b3}; levels->paras = 1000; levels->tmoney = wallet;
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"

namespace ravik {

class Button;
class Slider;
class Text;
class NEW_RAVIK_T_Money;

class LevelBasedRewardSystem : public Component {
 public:
  std::vector<int> levelRequirements;  // s of play time, ascending
  Ref<NEW_RAVIK_T_Money> tmoney;
  Ref<Text> levelText, playTimeText;
  Ref<Slider> slider;
  std::vector<Ref<Button>> levelButtons;  // one per level
  int paras = 0;                          // paid at a level-up and by each button
  float totalPlayTime = 0;                // s
  int playerLevel = 1;
  std::string totalPlayTimeKey = "TotalPlayTime";
  std::string playerLevelKey = "PlayerLevel";
  double sessionStartTime = 0;  // the clock when this measurement began
  std::vector<bool> rewardCollected;

  static constexpr float kPanelRefresh = 1;  // s between refreshes of the time shown

  int GetLevelFromPlayTime(float seconds) const;
  void UpdateSlider(float value);
  void UpdatePlayTimeUI(float seconds);
  // "hh:mm:ss" of a span, whole days left out (25 h reads 01:00:00).
  static std::string ClockText(double seconds);
  void ClickButton(Button* button);
  void ClickButton(int index);
  void paraDegis(int amount);
  // Play time up to now: what is stored and this measurement.
  float PlayTimeNow() const;
  void SavePlayTime();
  void OnApplicationPause(bool paused);
  void OnApplicationQuit() { SavePlayTime(); }

  void Start() override;
  void OnDisable() override;

 private:
  double Now() const;
  void RefreshButtons();
  void CheckLevel();
  void SaveRewards();
  bool started_ = false;
  Connection pause_, quit_;
};

// The wall-clock total of play, kept by the one instance that lives across
// scenes; a later copy removes itself.
class Zaman_Denetleme : public Component {
 public:
  static inline Ref<Zaman_Denetleme> Instance;

  double toplamOyunSuresi = 0;     // s, the total before the running period
  double oyunBaslangicZamani = 0;  // wall clock when the running period began
  bool sayacAktif = false;

  // The total with the running period.
  double ToplamOyunSuresiAl() const;
  void SayaciBaslat();
  void SayaciDurdur();
  void OnApplicationPause(bool paused);
  void OnApplicationQuit();
  // The default text of a span: "[d.]hh:mm:ss".
  static std::string SpanText(double seconds);

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  double Now() const;
  Connection pause_, quit_;
};

}  // namespace ravik

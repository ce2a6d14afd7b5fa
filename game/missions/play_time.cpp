/*
 * Measures play time in two separate ways, each as a total plus a running span that begins at a
 * remembered clock reading. LevelBasedRewardSystem loads its total in Start, derives the level
 * from it and pays for a rise; SavePlayTime later folds the span into the total and moves the
 * start mark. Zaman_Denetleme uses sayacAktif to tell whether a span is running, and writes its
 * total to the store when the game quits. In both, a pause folds the span in and a resume begins a
 * new one.
 */
#include "game/missions/play_time.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/graphic.hpp"
#include "game/common/wallets.hpp"
#include "game/missions/mission_keys.hpp"

namespace ravik {

RAVIK_STATIC_RESET(PlayTimeStatics, [] { Zaman_Denetleme::Instance = nullptr; });

namespace {
constexpr double kDay = 86400;

// Hours wrap at 24, so whole days vanish here: 90061 s gives 01:01:01. SpanText puts the days in
// front itself.
std::string Hms(long long s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", (s / 3600) % 24, (s / 60) % 60, s % 60);
  return buf;
}
}  // namespace

// ---- levels ----

double LevelBasedRewardSystem::Now() const {
  // Real seconds of running game: slow motion does not slow the play time.
  return world().time().unscaledTime;
}

// The first threshold above t decides, so the table must ascend. With {600, 1800, 3600}, 599 s is
// level 1, 600 s is level 2 and 3600 s or more is level 4; an empty table gives level 1.
int LevelBasedRewardSystem::GetLevelFromPlayTime(float t) const {
  for (size_t i = 0; i < levelRequirements.size(); ++i)
    if (t < float(levelRequirements[i])) return int(i) + 1;
  return int(levelRequirements.size()) + 1;
}

std::string LevelBasedRewardSystem::ClockText(double seconds) {
  return Hms(static_cast<long long>(std::floor(std::max(0.0, seconds))));
}

void LevelBasedRewardSystem::UpdateSlider(float value) {
  if (Slider* s = slider.get()) s->SetValue(value, false);
}

void LevelBasedRewardSystem::UpdatePlayTimeUI(float seconds) {
  if (Text* t = playTimeText.get()) t->text = ClockText(seconds);
}

float LevelBasedRewardSystem::PlayTimeNow() const {
  // Before Start the mark is not set, and after OnDisable the span is already in the total, so in
  // both cases the total stands alone.
  return totalPlayTime + (started_ ? float(Now() - sessionStartTime) : 0.f);
}

void LevelBasedRewardSystem::Start() {
  PrefStore* p = PrefStore::Current();
  totalPlayTime = p ? p->GetFloat(totalPlayTimeKey, 0) : 0;
  if (!std::isfinite(totalPlayTime) || totalPlayTime < 0) totalPlayTime = 0;  // a damaged store starts afresh
  playerLevel = p ? std::max(1, p->GetInt(playerLevelKey, 1)) : 1;
  // One flag per button, at the same index; RefreshButtons and ClickButton index both lists
  // together and rely on equal lengths.
  rewardCollected.assign(levelButtons.size(), false);
  for (size_t i = 0; i < levelButtons.size(); ++i)
    rewardCollected[i] = p && p->GetInt(Cat(keys::kRewardCollected, i), 0) == 1;
  for (size_t i = 0; i < levelButtons.size(); ++i)
    if (Button* b = levelButtons[i].get()) b->onClick.Connect(this, [this, i] { ClickButton(int(i)); });
  sessionStartTime = Now();
  started_ = true;
  if (Text* t = levelText.get()) t->text = Cat("Level: ", playerLevel);
  UpdateSlider(totalPlayTime);
  UpdatePlayTimeUI(totalPlayTime);
  // Needed even though CheckLevel refreshes too: that one returns early when the level has not
  // risen.
  RefreshButtons();
  CheckLevel();
  pause_ = Application::OnPause.Connect(this, &LevelBasedRewardSystem::OnApplicationPause);
  quit_ = Application::OnQuit.Connect(this, [this] { OnApplicationQuit(); });
  // The time shown on an open panel keeps running.
  InvokeRepeating("PlayTimeUI", kPanelRefresh, kPanelRefresh, [this] { UpdatePlayTimeUI(PlayTimeNow()); });
}

void LevelBasedRewardSystem::CheckLevel() {
  int level = GetLevelFromPlayTime(totalPlayTime);
  // The level never drops here: a stored level 4 stays 4 even if the play time now gives only 2.
  if (level <= playerLevel) return;
  playerLevel = level;
  paraDegis(paras);  // once, however many levels were passed
  if (PrefStore* p = PrefStore::Current()) {
    // Level and time are stored right after the payment, so the next Start finds the raised level
    // and does not pay for the same thresholds again.
    p->SetInt(playerLevelKey, playerLevel);
    p->SetFloat(totalPlayTimeKey, totalPlayTime);
    p->Save();
  }
  if (Text* t = levelText.get()) t->text = Cat("Level: ", playerLevel);
  UpdateSlider(totalPlayTime);
  RefreshButtons();
  Log::Info(Cat("Yeni Seviye: ", playerLevel));
}

void LevelBasedRewardSystem::RefreshButtons() {
  // Button i belongs to level i + 1: at level 2, buttons 0 and 1 can be pressed until their
  // rewards are taken.
  for (size_t i = 0; i < levelButtons.size(); ++i)
    if (Button* b = levelButtons[i].get()) b->interactable = int(i) < playerLevel && !rewardCollected[i];
}

void LevelBasedRewardSystem::ClickButton(Button* button) {
  for (size_t i = 0; i < levelButtons.size(); ++i)
    if (levelButtons[i].get() == button) ClickButton(int(i));
}

void LevelBasedRewardSystem::ClickButton(int i) {
  if (i < 0 || i >= int(levelButtons.size()) || rewardCollected[size_t(i)]) return;
  // A level not reached yet pays nothing, even if its button was left pressable.
  if (i >= playerLevel) return;
  paraDegis(paras);
  rewardCollected[size_t(i)] = true;
  if (Button* b = levelButtons[size_t(i)].get()) b->interactable = false;
  SaveRewards();
  if (PrefStore* p = PrefStore::Current()) p->Save();
}

void LevelBasedRewardSystem::paraDegis(int amount) {
  if (NEW_RAVIK_T_Money* m = tmoney.get()) m->ChangeMoney(amount);
}

void LevelBasedRewardSystem::SaveRewards() {
  if (PrefStore* p = PrefStore::Current())
    for (size_t i = 0; i < rewardCollected.size(); ++i)
      p->SetInt(Cat(keys::kRewardCollected, i), rewardCollected[i] ? 1 : 0);
}

void LevelBasedRewardSystem::SavePlayTime() {
  // Without a measurement the mark may still be 0, and the subtraction below would add the whole
  // clock reading to the total. The check also keeps default values from overwriting the store if
  // the component is disabled before Start.
  if (!started_) return;
  double now = Now();
  totalPlayTime += float(now - sessionStartTime);
  // Moving the mark keeps the same seconds from being added twice: with a total of 600 and a span
  // of 30 the total becomes 630, and a save straight after adds almost nothing.
  sessionStartTime = now;
  if (PrefStore* p = PrefStore::Current()) {
    p->SetFloat(totalPlayTimeKey, totalPlayTime);
    p->SetInt(playerLevelKey, playerLevel);
    SaveRewards();
    p->Save();
  }
  Log::Info(Cat("Toplam oyun süresi kaydedildi: ", NumberText(totalPlayTime)));
}

void LevelBasedRewardSystem::OnApplicationPause(bool paused) {
  if (paused)
    SavePlayTime();
  else
    sessionStartTime = Now();  // the time away is not play
}

void LevelBasedRewardSystem::OnDisable() {
  // Leaving the scene keeps what was played in it.
  SavePlayTime();
  // The connections to pause and quit may still fire; with the flag down, SavePlayTime ignores
  // them.
  started_ = false;
}

// ---- the wall-clock total ----

double Zaman_Denetleme::Now() const { return world().clock().Now(); }

std::string Zaman_Denetleme::SpanText(double seconds) {
  long long s = static_cast<long long>(std::floor(std::max(0.0, seconds)));
  // Whole days are cut off and printed ahead of the wrapped clock: 90061 s reads 1.01:01:01, while
  // 3661 s has no day part and reads 01:01:01. A negative span reads 00:00:00.
  long long days = static_cast<long long>(seconds / kDay);
  return days > 0 ? Cat(days, ".", Hms(s)) : Hms(s);
}

double Zaman_Denetleme::ToplamOyunSuresiAl() const {
  return toplamOyunSuresi + (sayacAktif ? Now() - oyunBaslangicZamani : 0);
}

void Zaman_Denetleme::Start() {
  // One counter keeps the total; a copy made by a later scene would count twice.
  if (Zaman_Denetleme* first = Instance.get(); first && first != this) {
    // Instance still names the first counter at this point, so the copy's OnDisable and OnDestroy
    // find that they are not the live one and leave the handle alone.
    Destroy(this);
    return;
  }
  Instance = this;
  world().DontDestroyOnLoad(&object());
  PrefStore* p = PrefStore::Current();
  float stored = p ? p->GetFloat(keys::kToplamOyunSuresi, 0) : 0;
  // The comparison with 0 also turns a negative stored value into 0, and isfinite does the same
  // for NaN and infinity.
  toplamOyunSuresi = std::isfinite(stored) && stored > 0 ? stored : 0;
  pause_ = Application::OnPause.Connect(this, &Zaman_Denetleme::OnApplicationPause);
  quit_ = Application::OnQuit.Connect(this, [this] { OnApplicationQuit(); });
  SayaciBaslat();
}

void Zaman_Denetleme::SayaciBaslat() {
  // Starting twice would move the mark forward and lose the span already running.
  if (sayacAktif) return;
  oyunBaslangicZamani = Now();
  sayacAktif = true;
  Log::Info("Oyun sayacı başlatıldı.");
}

void Zaman_Denetleme::SayaciDurdur() {
  // A quit that follows a pause comes here a second time; without this check the time since the
  // old mark would be added again.
  if (!sayacAktif) return;
  double span = Now() - oyunBaslangicZamani;
  toplamOyunSuresi += span;
  sayacAktif = false;
  Log::Info(Cat("Oyun sayacı durduruldu. Bu oturum süresi: ", Hms(static_cast<long long>(span))));
}

void Zaman_Denetleme::OnApplicationPause(bool paused) {
  if (paused)
    SayaciDurdur();
  else
    SayaciBaslat();
}

void Zaman_Denetleme::OnApplicationQuit() {
  SayaciDurdur();
  if (PrefStore* p = PrefStore::Current()) {
    p->SetFloat(keys::kToplamOyunSuresi, float(toplamOyunSuresi));
    p->Save();
  }
  Log::Info(Cat("Toplam oyun süresi kaydedildi: ", SpanText(toplamOyunSuresi)));
}

void Zaman_Denetleme::OnDisable() {
  // Switching the live counter off ends it for good; OnDestroy then empties Instance, so a counter
  // in a later scene can take over.
  if (Instance.get() == this) Destroy(this);
}

void Zaman_Denetleme::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

}  // namespace ravik

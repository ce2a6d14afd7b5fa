/*
 * Runs the salary contract as two routines over one shared state, sozlesmeMenu: MaasLoop waits out
 * the period and pays, while GeriSayim counts the same period down on the display. Both buttons
 * and the trigger go through SozlesmeDenetler, which sets aboneMi, redraws, saves, and starts or
 * stops the pair. isCoroutine records that the pair is running. Start picks up a stored signed
 * contract and begins again with a full period.
 */
#include "game/missions/taxi_contract.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/physics/collider.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/graphic.hpp"
#include "game/common/wallets.hpp"
#include "game/missions/mission_common.hpp"
#include "game/missions/mission_keys.hpp"

namespace ravik {

namespace {
constexpr Color kSigned{0, 1, 0, 1}, kUnsigned{1, 0, 0, 1};
// The contract's marker as it was always written; only its presence is read.
constexpr const char* kSavedMark = "Aga Be";
}  // namespace

void TaksiGorev_Sozlesme::Start() {
  Sozlesme& s = sozlesmeMenu;
  PrefStore* p = PrefStore::Current();
  // Tested for presence because the value changes type: the first run writes the number 0, and
  // Save later puts a string under the same key.
  if (p && p->HasKey(keys::kTaksiAbone)) {
    s.aboneMi = p->GetInt(keys::kAboneOlundu, 0) == 1;
    if (s.aboneMi) {
      ShowState(true);
      StartLoops();
    }
  } else {
    s.aboneMi = false;
    if (p) {
      p->SetInt(keys::kTaksiAbone, 0);
      p->SetInt(keys::kAboneOlundu, 0);
    }
  }
  if (Button* b = s.sozlesmeKabul_Buton.get()) b->onClick.Connect(this, [this] { SozlesmeDenetler(true); });
  if (Button* b = s.sozlesmeRed_Buton.get()) b->onClick.Connect(this, [this] { SozlesmeDenetler(false); });
  s.MaasSuresi = s.maasSuresi_Miktar;
}

void TaksiGorev_Sozlesme::OnTriggerEnter(Collider& other) {
  // Passing the current answer back in opens the panel without changing the contract.
  if (TouchedByLocalPlayer(other, {"FM", "Player"})) SozlesmeDenetler(sozlesmeMenu.aboneMi);
}

void TaksiGorev_Sozlesme::ShowState(bool on) {
  Sozlesme& s = sozlesmeMenu;
  // Only the button that would change the state is shown: accept while unsigned, decline while
  // signed.
  if (Button* b = s.sozlesmeKabul_Buton.get()) b->object().SetActive(!on);
  if (Button* b = s.sozlesmeRed_Buton.get()) b->object().SetActive(on);
  if (Text* t = s.durumText.get()) {
    t->text = on ? "ONAYLI" : "ONAYSIZ";
    t->color = on ? kSigned : kUnsigned;
  }
  SetShown(s.CalisanImza, on);
}

void TaksiGorev_Sozlesme::StartLoops() {
  Sozlesme& s = sozlesmeMenu;
  s.isCoroutine = true;
  // Clears this component's leftover routines, so that one salary loop and one countdown exist at
  // a time.
  StopAllRoutines();
  s.maasCoroutine = StartRoutine(MaasLoop());
  s.geriSayimCoroutine = StartRoutine(GeriSayim());
}

void TaksiGorev_Sozlesme::Save() {
  if (PrefStore* p = PrefStore::Current()) {
    p->SetInt(keys::kAboneOlundu, sozlesmeMenu.aboneMi ? 1 : 0);
    p->SetString(keys::kTaksiAbone, kSavedMark);
  }
}

void TaksiGorev_Sozlesme::SozlesmeDenetler(bool isAbone) {
  Sozlesme& s = sozlesmeMenu;
  SetShown(s.sozlesmePanel, true);
  s.aboneMi = isAbone;
  ShowState(isAbone);
  Save();
  if (isAbone) {
    // Accepting again, or driving in with a signed contract, must not restart the period;
    // otherwise each visit would push the next salary back.
    if (!s.isCoroutine) StartLoops();
    s.isCoroutine = true;
    return;
  }
  StopRoutine(s.maasCoroutine);
  StopRoutine(s.geriSayimCoroutine);
  s.maasCoroutine = s.geriSayimCoroutine = 0;
  // A notice that was up when the contract ended would otherwise stay for good.
  SetShown(s.maasVerildi_Uyari, false);
  s.MaasSuresi = s.maasSuresi_Miktar;
  if (Text* t = s.maasSuresi_Text.get()) t->text = NumberText(s.MaasSuresi);
  s.isCoroutine = false;
}

Routine TaksiGorev_Sozlesme::MaasLoop() {
  Sozlesme& s = sozlesmeMenu;
  while (s.aboneMi) {
    co_await Wait::Seconds(s.maasSuresi_Miktar);
    // The contract may have ended during the long wait, so the answer is read again before paying.
    if (!s.aboneMi) break;
    if (NEW_RAVIK_LevelManager* money = NEW_RAVIK_LevelManager::Instance.get()) money->SetMoney(s.Maas);
    Log::Info(Cat("missions: taxi salary ", NumberText(s.Maas), " paid"));
    SetShown(s.maasVerildi_Uyari, true);
    if (Text* t = s.maasSuresi_Text.get()) t->text = "0";
    co_await Wait::Seconds(kNoticeTime);
    SetShown(s.maasVerildi_Uyari, false);
    // The old countdown may still have a tick to go; left running, it would write to the same text
    // as the new one. The restart comes after the notice, just before the loop waits again, so
    // display and salary start each period together.
    StopRoutine(s.geriSayimCoroutine);
    s.geriSayimCoroutine = StartRoutine(GeriSayim());
  }
  // Lowered when the loop ends by itself, so that the next acceptance can start the pair again.
  s.isCoroutine = false;
}

Routine TaksiGorev_Sozlesme::GeriSayim() {
  Sozlesme& s = sozlesmeMenu;
  s.MaasSuresi = s.maasSuresi_Miktar;
  if (Text* t = s.maasSuresi_Text.get()) t->text = NumberText(s.MaasSuresi);
  // A period of 3 shows 3, 2, 1, 0 and then ends; the routine does not repeat, MaasLoop starts a
  // new one for each period.
  while (s.aboneMi && s.MaasSuresi > 0) {
    co_await Wait::Seconds(kTick);
    if (!s.aboneMi) break;
    s.MaasSuresi -= 1;
    if (Text* t = s.maasSuresi_Text.get()) t->text = NumberText(s.MaasSuresi);
  }
}

}  // namespace ravik

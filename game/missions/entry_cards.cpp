/*
 * Keeps the card count in memory and in the preference store in step: spending and earning both go
 * through KartDus, which clamps, saves and redraws. KartAl raises kartBekleniyor and starts a
 * timed routine beside the ad; both lead to KartVer, where the flag lets just the first one
 * through. GirisYap and OnDisable withdraw the request, so a callback that arrives with no request
 * open adds nothing.
 */
#include "game/missions/entry_cards.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/graphic.hpp"
#include "game/missions/mission_common.hpp"
#include "game/missions/mission_keys.hpp"

namespace ravik {

void Kart_Al_::Start() {
  PrefStore* p = PrefStore::Current();
  // The key's presence tells a spent-out player from a first run: a stored 0 stays 0, a missing
  // key gives kFirstRunCards.
  if (p && p->HasKey(keys::kMevcutKart)) {
    MevcutKart = std::max(0, p->GetInt(keys::kMevcutKart, 0));
  } else {
    MevcutKart = kFirstRunCards;
    if (p) p->SetInt(keys::kMevcutKart, MevcutKart);
  }
  ShowCount();
}

void Kart_Al_::ShowCount() {
  if (Text* t = kartText.get()) t->text = Cat("Giriş kartı: ", MevcutKart);
}

bool Kart_Al_::Enter(const std::vector<Ref<Object>>& open, const std::vector<Ref<Object>>& close, bool multiplayer) {
  if (MevcutKart <= 0) {
    SetShown(KartAl_Panel, true);
    return false;
  }
  SetShown(open, true);
  SetShown(close, false);
  if (multiplayer && selectType) selectType(true);
  KartDus(-1);
  return true;
}

bool Kart_Al_::Select_Single() { return Enter(singlePanel_acilacak, singlePanel_kapanacak, false); }

bool Kart_Al_::Select_Multiple() { return Enter(multiplayerPanel_acilacak, multiplayerPanel_kapanacak, true); }

void Kart_Al_::KartAl(int value) {
  if (value != 1 || kartBekleniyor) return;
  kartBekleniyor = true;
  kartRoutine = StartRoutine([](Kart_Al_* self, int v) -> Routine {
    co_await Wait::Seconds(kFallbackWait);
    // The id is cleared before the grant, because KartVer calls StopWait, which would otherwise
    // stop the very routine that is running it.
    self->kartRoutine = 0;
    if (self->kartBekleniyor && self->object().activeInHierarchy()) self->KartVer(v);
  }(this, value));
  if (showInterstitialCustomize) {
    // The ad may close after this garage is gone: the callback holds a weak handle.
    Ref<Kart_Al_> self = this;
    showInterstitialCustomize([self, value] {
      if (Kart_Al_* k = self.get()) k->KartVer(value);
    });
  }
}

void Kart_Al_::KartVer(int value) {
  if (!kartBekleniyor) return;
  // Lowered before the card is added, so the slower of the ad and the wait returns at the check
  // above.
  kartBekleniyor = false;
  StopWait();
  Log::Info(Cat("entry cards: ", value, " earned"));
  KartDus(value);
}

bool Kart_Al_::GirisYap() {
  if (MevcutKart <= 0) return false;
  KartDus(-1);
  kartBekleniyor = false;
  StopWait();
  return true;
}

void Kart_Al_::KartDus(int value) {
  // Never below zero, whatever spends.
  MevcutKart = std::max(0, MevcutKart + value);
  if (PrefStore* p = PrefStore::Current()) p->SetInt(keys::kMevcutKart, MevcutKart);
  ShowCount();
}

void Kart_Al_::StopWait() {
  if (kartRoutine != 0) StopRoutine(kartRoutine);
  kartRoutine = 0;
}

void Kart_Al_::OnDisable() {
  kartBekleniyor = false;
  StopWait();
}

}  // namespace ravik

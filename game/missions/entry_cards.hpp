// Kart_Al_: entry cards. Leaving the garage for a map costs one; the first
// run starts with one, and another is earned by watching an interstitial ad.
// When no ad can be shown the card comes anyway after a short wait, and
// whichever comes first (the ad's close or the wait) grants it: one card per
// request, however often the button is pressed meanwhile.
//
//   auto* cards = garage->AddComponent<Kart_Al_>();
//   cards->showInterstitialCustomize = [](std::function<void()> closed) { ads->ShowInterstitialCustomize(closed); };
//   if (cards->Select_Single()) LoadMap();     // a card was spent
//   getCard->onClick.Connect(... cards->KartAl(1) ...);
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace ravik {

class Button;
class Object;
class Text;

class Kart_Al_ : public Component {
 public:
  static constexpr float kFallbackWait = 2;  // s before a card comes without an ad
  static constexpr int kFirstRunCards = 1;

  int MevcutKart = 0;
  Ref<Object> KartAl_Panel;  // shown when no card is left
  Ref<Button> kartAlButton;
  std::vector<Ref<Object>> singlePanel_acilacak, singlePanel_kapanacak;
  std::vector<Ref<Object>> multiplayerPanel_acilacak, multiplayerPanel_kapanacak;
  RoutineId kartRoutine = 0;
  bool kartBekleniyor = false;  // a card is awaited from an ad
  Ref<Text> kartText;           // the count, may be empty

  // The ads service: show an interstitial and call back when it closes (it
  // keeps no callback when none is ready). Empty: there is no ad service.
  std::function<void(std::function<void()> onClosed)> showInterstitialCustomize;
  // The lobby: free roam (true) rather than a race. Empty: no lobby.
  std::function<void(bool normal)> selectType;

  // Each returns whether a card was spent (and the entry panels opened).
  bool Select_Single();
  bool Select_Multiple();
  void KartAl(int value);
  bool GirisYap();
  void KartVer(int value);
  void KartDus(int value);

  void Start() override;
  void OnDisable() override;

 private:
  bool Enter(const std::vector<Ref<Object>>& open, const std::vector<Ref<Object>>& close, bool multiplayer);
  void StopWait();
  void ShowCount();
};

}  // namespace ravik

// NewRavikOnline_Admob: the game's one contact with the ad service. It asks
// the consent question when the service needs it, keeps one rewarded and one
// interstitial ad loaded, shows them on request and loads the next after
// each show.
//
//   auto* ads = obj->AddComponent<NewRavikOnline_Admob>();
//   ads->_adRewardedUnitId = "ravik-rewarded"; ads->_adInterstitialUnitId = "ravik-interstitial";
//   ...
//   if (auto* a = NewRavikOnline_Admob::NewRavikOnline_Admob_Instance.get()) a->ShowInterstitialAd();
//   a->ShowRewardedFor([] { GiveCard(); });   // true when an ad was shown
//
// Only the registered instance acts: a second component (a scene loaded
// over another) does nothing until it is the registered one, and the
// registration clears when its component goes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace ravik {

class RewardedAd;
class InterstitialAd;
struct AdError;

class NewRavikOnline_Admob : public Component {
 public:
  static inline Ref<NewRavikOnline_Admob> NewRavikOnline_Admob_Instance;
  static constexpr float kInterstitialRetry = 5;  // s after a failed interstitial load
  static constexpr int kRewardMoney = 2000;       // what Reklam_ParasiVer pays

  std::string _adRewardedUnitId;
  std::string _adInterstitialUnitId;
  std::shared_ptr<RewardedAd> rewardedAd;          // held only after a successful load
  std::shared_ptr<InterstitialAd> interstitialAd;  // likewise
  std::function<void()> onAdClosedCallback;        // run when an interstitial closes

  void InitAds(bool personalized);
  void OnConsentInfoUpdated(const AdError* error);
  void LoadRewardedAd(bool personalized);
  void LoadInterstitialAd(bool personalized);
  void ShowRewardedAd();
  void Reklam_ParasiVer();
  void arabaSatinAl();
  void ShowInterstitialAd();
  void ShowInterstitialCustomize(std::function<void()> onAdClosed);
  void RegisterEventHandlers(RewardedAd& ad);
  void RegisterEventHandlers(InterstitialAd& ad);

  // Whether a rewarded ad is loaded and the service says it can be shown.
  bool RewardedReady() const;
  bool InterstitialReady() const;
  // Shows a ready rewarded ad with the caller's reward (run only when the
  // reward is earned, at most once); false when none is ready.
  bool ShowRewardedFor(std::function<void()> onEarned);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool registered() const { return NewRavikOnline_Admob_Instance.get() == this; }
  uint64_t rewardedToken_ = 0, interstitialToken_ = 0;  // the newest load of each kind
};

}  // namespace ravik

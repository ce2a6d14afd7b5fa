/*
 * Loads, shows and replaces rewarded and interstitial ads through callbacks that run later. Start
 * asks for consent and initializes the service side by side, and initialization then loads one ad
 * of each kind. A successful load stores the ad and connects its closed and failed events, which
 * start the next load. Callbacks that touch the component reach it through a Ref, since it may be
 * gone by the time they run.
 */
#include "game/settings/ads.hpp"

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/services/ads.hpp"
#include "game/common/wallets.hpp"

namespace ravik {

namespace {
AdRequest Request(bool personalized) {
  AdRequest r;
  // The extra npa=1 asks for non-personalized ads; a personalized request carries no extra.
  if (!personalized) r.extras.emplace("npa", std::string("1"));
  return r;
}
}  // namespace

// Enabling takes the registration from whichever component held it; the earlier one then fails its
// registered() checks.
void NewRavikOnline_Admob::OnEnable() { NewRavikOnline_Admob_Instance = this; }

void NewRavikOnline_Admob::Start() {
  AdService* svc = AdService::Current();
  if (!svc || !registered()) return;
  Ref<NewRavikOnline_Admob> self = this;
  svc->RequestConsentInfoUpdate([self](const AdError* e) {
    if (auto* a = self.get()) a->OnConsentInfoUpdated(e);
  });
  InitAds(true);
}

void NewRavikOnline_Admob::OnDisable() {
  // The check keeps an older component that goes away from clearing the registration of the one
  // that replaced it.
  if (registered()) NewRavikOnline_Admob_Instance = nullptr;
}

void NewRavikOnline_Admob::OnDestroy() {
  if (registered()) NewRavikOnline_Admob_Instance = nullptr;
  if (rewardedAd) rewardedAd->Destroy();
  if (interstitialAd) interstitialAd->Destroy();
}

void NewRavikOnline_Admob::OnConsentInfoUpdated(const AdError* error) {
  AdService* svc = AdService::Current();
  // A failed consent update skips the form but does not hold back the ads, because InitAds does
  // not wait for this callback.
  if (error || !svc || !registered()) return;
  // The form's dismissal changes nothing: the ads were started in parallel.
  svc->LoadAndShowConsentFormIfRequired([](const AdError*) {});
}

void NewRavikOnline_Admob::InitAds(bool personalized) {
  AdService* svc = AdService::Current();
  if (!svc || !registered()) return;
  Ref<NewRavikOnline_Admob> self = this;
  svc->Initialize([self, personalized] {
    auto* a = self.get();
    if (!a) return;
    a->LoadRewardedAd(personalized);
    a->LoadInterstitialAd(personalized);
  });
}

void NewRavikOnline_Admob::LoadRewardedAd(bool personalized) {
  if (!registered()) return;
  // The old ad is released before the request, so RewardedReady() is false until the new load
  // succeeds.
  if (rewardedAd) rewardedAd->Destroy();
  rewardedAd.reset();
  // If load 2 starts while load 1 is running, the counter stands at 2. Load 1 then returns with
  // token 1 and its ad is destroyed, whichever of the two finishes first.
  uint64_t token = ++rewardedToken_;
  Ref<NewRavikOnline_Admob> self = this;
  RewardedAd::Load(_adRewardedUnitId, Request(personalized),
                   [self, token](std::shared_ptr<RewardedAd> ad, const AdError* e) {
                     auto* a = self.get();
                     // An older load finishing late must not replace a newer one.
                     if (!a || token != a->rewardedToken_) {
                       if (ad) ad->Destroy();
                       return;
                     }
                     if (e || !ad) return;  // silent; stays empty until a shown ad closes
                     a->rewardedAd = ad;
                     a->RegisterEventHandlers(*ad);
                   });
}

void NewRavikOnline_Admob::LoadInterstitialAd(bool personalized) {
  if (!registered()) return;
  // A retry still waiting would start another load later and discard the ad this one brings.
  CancelInvoke("LoadInterstitialAd");
  if (interstitialAd) interstitialAd->Destroy();
  interstitialAd.reset();
  uint64_t token = ++interstitialToken_;
  Ref<NewRavikOnline_Admob> self = this;
  InterstitialAd::Load(_adInterstitialUnitId, Request(personalized),
                       [self, token](std::shared_ptr<InterstitialAd> ad, const AdError* e) {
                         auto* a = self.get();
                         if (!a || token != a->interstitialToken_) {
                           if (ad) ad->Destroy();
                           return;
                         }
                         if (e || !ad) {
                           // The retry comes back through this method, so a failing load repeats
                           // every kInterstitialRetry seconds until one succeeds or a newer load
                           // takes over.
                           a->Invoke("LoadInterstitialAd", kInterstitialRetry, [self] {
                             if (auto* b = self.get()) b->LoadInterstitialAd(true);
                           });
                           return;
                         }
                         a->interstitialAd = ad;
                         a->RegisterEventHandlers(*ad);
                       });
}

void NewRavikOnline_Admob::RegisterEventHandlers(RewardedAd& ad) {
  Ref<NewRavikOnline_Admob> self = this;
  ad.OnAdFullScreenContentClosed.Connect(this, [self] {
    if (auto* a = self.get()) a->LoadRewardedAd(true);
  });
  ad.OnAdFullScreenContentFailed.Connect(this, [self](const AdError& e) {
    Log::Info("ads: the rewarded ad could not open: " + e.message);
    if (auto* a = self.get()) a->LoadRewardedAd(true);
  });
}

void NewRavikOnline_Admob::RegisterEventHandlers(InterstitialAd& ad) {
  Ref<NewRavikOnline_Admob> self = this;
  ad.OnAdFullScreenContentClosed.Connect(this, [self] {
    auto* a = self.get();
    if (!a) return;
    if (a->onAdClosedCallback) a->onAdClosedCallback();
    a->LoadInterstitialAd(true);
  });
  ad.OnAdFullScreenContentFailed.Connect(this, [self](const AdError& e) {
    Log::Info("ads: the interstitial could not open: " + e.message);
    if (auto* a = self.get()) a->LoadInterstitialAd(true);
  });
}

bool NewRavikOnline_Admob::RewardedReady() const { return rewardedAd && rewardedAd->CanShowAd(); }
bool NewRavikOnline_Admob::InterstitialReady() const { return interstitialAd && interstitialAd->CanShowAd(); }

void NewRavikOnline_Admob::ShowRewardedAd() {
  if (registered() && rewardedAd) rewardedAd->Show([](const AdReward&) {});
}

// True means the ad was asked to show, not that it was watched: onEarned runs later, from the
// reward callback, if the reward is earned.
bool NewRavikOnline_Admob::ShowRewardedFor(std::function<void()> onEarned) {
  if (!registered() || !RewardedReady()) return false;
  // The flag is shared, so it outlives this call and copies of the callback see the same value.
  auto paid = std::make_shared<bool>(false);
  rewardedAd->Show([onEarned = std::move(onEarned), paid](const AdReward&) {
    if (*paid) return;  // one reward a show, however often the service says so
    *paid = true;
    if (onEarned) onEarned();
  });
  return true;
}

void NewRavikOnline_Admob::Reklam_ParasiVer() {
  ShowRewardedFor([] {
    // The manager is looked up when the reward arrives, as the one present when the ad opened may
    // be gone.
    if (NEW_RAVIK_LevelManager* m = NEW_RAVIK_LevelManager::Instance.get()) m->SetMoney(kRewardMoney);
  });
}

void NewRavikOnline_Admob::arabaSatinAl() { ShowRewardedFor(nullptr); }

void NewRavikOnline_Admob::ShowInterstitialAd() {
  if (!registered()) return;
  if (InterstitialReady())
    interstitialAd->Show();
  else
    LoadInterstitialAd(true);
}

// onAdClosed is stored only when an ad is about to show. Otherwise it is dropped without being
// run, so a caller must not depend on it to continue.
void NewRavikOnline_Admob::ShowInterstitialCustomize(std::function<void()> onAdClosed) {
  if (!registered()) return;
  if (!InterstitialReady()) {
    LoadInterstitialAd(true);  // the caller has its own way on
    return;
  }
  // Stored before Show(), so it is in place when the closed event runs.
  onAdClosedCallback = std::move(onAdClosed);
  interstitialAd->Show();
}

}  // namespace ravik

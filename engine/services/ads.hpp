// The ad service: rewarded and interstitial ads and the consent question,
// served locally. Loads succeed or fail by the service's settings, a
// loaded ad is shown on a full-screen ad screen that the scenes provide,
// and every completion and ad event arrives on the main thread in the
// network phase of a frame.
//
//   AdService ads({.fill = true});  ads.AttachTo(world);
//   ads.Initialize([] { ... });
//   RewardedAd::Load("ravik-rewarded", {}, [](std::shared_ptr<RewardedAd> ad, const AdError* e) {
//     if (!e) held = ad;
//   });
//   if (held && held->CanShowAd()) held->Show([](const AdReward& r) { Pay(r.amount); });
//   held->OnAdFullScreenContentClosed.Connect([] { ... load the next one ... });
//
// An ad shows once: after it closes (or fails to open) CanShowAd is false
// and a new one must be loaded. Destroy() makes an ad inert; a load still
// running when its service goes away never calls back.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.hpp"

namespace ravik {

class World;

struct AdRequest {
  std::map<std::string, std::string> extras;  // "npa" = "1": not personalised
};
struct AdError {
  std::string message;
};
struct AdReward {
  std::string type = "coins";
  double amount = 1;
};

enum class AdKind { Rewarded, Interstitial };

// What the ad screen is asked to show, and how it answers. The screen
// calls Earned() (rewarded only) when the ad has played long enough, and
// Closed() exactly once when the player closes it; Failed() instead when it
// cannot show at all.
struct AdShowing {
  AdKind kind = AdKind::Rewarded;
  std::string unitId;
  float playSeconds = 3;  // before a reward is earned or the close button shows
  std::function<void()> Earned, Closed;
  std::function<void(const std::string&)> Failed;
};

// The consent question as a screen answers it.
struct ConsentAsking {
  std::function<void(bool granted)> Answered;
};

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

class AdService {
 public:
  struct Options {
    bool fill = true;          // loads succeed; false: every load fails with "no fill"
    float loadSeconds = 0.5f;  // from a load request to its completion
    float playSeconds = 3;     // a rewarded ad plays this long before it pays
    bool consentRequired = true;
    bool reachable = true;  // false: the consent update fails (no network)
  };
  explicit AdService(Options options);
  AdService() : AdService(Options{}) {}
  ~AdService();
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  // The service the game uses: the last one made, until it is destroyed.
  static AdService* Current();
  Options& options() { return options_; }

  void AttachTo(World& world);
  // Runs the completions that are due; the network phase calls it.
  void Poll();

  void Initialize(std::function<void()> done);
  bool initialized() const { return initialized_; }

  // The screens the scenes provide. Without an ad screen every show fails
  // to open; without a consent screen the question is never asked.
  void SetAdScreen(std::function<void(AdShowing)> show) { adScreen_ = std::move(show); }
  void SetConsentScreen(std::function<void(ConsentAsking)> ask) { consentScreen_ = std::move(ask); }

  // Consent: the update learns whether the question is needed (fails when
  // unreachable); the form asks only when it is and no answer is kept.
  void RequestConsentInfoUpdate(std::function<void(const AdError*)> done);
  void LoadAndShowConsentFormIfRequired(std::function<void(const AdError*)> dismissed);
  ConsentStatus consentStatus() const { return consent_; }
  bool consentGranted() const { return granted_; }
  // The answer kept from an earlier start (the scenes store it).
  void RestoreConsent(bool granted) {
    consent_ = ConsentStatus::Obtained;
    granted_ = granted;
  }
  std::function<void(bool)> onConsentAnswered;

  // What was asked of the service, for tests: one entry a load, "rewarded"
  // or "interstitial" followed by its unit and extras.
  const std::vector<std::string>& loadLog() const { return loadLog_; }

  // Internals of the ads.
  void Later(float seconds, std::function<void()> fn);
  void Present(AdShowing s);

 private:
  struct Due {
    double at;
    uint64_t order;
    std::function<void()> fn;
  };
  friend class FullScreenAd;
  friend struct AdLoader;
  Options options_;
  World* world_ = nullptr;
  int system_ = 0;
  double now_ = 0;
  uint64_t order_ = 0;
  std::vector<Due> due_;
  bool initialized_ = false;
  ConsentStatus consent_ = ConsentStatus::Unknown;
  bool granted_ = false;
  std::function<void(AdShowing)> adScreen_;
  std::function<void(ConsentAsking)> consentScreen_;
  std::vector<std::string> loadLog_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// One loaded full-screen ad; the two kinds share it.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;
  // Loaded, not yet shown, not destroyed.
  bool CanShowAd() const { return !shown_ && !destroyed_; }
  void Destroy() { destroyed_ = true; }
  const std::string& unitId() const { return unitId_; }

  Event<> OnAdPaid, OnAdImpressionRecorded, OnAdClicked;
  Event<> OnAdFullScreenContentOpened, OnAdFullScreenContentClosed;
  Event<const AdError&> OnAdFullScreenContentFailed;

 protected:
  friend struct AdLoader;
  void ShowAs(AdKind kind, std::function<void(const AdReward&)> earned);
  std::string unitId_;
  bool shown_ = false, destroyed_ = false;
};

class RewardedAd : public FullScreenAd {
 public:
  using Loaded = std::function<void(std::shared_ptr<RewardedAd>, const AdError*)>;
  static void Load(const std::string& unitId, const AdRequest& request, Loaded done);
  // The earned-reward callback runs only when the ad has played through.
  void Show(std::function<void(const AdReward&)> onEarned) { ShowAs(AdKind::Rewarded, std::move(onEarned)); }
};

class InterstitialAd : public FullScreenAd {
 public:
  using Loaded = std::function<void(std::shared_ptr<InterstitialAd>, const AdError*)>;
  static void Load(const std::string& unitId, const AdRequest& request, Loaded done);
  void Show() { ShowAs(AdKind::Interstitial, nullptr); }
};

}  // namespace ravik

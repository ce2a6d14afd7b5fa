/*
 * Simulates an ad network and a consent service with a timed queue. Loads, consent updates and ad
 * events are stored by Later() and run by Poll(), which AttachTo() hooks into the world's network
 * phase. Ads find the service through one global pointer, so it must exist before a load or show.
 * The screens answer through callbacks that may outlive the service or the ad, so these hold weak
 * pointers and check them first.
 */
#include "engine/services/ads.hpp"

#include <algorithm>

#include "engine/core/text.hpp"
#include "engine/core/world.hpp"

namespace ravik {

namespace {
AdService* gCurrent = nullptr;

// Extras come from a map and so appear in key order, for example "rewarded ravik-rewarded npa=1".
std::string Describe(const char* kind, const std::string& unit, const AdRequest& r) {
  std::string s = Cat(kind, " ", unit);
  for (auto& [k, v] : r.extras) s += Cat(" ", k, "=", v);
  return s;
}
}  // namespace

AdService::AdService(Options options) : options_(options) { gCurrent = this; }

// An attached world must outlive the service, since it is used here. Destroying an older service
// leaves a newer one current.
AdService::~AdService() {
  *alive_ = false;
  if (world_) world_->RemoveSystem(system_);
  if (gCurrent == this) gCurrent = nullptr;
}

AdService* AdService::Current() { return gCurrent; }

// Call this once: only the latest system id is kept for removal, and the system captures this.
void AdService::AttachTo(World& world) {
  world_ = &world;
  system_ = world.AddSystem(Phase::Network, [this] { Poll(); });
}

// The delay counts from the time of the last Poll(), and order_ keeps entries due at the same
// moment in the order they were queued.
void AdService::Later(float seconds, std::function<void()> fn) {
  due_.push_back({now_ + std::max(0.f, seconds), order_++, std::move(fn)});
}

void AdService::Poll() {
  // Without a world the clock stays at 0, so entries with no delay run and delayed ones wait.
  if (world_) now_ = world_->time().unscaledTime;
  // Completions may queue more; run only what was due when this began.
  std::vector<Due> ready;
  auto split = std::stable_partition(due_.begin(), due_.end(), [this](const Due& d) { return d.at > now_; });
  ready.assign(std::make_move_iterator(split), std::make_move_iterator(due_.end()));
  due_.erase(split, due_.end());
  std::sort(ready.begin(), ready.end(),
            [](const Due& a, const Due& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
  std::weak_ptr<bool> alive = alive_;
  for (Due& d : ready) {
    // A completion may destroy the service, after which no member may be touched.
    if (alive.expired()) return;
    d.fn();
  }
}

void AdService::Initialize(std::function<void()> done) {
  Later(0, [this, done = std::move(done)] {
    initialized_ = true;
    if (done) done();
  });
}

void AdService::RequestConsentInfoUpdate(std::function<void(const AdError*)> done) {
  Later(options_.loadSeconds, [this, done = std::move(done)] {
    // Settings are read when the delay ends, so a change made while waiting counts.
    if (!options_.reachable) {
      AdError e{"the consent service cannot be reached"};
      if (done) done(&e);
      return;
    }
    // An answer already given or restored is kept, so an update does not ask again.
    if (consent_ != ConsentStatus::Obtained)
      consent_ = options_.consentRequired ? ConsentStatus::Required : ConsentStatus::NotRequired;
    if (done) done(nullptr);
  });
}

// An Unknown status also skips the form without an error, so run RequestConsentInfoUpdate first.
// Once a form is shown, dismissed runs directly inside the screen's answer, not through the queue.
void AdService::LoadAndShowConsentFormIfRequired(std::function<void(const AdError*)> dismissed) {
  if (consent_ != ConsentStatus::Required) {
    Later(0, [dismissed] {
      if (dismissed) dismissed(nullptr);
    });
    return;
  }
  if (!consentScreen_) {
    Later(0, [dismissed] {
      AdError e{"no consent form to show"};
      if (dismissed) dismissed(&e);
    });
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  consentScreen_({[this, alive, dismissed](bool granted) {
    if (alive.expired()) return;
    consent_ = ConsentStatus::Obtained;
    granted_ = granted;
    if (onConsentAnswered) onConsentAnswered(granted);
    if (dismissed) dismissed(nullptr);
  }});
}

void AdService::Present(AdShowing s) {
  if (!adScreen_) {
    if (s.Failed) s.Failed("no ad screen");
    return;
  }
  adScreen_(std::move(s));
}

// The ad must be owned by a shared_ptr. The queue holds it weakly, so if the game drops or
// destroys it before delivery, neither events nor the reward arrive.
void FullScreenAd::ShowAs(AdKind kind, std::function<void(const AdReward&)> earned) {
  AdService* svc = AdService::Current();
  if (!CanShowAd() || !svc) return;
  shown_ = true;
  std::weak_ptr<FullScreenAd> weak = shared_from_this();
  std::weak_ptr<bool> alive = svc->alive_;
  // Every answer of the screen goes through the service's queue, so the
  // game hears it in the network phase like any other completion.
  auto post = [svc, alive](std::function<void()> fn) {
    if (!alive.expired()) svc->Later(0, std::move(fn));
  };
  AdShowing s;
  s.kind = kind;
  s.unitId = unitId_;
  s.playSeconds = svc->options().playSeconds;
  // Closed and Failed share this flag, so only the first of them counts, even across copies of the
  // callbacks.
  auto once = std::make_shared<bool>(false);
  s.Earned = [post, weak, earned, once] {
    post([weak, earned] {
      auto ad = weak.lock();
      if (ad && !ad->destroyed_ && earned) earned(AdReward{});
    });
  };
  s.Closed = [post, weak, once] {
    if (*once) return;
    *once = true;
    post([weak] {
      if (auto ad = weak.lock(); ad && !ad->destroyed_) ad->OnAdFullScreenContentClosed();
    });
  };
  s.Failed = [post, weak, once](const std::string& why) {
    if (*once) return;
    *once = true;
    post([weak, why] {
      if (auto ad = weak.lock(); ad && !ad->destroyed_) ad->OnAdFullScreenContentFailed(AdError{why});
    });
  };
  // Queued before the screen is asked, so the opened event comes ahead of anything the screen
  // answers at once.
  post([weak] {
    if (auto ad = weak.lock(); ad && !ad->destroyed_) {
      ad->OnAdFullScreenContentOpened();
      ad->OnAdImpressionRecorded();
    }
  });
  svc->Present(std::move(s));
}

// A friend of both the service and the ads, so it can write the load log and set unitId_.
struct AdLoader {
  template <class Ad>
  static void Load(const char* kind, const std::string& unitId, const AdRequest& request,
                   std::function<void(std::shared_ptr<Ad>, const AdError*)> done);
};

template <class Ad>
void AdLoader::Load(const char* kind, const std::string& unitId, const AdRequest& request,
                    std::function<void(std::shared_ptr<Ad>, const AdError*)> done) {
  AdService* svc = AdService::Current();
  if (!svc) return;
  svc->loadLog_.push_back(Describe(kind, unitId, request));
  // The raw svc is enough here because the entry lives in that service's own queue and only its
  // Poll() runs it.
  svc->Later(svc->options().loadSeconds, [svc, unitId, done = std::move(done)] {
    if (!svc->options().fill || unitId.empty()) {
      AdError e{unitId.empty() ? "no ad unit" : "no fill"};
      if (done) done(nullptr, &e);
      return;
    }
    auto ad = std::make_shared<Ad>();
    ad->unitId_ = unitId;
    if (done) done(ad, nullptr);
  });
}

void RewardedAd::Load(const std::string& unitId, const AdRequest& request, Loaded done) {
  AdLoader::Load<RewardedAd>("rewarded", unitId, request, std::move(done));
}

void InterstitialAd::Load(const std::string& unitId, const AdRequest& request, Loaded done) {
  AdLoader::Load<InterstitialAd>("interstitial", unitId, request, std::move(done));
}

}  // namespace ravik

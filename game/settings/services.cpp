/*
 * Connects scene objects to remote configuration, push messages, the network state and web pages.
 * The version check is a chain of callbacks: Awake starts a fetch, a successful fetch starts an
 * activation, and the activation compares the version and may show the panel. Those callbacks hold
 * a Ref and look the component up again when they run, so one destroyed in the meantime is
 * skipped. The network check instead runs on a repeating timer that follows the component's
 * enabled state.
 */
#include "game/settings/services.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/services/open_address.hpp"
#include "engine/services/remote_config.hpp"
#include "engine/services/web.hpp"

namespace ravik {

// ---- version check ----

void All_Firebase_Invoker::Awake() {
  if (All_Firebase_Invoker* old = Instance.get(); old && old != this) {
    Destroy(old);  // the older one goes; this one stays unregistered
  } else {
    Instance = this;
    registered_ = true;
  }
  CheckRemoteConfigValues();
}

void All_Firebase_Invoker::OnDestroy() {
  if (registered_ && Instance.get() == this) Instance = nullptr;
}

void All_Firebase_Invoker::CheckRemoteConfigValues() {
  RemoteConfig* rc = RemoteConfig::Current();
  if (!rc) return;
  Ref<All_Firebase_Invoker> self = this;
  rc->FetchAsync([self](bool completed) {
    if (auto* a = self.get()) a->FetchComplete(completed);
  });
}

void All_Firebase_Invoker::FetchComplete(bool completed) {
  RemoteConfig* rc = RemoteConfig::Current();
  // A fetch can complete without succeeding, so the status is tested as well; on failure the panel
  // stays as it was.
  if (!completed || !rc || rc->lastFetchStatus() != FetchStatus::Success) return;
  Ref<All_Firebase_Invoker> self = this;
  rc->ActivateAsync([self] {
    auto* a = self.get();
    RemoteConfig* r = RemoteConfig::Current();
    if (!a || !r) return;
    a->FirebaseConfigData.gameVersion = r->GetString(kVersionKey);
    // The comparison is by exact text: "116.0" would count as a different version from "116".
    if (a->FirebaseConfigData.gameVersion != kExpectedVersion)
      if (Object* p = a->FirebaseConfigData.versionUyari_Panel.get()) p->SetActive(true);
  });
}

void All_Firebase_Invoker::OpenConsole() { OpenAddress(storePage); }

// ---- push ----

void Firebase_Mesaj::Start() {
  PushMessaging* push = PushMessaging::Current();
  if (!push) return;
  token_ = push->OnTokenReceived.Connect(this, &Firebase_Mesaj::OnTokenReceived);
  message_ = push->OnMessageReceived.Connect(this, &Firebase_Mesaj::OnMessageReceived);
  // A token that arrived before the connection above was made is handled here.
  if (!push->token().empty()) OnTokenReceived(push->token());
}

void Firebase_Mesaj::OnTokenReceived(const std::string&) {
  Log::Info("push: a registration token was received");  // the token itself stays private
}

void Firebase_Mesaj::OnMessageReceived(const PushMessage& m) { Log::Info("Received a new message from: " + m.from); }

// ---- connectivity ----

void Mobile_wifi::Start() {
  // Set before the call below, which would otherwise return at its first line.
  started_ = true;
  OnEnable();
}

void Mobile_wifi::OnEnable() {
  if (!started_) return;  // the first run begins at Start
  InvokeRepeating("InvokeWifi", kInterval, kInterval, [this] { InvokeWifi(); });
}

// Stops the timer, so enabling again starts one fresh series of checks instead of adding a second.
void Mobile_wifi::OnDisable() { CancelInvoke("InvokeWifi"); }

void Mobile_wifi::InvokeWifi() {
  Reachability r = reachability ? reachability() : CurrentReachability();
  Object* panel = uyariPaneli.get();
  if (!panel) return;
  if (r == Reachability::NotReachable)
    panel->SetActive(true);
  else if (r == Reachability::ViaCarrierDataNetwork || r == Reachability::ViaLocalAreaNetwork)
    panel->SetActive(false);
}

// ---- outside links ----

void SocialMedia_Manager::ShortVideo() {
  if (profiles.size() > 0) OpenAddress(profiles[0]);
}
void SocialMedia_Manager::Photos() {
  // Each opener checks its own index: with two profiles, Videos does nothing.
  if (profiles.size() > 1) OpenAddress(profiles[1]);
}
void SocialMedia_Manager::Videos() {
  if (profiles.size() > 2) OpenAddress(profiles[2]);
}

// With segments {"a", ""}, model 0 gives the category address plus "a", model 1 the home page, and
// model 2 an empty string, on which SkinSite opens nothing.
std::string SocialMedia_Manager::SkinPage(int model) const {
  if (model < 0 || model >= int(skinSiteSegments.size())) return {};
  const std::string& seg = skinSiteSegments[size_t(model)];
  if (seg.empty()) return skinSiteHome;
  return skinSiteCategory + EscapePathSegment(seg);
}

void SocialMedia_Manager::SkinSite() {
  std::string page = SkinPage(activeModel ? activeModel() : -1);
  if (!page.empty()) OpenAddress(page);
}

}  // namespace ravik

/*
 * Reads the packaged settings and starts the services that depend on them: the locales, and one ad
 * service with its ad screen and consent question. InstallServices creates the service and gives
 * it callbacks that build the UI; the answers travel back through the functions carried in
 * AdShowing and ConsentAsking. A scene calls SetConsentPlace to let the question appear and AddAds
 * to get a component with the configured unit ids. BuildSettings feeds both InstallServices and
 * AddAds from one cached copy.
 */
#include "scenes/settings/services.hpp"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/services/ads.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/widgets.hpp"
#include "game/settings/ads.hpp"
#include "scenes/host/game_host.hpp"

namespace ravik {

namespace {

// An absent key means no answer has been stored, which differs from a stored 0, so InstallServices
// checks HasKey before it reads the value.
constexpr const char* kConsentKey = "ReklamOnayi";  // the consent answer: 1 granted, 0 refused
constexpr int kAdScreenOrder = 1000;                // above every scene's canvases
constexpr float kInterstitialClose = 1;             // s before an interstitial can be closed

// The game's languages, in the order of the language panel's list.
std::vector<LocaleInfo> GameLocales() {
  return {
      {"ar", "العربية", true}, {"fr", "Français"}, {"de", "Deutsch"}, {"es", "Español"}, {"tr", "Türkçe", false, true}};
}

// The full-screen ad: it plays, then offers its close button; a rewarded
// ad has earned its reward once it has played through.
class AdScreen : public Component {
 public:
  // Carries the ad's kind, its length and the Earned and Closed callbacks. Closed doubles as
  // state: once it is empty, the closing has been reported.
  AdShowing showing;
  Ref<Text> countdown;
  Ref<Object> closeButton;
  float played = 0;
  // Update keeps running after the ad has played through, so this flag holds Earned to a single
  // call.
  bool earned = false;

  void Update() override {
    // Unscaled time keeps the countdown moving even when the game's time scale is zero.
    played += world().time().unscaledDeltaTime;
    // A rewarded ad must play its full length before it can be closed, while an interstitial waits
    // only kInterstitialClose, whatever its playSeconds says.
    float need = showing.kind == AdKind::Rewarded ? showing.playSeconds : kInterstitialClose;
    if (played >= need) {
      if (showing.kind == AdKind::Rewarded && !earned) {
        earned = true;
        if (showing.Earned) showing.Earned();
      }
      if (Object* b = closeButton.get()) b->SetActive(true);
      if (Text* t = countdown.get())
        t->text = showing.kind == AdKind::Rewarded ? Tr("ads.reward_earned") : std::string();
    } else if (Text* t = countdown.get()) {
      // Adding one after truncation shows started seconds: with need 5 and played 0.2 it reads 5,
      // and at 4.9 it reads 1. Zero can't appear, because this branch runs only while played is
      // below need.
      t->text = Tr("ads.seconds_left", int(need - played) + 1);
    }
  }
  void Close() {
    if (showing.Closed) showing.Closed();
    // Clearing the callback before Destroy keeps OnDestroy from reporting the same closing a
    // second time.
    showing.Closed = nullptr;
    Destroy(&object());
  }
  void OnDestroy() override {
    // A screen that goes with its scene still tells the ad it closed.
    if (showing.Closed) showing.Closed();
  }
};

// Builds the ad's canvas and leaves the timing to AdScreen, whose Update reveals the close button.
// The kind is read for the title before the struct is moved into the component, so later code must
// use screen->showing instead of s.
void ShowAdScreen(GameHost& host, AdShowing s) {
  World& w = host.world();
  Object* canvas = ui::MakeCanvas(w, "AdScreen", kAdScreenOrder);
  Image* bg = ui::MakeImage(canvas, "AdBackground", {0.02f, 0.02f, 0.03f, 0.97f}, {1920, 1080});
  ui::Rt(bg)->Stretch();
  bg->raycastTarget = true;  // the ad takes every tap under it
  Text* title = ui::MakeText(canvas, "AdTitle", "", 64, Text::HAlign::Center);
  ui::Localize(title, s.kind == AdKind::Rewarded ? "ads.rewarded_title" : "ads.interstitial_title");
  ui::Rt(title)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160}, {1400, 100});
  title->style = FontStyle::Bold;
  Text* body = ui::MakeText(canvas, "AdBody", "", 40, Text::HAlign::Center);
  ui::Localize(body, "ads.body");
  ui::Rt(body)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {1400, 120});
  body->color = theme::kMutedText;
  Text* count = ui::MakeText(canvas, "AdCountdown", "", 36, Text::HAlign::Center);
  ui::Rt(count)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {1000, 60});
  Button* close = ui::MakeButton(canvas, "AdCloseButton", "", {280, 88});
  ui::Localize(close->object().GetComponentInChildren<Text>(), "common.close");
  ui::Rt(close)->Place({1, 1}, {1, 1}, {-40, -40}, {280, 88});
  // Hidden until AdScreen::Update has counted enough time.
  close->object().SetActive(false);
  auto* screen = canvas->AddComponent<AdScreen>();
  screen->showing = std::move(s);
  screen->countdown = count;
  screen->closeButton = &close->object();
  // The click handler holds a Ref and checks it, so a click after the component has gone does
  // nothing.
  Ref<AdScreen> ref = screen;
  close->onClick.Connect(close, [ref] {
    if (auto* a = ref.get()) a->Close();
  });
}

Ref<Object> gConsentPlace;  // where the scene lets the question stand

// Without a place to stand, this returns without calling Answered, so the question stays
// unanswered. Otherwise it builds the card, and whichever button is pressed first delivers the
// answer and removes the card.
void AskConsent(ConsentAsking ask) {
  Object* place = gConsentPlace.get();
  if (!place) return;  // asked again in a scene that has room for it
  // A card in the place the scene gave, clear of its buttons; it goes with
  // that screen when the player moves on and comes back with it.
  Object* panel = ui::MakePanel(place, "ConsentPanel", {420, 190});
  ui::Rt(panel)->Place({0.5f, 0}, {0.5f, 0}, {0, 128}, {420, 170});
  Text* text = ui::MakeText(panel, "ConsentText", "", 24, Text::HAlign::Center);
  ui::Localize(text, "ads.consent_question");
  ui::Rt(text)->Stretch(16, 80, 16, 8);
  Button* yes = ui::MakeButton(panel, "ConsentAccept", "", {180, 64});
  ui::Localize(yes->object().GetComponentInChildren<Text>(), "ads.consent_accept");
  // The button centres lie 192 apart and each is 180 wide, which leaves a gap of 12 between them.
  ui::Rt(yes)->Place({0.5f, 0}, {0.5f, 0}, {-96, 12}, {180, 64});
  Button* no = ui::MakeButton(panel, "ConsentDeny", "", {180, 64});
  ui::Localize(no->object().GetComponentInChildren<Text>(), "ads.consent_deny");
  ui::Rt(no)->Place({0.5f, 0}, {0.5f, 0}, {96, 12}, {180, 64});
  // Both buttons share this one function object, so emptying it after the first press also disarms
  // the other button.
  auto answer = std::make_shared<std::function<void(bool)>>(std::move(ask.Answered));
  Ref<Object> root = panel;
  for (auto [b, granted] : {std::pair{yes, true}, std::pair{no, false}})
    b->onClick.Connect(b, [answer, root, granted] {
      if (*answer) (*answer)(granted);
      *answer = nullptr;
      if (Object* r = root.get()) Destroy(r);
    });
}

// Owned here from InstallServices until the host's shutdown callback resets it.
std::unique_ptr<AdService> gAds;

}  // namespace

// Returns a reference to one static object, parsed again only when the packaged folder's path
// changes. Such a reread overwrites the values seen through references handed out earlier.
const BuildSettingsData& BuildSettings(GameHost& host) {
  static BuildSettingsData data;
  static std::string readFrom;
  std::string path = host.packagedFolder() + "/settings.json";
  if (readFrom == path) return data;
  // Remembered before the file is opened, so a missing or broken file is tried and warned about
  // once, and later calls return the defaults.
  readFrom = path;
  // Starting from fresh defaults matters because the lists below are appended to; entries from an
  // earlier path would otherwise remain.
  data = BuildSettingsData{};
  std::ifstream in(path);
  // With exceptions turned off, a syntax error yields a discarded value, which fails the is_object
  // check below just as a missing file does.
  nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  if (!j.is_object()) {
    Log::Warn(Cat("settings: ", path, " is missing or not an object; the built-in settings apply"));
    return data;
  }
  // These three helpers write only when the key exists with the right type, so the default stays
  // otherwise. A loadSeconds given as the string "3" is ignored, for example.
  auto str = [](const nlohmann::json& o, const char* k, std::string& out) {
    if (o.is_object() && o.contains(k) && o[k].is_string()) out = o[k].get<std::string>();
  };
  auto num = [](const nlohmann::json& o, const char* k, float& out) {
    if (o.is_object() && o.contains(k) && o[k].is_number()) out = o[k].get<float>();
  };
  auto flag = [](const nlohmann::json& o, const char* k, bool& out) {
    if (o.is_object() && o.contains(k) && o[k].is_boolean()) out = o[k].get<bool>();
  };
  // The conditional yields a temporary, a copy of the section or a null value, and binding it to a
  // const reference keeps it alive until the function returns. A null section passes through the
  // helpers without effect.
  const nlohmann::json& ads = j.contains("ads") ? j["ads"] : nlohmann::json();
  str(ads, "rewardedUnit", data.rewardedUnit);
  str(ads, "interstitialUnit", data.interstitialUnit);
  flag(ads, "fill", data.adsFill);
  num(ads, "loadSeconds", data.adLoadSeconds);
  num(ads, "playSeconds", data.adPlaySeconds);
  flag(ads, "consentRequired", data.consentRequired);
  str(j, "remoteConfig", data.remoteConfig);
  const nlohmann::json& links = j.contains("links") ? j["links"] : nlohmann::json();
  str(links, "store", data.storePage);
  str(links, "skinSite", data.skinSite);
  str(links, "skinSiteCategory", data.skinSiteCategory);
  // The contains check must come first: on a const json object, operator[] requires the key to
  // exist.
  if (links.is_object() && links.contains("profiles") && links["profiles"].is_array())
    for (auto& p : links["profiles"])
      if (p.is_string()) data.profiles.push_back(p.get<std::string>());
  // Entries that aren't strings become empty strings instead of being dropped, so later ones keep
  // their index: ["a", 5, "b"] gives "a", "", "b". The profiles list above does drop them.
  if (links.is_object() && links.contains("skinSitePages") && links["skinSitePages"].is_array())
    for (auto& p : links["skinSitePages"])
      data.skinSiteSegments.push_back(p.is_string() ? p.get<std::string>() : std::string());
  const nlohmann::json& video = j.contains("video") ? j["video"] : nlohmann::json();
  if (video.is_object() && video.contains("hosts") && video["hosts"].is_array())
    for (auto& h : video["hosts"])
      if (h.is_string() && !h.get<std::string>().empty()) data.videoHosts.push_back(h.get<std::string>());
  str(video, "demo", data.videoDemo);
  return data;
}

// Options are filled from the settings before the service is constructed. A stored consent answer
// is restored before onConsentAnswered is assigned, so at that point there is no handler that
// would write it back.
void InstallServices(GameHost& host) {
  Localization::Get().Load(host.packagedFolder() + "/locales", GameLocales());

  const BuildSettingsData& s = BuildSettings(host);
  AdService::Options o;
  o.fill = s.adsFill;
  o.loadSeconds = s.adLoadSeconds;
  o.playSeconds = s.adPlaySeconds;
  o.consentRequired = s.consentRequired;
  gAds = std::make_unique<AdService>(o);
  gAds->AttachTo(host.world());
  // The callback keeps a reference to host, so host has to outlive the service; the shutdown reset
  // at the end ends that use.
  gAds->SetAdScreen([&host](AdShowing a) { ShowAdScreen(host, std::move(a)); });
  gAds->SetConsentScreen([](ConsentAsking a) { AskConsent(std::move(a)); });
  // The answer is kept, so the question is asked once.
  if (PrefStore* p = PrefStore::Current(); p && p->HasKey(kConsentKey))
    gAds->RestoreConsent(p->GetInt(kConsentKey) == 1);
  gAds->onConsentAnswered = [](bool granted) {
    if (PrefStore* p = PrefStore::Current()) {
      // Saved at once instead of waiting for some later save. With no current store the answer
      // isn't kept, and a later start finds nothing to restore.
      p->SetInt(kConsentKey, granted ? 1 : 0);
      p->Save();
    }
  };
  host.OnShutdown([] { gAds.reset(); });
}

// The latest call wins, and null takes the place away. A card already open stays under its old
// parent, since AskConsent reads the place only when it builds one.
void SetConsentPlace(Object* parent) { gConsentPlace = parent; }

// Takes the unit ids from the cached settings, so it works whether or not InstallServices has
// already read them.
NewRavikOnline_Admob* AddAds(GameHost& host, Object& sceneObject) {
  const BuildSettingsData& s = BuildSettings(host);
  auto* ads = sceneObject.AddComponent<NewRavikOnline_Admob>();
  ads->_adRewardedUnitId = s.rewardedUnit;
  ads->_adInterstitialUnitId = s.interstitialUnit;
  return ads;
}

}  // namespace ravik

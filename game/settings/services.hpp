// The small service components of the driving and garage scenes:
//
// - All_Firebase_Invoker reads one value of the remote configuration at
//   start and shows the version warning when it is not this build's
//   version; the warning's button opens the store page.
// - Firebase_Mesaj logs what the push messaging delivers.
// - Mobile_wifi shows a warning while the machine has no network.
// - SocialMedia_Manager opens the outside pages: three profiles and the
//   skin site's page for the car being driven.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"

namespace ravik {

struct PushMessage;
enum class Reachability;

struct Firebase_ConfigData {
  Ref<Object> versionUyari_Panel;
  std::string gameVersion;  // the last remote value read
};

class All_Firebase_Invoker : public Component {
 public:
  static inline Ref<All_Firebase_Invoker> Instance;
  static constexpr const char* kVersionKey = "ravik2_Android_116";
  static constexpr const char* kExpectedVersion = "116";

  Firebase_ConfigData FirebaseConfigData;
  std::string storePage;  // what OpenConsole opens

  void CheckRemoteConfigValues();
  void FetchComplete(bool completed);
  void OpenConsole();
  void Awake() override;
  void OnDestroy() override;

 private:
  bool registered_ = false;
};

class Firebase_Mesaj : public Component {
 public:
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const PushMessage& message);
  void Start() override;

 private:
  Connection token_, message_;
};

class Mobile_wifi : public Component {
 public:
  static constexpr float kInterval = 5;  // s between checks
  Ref<Object> uyariPaneli;
  // The machine's network state (replaceable in tests).
  std::function<Reachability()> reachability;

  void InvokeWifi();
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool started_ = false;
};

class SocialMedia_Manager : public Component {
 public:
  std::vector<std::string> profiles;          // three profile pages
  std::string skinSiteHome;                   // the skin site's home page
  std::string skinSiteCategory;               // + a model's segment: its category page
  std::vector<std::string> skinSiteSegments;  // by model index; empty: the home page
  // The active car's model index (the slot model's prevCarID); -1: none.
  std::function<int()> activeModel;

  void ShortVideo();
  void Photos();
  void Videos();
  void SkinSite();
  // The skin page of a model, or "" when there is none.
  std::string SkinPage(int model) const;
};

}  // namespace ravik

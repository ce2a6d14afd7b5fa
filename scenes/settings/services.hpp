// The game's services as the scenes set them up: the settings of the build
// (settings.json beside config.dat), the string tables, the local ad
// service with its full-screen ad screen and consent question, and the
// components every scene that has them shares.
//
//   InstallServices(host);                 // once, when the host starts
//   AddAds(host, *sceneObject);            // the scene's NewRavikOnline_Admob
//   if (IsWebAddress(BuildSettings().storePage)) ...
#pragma once

#include <string>
#include <vector>

namespace ravik {

class GameHost;
class Object;
class NewRavikOnline_Admob;

// What settings.json says; an empty address turns its service off.
struct BuildSettingsData {
  std::string rewardedUnit = "ravik-rewarded";
  std::string interstitialUnit = "ravik-interstitial";
  bool adsFill = true;         // the local ad service's loads succeed
  float adLoadSeconds = 0.5f;  // from a load to its completion
  float adPlaySeconds = 3;     // a rewarded ad plays this long before it pays
  bool consentRequired = true;
  std::string remoteConfig;                   // the remote configuration's address (http, https or a file)
  std::string storePage;                      // the game's store page
  std::vector<std::string> profiles;          // the three social profile pages
  std::string skinSite;                       // the skin site's home page
  std::string skinSiteCategory;               // its category pages: this + the model's segment
  std::vector<std::string> skinSiteSegments;  // by model index; empty: the home page
  std::vector<std::string> videoHosts;        // the in-car screen plays links to these only
  std::string videoDemo;                      // what its demo button plays; empty: none
};

// Read once from the packaged settings.json (defaults where it says nothing).
const BuildSettingsData& BuildSettings(GameHost& host);

// The ad service, the string tables and the push stand-in, for the host's
// whole life.
void InstallServices(GameHost& host);

// Where the consent question may stand in this scene (a screen's root, so
// it hides with that screen); a scene that gives none is not asked.
void SetConsentPlace(Object* parent);

// The scene's ads component, wired to the build's ad units.
NewRavikOnline_Admob* AddAds(GameHost& host, Object& sceneObject);

}  // namespace ravik

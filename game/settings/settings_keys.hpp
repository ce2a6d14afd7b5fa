// The stored keys of the settings, each spelled once.
#pragma once

namespace ravik::keys {

// Graphics.
inline constexpr const char* kRenderScale = "renderScale";  // its presence: the settings were stored before
inline constexpr const char* kShadowQualityIndex = "shadowQualityIndex";
inline constexpr const char* kCameraDistance = "cameraDistance";
inline constexpr const char* kObjeDistance = "objeDistance";
inline constexpr const char* kDokuKalite = "dokuKalite";
inline constexpr const char* kLightss = "lightss";
inline constexpr const char* kSkyBoxexx = "SkyBoxexx";
inline constexpr const char* kHavaDurumu = "HavaDurumu";  // written, never read: rain is not restored
inline constexpr const char* kSaveFog = "SaveFog";
inline constexpr const char* kSaveBloom = "SaveBloom";
inline constexpr const char* kSaveKontrast = "SaveKontrast";
inline constexpr const char* kSaveYap = "saveYap";
inline constexpr const char* kSaveOldu = "saveOldu";  // the value of saveYap
inline constexpr const char* kSetAyna = "SetAyna";
inline constexpr const char* kAynaBool = "aynaBool";
inline constexpr const char* kSetSurucuEl = "SetSurucuEl";
inline constexpr const char* kSurucuElBool = "surucuElBool";

// Language.
inline constexpr const char* kMevcutDil = "mevcut_Dil";

}  // namespace ravik::keys

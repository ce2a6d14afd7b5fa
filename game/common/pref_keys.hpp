// The keys of the preference store, each spelled once. Per-car keys are a
// stem followed by the car's `CarID`.
#pragma once

#include <string_view>

namespace ravik::keys {

// Garage and owned cars.
inline constexpr const char* kFirstRun = "FirstRun";
inline constexpr const char* kCar0 = "Car0";
inline constexpr const char* kOwnedCar = "OwnedCar_";            // + model index
inline constexpr const char* kOwnedCarCount = "OwnedCarCount_";  // + model index
inline constexpr const char* kActiveOwnedCar = "ACTIVE_OWNED_CAR";
inline constexpr const char* kActiveVehicleIndex = "ACTIVE_VEHICLE_INDEX";
inline constexpr const char* kSelectedCarID = "SelectedCarID";
inline constexpr const char* kGarageMigrationDone = "GARAGE_MIGRATION_DONE";
inline constexpr const char* kMyGarage = "MY_GARAGE";  // the old JSON garage
inline constexpr const char* kOldCar = "Car";          // + i, the old per-model flags
inline constexpr const char* kSavedFlag = "kaydettiydimm";
inline constexpr const char* kSavedAppVersion = "Saved_App_Version";
inline constexpr const char* kLegacyCarID = "CarID";

// The owned form of a car's `CarID`: the owned-car id ("CAR_" + model + "_" +
// copy) followed by this suffix. Before the first save a car uses its model
// index as text instead.
inline constexpr const char* kOwnedCarIdPrefix = "CAR_";
inline constexpr const char* kCarIdSuffix = "_DATA2";
// An ownership key holds this once the option is bought (or seeded).
inline constexpr int kOwnedMark = 3;

// True for a `CarID` in its owned form: a purchase or save under any other
// form would land on a key that no copy reads.
inline bool IsOwnedCarID(std::string_view carId) {
  std::string_view pre = kOwnedCarIdPrefix, suf = kCarIdSuffix;
  return carId.size() >= pre.size() + suf.size() && carId.substr(0, pre.size()) == pre &&
         carId.substr(carId.size() - suf.size()) == suf;
}

inline constexpr const char* kPoliceSirenCar = "PoliceSiren_Car_";  // + CarID, 1 shows the light bar

// Wallets.
inline constexpr const char* kCurrentLevel = "CurrentLevel";
inline constexpr const char* kVerdi = "verdi";

// Driving scenes.
inline constexpr const char* kMapID = "mapID";
inline constexpr const char* kOnlineMapID = "_map_ID";
inline constexpr const char* kIsSnow = "isSnow";
inline constexpr const char* kIsYesilMap1 = "isYesilMap1";
inline constexpr const char* kSceneIndex2 = "SceneIndex2";
inline constexpr const char* kSceneIndex = "scene_index";
inline constexpr const char* kSaveMobileController = "SaveMobileController";
inline constexpr const char* kSaveDriftController = "SaveDriftController";
inline constexpr const char* kGasControlType = "gasControll_type";

// Graphics settings.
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

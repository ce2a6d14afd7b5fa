// Keys of the preference store that more than one component reads, each
// spelled once. Per-car keys are a stem followed by the car's `CarID`.
#pragma once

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

}  // namespace ravik::keys

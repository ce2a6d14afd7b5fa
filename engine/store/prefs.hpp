// The preference store: ints, floats and strings by key, kept on disk.
//
//   PrefStore prefs(dataDir + "/prefs.db");
//   prefs.AttachTo(world);                 // commits each frame's changes at its end
//   prefs.SetInt("OwnedCar_3", 1);
//   int n = prefs.GetInt("OwnedCarCount_3", 0);
//   for (auto& k : prefs.KeysWithPrefix("color_body_")) ...
//   prefs.Save();                          // commit now, synced to the disk
//
// Values live in memory; reads never touch the disk. The changes of one
// frame are committed together in one transaction at the end of that frame,
// so once a frame has ended its writes survive the process being killed. A
// flush (`Save`) also commits, synced, so they survive a power cut too.
//
// Each key holds one type. Setting a key with another type replaces it.
// Reading a key as a type it does not hold returns the given default, as if
// the key were missing, and logs that once per key; `TypeOf` tells which type
// a key holds. Key searches match the prefix or suffix literally.
//
// A store file that cannot be opened or read has every row that can still be
// read salvaged into a fresh file; the damaged one is kept aside under a new
// name (`prefs.db.broken-1`, `-2`, ...), all logged, and `repair()` says what
// was kept and lost so the game can tell the player. When even that fails the
// store keeps working in memory and says so in the log.
//
// `PrefStore::Current()` is the store the game runs on: the last one attached
// to a world, until it is destroyed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ravik {

class World;

enum class PrefType { None, Int, Float, String };

class PrefStore {
 public:
  // Opens (or creates) the store at `path`; an empty path keeps it in memory.
  explicit PrefStore(std::string path);
  ~PrefStore();  // commits what is pending
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  static PrefStore* Current();

  // Hooks the end-of-frame commit into `world` and makes this store Current.
  void AttachTo(World& world);

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  bool HasKey(std::string_view key) const;
  PrefType TypeOf(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Keys in byte order.
  std::vector<std::string> KeysWithPrefix(std::string_view prefix) const;
  std::vector<std::string> KeysWithSuffix(std::string_view suffix) const;
  size_t size() const;

  // Commits the pending changes in one transaction (the end-of-frame step).
  void Commit();
  // Commits now with a full sync to the disk.
  void Save();

  // What opening a damaged file saved of it (`happened` false when the file
  // was sound). `kept` values were read back, `lost` known ones could not
  // be, and `complete` says no part of the file was out of reach.
  struct Repair {
    bool happened = false;
    size_t kept = 0, lost = 0;
    bool complete = false;
  };
  Repair repair() const;
  // The player has been told: repair() reads as no repair from now on.
  void AcknowledgeRepair();

  const std::string& path() const;
  // False when the store runs in memory only (no path, or the disk refused).
  bool persistent() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ravik

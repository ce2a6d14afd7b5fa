// The world: every object, the frame, time, timed calls, routines and scenes.
//
//   World world(std::make_unique<ManualClock>(), /*seed=*/7);
//   world.scenes().Register({"garage", -1, BuildGarage});
//   world.scenes().Load("garage");
//   for (;;) world.Frame(1 / 60.0);
//
// One frame, in order: input and UI events; network and service
// completions; pending starts; fixed steps of 0.02 s (FixedUpdate, physics,
// then triggers and collisions); Update; timed calls and routines; tweens;
// animators and IK; LateUpdate; render; end-of-frame routines; deferred
// destruction; a pending scene switch. A frame advances game time by at
// most 1/3 s. Subsystems hook into their phase with AddSystem.
#pragma once

#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"

namespace ravik {

struct TimeState {
  double time = 0;          // game seconds, follows the time scale
  double unscaledTime = 0;  // real seconds the game has run
  float deltaTime = 0;      // of this frame, or the fixed step inside one
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0;
  float timeScale = 1;
  float maximumDeltaTime = 1.f / 3.f;
  int64_t frameCount = 0;
  bool inFixedStep = false;
  // How far rendering is between the last two fixed steps, 0..1.
  float fixedInterpolation = 0;
};

// Source of real time. Tests and the playtest driver pass a manual one.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() = 0;  // seconds, monotonic
};
class SteadyClock : public Clock {
 public:
  double Now() override;
};
class ManualClock : public Clock {
 public:
  double now = 0;
  double Now() override { return now; }
};

enum class Phase { Input, Network, FixedPhysics, FixedContacts, Tween, Animation, Render, EndOfFrame, Count };

struct SceneInfo {
  std::string name;
  int buildIndex = -1;  // -1: loaded from the catalogue by name
  std::function<void(World&)> build;
};

// A scene switch in progress; `progress` runs 0..1 and `done` ends it.
struct SceneLoad {
  std::string name;
  float progress = 0;
  bool done = false;
  bool ok = false;
};

class Scenes {
 public:
  explicit Scenes(World& w) : world_(w) {}
  void Register(SceneInfo info);
  // Single mode: every object not kept across loads goes, then the scene is
  // built. Takes effect over the next frames; nullptr for an unknown name.
  std::shared_ptr<SceneLoad> Load(const std::string& name);
  std::shared_ptr<SceneLoad> Load(int buildIndex);
  const std::string& activeName() const { return activeName_; }
  int activeBuildIndex() const { return activeIndex_; }
  bool Has(const std::string& name) const;
  // Raised after a scene has been built, with its name.
  Event<const std::string&> OnSceneLoaded;

 private:
  friend class World;
  void Step();
  World& world_;
  std::vector<SceneInfo> infos_;
  std::shared_ptr<SceneLoad> pending_;
  size_t pendingInfo_ = 0;  // index into infos_ of the pending load
  int pendingFrames_ = 0;
  std::string activeName_;
  int activeIndex_ = -1;
};

class World {
 public:
  explicit World(std::unique_ptr<Clock> clock = nullptr, uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the game runs in; tests make their own.
  static World* Current();

  Object* Create(std::string name, Object* parent = nullptr);
  Object* Create(std::string name, Transform* parent) {
    return Create(std::move(name), parent ? &parent->object() : nullptr);
  }
  // Copies an object, its children and their cloneable components.
  Object* Instantiate(const Object& original, Transform* parent = nullptr);
  void Destroy(Object* o);
  void Destroy(Component* c);
  void DontDestroyOnLoad(Object* o);

  Object* Find(std::string_view name) const;  // active objects only
  Object* FindWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_)
      if (o->alive() && (includeInactive || o->activeInHierarchy()))
        if (T* p = o->GetComponent<T>()) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_)
      if (o->alive() && (includeInactive || o->activeInHierarchy()))
        for (T* p : o->GetComponents<T>()) out.push_back(p);
    return out;
  }
  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
  size_t objectCount() const { return objects_.size(); }

  // Runs one frame; `realDelta` is the real time since the last frame.
  void Frame(double realDelta);
  // Runs one frame with the clock's time since the previous call.
  void Tick();

  int AddSystem(Phase phase, std::function<void()> fn, int order = 0);
  void RemoveSystem(int id);

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  Random& random() { return random_; }
  Clock& clock() { return *clock_; }
  Scenes& scenes() { return scenes_; }

  // Timed calls and routines, usually reached through Component.
  void Invoke(Component* owner, std::string name, float delay, float rate, std::function<void()> fn, bool realTime);
  void CancelInvoke(const Component* owner, std::string_view name, bool all);
  bool IsInvoking(const Component* owner, std::string_view name) const;
  RoutineId StartRoutine(Component* owner, Routine r);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component* owner);
  size_t routineCount() const;

  // Asked by the game to leave; the app's loop reads it.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  friend class Object;
  friend class Component;
  friend class Scenes;
  struct TimedCall {
    double due;
    uint64_t seq;
    std::string name;
    std::function<void()> fn;
    float rate;  // < 0: once
    uint32_t slot, gen;
    const Component* owner;
    bool real;
    std::shared_ptr<bool> cancelled;
  };
  struct LaterCall {
    bool operator()(const TimedCall* a, const TimedCall* b) const {
      return a->due != b->due ? a->due > b->due : a->seq > b->seq;
    }
  };
  struct RoutineEntry;
  using Heap = std::priority_queue<TimedCall*, std::vector<TimedCall*>, LaterCall>;

  void RunPendingStarts();
  void RunList(int which);
  void RunTimedCalls(Heap& heap, double now);
  void RunRoutines(bool endOfFrame, bool fixed);
  void RunDestruction();
  void RunSystems(Phase p);
  void Register(Component* c);
  void Unregister(Component* c);
  void ActivateTree(Object* o);
  void DeactivateTree(Object* o);
  void DestroyTree(Object* o, std::vector<Object*>& out);
  void FinishObject(Object* o);
  void StopRoutinesOfTree(Object* o);
  void DestroyAllNotKept();
  Object* CloneTree(const Object& src, Transform* parent);
  void TrimLists();
  void QueueStart(Component* c);

  std::unique_ptr<Clock> clock_;
  double lastClock_ = -1;
  TimeState time_;
  Random random_;
  Scenes scenes_{*this};
  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<std::unique_ptr<Object>> dying_;
  std::vector<std::unique_ptr<Component>> dyingComponents_;
  std::vector<Component*> lists_[3];
  bool listDirty_[3] = {false, false, false};
  std::vector<Ref<Component>> pendingStarts_;
  Heap timed_, timedReal_;
  std::vector<std::unique_ptr<TimedCall>> timedStore_;
  uint64_t seq_ = 0;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  RoutineId nextRoutine_ = 1;
  struct System {
    int id;
    int order;
    std::function<void()> fn;
  };
  std::vector<System> systems_[static_cast<int>(Phase::Count)];
  int nextSystem_ = 1;
  int currentScene_ = 1;
  int nextSceneHandle_ = 2;
  std::vector<std::pair<int, int>> sceneIndices_;  // handle -> build index
  bool quitRequested_ = false;
};

// Shorthands for the current world, as the game's components use them.
void Destroy(Object* o);
void Destroy(Component* c);

namespace Time {
inline float deltaTime() { return World::Current()->time().deltaTime; }
inline float unscaledDeltaTime() { return World::Current()->time().unscaledDeltaTime; }
inline float fixedDeltaTime() { return World::Current()->time().fixedDeltaTime; }
inline double time() { return World::Current()->time().time; }
inline double unscaledTime() { return World::Current()->time().unscaledTime; }
inline float timeScale() { return World::Current()->time().timeScale; }
inline void SetTimeScale(float s) { World::Current()->time().timeScale = s < 0 ? 0 : s; }
inline int64_t frameCount() { return World::Current()->time().frameCount; }
}  // namespace Time

}  // namespace ravik

/*
 * Drives a world by hand, frame by frame, and checks when its parts run and when they stop:
 * component callbacks, handles, events, timed calls, coroutines, scene loads and copies. The clock
 * is manual, so time moves by the step passed to Frame and frame counts turn into known times.
 * Callback order is read from one global list that tracer components and system callbacks append
 * to; the fixture empties it before each test. The last two tests need no world and cover rotation
 * angles and text helpers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/statics.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"

using namespace ravik;

namespace {

std::vector<std::string> gTrace;

struct Tracer : Component {
  std::string tag;
  explicit Tracer(std::string t = "") : tag(std::move(t)) {}
  void Awake() override { gTrace.push_back(tag + ".Awake"); }
  void OnEnable() override { gTrace.push_back(tag + ".OnEnable"); }
  void Start() override { gTrace.push_back(tag + ".Start"); }
  void Update() override { gTrace.push_back(tag + ".Update"); }
  void LateUpdate() override { gTrace.push_back(tag + ".LateUpdate"); }
  void FixedUpdate() override { gTrace.push_back(tag + ".FixedUpdate"); }
  void OnDisable() override { gTrace.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { gTrace.push_back(tag + ".OnDestroy"); }
};

struct Plain : Component {
  int value = 0;
};

struct CoreTest : ::testing::Test {
  World world{std::make_unique<ManualClock>()};
  void SetUp() override { gTrace.clear(); }
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
};

}  // namespace

TEST_F(CoreTest, AFrameRunsItsCallbacksInTheDocumentedOrder) {
  std::vector<std::string> phases;
  world.AddSystem(Phase::Input, [&] { gTrace.push_back("input"); });
  world.AddSystem(Phase::FixedPhysics, [&] { gTrace.push_back("physics"); });
  world.AddSystem(Phase::Render, [&] { gTrace.push_back("render"); });
  Object* o = world.Create("o");
  auto* t = o->AddComponent<Tracer>("t");
  // Awake and OnEnable run as soon as the component joins an active object.
  EXPECT_EQ(gTrace, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
  gTrace.clear();
  // A delay of 0 does not call at once: the call waits for the next frame and comes after Update
  // and before LateUpdate. The frame of 0.02 holds one fixed step, so FixedUpdate and physics
  // appear once.
  t->Invoke("late", 0, [] { gTrace.push_back("timed"); });
  world.Frame(0.02);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"input", "t.Start", "t.FixedUpdate", "physics", "t.Update", "timed",
                                              "t.LateUpdate", "render"}));
}

TEST_F(CoreTest, InactiveObjectsGetNoCallbacksUntilActivated) {
  Object* parent = world.Create("p");
  parent->SetActive(false);
  // The child is active itself, but an inactive parent is enough to hold back even Awake.
  // Deactivating the parent later gives OnDisable only, since nothing is destroyed.
  Object* child = world.Create("c", parent);
  child->AddComponent<Tracer>("c");
  Frames(2);
  EXPECT_TRUE(gTrace.empty());
  parent->SetActive(true);
  Frames(1);
  ASSERT_GE(gTrace.size(), 3u);
  EXPECT_EQ(gTrace[0], "c.Awake");
  EXPECT_EQ(gTrace[2], "c.Start");
  gTrace.clear();
  parent->SetActive(false);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(CoreTest, HandlesReadEmptyOnceTheTargetIsDestroyed) {
  Object* o = world.Create("car");
  Ref<Object> ro = o;
  Ref<Plain> rc = o->AddComponent<Plain>();
  // Handles to the object and to its component go empty on this call, before another frame has
  // run.
  Destroy(o);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rc);
  Frames(1);
  // A new object may reuse the slot; the old handle still reads empty.
  Object* n = world.Create("other");
  EXPECT_FALSE(ro);
  EXPECT_EQ(Ref<Object>(n).get(), n);
}

TEST_F(CoreTest, AnObjectDestroyedInsideItsOwnCallbackGoesAtTheEndOfTheFrame) {
  struct SelfDestroyer : Component {
    bool stillHere = false;
    void Update() override {
      Destroy(&object());
      stillHere = object().name == "row";  // memory is still valid
    }
  };
  Object* o = world.Create("row");
  auto* s = o->AddComponent<SelfDestroyer>();
  Ref<SelfDestroyer> rs = s;
  o->AddComponent<Tracer>("row");
  Frames(1);
  EXPECT_FALSE(rs);
  EXPECT_EQ(world.Find("row"), nullptr);
  EXPECT_EQ(gTrace.back(), "row.OnDestroy");
}

TEST_F(CoreTest, EventsSkipDestroyedSubscribersAndTolerateChangesWhileRunning) {
  Event<int> ev;
  Object* o = world.Create("listener");
  auto* p = o->AddComponent<Plain>();
  std::vector<int> calls;
  ev.Connect(p, [&](int v) { calls.push_back(v); });
  Connection second;
  // On the first call this handler adds 101, disconnects itself and connects another, which must
  // wait for the next emission. It goes on using its captures after Disconnect, so the event has
  // to keep the running function alive until it returns. By the second call `o` is destroyed too,
  // so only 202 is added.
  Connection self = ev.Connect([&](int v) {
    calls.push_back(100 + v);
    self.Disconnect();                                              // unsubscribe itself
    second = ev.Connect([&](int w) { calls.push_back(200 + w); });  // first runs next time
  });
  ev(1);
  EXPECT_EQ(calls, (std::vector<int>{1, 101}));
  Destroy(o);
  ev(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 101, 202}));
  Connection afterDeath;
  {
    Event<> shortLived;
    afterDeath = shortLived.Connect([] {});
  }
  EXPECT_FALSE(afterDeath.Connected());
  afterDeath.Disconnect();  // harmless
}

TEST_F(CoreTest, TimedCallsDueInOneLongFrameAllRunInDueOrder) {
  Object* o = world.Create("o");
  auto* p = o->AddComponent<Plain>();
  std::vector<std::string> order;
  p->Invoke("b", 2.0f, [&] { order.push_back("b@2"); });
  p->Invoke("a", 1.0f, [&] { order.push_back("a@1"); });
  p->Invoke("a2", 1.0f, [&] { order.push_back("a2@1"); });
  // Due at 0.5, 1.5 and 2.5 s, so the frame of 2.2 s runs it twice, on either side of the two
  // calls due at 1 s. Those two keep the order in which they were made, and b follows at 2 s.
  p->InvokeRepeating("r", 0.5f, 1.0f, [&] { order.push_back("r"); });
  p->Invoke("cancelled", 0.1f, [&] { order.push_back("never"); });
  p->CancelInvoke("cancelled");
  EXPECT_TRUE(p->IsInvoking("b"));
  EXPECT_FALSE(p->IsInvoking("cancelled"));
  world.time().maximumDeltaTime = 10;  // one hitch of 2.2 s
  world.Frame(2.2);
  EXPECT_EQ(order, (std::vector<std::string>{"r", "a@1", "a2@1", "r", "b@2"}));
  p->CancelInvoke();
  world.Frame(5);
  EXPECT_EQ(order.size(), 5u);
}

// 60 frames of 0.02 s are 1.2 s, enough for a delay of 1 s. At time scale 0 only the call made
// with the real-time flag sees that time pass; the other runs in the second stretch, although its
// component is disabled. Destroying the component drops the call still waiting.
TEST_F(CoreTest, TimedCallsFollowTimeScaleUnlessRealTimeAndEndWithTheirComponent) {
  Object* o = world.Create("o");
  auto* p = o->AddComponent<Plain>();
  int scaled = 0, real = 0;
  p->Invoke("s", 1, [&] { ++scaled; });
  p->Invoke(
      "r", 1, [&] { ++real; }, true);
  world.time().timeScale = 0;
  Frames(60);  // 1.2 real seconds
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
  world.time().timeScale = 1;
  p->SetEnabled(false);  // disabled components keep their timed calls
  Frames(60);
  EXPECT_EQ(scaled, 1);
  int afterDeath = 0;
  p->Invoke("x", 0.1f, [&] { ++afterDeath; });
  Destroy(p);
  Frames(20);
  EXPECT_EQ(afterDeath, 0);
}

namespace {
// The routine keeps references to the caller's log and flag across its waits, so both must outlive
// it. The time is rounded to whole hundredths, which makes 1 s read 100.
Routine Steps(std::vector<std::string>& log, bool& flag) {
  log.push_back("start");
  co_await Wait::Seconds(1);
  log.push_back(Cat("after 1s at ", static_cast<int>(Time::time() * 100 + 0.5)));
  co_await Wait::Frames(2);
  log.push_back("after 2 frames");
  co_await Wait::Until([&] { return flag; });
  log.push_back("flag");
}
Routine Inner(std::vector<std::string>& log) {
  co_await Wait::Seconds(0.5f);
  log.push_back("inner done");
}
Routine Outer(std::vector<std::string>& log) {
  co_await Inner(log);
  log.push_back("outer resumed");
  co_await Inner(log);
  log.push_back("outer done");
}
}  // namespace

TEST_F(CoreTest, RoutinesRunToTheirFirstWaitAndResumeOnTime) {
  Object* o = world.Create("o");
  auto* p = o->AddComponent<Plain>();
  std::vector<std::string> log;
  bool flag = false;
  p->StartRoutine(Steps(log, flag));
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  // 50 frames of 0.02 s make up the first wait. Wait::Frames(2) then passes over frame 51 and
  // resumes in frame 52, and the last wait holds until the flag is set. The final count of 0 shows
  // that a finished routine is removed.
  Frames(50);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "after 1s at 100");
  Frames(1);
  EXPECT_EQ(log.size(), 2u);
  Frames(1);
  EXPECT_EQ(log.size(), 3u);
  Frames(5);
  EXPECT_EQ(log.size(), 3u);
  flag = true;
  Frames(1);
  EXPECT_EQ(log.back(), "flag");
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(CoreTest, AwaitedRoutinesResumeTheirCallerAndDeactivationEndsThem) {
  Object* o = world.Create("o");
  auto* p = o->AddComponent<Plain>();
  std::vector<std::string> log;
  p->StartRoutine(Outer(log));
  // The inner wait of 0.5 s takes 25 frames, so 26 cover it with one to spare. By then the outer
  // routine is already waiting in its second inner call.
  Frames(26);
  EXPECT_EQ(log, (std::vector<std::string>{"inner done", "outer resumed"}));
  Frames(26);
  EXPECT_EQ(log.back(), "outer done");

  std::vector<std::string> log2;
  bool never = false;
  p->StartRoutine(Steps(log2, never));
  o->SetActive(false);
  o->SetActive(true);
  Frames(100);
  EXPECT_EQ(log2, (std::vector<std::string>{"start"}));
}

// A scene has a name, a build index and a builder. It can be loaded by name or by index, and an
// unknown name gives null. Objects made by the builder carry the scene's index.
TEST_F(CoreTest, LoadingASceneKeepsOnlyObjectsMarkedToSurvive) {
  int built = 0;
  world.scenes().Register({"garage", -1, [&](World& w) {
                             ++built;
                             w.Create("GarageThing");
                           }});
  world.scenes().Register({"online", 2, [&](World& w) { w.Create("RoomThing"); }});
  Object* keep = world.Create("Manager");
  world.DontDestroyOnLoad(keep);
  world.Create("Old");
  auto load = world.scenes().Load("garage");
  ASSERT_TRUE(load);
  Frames(3);
  EXPECT_TRUE(load->done);
  EXPECT_EQ(built, 1);
  EXPECT_NE(world.Find("Manager"), nullptr);
  EXPECT_EQ(world.Find("Old"), nullptr);
  EXPECT_EQ(world.Find("GarageThing")->sceneBuildIndex(), -1);
  world.scenes().Load(2);
  Frames(3);
  EXPECT_EQ(world.Find("GarageThing"), nullptr);
  EXPECT_EQ(world.Find("RoomThing")->sceneBuildIndex(), 2);
  EXPECT_EQ(world.scenes().activeName(), "online");
  EXPECT_EQ(world.scenes().Load("nowhere"), nullptr);
}

TEST_F(CoreTest, InstantiateCopiesTheTreeAndAwakensItOnce) {
  struct Cloned : Cloneable<Cloned> {
    int speed = 1;
    void Awake() override { gTrace.push_back("Cloned.Awake"); }
  };
  Object* tmpl = world.Create("Body");
  // The template is inactive before the component joins, so its own Awake does not run and the
  // single trace entry must come from the copy. A speed of 7, not the default 1, shows that the
  // field was carried over.
  tmpl->SetActive(false);
  tmpl->AddComponent<Cloned>()->speed = 7;
  Object* wheel = world.Create("Wheel", tmpl);
  wheel->transform().SetLocalPosition({1, 0, 2});
  Object* copy = world.Instantiate(*tmpl);
  EXPECT_FALSE(copy->activeSelf());
  copy->SetActive(true);
  EXPECT_EQ(copy->GetComponent<Cloned>()->speed, 7);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"Cloned.Awake"}));
  ASSERT_NE(copy->transform().Find("Wheel"), nullptr);
  EXPECT_EQ(copy->transform().Find("Wheel")->localPosition(), Vec3(1, 0, 2));
}

TEST_F(CoreTest, StaticInstancesClearWhenTheirObjectGoesAndStaticEventsReset) {
  static Ref<Plain> Instance;
  static StaticEvent<> OnThing;
  Object* o = world.Create("singleton");
  Instance = o->AddComponent<Plain>();
  int calls = 0;
  OnThing.Connect([&] { ++calls; });
  Destroy(o);
  EXPECT_FALSE(Instance);
  // The handler holds a reference to the local `calls` while the event is static, so it has to be
  // cleared before the test returns.
  Statics::ClearStaticEvents();
  OnThing();
  EXPECT_EQ(calls, 0);
}

TEST(Maths, EulerAnglesRoundTripAndFollowTheGamesAxes) {
  Quat yaw = Euler(0, 90, 0);
  Vec3 f = yaw * Vec3Forward;
  EXPECT_NEAR(f.x, 1, 1e-5);  // yaw right turns forward toward +x
  Vec3 down = Euler(30, 0, 0) * Vec3Forward;
  EXPECT_LT(down.y, 0);  // positive pitch is nose down
  for (Vec3 e : {Vec3(10, 20, 30), Vec3(350, 200, 5), Vec3(45, 0, 270)}) {
    // Different angle triples can describe one rotation, so the round trip compares rotations, not
    // the numbers.
    Vec3 back = EulerAngles(Euler(e));
    Quat a = Euler(e), b = Euler(back);
    EXPECT_LT(Angle(a, b), 0.01f) << e.x << "," << e.y << "," << e.z;
    EXPECT_GE(back.x, 0);
    EXPECT_LT(back.y, 360);
  }
}

TEST(Text, NumbersPrintShortestWithADotAndOffsetsSumUtf16Units) {
  EXPECT_EQ(Cat(0.1f), "0.1");
  EXPECT_EQ(Cat(62.f), "62");
  EXPECT_EQ(Cat("x", 3, " ", 2.5), "x3 2.5");
  float v;
  EXPECT_TRUE(ParseFloat("3.25", v));
  EXPECT_FALSE(ParseFloat("3,25", v));
  // The character codes add up to 989; 989 % 512 is 477, and 128 more is 605. In the next check İ
  // takes two bytes, so counting bytes would stop after two letters: the limit counts characters.
  EXPECT_EQ(Utf16UnitSum("config.dat") % 512 + 128, 605u);
  EXPECT_EQ(Utf8Truncate("MİSAFİR", 3), "MİS");
}

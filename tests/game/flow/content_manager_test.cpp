// The content manager and the body loader on the packed content file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/graphic.hpp"
#include "game/flow/body_loader.hpp"
#include "game/flow/content_manager.hpp"
#include "game/common/pref_keys.hpp"

using namespace ravik;
namespace fs = std::filesystem;

namespace {

struct ContentTest : ::testing::Test {
  World world{std::make_unique<ManualClock>()};
  PrefStore prefs{""};
  std::string data = (fs::temp_directory_path() / Cat("ravik-content-", getpid(), "-", counter++)).string();
  std::vector<std::pair<float, std::string>> progress;
  bool loaded = false;
  static inline int counter = 0;

  void SetUp() override {
    prefs.AttachTo(world);
    fs::create_directories(data);
  }
  void TearDown() override { fs::remove_all(data); }
  NEW_RAVIK_CarBundleManager* Manager(const std::string& packaged = fs::path(RAVIK_CONFIG_DAT).parent_path().string()) {
    Object* o = world.Create("Content");
    o->SetActive(false);
    auto* m = o->AddComponent<NEW_RAVIK_CarBundleManager>();
    m->packagedFolder = packaged;
    m->persistentFolder = data;
    m->appVersion = "7";
    m->OnProgressUpdated.Connect([this](float v, std::string s) { progress.emplace_back(v, s); });
    m->OnAllBundlesLoaded.Connect([this] { loaded = true; });
    o->SetActive(true);
    return m;
  }
  // Frames until `done` or 60 s of wall clock (the open runs on a worker).
  void RunUntil(const std::function<bool()>& done, double gameSeconds = 30) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (double t = 0; !done() && std::chrono::steady_clock::now() < until;) {
      world.Frame(0.02);
      if ((t += 0.02) > gameSeconds && gameSeconds > 0) break;
    }
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (auto& p : progress) out.push_back(p.second);
    return out;
  }
};

TEST_F(ContentTest, TheOffsetFollowsTheFileName) {
  struct Case {
    const char* name;
    uint64_t offset;
  } cases[] = {{"config.dat", 605}, {"", 128}, {"a", 225}};
  for (const Case& c : cases) EXPECT_EQ(NEW_RAVIK_CarBundleManager::CalculateDynamicOffset(c.name), c.offset) << c.name;
}

TEST_F(ContentTest, TheFirstStartCopiesTheFileAndANewVersionCopiesItAgain) {
  auto* m = Manager();
  RunUntil([&] { return loaded; }, 0);
  ASSERT_TRUE(m->isLoaded);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Harita güncelleniyor...", "Hazır"}));
  EXPECT_EQ(prefs.GetString(keys::kSavedAppVersion), "7");
  EXPECT_TRUE(m->GetPrefab("car_00"));
  EXPECT_FALSE(m->GetPrefab("no_such_template"));
  // Asked again after success: the event at once, nothing loaded anew.
  loaded = false;
  m->StartRoutine(m->LoadProcess());
  EXPECT_TRUE(loaded);
}

TEST_F(ContentTest, AnIntactCopyOfTheSameVersionIsOpenedWithoutCopying) {
  fs::copy_file(RAVIK_CONFIG_DAT, data + "/config.dat");
  prefs.SetString(keys::kSavedAppVersion, "7");
  auto* m = Manager();
  RunUntil([&] { return loaded; }, 0);
  ASSERT_TRUE(m->isLoaded);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Hazır"}));
}

TEST_F(ContentTest, WhenTheRepairFailsTooThePlayerIsToldAndNothingLoads) {
  {
    std::ofstream broken(data + "/config.dat", std::ios::binary);
    broken << std::string(700, 'x');
  }
  prefs.SetString(keys::kSavedAppVersion, "7");
  auto* m = Manager(data + "/missing");  // no packaged file to repair from
  RunUntil([&] { return !progress.empty() && progress.back().first == 1; }, 0);
  EXPECT_FALSE(m->isLoaded);
  EXPECT_FALSE(loaded);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back().second, "HATA: Oyun dosyaları bozuk!");
  EXPECT_FALSE(m->GetPrefab("car_00"));
}

// A packaged copy with one damaged entry: the repair cannot mend it, so the
// copy is used as it is and only that entry's asset is missing.
TEST_F(ContentTest, ADamagedEntryInThePackagedCopyCostsOnlyThatAsset) {
  fs::create_directories(data + "/package");
  std::string bytes;
  {
    std::ifstream in(RAVIK_CONFIG_DAT, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The local header of an entry: its name, then its data; flip bytes inside the data.
  size_t at = bytes.find("cars/car_05.glb");
  ASSERT_NE(at, std::string::npos);
  for (size_t i = at + 200; i < at + 264; ++i) bytes[i] = char(~bytes[i]);
  std::ofstream(data + "/package/config.dat", std::ios::binary) << bytes;
  auto* m = Manager(data + "/package");
  RunUntil([&] { return loaded || m->failed; }, 0);
  ASSERT_TRUE(m->isLoaded);
  EXPECT_FALSE(m->failed);
  EXPECT_EQ(Texts().back(), "Hazır");
  EXPECT_FALSE(m->GetPrefab("car_05"));
  EXPECT_TRUE(m->GetPrefab("car_04"));
  EXPECT_TRUE(m->GetPrefab("car_00"));
}

// A copy that cannot be read at all: the scene's error panel shows the text,
// whether it was already up when the manager failed or came later.
TEST_F(ContentTest, ABrokenPackagedCopyShowsTheErrorPanel) {
  auto panel = [&] {
    Object* p = world.Create("ErrorPanel");
    p->SetActive(false);
    Object* o = world.Create("Rules");
    auto* e = o->AddComponent<ContentErrorPanel>();
    e->panel = p;
    e->message = p->AddComponent<Text>();
    return p;
  };
  fs::create_directories(data + "/package");
  std::ofstream(data + "/package/config.dat", std::ios::binary) << std::string(5000, 'x');
  auto* m = Manager(data + "/package");
  Object* early = panel();
  RunUntil([&] { return m->failed; }, 0);
  ASSERT_TRUE(m->failed);
  world.Frame(0.02);
  EXPECT_TRUE(early->activeSelf());
  EXPECT_EQ(early->GetComponent<Text>()->text, "HATA: Oyun dosyaları bozuk!");
  Object* late = panel();  // the next scene's
  world.Frame(0.02);
  EXPECT_TRUE(late->activeSelf());
}

TEST_F(ContentTest, ASecondManagerLeavesTheFirstInCharge) {
  auto* first = Manager();
  RunUntil([&] { return loaded; }, 0);
  Object* second = world.Create("Content 2");
  second->AddComponent<NEW_RAVIK_CarBundleManager>();
  world.Frame(0.02);
  EXPECT_EQ(NEW_RAVIK_CarBundleManager::Instance.get(), first);
  EXPECT_TRUE(first->GetPrefab("car_00"));
}

TEST_F(ContentTest, APlacedBodyIsNamedAsItsTemplateAndMovesWithTheCar) {
  Manager();
  RunUntil([&] { return loaded; }, 0);
  Object* car = world.Create("Car");
  car->transform().SetPosition({3, 0, 4});
  auto* loader = car->AddComponent<NEW_RAVIK_CarSpriteLoader>();
  loader->spriteName = "car_02";
  loader->spawnPos = car;
  int placed = 0;
  loader->OnBundleLoadComplete.Connect([&] { ++placed; });
  loader->LoadFromManager();
  loader->LoadFromManager();  // ignored while one runs
  world.Frame(0.02);
  world.Frame(0.02);
  ASSERT_EQ(placed, 1);
  Object* body = loader->instantiatedObject.get();
  ASSERT_TRUE(body);
  EXPECT_EQ(body->name, "car_02");
  EXPECT_EQ(body->transform().parent(), &car->transform());
  EXPECT_FLOAT_EQ(body->transform().position().x, 3);
}

TEST_F(ContentTest, AMissingTemplateOrContentEndsTheLoadWithoutTheEvent) {
  struct Case {
    bool withContent;
    const char* name;
    const char* text;
    double giveUpBefore, giveUpAfter;
  } cases[] = {{false, "car_00", "DLC Bağlantı Hatası!", 19.5, 20.5},  // before any manager exists
               {true, "no_such_car", "Model bulunamadı!", 4.5, 5.5}};
  for (const Case& c : cases) {
    if (c.withContent) {
      Manager();
      RunUntil([&] { return loaded; }, 0);
    }
    auto* loader = world.Create("Car")->AddComponent<NEW_RAVIK_CarSpriteLoader>();
    loader->spriteName = c.name;
    std::string last;
    loader->OnProgressUpdated.Connect([&](float, std::string s) { last = s; });
    bool placed = false;
    loader->OnBundleLoadComplete.Connect([&] { placed = true; });
    loader->LoadFromManager();
    for (double t = 0; t < c.giveUpBefore; t += 0.1) world.Frame(0.1);
    EXPECT_TRUE(loader->isLoading) << c.name;
    for (double t = c.giveUpBefore; t < c.giveUpAfter; t += 0.1) world.Frame(0.1);
    EXPECT_FALSE(loader->isLoading) << c.name;
    EXPECT_EQ(last, c.text);
    EXPECT_FALSE(placed);
  }
}

}  // namespace

// A manager made by any scene (the map started on its own, say) carries the
// build's version, so the next normal start does not take it for an update.
TEST(ContentVersion, EveryManagerCarriesTheBuildsVersion) {
  World world{std::make_unique<ManualClock>()};
  auto* m = world.Create("Content")->AddComponent<NEW_RAVIK_CarBundleManager>();
  EXPECT_STREQ(m->appVersion.c_str(), BuildVersion());
  EXPECT_STRNE(BuildVersion(), "");
}

/*
 * Writes small content archives to a temporary folder, opens them whole or damaged, and checks
 * both what comes back and what is logged. An entry that is missing or unreadable gives an empty
 * result instead of an error, so the log line is what tells the two apart. Each fixture test
 * starts from a freshly written file and may alter the packed bytes and write them again. The last
 * test leaves files aside and checks how keys place objects and load scenes in a world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/catalogue.hpp"
#include "engine/assets/content_file.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/render/texture.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "pack_fixture.hpp"

using namespace ravik;
namespace fs = std::filesystem;

namespace {

struct ContentTest : ::testing::Test {
  fs::path dir;
  std::string file;
  std::vector<std::string> logged;
  int sink = -1;
  std::vector<uint8_t> packed;

  void SetUp() override {
    // The process number keeps test programs running at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("ravik_content_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The place where the archive starts is worked out from this name, so renaming the file would
    // also call for a different prefix.
    file = (dir / "config.dat").string();
    // The sink holds a pointer to the fixture, so TearDown must remove it before the fixture is
    // gone.
    sink = Log::AddSink([this](Log::Level, std::string_view m) { logged.emplace_back(m); });
    // Kept in a member so that tests can damage a copy or change it in place. The 64 equal bytes
    // of broken.wav give an entry that is present but cannot be decoded.
    packed = fixture::Pack({{"cars/sedan.glb", fixture::WriteGlb(fixture::Sedan())},
                            {"pictures/logo.png", fixture::TinyPng()},
                            {"sounds/horn.wav", fixture::TinyWav()},
                            {"sounds/broken.wav", std::vector<uint8_t>(64, 1)},
                            {"catalogue.json", {'{', '}'}}});
    fixture::WriteFile(file, packed);
  }
  void TearDown() override {
    Log::RemoveSink(sink);
    fs::remove_all(dir);
  }
  // Both texts must be in the same line; finding them in two separate lines is not enough.
  bool Logged(const std::string& a, const std::string& b) const {
    for (auto& l : logged)
      if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

TEST(ContentOffset, TheArchiveStartsWhereTheFileNameSays) {
  EXPECT_EQ(ContentFile::OffsetFor("config.dat"), 605u);
  EXPECT_EQ(ContentFile::OffsetFor(""), 128u);
  // One letter adds its character code: 128 for the empty name plus 97 for a.
  EXPECT_EQ(ContentFile::OffsetFor("a"), 225u);
}

TEST_F(ContentTest, TemplatesPicturesAndTheCatalogueAreFoundByName) {
  auto content = ContentFile::Open(file);
  ASSERT_TRUE(content);
  // A template goes by its file name without folder or extension, so cars/sedan.glb is asked for
  // as sedan.
  EXPECT_EQ(content->TemplateNames(), std::vector<std::string>{"sedan"});
  auto sedan = content->Template("sedan");
  ASSERT_TRUE(sedan);
  EXPECT_EQ(sedan->name, "sedan");
  // Compares the pointers, so a second import with equal contents would fail.
  EXPECT_EQ(content->Template("sedan"), sedan);  // imported once
  EXPECT_EQ(content->Template("truck"), nullptr);
  EXPECT_TRUE(content->Has("pictures/logo.png"));
  EXPECT_EQ(content->Read("pictures/logo.png"), fixture::TinyPng());
  auto logo = content->Picture("logo");
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->name, "logo");
  EXPECT_EQ(logo->width(), 1);
  EXPECT_EQ(content->Picture("nothing"), nullptr);
  EXPECT_EQ(content->CatalogueText(), "{}");
  EXPECT_FALSE(content->Read("sounds/none.wav"));
  auto horn = content->Sound("horn");
  ASSERT_TRUE(horn);
  EXPECT_EQ(horn->name, "horn");
  EXPECT_NEAR(horn->length(), 0.1f, 1e-6f);
  // An entry that is there but cannot be decoded gives null, just as a missing one does.
  EXPECT_EQ(content->Sound("broken"), nullptr);
  EXPECT_TRUE(Logged("sounds/broken.wav", "not a WAV"));
}

TEST_F(ContentTest, OpeningInTheBackgroundGivesTheSameFile) {
  // The offset is passed in here, and it is the same 605 that OffsetFor gives for config.dat.
  auto opening = ContentFile::OpenInBackground(file, 605, ContentFile::Check::Everything);
  // Waits at most 500 times 10 ms, so a load that never ends fails the test after about five
  // seconds instead of hanging it.
  for (int i = 0; i < 500 && !opening->done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(opening->done());
  auto content = opening->Take();
  ASSERT_TRUE(content);
  EXPECT_TRUE(content->Template("sedan"));
  // Three bytes end long before offset 605, so the second opening has to finish with nothing to
  // take.
  fixture::WriteFile(file, {1, 2, 3});
  auto broken = ContentFile::OpenInBackground(file, 605);
  for (int i = 0; i < 500 && !broken->done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(broken->Take(), nullptr);
}

TEST_F(ContentTest, ADamagedContentFileFailsWithALineNamingTheFileAndTheFault) {
  auto truncated = std::vector<uint8_t>(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2));
  auto shifted = packed;
  shifted.insert(shifted.begin(), 0);  // one byte more of prefix: the archive is not where its name says
  auto garbage = std::vector<uint8_t>(packed.size(), 0x5a);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* says;
  } cases[] = {
      {"truncated", truncated, "not a content archive"},
      {"shifted", shifted, "not a content archive"},
      {"garbage", garbage, "not a content archive"},
      {"tiny", {1, 2, 3}, "too short"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a line logged for the case before could satisfy the check for this one.
    logged.clear();
    fixture::WriteFile(file, c.bytes);
    EXPECT_EQ(ContentFile::Open(file), nullptr);
    EXPECT_TRUE(Logged(file, c.says));
  }
  logged.clear();
  fs::remove(file);
  EXPECT_EQ(ContentFile::Open(file), nullptr);
  EXPECT_TRUE(Logged(file, "cannot be read"));
}

TEST_F(ContentTest, AnAlteredEntryIsCaughtByItsChecksumAndTheRestStillLoads) {
  // The stored picture sits uncompressed in the archive: change one of its bytes.
  auto png = fixture::TinyPng();
  // Skips the first 16 bytes, which are the same in every PNG, and searches for the 16 after them,
  // so that the match is this picture's own data.
  auto at = std::search(packed.begin(), packed.end(), png.begin() + 16, png.begin() + 32);
  ASSERT_NE(at, packed.end());
  *at ^= 0xff;
  fixture::WriteFile(file, packed);
  // Checking everything reads all entries on opening, so one bad checksum refuses the whole file.
  // The default opening below leaves the fault to be found when that entry is read.
  EXPECT_EQ(ContentFile::Open(file, ContentFile::Check::Everything), nullptr);
  EXPECT_TRUE(Logged(file, "pictures/logo.png is damaged"));
  auto content = ContentFile::Open(file);
  ASSERT_TRUE(content);
  EXPECT_FALSE(content->Read("pictures/logo.png"));
  EXPECT_TRUE(content->Template("sedan"));
}

TEST_F(ContentTest, ABrokenTemplateReadsAsMissingAndIsLoggedOnce) {
  auto model = fixture::ToGltf(fixture::Sedan());
  model.accessors[0].count = 100000;  // positions running far past their buffer
  packed = fixture::Pack(
      {{"cars/sedan.glb", fixture::WriteGlb(model)}, {"props/cone.glb", fixture::WriteGlb(fixture::Sedan())}});
  fixture::WriteFile(file, packed);
  auto content = ContentFile::Open(file);
  ASSERT_TRUE(content);
  EXPECT_EQ(content->Template("sedan"), nullptr);
  // The second request must give null again without another line in the log, which the count below
  // confirms.
  EXPECT_EQ(content->Template("sedan"), nullptr);
  int lines = 0;
  for (auto& l : logged) lines += l.find("cars/sedan.glb") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(Logged("cars/sedan.glb", "bytes of a view"));
  // A template whose root is not named as its file is refused too.
  EXPECT_EQ(content->Template("cone"), nullptr);
  // The sedan model was packed as cone.glb, so the message names the root that was found.
  EXPECT_TRUE(Logged("props/cone.glb", "root node \"sedan\""));
}

TEST(CatalogueTest, KeysPlaceObjectsAndLoadScenes) {
  World world(std::make_unique<ManualClock>());
  Catalogue catalogue(world);
  int built = 0;
  catalogue.AddScene("garage", [&](World& w) {
    ++built;
    w.Create("garage floor");
  });
  catalogue.AddObject("vehicles/sedan", [](World& w, Transform* parent) { return w.Create("sedan", parent); });
  Object* spawn = world.Create("spawn");
  spawn->transform().SetPosition(Vec3(5, 0, 0));
  Object* car = catalogue.Place("vehicles/sedan", Vec3(1, 2, 3), Euler(0, 90, 0), &spawn->transform());
  ASSERT_TRUE(car);
  EXPECT_EQ(car->transform().parent(), &spawn->transform());
  EXPECT_NEAR(car->transform().position().x, 1, 1e-5f);
  // Place takes a position in the world even when a parent is given. With the parent at x = 5 and
  // the car wanted at x = 1, the local x is 1 - 5 = -4.
  EXPECT_NEAR(car->transform().localPosition().x, -4, 1e-5f);
  // Unknown keys give null for objects and scenes alike, so callers must check the result before
  // using it.
  EXPECT_EQ(catalogue.Place("vehicles/nothing", Vec3(0), Quat(1, 0, 0, 0)), nullptr);
  EXPECT_EQ(catalogue.LoadScene("nowhere"), nullptr);
  auto load = catalogue.LoadScene("garage");
  ASSERT_TRUE(load);
  // Loading may take several frames, so the world is stepped until it is done, ten times at most.
  for (int i = 0; i < 10 && !load->done; ++i) world.Frame(0.02);
  EXPECT_TRUE(load->done && load->ok);
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(world.Find("garage floor"));
  // A scene loaded by its key leaves the active build index at -1.
  EXPECT_EQ(world.scenes().activeBuildIndex(), -1);
}

// config.dat: deterministic, within size, with the prefix the game skips and
// a zip that opens at that offset with every template in it.
#include "collect.hpp"
#include "content/pack/zip_writer.hpp"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>
#include <set>

using namespace ravik::content;

TEST(ContentFile, BuildsTheSameBytesTwiceWithinEightyMegabytes) {
  std::vector<uint8_t> a = WriteContentFile("config.dat", CollectContent());
  std::vector<uint8_t> b = WriteContentFile("config.dat", CollectContent());
  EXPECT_TRUE(a == b) << "two builds differ";
  // Decimal megabytes: the limit is 80,000,000 bytes, not 80 × 1024 × 1024 = 83,886,080.
  EXPECT_LE(a.size(), size_t(80) * 1000 * 1000);

  ASSERT_EQ(ContentFileOffset("config.dat"), 605u);
  EXPECT_EQ(std::memcmp(a.data(), "RAVIKPAK", 8), 0);
  zip_error_t err;
  zip_error_init(&err);
  // The 0 tells libzip not to free the buffer: the source reads straight from `a`, so `a` must
  // stay alive and unchanged until zip_close.
  zip_source_t* src = zip_source_buffer_create(a.data() + 605, a.size() - 605, 0, &err);
  // ZIP_CHECKCONS makes the open itself fail on inconsistent headers, and a successful open takes
  // over `src`, so only `z` is closed.
  zip_t* z = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
  ASSERT_NE(z, nullptr) << zip_error_strerror(&err);
  for (int i = 0; i < 20; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "cars/car_%02d.glb", i);
    EXPECT_GE(zip_name_locate(z, name, 0), 0) << name;
  }
  EXPECT_GE(zip_name_locate(z, "catalogue.json", 0), 0);
  zip_close(z);
}

TEST(ContentFile, RefusesTwoEntriesWithOnePath) {
  // The bytes differ on purpose, so the path alone must trigger the refusal.
  std::vector<ContentFile> files = {{"cars/x.glb", {1}}, {"cars/x.glb", {2}}};
  EXPECT_THROW(WriteZip(files), std::runtime_error);
}

TEST(ContentFile, EveryPictureATemplateNamesIsPacked) {
  std::set<std::string> packed;
  for (const ContentFile& f : CollectContent()) packed.insert(f.path);
  std::vector<Scene> scenes;
  for (const std::string& name : TemplateNames()) scenes.push_back(*BuildTemplate(name));
  int named = 0;
  for (const Scene& s : scenes)
    for (const Node& n : s.nodes)
      for (const char* key : {"picture", "outerPicture", "innerPicture", "animTexture", "emissionTexture"})
        if (n.extras.contains(key)) {
          ++named;
          // Extras hold a bare name, so "x" must be packed as pictures/x.png; a .jpg of that name
          // does not count.
          std::string path = "pictures/" + n.extras[key].get<std::string>() + ".png";
          EXPECT_TRUE(packed.count(path)) << s.nodes[s.root].name << "/" << n.name << " names " << path;
        }
  // Without this, renamed extras keys would match nothing and the test would pass unchecked.
  EXPECT_GT(named, 0);
}

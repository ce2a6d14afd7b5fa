/*
 * Saves a preference file, overwrites part of it on disk, reopens it and checks what the repair
 * notice shows. The order matters: the first store has to be closed before the bytes change, and
 * the second store has to be open before a notice starts. The message builder is then checked by
 * itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/graphic.hpp"
#include "game/flow/save_notice.hpp"

using namespace ravik;
namespace fs = std::filesystem;

// A save damaged past its integrity check: the garage says so once, with
// what was lost, and never again once the player has been told.
TEST(SaveRepairNotice, ARepairedSaveIsToldOnceWithWhatWasLost) {
  // The process id keeps parallel runs apart, and the removal below clears what an earlier run may
  // have left.
  fs::path dir = fs::temp_directory_path() / ("ravik-notice-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string file = (dir / "prefs.db").string();
  {
    PrefStore p(file);
    p.SetFloat("CurrentLevel", 49000);
    // About 36,000 characters in total, so the file reaches well past the block overwritten below.
    for (int i = 0; i < 300; ++i) p.SetString("part" + std::to_string(i), std::string(120, 'x'));
    p.Save();
  }
  {
    // Opening for both reading and writing keeps the existing content; output alone would truncate
    // the file.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(2 * 4096);
    f << std::string(4096, '\x5a');  // page 3
  }
  World world(std::make_unique<ManualClock>());
  PrefStore prefs(file);
  prefs.AttachTo(world);
  ASSERT_TRUE(prefs.repair().happened);
  EXPECT_EQ(prefs.GetFloat("CurrentLevel"), 49000);

  // Each call builds a new panel and notice on the same store, as a newly loaded scene would.
  auto show = [&] {
    Object* panel = world.Create("Panel");
    panel->SetActive(false);
    Object* o = world.Create("Notice");
    auto* n = o->AddComponent<SaveRepairNotice>();
    n->panel = panel;
    n->message = panel->AddComponent<Text>();
    world.Frame(0.02);
    return std::pair{panel->activeSelf(), panel->GetComponent<Text>()->text};
  };
  auto [shown, text] = show();
  EXPECT_TRUE(shown);
  EXPECT_EQ(text, SaveRepairNotice::MessageFor(prefs.size(), 0, true));
  EXPECT_FALSE(show().first);  // the next scene shows nothing

  // The second argument is the number of lost records, which the text must name.
  EXPECT_NE(SaveRepairNotice::MessageFor(10, 3, false).find("3 kayıt kurtarılamadı"), std::string::npos);
  EXPECT_NE(SaveRepairNotice::MessageFor(0, 0, false).find("okunamadı"), std::string::npos);
  fs::remove_all(dir);
}

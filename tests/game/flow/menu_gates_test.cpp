// The garage menu's marks and gates: which variant button is yellow, which
// category buttons a car's kind leaves usable, which model's menu root opens.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/graphic.hpp"
#include "game/flow/menu_gates.hpp"
#include "game/flow/owned_cars.hpp"
#include "vehicle/core/car_models.hpp"

using namespace ravik;

namespace {
struct MenuGatesTest : ::testing::Test {
  World world{std::make_unique<ManualClock>()};
  std::vector<Ref<Image>> Borders(int n) {
    std::vector<Ref<Image>> out;
    for (int i = 0; i < n; ++i) out.emplace_back(world.Create("b")->AddComponent<Image>());
    return out;
  }
};
bool Yellow(Image* im) { return im->color == Modifiye_Buton::kSelected; }
}  // namespace

TEST_F(MenuGatesTest, OnlyTheSelectedBorderIsYellowAndAnIndexPastTheListLeavesAllWhite) {
  auto borders = Borders(4);
  Modifiye_Buton::UpdateButtonVisuals(borders, 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Yellow(borders[static_cast<size_t>(i)].get()), i == 2) << i;
  for (int bad : {4, 9, -1}) {
    Modifiye_Buton::UpdateButtonVisuals(borders, bad);
    for (auto& b : borders) EXPECT_EQ(b->color, Color::White()) << bad;
  }
  borders[1] = Ref<Image>();  // a button gone with its strip is skipped
  Modifiye_Buton::UpdateButtonVisuals(borders, 1);
  EXPECT_FALSE(Yellow(borders[0].get()));
}

TEST_F(MenuGatesTest, TheCarsKindLeavesTheRightCategoryButtonsUsable) {
  auto* d = world.Create("Gates")->AddComponent<modifiye_denetle>();
  Selectable* b[6];
  Ref<Selectable>* slots[6] = {&d->teyip, &d->farlar, &d->paspas, &d->sapka, &d->egzoz, &d->frontPanjur};
  for (int i = 0; i < 6; ++i) *slots[i] = b[i] = world.Create("t")->AddComponent<Button>();
  struct Case {
    int id;
    bool on[6];
  };
  const Case cases[] = {{1, {false, false, false, false, true, true}},
                        {5, {false, false, false, false, true, true}},  // an unknown kind changes nothing
                        {0, {true, true, true, true, true, true}},
                        {2, {false, false, false, false, false, false}}};
  for (const Case& c : cases) {
    d->ID = c.id;
    d->UpdateCar_ID();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(b[i]->interactable, c.on[i]) << c.id << " " << i;
  }
  EXPECT_EQ(modifiye_denetle::KindOf(CarModels::kStarter), 0);
  EXPECT_EQ(modifiye_denetle::KindOf(CarModels::kLorry), 1);
}

TEST_F(MenuGatesTest, TheModelsMenuRootOpensAndOpenRootsStayOpen) {
  Object* g = world.Create("Garage");
  auto* store = g->AddComponent<NEW_RAVIK_ONLINE_VehicleSelect>();
  NEW_RAVIK_ONLINE_VehicleSelect::Instance = store;
  auto* mb = g->AddComponent<Modifiye_Buton>();
  for (int i = 0; i < 4; ++i) {
    Object* root = world.Create("Root");
    root->SetActive(i == 1);
    mb->ModifiyeParentler.emplace_back(root);
  }
  store->currentSelectedVehicleID = 3;
  mb->CheckMoidifye();
  EXPECT_TRUE(mb->ModifiyeParentler[3]->activeSelf());
  EXPECT_TRUE(mb->ModifiyeParentler[1]->activeSelf());
  EXPECT_FALSE(mb->ModifiyeParentler[0]->activeSelf());
  store->currentSelectedVehicleID = 9;  // past the list: nothing
  mb->CheckMoidifye();
  NEW_RAVIK_ONLINE_VehicleSelect::Instance = Ref<NEW_RAVIK_ONLINE_VehicleSelect>();
}

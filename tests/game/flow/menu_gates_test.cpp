// The garage menu's marks and gates: which variant button is yellow, which
// category buttons a car's kind leaves usable, which model's menu root opens.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/flow/menu_gates.hpp"
#include "game/flow/owned_cars.hpp"
#include "game/modification/slot_model.hpp"
#include "vehicle/core/car_models.hpp"

using namespace ravik;

namespace {
// No test here runs a frame, so each calls the update it needs by hand.
struct MenuGatesTest : ::testing::Test {
  World world{std::make_unique<ManualClock>()};
  std::vector<Ref<Image>> Borders(int n) {
    std::vector<Ref<Image>> out;
    for (int i = 0; i < n; ++i) out.emplace_back(world.Create("b")->AddComponent<Image>());
    return out;
  }
};
// The comparison is exact, so a border counts as yellow only with the very colour the menu sets.
bool Yellow(Image* im) { return im->color == Modifiye_Buton::kSelected; }
}  // namespace

TEST_F(MenuGatesTest, OnlyTheSelectedBorderIsYellowAndAnIndexPastTheListLeavesAllWhite) {
  auto borders = Borders(4);
  Modifiye_Buton::UpdateButtonVisuals(borders, 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Yellow(borders[static_cast<size_t>(i)].get()), i == 2) << i;
  // With four borders 4 is the first index past the end and -1 lies before the start. Both must
  // also clear the mark left by the valid call above.
  for (int bad : {4, 9, -1}) {
    Modifiye_Buton::UpdateButtonVisuals(borders, bad);
    for (auto& b : borders) EXPECT_EQ(b->color, Color::White()) << bad;
  }
  borders[1] = Ref<Image>();  // a button gone with its strip is skipped
  // The selected index is the empty entry itself: it must not be dereferenced, and the mark must
  // not move to a neighbour.
  Modifiye_Buton::UpdateButtonVisuals(borders, 1);
  EXPECT_FALSE(Yellow(borders[0].get()));
}

TEST_F(MenuGatesTest, TheCarsKindLeavesTheRightCategoryButtonsUsable) {
  auto* d = world.Create("Gates")->AddComponent<modifiye_denetle>();
  Selectable* b[6];
  // Pointers to the gate's own fields let one loop fill them, in the same order as the columns of
  // on.
  Ref<Selectable>* slots[6] = {&d->teyip, &d->farlar, &d->paspas, &d->sapka, &d->egzoz, &d->frontPanjur};
  for (int i = 0; i < 6; ++i) *slots[i] = b[i] = world.Create("t")->AddComponent<Button>();
  struct Case {
    int id;
    bool on[6];
  };
  // The order matters, because the buttons keep their state between cases. Kind 5 is checked right
  // after kind 1 and must show kind 1's result; kind 0 then enables all six before kind 2 disables
  // them.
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
  // Set by hand because CheckMoidifye finds the selected model through this instance.
  NEW_RAVIK_ONLINE_VehicleSelect::Instance = store;
  auto* mb = g->AddComponent<Modifiye_Buton>();
  for (int i = 0; i < 4; ++i) {
    Object* root = world.Create("Root");
    // Root 1 starts open, to show that opening root 3 closes nothing.
    root->SetActive(i == 1);
    mb->ModifiyeParentler.emplace_back(root);
  }
  store->currentSelectedVehicleID = 3;
  mb->CheckMoidifye();
  EXPECT_TRUE(mb->ModifiyeParentler[3]->activeSelf());
  EXPECT_TRUE(mb->ModifiyeParentler[1]->activeSelf());
  EXPECT_FALSE(mb->ModifiyeParentler[0]->activeSelf());
  // The roots have indices 0 to 3, so 9 must be caught before the list is read; the call only has
  // to return.
  store->currentSelectedVehicleID = 9;  // past the list: nothing
  mb->CheckMoidifye();
  // The instance is static and this fixture does not reset it, so it is cleared before the next
  // test.
  NEW_RAVIK_ONLINE_VehicleSelect::Instance = Ref<NEW_RAVIK_ONLINE_VehicleSelect>();
}

TEST_F(MenuGatesTest, EachNamedHandlerMarksOnlyItsOwnCategoryAndTheRefreshMarksWhatTheCarWears) {
  auto* car = world.Create("Car")->AddComponent<NEW_RAVIK_Yeni_Modifiye_2>();
  // The button lists are kept per model, and this number picks the model, so it is set before
  // Buttons is first used.
  car->prevCarID = 3;
  auto* mb = world.Create("Marks")->AddComponent<Modifiye_Buton>();
  mb->yeniModifiye = car;
  const SlotInfo& bumper = *FindSlot("onTamponID");
  // The bumper's borders stay unmarked through the loop below, so a handler that marks a category
  // other than its own can be noticed.
  mb->Buttons(bumper) = Borders(3);
  // The handlers whose names differ from their slot's, and two plain ones.
  const std::pair<const char*, Modifiye_Buton::Handler> cases[] = {
      {"kapiCitaID", &Modifiye_Buton::SetyanCita},
      {"OnCamRavikID", &Modifiye_Buton::SetonCamRavik},
      {"arkaStopRavikIsikID", &Modifiye_Buton::SetarkaSopRavikIsik},
      {"aracIcModifiyeID", &Modifiye_Buton::SetAracIcModifiye},
      {"KarakterPantalonID", &Modifiye_Buton::SetKarakterPantalon},
      {"JantID", &Modifiye_Buton::Setjant},
  };
  for (auto [field, handler] : cases) {
    const SlotInfo& s = *FindSlot(field);
    EXPECT_EQ(Modifiye_Buton::HandlerOf(s), handler) << field;
    // Buttons returns a reference, so this replaces the stored list that the handler will mark.
    mb->Buttons(s) = Borders(3);
    (mb->*handler)(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Yellow(mb->Buttons(s)[static_cast<size_t>(i)].get()), i == 1) << field;
    for (auto& b : mb->Buttons(bumper)) EXPECT_FALSE(Yellow(b.get())) << field;
  }
  EXPECT_EQ(Modifiye_Buton::HandlerOf(*FindSlot("GogusSusGoruntuID")), nullptr);  // a stepped look has no marks
  // Index 3 needs entries 0 to 3, hence four.
  EXPECT_EQ(mb->imageList.size(), 4u);                                            // the lists of model 3

  // The refresh takes its marks from the car's own ids. The rim list still has border 1 marked
  // from the loop, so finding border 0 yellow proves that the list was drawn again.
  car->onTamponID = 2;
  car->JantID = 0;
  mb->AwakeModifiye();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Yellow(mb->Buttons(bumper)[static_cast<size_t>(i)].get()), i == 2);
  EXPECT_TRUE(Yellow(mb->Buttons(*FindSlot("JantID"))[0].get()));
}

TEST_F(MenuGatesTest, TheBumperOpenerShowsItsButtonsInItsOwnContent) {
  Object* g = world.Create("Menu");
  auto* op = g->AddComponent<Modifiye_Open_Manager>();
  auto* strip = world.Create("Strip")->AddComponent<ScrollView>();
  auto* own = world.Create("Own")->AddComponent<RectTransform>();
  auto* bumper = world.Create("Bumper")->AddComponent<RectTransform>();
  strip->content = own;
  op->scrollRect = strip;
  op->onTamponContent = bumper;
  // Switching to the bumper's content now would leave the player with an empty strip.
  op->Open_Close_OnTampon(true);  // no buttons: the strip keeps its content
  EXPECT_EQ(strip->content.get(), own);
  for (int i = 0; i < 2; ++i) op->onTampon.emplace_back(world.Create("Option"));
  op->Open_Close_OnTampon(true);
  EXPECT_EQ(strip->content.get(), bumper);
  for (auto& o : op->onTampon) EXPECT_TRUE(o->activeSelf());
  // Closing hides the options again but keeps them in the list, so they can be reopened.
  op->Open_Close_OnTampon(false);
  for (auto& o : op->onTampon) EXPECT_FALSE(o->activeSelf());
}

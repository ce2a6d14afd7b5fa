/*
 * Holds the slot table to fixed totals, numberings and names, so that an edit to one entry cannot
 * quietly shift the others. The tests walk kSlots or use the lookups by field, kind, message, load
 * order and group, and compare what they give with known entries.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/modification/slot_catalogue.hpp"

using namespace ravik;

TEST(SlotCatalogue, CountsAndNumberingsHoldAcrossTheTable) {
  int kinds = 0, saved = 0, received = 0, menu = 0, highlighted = 0, anchored = 0, buttons = 0;
  std::set<int> msgs, loads;
  for (size_t i = 0; i < kSlots.size(); ++i) {
    const SlotInfo& s = kSlots[i];
    if (s.kind >= 0) {
      // An entry's kind must equal its index, so putting a new entry in front of these would
      // renumber every kind after it.
      EXPECT_EQ(s.kind, static_cast<int>(i)) << s.field;  // kinds are table order
      ++kinds;
    }
    saved += s.Saved();
    received += s.Received();
    menu += s.InMenu();
    highlighted += s.Highlighted();
    anchored += !s.anchor.empty();
    buttons += s.HasShowroomButton();
    msgs.insert(s.msg);
    // A load number of 0 means the slot has none and is left out. The rest must be 91 different
    // numbers with 91 as the highest, so a repeated one shows as a smaller set.
    if (s.load) loads.insert(s.load);
  }
  EXPECT_EQ(kinds, 93);
  EXPECT_EQ(saved, 91);
  EXPECT_EQ(received, 90);
  EXPECT_EQ(menu, 93);
  EXPECT_EQ(highlighted, 88);
  EXPECT_EQ(anchored, 96);
  EXPECT_EQ(buttons, 86);
  EXPECT_EQ(msgs.size(), 97u);  // a permutation of 1..97
  EXPECT_EQ(*msgs.rbegin(), 97);
  EXPECT_EQ(loads.size(), 91u);
  EXPECT_EQ(*loads.rbegin(), 91);
}

TEST(SlotCatalogue, TheOddlyNamedKeysAreKeptAsStored) {
  EXPECT_EQ(FindSlot("onTamponLedID")->selectionKey, "OnTamponLedIDs");
  EXPECT_EQ(FindSlot("kapiCitaID")->ownershipStem, "yanCita");
  EXPECT_EQ(FindSlot("kapiCitaID")->kind, static_cast<int>(ItemType::yanCita));
  EXPECT_EQ(FindSlot("koltukOrtuGoruntuID")->kindName, "koltukGoruntu");
  EXPECT_EQ(FindSlot("EkDikizAynaSusleriGoruntuID")->list, "ekdikizAynaSusleriGoruntu");
  EXPECT_EQ(SlotsByLoad()[0]->field, "aracIcModifiyeID");
  EXPECT_FALSE(FindSlot("aracIcModifiyeID")->Received());
  // Messages count from 1 and the list from 0, so message 73 is at index 72. These four have a
  // message but no kind.
  for (int m = 73; m <= 76; ++m) EXPECT_EQ(SlotsByMessage()[static_cast<size_t>(m - 1)]->kind, -1);
  EXPECT_EQ(SlotOfKind(92)->field, "koltukArkaOrtuGoruntuID");
  EXPECT_EQ(SlotOfKind(93), nullptr);
  EXPECT_EQ(SlotOfKind(-1), nullptr);
}

TEST(SlotCatalogue, EveryTabOffersItsOwnPartsUnderTheirOwnNames) {
  std::set<std::string_view> labels, handlers;
  for (int g = 0; g < kSlotGroupCount; ++g) {
    auto slots = SlotsOfGroup(static_cast<SlotGroup>(g));
    EXPECT_FALSE(slots.empty()) << GroupId(static_cast<SlotGroup>(g));
    for (const SlotInfo* s : slots) {
      // The sets span all tabs, so insert reports false for a label used twice, even on two
      // different tabs.
      EXPECT_TRUE(labels.insert(s->label).second) << s->label;
      EXPECT_TRUE(handlers.insert(s->handler).second) << s->handler;
    }
  }
  EXPECT_EQ(labels.size(), 93u);  // every slot with a handler is on some tab
  // Parts sit where a player looks for them, not where a word in their name points.
  EXPECT_EQ(FindSlot("YanEgzozID")->group, SlotGroup::Side);
  EXPECT_EQ(FindSlot("StopIzgaraID")->group, SlotGroup::Rear);
  EXPECT_EQ(FindSlot("OnkoltukOrtuID")->group, SlotGroup::Cabin);
  EXPECT_EQ(FindSlot("KarakterSapkaID")->group, SlotGroup::Driver);
}

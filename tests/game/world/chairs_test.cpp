// Chairs: sitting and standing offline, and the room's calls, which the
// receivers check against the sender the server stamped.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/anim/animation.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/controls.hpp"
#include "game/flow/event_hub.hpp"
#include "game/world/chairs.hpp"
#include "world_fixture.hpp"

using namespace ravik;

namespace {

// One chair at the origin, a walker 3 m away and the buttons the chair swaps. The heard list keeps
// the sit and stand events in the order they were raised, so a test can check both their number
// and their sequence.
struct ChairTest : test::WorldFixture {
  Walker me = MakeWalker({0, 0.05f, 3});
  Chair* chair = nullptr;
  Button *sit = nullptr, *stand = nullptr, *getIn = nullptr;
  Object* walkStick = nullptr;
  std::vector<oturEnum> heard;

  void SetUp() override {
    Object* events = world.Create("Events");
    events->AddComponent<EventManager>()->OnOturEnum.Connect([this](oturEnum s) { heard.push_back(s); });
    me.root->AddComponent<CharacterSitHandler>();
    me.root->AddComponent<Animator>(std::make_shared<AnimatorController>());
    // Sit and Stand start hidden and GetIn starts shown, so a test can see the chair both show and
    // hide a button.
    auto button = [&](const char* n, bool on) {
      Object* o = world.Create(n);
      o->SetActive(on);
      return o->AddComponent<Button>();
    };
    sit = button("Sit", false);
    stand = button("Stand", false);
    getIn = button("GetIn", true);
    walkStick = world.Create("WalkStick");
    Object* c = world.Create("chair_0");
    c->tag = "Chair";
    c->transform().SetPositionAndRotation({0, 0, 0}, Euler(0, 180, 0));
    auto* trigger = c->AddComponent<BoxCollider>();
    // The box reaches 0.8 m from the chair's middle: the walker is outside at z = 3, inside at 0.6
    // where WalkUp puts it, and outside again at 6.
    trigger->SetSize(Vec3(1.6f));
    trigger->SetCenter({0, 0.8f, 0});
    trigger->SetTrigger(true);
    Object* anchor = world.Create("SitAnchor", c);
    // The chair is turned half round, so this local offset of 0.05 points to -z in the world.
    anchor->transform().SetLocalPosition({0, 0, 0.05f});
    chair = c->AddComponent<Chair>();
    chair->sitPoint = anchor;
    chair->oturButton = &sit->object();
    chair->kalkButon = &stand->object();
    chair->arabayaBin = &getIn->object();
    chair->Character_mobileScreen = {walkStick};
    Seconds(0.3f);
  }
  void WalkUp() {
    me.root->transform().SetPosition({0, 0.05f, 0.6f});
    // The position was set directly, so physics has to be told before the next steps can find the
    // overlap with the trigger.
    Physics::SyncTransforms();
    Seconds(0.2f);
  }
  // The height of the controller's middle tells the two poses apart: 1 while seated, 0.97 after
  // standing up.
  float Centre() { return me.root->GetComponent<CharacterController>()->center().y; }
  bool Sitting() { return me.root->GetComponent<Animator>()->GetBool("Otur"); }
};

TEST_F(ChairTest, WalkingUpShowsTheSitButtonAndWalkingAwayTakesItBack) {
  WalkUp();
  EXPECT_TRUE(sit->object().activeSelf());
  EXPECT_FALSE(getIn->object().activeSelf());
  me.root->transform().SetPosition({0, 0.05f, 6});
  Physics::SyncTransforms();
  Seconds(0.2f);
  EXPECT_FALSE(sit->object().activeSelf());
  EXPECT_TRUE(getIn->object().activeSelf());
  sit->Press();  // unbound now
  EXPECT_FALSE(chair->IsOccupied());
}

TEST_F(ChairTest, OfflineTheCharacterSitsAtOnceAndStandsWithItsControlsBack) {
  WalkUp();
  sit->Press();
  EXPECT_TRUE(chair->isOccupiedLocal);
  EXPECT_TRUE(Sitting());
  EXPECT_EQ(me.body->_oturEnum, oturEnum::oturdu);
  EXPECT_FLOAT_EQ(Centre(), 1);
  EXPECT_NEAR(glm::length(me.root->transform().position() - chair->sitPoint->transform().position()), 0, 0.12f);
  EXPECT_FALSE(walkStick->activeSelf());
  EXPECT_TRUE(stand->object().activeSelf());
  Seconds(1);  // the neighbours' triggers do not take the buttons away
  stand->Press();
  EXPECT_FALSE(chair->IsOccupied());
  EXPECT_FALSE(Sitting());
  EXPECT_FLOAT_EQ(Centre(), 0.97f);
  EXPECT_TRUE(walkStick->activeSelf());
  EXPECT_FALSE(stand->object().activeSelf());
  // Exactly one event for each change, so the second of sitting in between raised nothing more.
  EXPECT_EQ(heard, (std::vector<oturEnum>{oturEnum::oturdu, oturEnum::ayakta}));
}

TEST_F(ChairTest, AnOccupiedChairShowsNoSitButton) {
  // Set directly and not through a sitter, so the test covers just the check made when someone
  // walks up.
  chair->isOccupiedLocal = true;
  WalkUp();
  EXPECT_FALSE(sit->object().activeSelf());
}

// A room of three players: actor 1 is local; each owns one character view.
struct RoomChairTest : ChairTest {
  // These two start well outside the trigger, so only the local walker can bring up the buttons.
  Walker other = MakeWalker({5, 0.05f, 5});
  Walker third = MakeWalker({-5, 0.05f, 5});
  std::map<int, Object*> views;
  std::vector<std::string> sent;
  void SetUp() override {
    // The base comes first, since it creates the chair and gives the local walker the sit handler
    // that is looked up below.
    ChairTest::SetUp();
    views = {{101, me.root}, {201, other.root}, {301, third.root}};
    me.root->GetComponent<CharacterSitHandler>()->ownedLocally = [] { return true; };
    Chair::room.inRoom = [] { return true; };
    Chair::room.localActor = [] { return 1; };
    // Looks before it reads, because indexing the map with an unknown id would insert an empty
    // entry for it.
    Chair::room.findView = [this](int id) { return views.count(id) ? views[id] : nullptr; };
    // The ids are the actor number times 100 plus 1, so whole division gives the owner: 201 / 100
    // = 2.
    Chair::room.viewOwner = [](int id) { return id / 100; };
    Chair::room.viewIdOf = [this](Object& o) {
      for (auto& [id, v] : views)
        if (v == &o) return id;
      return 0;
    };
    // Calls are only written down, not delivered. The tests play the server by calling the RPC
    // methods themselves, with the sender as the last argument.
    Chair::room.sendAllBuffered = [this](const Chair&, const std::string& n, int a, int v) {
      sent.push_back(n + " " + std::to_string(a) + " " + std::to_string(v));
    };
  }
};

TEST_F(RoomChairTest, TheSitGoesToTheRoomAndSeatsWhenItComesBack) {
  WalkUp();
  sit->Press();
  EXPECT_EQ(sent, std::vector<std::string>{"RPC_Sit 1 101"});
  // The press only asks: the chair is taken when the call comes back, so that players agree on the
  // order of requests.
  EXPECT_FALSE(chair->IsOccupied());
  chair->RPC_Sit(1, 101, 1);
  EXPECT_EQ(chair->currentOccupant, 1);
  EXPECT_TRUE(Sitting());
  stand->Press();
  EXPECT_EQ(sent.back(), "RPC_StandUp 1 101");
  chair->RPC_StandUp(1, 101, 1);
  EXPECT_EQ(chair->currentOccupant, 0);
}

TEST_F(RoomChairTest, ReceiversIgnoreCallsThatNameSomeoneElse) {
  struct Case {
    int actor, view, sender;
    const char* why;
  };
  // Each case breaks a different check. The first has a view that fits its actor but another
  // sender, the second has a matching actor but view 301 belongs to 3, and the third finds no
  // object for 999.
  for (Case c : {Case{3, 301, 2, "an actor that is not the sender"}, Case{2, 301, 2, "a view the sender does not own"},
                 Case{2, 999, 2, "a view nobody has"}}) {
    chair->RPC_Sit(c.actor, c.view, c.sender);
    EXPECT_EQ(chair->currentOccupant, 0) << c.why;
  }
  // A call in which actor, view and sender agree is accepted, so the refusals above were not
  // caused by the set-up.
  chair->RPC_Sit(2, 201, 2);
  ASSERT_EQ(chair->currentOccupant, 2);
  // This call is consistent in itself and fails only because 3 is not the one seated.
  chair->RPC_StandUp(3, 301, 3);  // not the occupant
  chair->RPC_StandUp(2, 201, 3);  // sent by someone else
  EXPECT_EQ(chair->currentOccupant, 2);
}

TEST_F(RoomChairTest, ATakenChairStaysTakenAndTheRefusedSitterGetsItsControlsBack) {
  WalkUp();
  // Pressed at nearly the same time: both calls were sent, the other came first.
  sit->Press();
  // The controls go away on the press, before any answer, so a refusal has to give them back or
  // the player could not move.
  ASSERT_FALSE(walkStick->activeSelf());
  chair->RPC_Sit(2, 201, 2);
  chair->RPC_Sit(1, 101, 1);
  EXPECT_EQ(chair->currentOccupant, 2);
  EXPECT_FALSE(Sitting());
  EXPECT_TRUE(walkStick->activeSelf());
  EXPECT_TRUE(me.body->enabled());
  // Standing is announced after the refusal too, so listeners do not go on treating the player as
  // seated.
  EXPECT_EQ(heard.back(), oturEnum::ayakta);
}

TEST_F(RoomChairTest, ALeaversChairIsFreedWhenThePlayerOrItsCharacterGoes) {
  chair->RPC_Sit(2, 201, 2);
  // Someone else leaving must not free the chair.
  chair->OnPlayerLeft(3);
  EXPECT_EQ(chair->currentOccupant, 2);
  chair->OnPlayerLeft(2);
  EXPECT_EQ(chair->currentOccupant, 0);
  chair->RPC_Sit(3, 301, 3);
  world.Destroy(third.root);
  // The lookup has to forget the destroyed character, or it would hand out a dangling pointer.
  views.erase(301);
  // No leave call is made here: the chair notices the missing character by itself as time passes.
  Seconds(0.1f);
  EXPECT_EQ(chair->currentOccupant, 0);
}

TEST_F(RoomChairTest, ALateJoinerReplayingTheBufferedCallsSeesTheSitter) {
  for (auto [name, actor, view] : {std::tuple{"sit", 2, 201}, {"stand", 2, 201}, {"sit", 3, 301}}) {
    // The name is deduced as a plain character pointer, so it is wrapped in a string to compare
    // the text and not the addresses.
    if (std::string(name) == "sit")
      chair->RPC_Sit(actor, view, actor);
    else
      chair->RPC_StandUp(actor, view, actor);
  }
  // Calls replayed in the order they were sent end in the present state: 2 sat down and got up,
  // then 3 took the free chair.
  EXPECT_EQ(chair->currentOccupant, 3);
  EXPECT_TRUE(third.root->GetComponent<NEW_RAVIK_ONLINE_ThirdPersonController>()->_oturEnum == oturEnum::oturdu);
  EXPECT_TRUE(other.root->GetComponent<NEW_RAVIK_ONLINE_ThirdPersonController>()->_oturEnum == oturEnum::ayakta);
}

}  // namespace

// What a peer can send a car: each hostile payload is dropped or clamped,
// nothing reaches the store, nothing crashes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/net/client.hpp"
#include "engine/render/texture.hpp"
#include "game/modification/paint.hpp"
#include "game/modification/plates.hpp"
#include "game/online/car_stream.hpp"
#include "game/online/car_sync.hpp"
#include "game/online/lobby.hpp"
#include "game/online/room_panel.hpp"
#include "game/online/trailer_stream.hpp"
#include "game/online/walker_stream.hpp"
#include "../modification/car_rig.hpp"
#include "vehicle/core/prefs.hpp"

namespace ravik {
namespace {

using test::CarRig;

// Each call carries the same leading 2 and 1000, so the cases differ only in method and arguments.
net::RpcCall Call(std::string method, net::Args args) { return {2, 1000, std::move(method), std::move(args)}; }

// Builds a full index message, with one int per slot in message order and one closing flag.
// Positions are looked up by field name, so the tests hold if the slot order changes; slots not
// named here send 0.
net::Args Indices(int onTampon, int spoiler, int jant) {
  net::Args a(size_t(kSlotCount) + 1, net::Value(0));
  const auto& order = SlotsByMessage();
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i]->field == "onTamponID") a[i] = onTampon;
    if (order[i]->field == "SpoilerID") a[i] = spoiler;
    if (order[i]->field == "JantID") a[i] = jant;
  }
  // The extra last element is a bool and not an index, so it replaces the int 0 that the fill put
  // there.
  a.back() = false;
  return a;
}

// A JPEG that is only a header claiming its size.
net::Bytes JpegHeader(int w, int h) {
  // Height comes before width, each with its high byte first: 640 by 480 gives 0x01, 0xE0, then
  // 0x02, 0x80. No picture data follows, so the size can be read but decoding must fail.
  return {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8), uint8_t(w), 0x03};
}

// A remote copy of a car whose body is already in place, with the sync component wired to its
// slots. Tests hand messages straight to the sync, without a network.
struct Receivers : ::testing::Test {
  World world{std::make_unique<ManualClock>()};
  PrefStore prefs{""};
  CarRig car;
  NEW_CarModificationSync* sync = nullptr;
  void SetUp() override {
    prefs.AttachTo(world);
    car = test::MakeCar(world, 0, /*remote=*/true);
    test::PlaceBody(world, car);
    test::Play(world, 10, 2);  // the body's lists have landed
    sync = car.root->AddComponent<NEW_CarModificationSync>();
    sync->yeniModifiye = car.slots;
    // Anything the setup wrote is committed before a test takes its key count, so a later
    // difference comes from the messages.
    prefs.Commit();
  }
};

// All cases go to the same sync one after another, and the state is checked once at the end. A
// refused message must therefore leave alone what earlier ones set: the three-argument index call
// comes last and must not disturb the rim index applied by the first case.
TEST_F(Receivers, HostilePayloadsAreDroppedOrClampedAndNothingIsStored) {
  const size_t keysBefore = prefs.size();
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    net::RpcCall call;
  };
  Case cases[] = {
      {"an index past the list and one below 0", Call("SyncSelectedRoofID", Indices(9999, -1, 1))},
      {"a colour that is not a number", Call("SyncSelectedColorsRGB", {net::Value(net::Args{nan, 0.f, 0.f})})},
      {"a colour out of range", Call("SyncSelectedColorsRGB_jant", {net::Value(net::Args{7.f, -3.f, 0.5f})})},
      {"a finish that is not a number", Call("SyncSelectedColorsSmooth", {nan, 0.5f})},
      {"a 3 MiB skin", Call("TextureYansit", {net::Bytes(3 * 1024 * 1024, 0xFF)})},
      {"a 10000x10000 JPEG header", Call("TextureYansit", {JpegHeader(10000, 10000)})},
      {"a skin that does not decode", Call("TextureYansit", {JpegHeader(640, 480)})},
      {"plates with control characters and markup, too long",
       Call("YaziYansit", {"34\x07 <b>AB</b>", std::string(300, 'x'), "", "RAVIK"})},
      {"a wheel far outside the tuning ranges", Call("SyncSus", {50.f, 0.2f, 90.f, -90.f, 5.f, 0.f, 9.f, 0.f})},
      {"an emoji outside both lists", Call("Emoji", {9999})},
      {"a light state outside its enumeration", Call("RPC_SetIndicator", {-1})},
      {"the wrong number of arguments", Call("SyncSelectedRoofID", {1, 2, 3})},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // True even for a dropped payload: the result says that the method name was handled, not that
    // its values were taken.
    EXPECT_TRUE(sync->OnPhotonRpc(c.call));
    // Two frames per case, so an effect that waits for an update still happens under this case's
    // trace.
    test::Play(world, 10, 0.2);
  }
  // Each index is judged alone: 9999 and -1 end as 0, while the 1 in the same message is kept.
  EXPECT_EQ(car.slots->onTamponID, 0);
  EXPECT_EQ(car.slots->SpoilerID, 0);
  EXPECT_EQ(car.slots->JantID, 1);  // the one index in range was applied
  // One NaN channel drops the whole colour; taking the two good zeros would have darkened the
  // white.
  EXPECT_EQ(sync->paint.body, Vec3(1));
  // Finite values are clamped per channel instead: 7 becomes 1, -3 becomes 0 and 0.5 passes.
  EXPECT_EQ(sync->paint.rim, Vec3(1, 0, 0.5f));
  EXPECT_EQ(sync->paint.bodySmooth, 0.5f);
  // None of the three skins gets this far: too many bytes, too many pixels, or no decodable
  // picture.
  EXPECT_EQ(sync->receivedSkin, nullptr);
  EXPECT_EQ(sync->plates[0], "34 <b>AB</b>");  // plain text: no control characters, markup shown as typed
  EXPECT_EQ(sync->plates[1].size(), NEW_CarModificationSync::kMaxPlateChars);
  // The sent angles of 90 and -90 stop at the camber limits of 15 and -15.
  EXPECT_EQ(sync->suspension.frontCamber, 15);
  EXPECT_EQ(sync->suspension.rearCamber, -15);
  EXPECT_EQ(sync->suspension.frontOffset, 0.25f);
  prefs.Commit();
  EXPECT_EQ(prefs.size(), keysBefore);
}

TEST_F(Receivers, AGoodSkinReplacesTheLastAndABrokenOneKeepsIt) {
  auto jpeg = Texture::Create(64, 32, Color(0.8f, 0.1f, 0.1f, 1))->EncodeJPEG(80);
  sync->OnPhotonRpc(Call("TextureYansit", {net::Bytes(jpeg)}));
  ASSERT_NE(sync->receivedSkin, nullptr);
  // A weak pointer, so that the test itself does not keep the first picture alive and the expiry
  // check below means something.
  std::weak_ptr<Texture> first = sync->receivedSkin;
  EXPECT_EQ(sync->receivedSkin->width(), 64);
  // Same size as the good skin, so a size limit cannot be what refuses it; only the decoding
  // fails, and the held picture must survive that.
  sync->OnPhotonRpc(Call("TextureYansit", {JpegHeader(64, 32)}));
  EXPECT_EQ(sync->receivedSkin.get(), first.lock().get());
  sync->OnPhotonRpc(Call("TextureYansit", {net::Bytes(jpeg)}));
  EXPECT_TRUE(first.expired());  // the replaced picture is freed
}

// Sends the indices while the car has no body, then places one. The sent 2 and 1 differ from the
// stock 0, so a later load that reset the slots would show up here.
TEST_F(Receivers, IndicesThatArriveBeforeTheBodyShowOnceItLands) {
  CarRig late = test::MakeCar(world, 0, /*remote=*/true);
  auto* s = late.root->AddComponent<NEW_CarModificationSync>();
  s->yeniModifiye = late.slots;
  test::Play(world, 10, 0.2);
  s->OnPhotonRpc(Call("SyncSelectedRoofID", Indices(2, 1, 0)));
  test::PlaceBody(world, late);
  test::Play(world, 10, 3);
  EXPECT_EQ(late.slots->onTamponID, 2);
  EXPECT_EQ(late.slots->SpoilerID, 1);
}

// The player's own car is stored in green, a colour no message sends, so green on the copy would
// point to the store. Then the owner's messages must reach the copy's paint, plates and skin
// without changing that store.
TEST_F(Receivers, TheOwnersLookShowsOnTheCopyAndThisPlayersOwnLookNever) {
  // This player's own car is painted and plated in the store.
  prefs.SetInt("kaydettiydimm", 1);
  prefs.SetString("ACTIVE_OWNED_CAR", "CAR_0_0");
  Zelto_Prefs::SetColor("color_jant_CAR_0_0_DATA2", Color(0, 1, 0, 1));
  Zelto_Prefs::SetColor("color_body_CAR_0_0_DATA2", Color(0, 1, 0, 1));
  prefs.SetString("plaka1__CAR_0_0_DATA2", "06");
  CarRig other = test::MakeCar(world, 0, /*remote=*/true);
  auto* body = other.root->AddComponent<NEW_RAVIK_BodyColor>();
  auto* rim = other.root->AddComponent<NEW_RAVIK_JantColor>();
  auto* plates = other.root->AddComponent<NEW_RAVIK_Plaka>();
  // Set before the first frame, so the plates already know they belong to a copy when they start.
  plates->remoteCopy = true;
  auto* face = world.Create("Plate", other.root)->AddComponent<PlateFace>();
  plates->plaka1List.emplace_back(face);
  plates->plaka2List.emplace_back(face);
  auto* s = other.root->AddComponent<NEW_CarModificationSync>();
  s->yeniModifiye = other.slots;
  test::Play(world, 10, 2);
  prefs.Commit();
  // Counted after the test's own store writes and the copy's start, so only the messages can
  // change it.
  const size_t keysBefore = prefs.size();
  EXPECT_NE(rim->Selectedcolor, Color(0, 1, 0, 1));
  EXPECT_NE(body->Selectedcolor, Color(0, 1, 0, 1));

  Color shownRim;
  // No frame runs between the messages and the check of shownRim, so the event has to fire inside
  // the message handler.
  Connection seen = rim->OnColorChanged.Connect(s, [&](Color c, float, float, const TexturePtr&) { shownRim = c; });
  s->OnPhotonRpc(Call("SyncSelectedColorsRGB", {net::Value::Vec3({0.9f, 0.1f, 0.1f})}));
  s->OnPhotonRpc(Call("SyncSelectedColorsRGB_jant", {net::Value::Vec3({0, 0, 1})}));
  s->OnPhotonRpc(Call("YaziYansit", {"34", "EVS", "061", "SAHIP"}));
  auto jpeg = Texture::Create(64, 32, Color(0.8f, 0.1f, 0.1f, 1))->EncodeJPEG(80);
  s->OnPhotonRpc(Call("TextureYansit", {net::Bytes(jpeg)}));
  EXPECT_EQ(body->Selectedcolor, Color(0.9f, 0.1f, 0.1f, 1));
  EXPECT_EQ(shownRim, Color(0, 0, 1, 1));  // painted at once, not at the part's first apply
  // The same texture object, not a second decode of the bytes.
  EXPECT_EQ(body->savedTexture, s->receivedSkin);
  // The four texts arrive in a fixed order: the first two reach the face, and the fourth ends in
  // plakaAlt.
  EXPECT_EQ(face->text(0), "34");
  EXPECT_EQ(face->text(1), "EVS");
  EXPECT_EQ(plates->plakaAlt, "SAHIP");  // kept for plates the body registers later
  prefs.Commit();
  EXPECT_EQ(prefs.size(), keysBefore);
  // An equal key count would miss an overwritten value, so the player's own entries are read back
  // as well.
  EXPECT_EQ(prefs.GetString("plaka1__CAR_0_0_DATA2", ""), "06");
  EXPECT_EQ(Zelto_Prefs::GetColor("color_jant_CAR_0_0_DATA2"), Color(0, 1, 0, 1));
}

TEST(CarStream, BadStateIsDroppedAndInputsAreClamped) {
  NEW_RAVIK_OnlinePhotonNetwork s;
  // Only the rotation and the position vary, and the rotation is the first parameter although it
  // is sent second. The fixed inputs are out of range on purpose: 2 and -4 must come out as 1 and
  // -1, and gear 99 as 0.
  auto good = [](net::Value q, net::Value pos) {
    return net::Args{2.f, 0.5f, -4.f, 0.f, 0.f, 99, false, false, true, false, pos, q, net::Value::Vec3({1, 0, 0})};
  };
  const float nan = std::nanf("");
  EXPECT_FALSE(s.Read(good(net::Value::Quat(Quat(1, 0, 0, 0)), net::Value(net::Args{nan, 0.f, 0.f})), 1));
  // A rotation of length zero cannot be normalised, so the message is refused along with its good
  // position.
  EXPECT_FALSE(s.Read(good(net::Value(net::Args{0.f, 0.f, 0.f, 0.f}), net::Value::Vec3({1, 2, 3})), 1));
  EXPECT_FALSE(s.Read({1.f, 2.f}, 1));
  // A refused message writes nothing: the second one carried a valid (1, 2, 3) that must not have
  // landed.
  EXPECT_EQ(s.receivedPosition, Vec3(0));
  // Length 2 is wrong but usable, so it is accepted and scaled to length 1.
  ASSERT_TRUE(s.Read(good(net::Value(net::Args{0.f, 0.f, 0.f, 2.f}), net::Value::Vec3({1, 2, 3})), 1));
  EXPECT_EQ(s.received.throttle, 1);
  EXPECT_EQ(s.received.steer, -1);
  EXPECT_EQ(s.received.gear, 0);  // no gearbox: the only gear there is
  EXPECT_FLOAT_EQ(glm::length(s.receivedRotation), 1);
}

// Same rules as for the car: a NaN position, a zero rotation or a short message is refused whole.
// The speed of 400 is cut to the limit that the car stream defines, which the trailer shares.
TEST(TrailerStream, OnlyASoundPoseIsTaken) {
  Online_Trailer t;
  const float nan = std::nanf("");
  auto msg = [](net::Value p, net::Value q) { return net::Args{p, q, net::Value::Vec3({400, 0, 0})}; };
  const net::Value unit = net::Value::Quat(Quat(1, 0, 0, 0)), zero = net::Value(net::Args{0.f, 0.f, 0.f, 0.f});
  EXPECT_FALSE(t.Read(msg(net::Value(net::Args{nan, 0.f, 0.f}), unit), 1));
  EXPECT_FALSE(t.Read(msg(net::Value::Vec3({1, 2, 3}), zero), 1));
  EXPECT_FALSE(t.Read({net::Value::Vec3({1, 2, 3})}, 1));
  EXPECT_EQ(t.receivedPosition, Vec3(0));
  ASSERT_TRUE(t.Read(msg(net::Value::Vec3({1, 2, 3}), net::Value(net::Args{0.f, 0.f, 0.f, 2.f})), 4));
  EXPECT_EQ(t.receivedPosition, Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(glm::length(t.receivedRotation), 1);
  EXPECT_FLOAT_EQ(glm::length(t.receivedVelocity), NEW_RAVIK_OnlinePhotonNetwork::kMaxSpeed);
  // The second argument of Read is the receive time; the refused messages passed 1, so 4 shows
  // that the accepted one set it.
  EXPECT_EQ(t.receiveTime, 4);
}

// A tenth of the gap per 0.02 s would be five times the gap over 1 s, so the share has to stop at
// 1 or the copy would overshoot. In the third case it goes from -5 to the projected 10 * 0.5 = 5
// and stays there.
TEST(CarStream, CopiesEaseWithinFifteenMetresAndSnapBeyond) {
  struct Case {
    float distance, sinceReceipt, dt;
    float expectX;
  };
  // The received pose is at x = 0 moving at 10 m/s along x; the copy starts at -distance.
  const Case cases[] = {
      {14.9f, 0, 0.02f, -14.9f + 14.9f * 0.1f},  // eases by a tenth at a 0.02 s step
      {15.0f, 0, 0.02f, 0},                      // snaps, with no projection
      {5, 0.5f, 1, 5},                           // a step of 1 s lands on the target 0.5 s ahead
      {5, 3.0f, 1, 5},                           // a stale message projects no further than 0.5 s
  };
  for (const Case& c : cases) {
    Vec3 pos(-c.distance, 0, 0);
    Quat rot(1, 0, 0, 0);
    // Correct changes pos and rot in place, so each case starts from fresh ones.
    NEW_RAVIK_OnlinePhotonNetwork::Correct(pos, rot, Vec3(0), Quat(1, 0, 0, 0), Vec3(10, 0, 0), c.sinceReceipt, c.dt);
    EXPECT_NEAR(pos.x, c.expectX, 1e-4f) << c.distance << " m, " << c.sinceReceipt << " s";
  }
}

TEST(RoomObjects, AStreamFromAnyoneButTheOwnerMovesNothing) {
  World world{std::make_unique<ManualClock>()};
  Object* holder = world.Create("Lobby");
  auto* lobby = holder->AddComponent<NEW_RAVIK_PhotonManager>();
  NEW_RAVIK_OnlinePhotonNetwork* stream = nullptr;
  // The lobby calls this factory for each network object. The view must carry the object's ids,
  // since streams are routed by them: id 1000 with a count of 2 covers views 1000 and 1001.
  lobby->SceneReady([&](const net::NetObject& o) {
    Object* car = world.Create("Car");
    auto* v = car->AddComponent<PhotonView>();
    v->viewId = o.viewId;
    v->viewCount = o.viewCount;
    v->ownerActor = o.ownerActor;
    stream = car->AddComponent<NEW_RAVIK_OnlinePhotonNetwork>();
    stream->carController = nullptr;
    return car;
  });
  net::NetObject o;
  o.viewId = 1000;
  o.viewCount = 2;
  o.ownerActor = 2;
  o.resourcePath = "OnlineCars/car_00";
  lobby->OnInstantiated(o);
  ASSERT_NE(stream, nullptr);
  stream->Vehicle = false;  // no controller here: the read itself is tested above
  net::Args state{0.f,
                  0.f,
                  0.f,
                  0.f,
                  0.f,
                  0,
                  false,
                  false,
                  false,
                  false,
                  net::Value::Vec3({50, 0, 0}),
                  net::Value::Quat(Quat(1, 0, 0, 0)),
                  net::Value::Vec3({0, 0, 0})};
  int reads = 0, driverReads = 0;
  // Counts the reads that reach it. The offset picks which of the car's views it listens to, and n
  // must be set before the first stream arrives.
  struct Counter : Component, PhotonObserver {
    int* n;
    int offset = 0;
    void OnPhotonStreamRead(const net::Args&) override { ++*n; }
    int StreamViewOffset() const override { return offset; }
  };
  Object* car = lobby->FindObjectOfView(1000);
  ASSERT_NE(car, nullptr);
  car->AddComponent<Counter>()->n = &reads;
  auto* driver = car->AddComponent<Counter>();
  driver->n = &driverReads;
  driver->offset = 1;
  // Both views exist, but actor 3 does not own the car, so neither reader may be called.
  lobby->OnStream(3, 1000, state);  // another player
  lobby->OnStream(3, 1001, state);
  lobby->OnStream(2, 1002, state);  // beyond the car's two views
  EXPECT_EQ(reads + driverReads, 0);
  lobby->OnStream(2, 1000, state);  // the owner: each view reaches only its own reader
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(driverReads, 0);
  lobby->OnStream(2, 1001, state);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(driverReads, 1);
}

// A lobby outlives the scene its cars stand in. While a car exists, a repeated announcement builds
// nothing; once it is destroyed and a new scene has handed in its factory, the same id must be
// built again.
TEST(RoomObjects, TheCarsOfAReplacedSceneAreBuiltAgainInTheNextOne) {
  World world{std::make_unique<ManualClock>()};
  auto* lobby = world.Create("Lobby")->AddComponent<NEW_RAVIK_PhotonManager>();
  int built = 0;
  auto factory = [&](const net::NetObject& o) {
    ++built;
    Object* car = world.Create("Car");
    auto* v = car->AddComponent<PhotonView>();
    v->viewId = o.viewId;
    v->viewCount = o.viewCount;
    return car;
  };
  lobby->SceneReady(factory);
  net::NetObject o;
  o.viewId = 1000;
  o.viewCount = 2;
  o.resourcePath = "OnlineCars/car_00";
  lobby->OnInstantiated(o);
  lobby->OnInstantiated(o);  // the same object again: built once
  EXPECT_EQ(built, 1);
  // The scene that held it went (the online map loads again on joining a room).
  Destroy(lobby->FindObjectOfView(1000));
  // A frame passes so that the destroyed car is gone before the next scene reports ready.
  world.Frame(0.02);
  lobby->SceneReady(factory);
  lobby->OnInstantiated(o);
  EXPECT_EQ(built, 2);
  // The factory adds one view component with id 1000; 1001 is found because its count of 2 covers
  // that id too.
  EXPECT_NE(lobby->FindObjectOfView(1001), nullptr);
}

TEST(WalkerStream, OnlyASoundWalkIsTakenAndItsSpeedIsCapped) {
  Online_Walker w;
  const float nan = std::nanf("");
  const net::Value unit = net::Value::Quat(Quat(1, 0, 0, 0)), zero = net::Value(net::Args{0.f, 0.f, 0.f, 0.f});
  EXPECT_FALSE(w.Read({net::Value(net::Args{nan, 0.f, 0.f}), unit, net::Value::Vec3({0, 0, 0})}, 1));
  EXPECT_FALSE(w.Read({net::Value::Vec3({1, 0, 1}), zero, net::Value::Vec3({0, 0, 0})}, 1));
  EXPECT_FALSE(w.Read({net::Value::Vec3({1, 0, 1}), unit}, 1));
  // A negative time means that no walk has been taken yet, so the refused messages must not touch
  // it.
  EXPECT_LT(w.receiveTime, 0);
  ASSERT_TRUE(w.Read({net::Value::Vec3({1, 0, 1}), unit, net::Value::Vec3({300, 0, 0})}, 2));
  EXPECT_EQ(w.receivedPosition, Vec3(1, 0, 1));
  EXPECT_FLOAT_EQ(glm::length(w.receivedVelocity), Online_Walker::kMaxSpeed);
}

TEST(WalkerStream, TheCopysLegsFollowTheWayItWalks) {
  struct Case {
    Vec3 velocity;
    float yaw;  // degrees the walker faces
    Vec2 stick;
  };
  const Case cases[] = {
      {{0, 0, 2}, 0, {0, 3}},       // walking forward is a full stick forward
      {{0, 0, -1}, 0, {0, -1.5f}},  // half speed backwards
      {{2, 0, 0}, 90, {0, 3}},      // facing +x and walking that way is forward too
      {{0, 0, 5.3f}, 0, {0, 3}},    // a sprint stays within the stick
      {{0.05f, 0, 0}, 0, {0, 0}},   // a drift of a few centimetres stands still
  };
  for (const Case& c : cases) {
    Vec2 s = Online_Walker::StickOf(c.velocity, Euler(0, c.yaw, 0));
    EXPECT_NEAR(s.x, c.stick.x, 1e-3f) << c.velocity.x << "," << c.velocity.z << " at " << c.yaw;
    EXPECT_NEAR(s.y, c.stick.y, 1e-3f) << c.velocity.x << "," << c.velocity.z << " at " << c.yaw;
  }
}

TEST(Chat, NamesAndMessagesStayPlainTextAndTheHistoryIsCapped) {
  World world{std::make_unique<ManualClock>()};
  auto* chat = world.Create("Chat")->AddComponent<OnlineChat_Manager>();
  std::deque<OnlineChat_Manager::Line> drawn;
  // Keeps a copy of the history at each redraw, so the checks see what would be drawn and not the
  // manager's internals.
  chat->drawHistory = [&](const std::deque<OnlineChat_Manager::Line>& lines) { drawn = lines; };
  // The last three bytes are one UTF-8 character, the right-to-left override, which could reorder
  // the text around it.
  chat->ReceiveChatMessage(2, "<color=red>Ali</color>\x07\xE2\x80\xAE", std::string(500, 'a'));
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].name, "<color=red>Ali</color>");  // markup kept as text; the bell and the override gone
  EXPECT_EQ(drawn[0].message.size(), 200u);
  // With the first message, 151 lines come in, so the oldest must go and the newest, "149", must
  // stay.
  for (int i = 0; i < 150; ++i) chat->ReceiveChatMessage(2, "Ali", std::to_string(i));
  EXPECT_EQ(drawn.size(), OnlineChat_Manager::kMaxLines);
  EXPECT_EQ(drawn.back().message, "149");
}

}  // namespace
}  // namespace ravik

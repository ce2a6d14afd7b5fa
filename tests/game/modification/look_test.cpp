/*
 * Checks how a car's look is read, cleaned, stored and restored: colours, plate texts, number
 * fields, the garage camera's pinch, the menu's preview and the decoding of pictures. Most tests
 * put keys in a preference store, run components for some frames on a manual clock and read keys
 * or fields back. The keys carry the car copy as a suffix, so CAR_0_0 as the active car gives
 * names ending in CAR_0_0_DATA2. The picture test has no world and waits in real time, because
 * decoding runs beside the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "car_rig.hpp"
#include "engine/render/texture.hpp"
#include "engine/services/picture_job.hpp"
#include "game/modification/color_picker.hpp"
#include "game/modification/garage_touch.hpp"
#include "game/modification/menu.hpp"
#include "game/modification/paint.hpp"
#include "game/modification/plates.hpp"
#include "game/modification/tuning.hpp"
#include "vehicle/core/prefs.hpp"

using namespace ravik;
using namespace ravik::test;

namespace {

// The store is attached before a test creates components, which read and write it as the world
// runs. It is declared after the world, so it is destroyed first, while the world still exists.
struct LookTest : ::testing::Test {
  World world{std::make_unique<ManualClock>()};
  PrefStore prefs{""};
  void SetUp() override { prefs.AttachTo(world); }
};

TEST_F(LookTest, ABrokenStoredColourReadsAsClearAndAMissingOneAsTheDefault) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::string text;
    Color want;
  } cases[] = {
      {"white", "AAAAgD8AAIA/AACAPwAAgD8=", Color::White()},
      {"red", "AAAAgD8AAAAAAAAAAAAAgD8=", Color(1, 0, 0, 1)},
      {"not Base64", "!!!not base64!!!", Color::Clear()},
      {"a 16-byte block", Zelto_Prefs::EncodeFloats({1, 1, 1, 1}).substr(0, 20), Color::Clear()},
      {"three floats", Zelto_Prefs::EncodeFloats({1, 1, 1}), Color::Clear()},
      {"empty", "", Color::Clear()},
      {"not a number", Zelto_Prefs::EncodeFloats({nan, 0, 0, 1}), Color::Clear()},
  };
  // The grey default differs from every wanted colour, so a damaged value that fell back to the
  // default would fail. Damaged means clear; only a missing key gives the caller's default.
  for (const Case& c : cases) {
    prefs.SetString("color_body_x", c.text);
    Color got = ReadStoredColor("color_body_x", Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(got, c.want) << c.what;
  }
  // The wrong type byte: a block that holds no float array.
  std::string ints = Zelto_Prefs::EncodeFloats({1, 1, 1, 1});
  // In Base64 the first character holds the top six bits of byte 0 and the second its low two. 'A'
  // is 0 and 'Q' is 16, binary 010000, so byte 0 becomes 1.
  ints[0] = 'A';
  ints[1] = 'Q';  // type byte 1
  prefs.SetString("color_body_x", ints);
  EXPECT_EQ(ReadStoredColor("color_body_x", Color::White()), Color::Clear());
  EXPECT_EQ(ReadStoredColor("color_body_missing", Color(0.2f, 0.3f, 0.4f, 1)), Color(0.2f, 0.3f, 0.4f, 1));
}

TEST_F(LookTest, PickersShowTheColourTheyAreGivenAndNeverPureBlackOrWhite) {
  auto* p = world.Create("Picker")->AddComponent<NEW_RAVIK_PaintPicker>();
  struct Case {
    Color in;
    const char* hex;
  } cases[] = {{Color(1, 0, 0, 1), "FF0000FF"}, {Color::White(), "E6E6E6FF"}, {Color::Black(), "1A1A1AFF"}};
  // White comes back as E6, or 230 of 255, about 0.9, and black as 1A, or 26 of 255, about 0.1.
  // Red keeps its FF and 00, so the limit is not a clamp on each channel.
  for (const Case& c : cases) {
    p->SetColor(c.in);
    EXPECT_EQ(NEW_RAVIK_PaintPicker::Hex(p->resultColor), c.hex);
  }
  // The top of the strip is red again; the square's top right is the hue itself.
  p->DragHue(1);
  // The loop left the picker near black, so the square has to be dragged as well; moving the hue
  // alone would leave the red dark.
  p->DragSquare(1, 1);
  EXPECT_NEAR(p->resultColor.r, 1, 1e-5);
  EXPECT_NEAR(p->resultColor.g, 0, 1e-5);
  // The picker keeps to itself: nothing reaches the store.
  EXPECT_TRUE(prefs.KeysWithPrefix("").empty());
}

TEST_F(LookTest, PlateTextsAreUpperCaseTurkishWithoutControlsAndOfBoundedLength) {
  struct Case {
    std::string in, want;
  } cases[] = {
      {"şiğ", "ŞİĞ"},
      {"ışık", "IŞIK"},
      {"34 abc", "34 ABC"},
      {"a\nb\tc\x7f", "ABC"},
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL"},
      {std::string("ok\xff\xfe"), "OK"},  // a broken byte ends the text
      {"", ""},
  };
  // Plain ASCII upper-casing would fail here: i must become İ and ı must become I. Control
  // characters vanish without leaving a space, and the sixteen letters are cut to twelve.
  for (const Case& c : cases) EXPECT_EQ(NEW_RAVIK_Plaka::Clean(c.in), c.want) << c.in;
}

TEST_F(LookTest, ACopyWithoutAPlateGetsTheDefaultsAndEachPlateShowsItsTexts) {
  prefs.SetString("ACTIVE_OWNED_CAR", "CAR_3_1");
  Object* car = world.Create("Car");
  auto* plaka = car->AddComponent<NEW_RAVIK_Plaka>();
  auto* a = world.Create("PlateA", car)->AddComponent<PlateFace>();
  auto* b = world.Create("PlateB", car)->AddComponent<PlateFace>();
  // Every list holds both plates, and a list's place decides which text it fills: the second list
  // writes text 1 and the last writes text 3.
  for (auto* l : {&plaka->plaka1List, &plaka->plaka2List, &plaka->plaka3List, &plaka->plakaAltList}) *l = {a, b};
  plaka->plakaAltList.pop_back();  // a list shorter than the others is walked over its own length
  // Ten frames, enough for the component to find no stored plate and write its defaults under this
  // copy's keys.
  Play(world, 50, 0.2);
  EXPECT_EQ(prefs.GetString("plaka1__CAR_3_1_DATA2"), "46");
  EXPECT_EQ(prefs.GetString("plakaAlt__CAR_3_1_DATA2"), "DROVEL");
  plaka->ApplyPlaka("06", "şiğ", "123", "ankara");
  // The stored text is already upper case, so cleaning happens before the write and the store and
  // the plates agree.
  EXPECT_EQ(prefs.GetString("plaka2__CAR_3_1_DATA2"), "ŞİĞ");
  EXPECT_EQ(b->text(1), "ŞİĞ");
  EXPECT_EQ(a->text(3), "ANKARA");
  EXPECT_EQ(b->text(3), "");  // not in the shorter list: never written
}

TEST_F(LookTest, NumberFieldsReadTheGamesOwnFormatAndRefuseWhatIsNotANumber) {
  struct Case {
    const char* text;
    float want;
  } cases[] = {{"250", 250}, {" 12.5 ", 12.5f}, {"1e3", 1000}, {"12,5", 200}, {"abc", 200},
               {"nan", 200}, {"inf", 200},      {"-inf", 200}, {"", 200}};
  // 200 is the fallback and matches none of the readable numbers. "12,5" is refused as a whole
  // instead of being read as 12, and nan and inf are refused although C's own number parsing
  // accepts them.
  for (const Case& c : cases) EXPECT_EQ(NEW_RAVIK_CustomizerExample::StringToFloat(c.text, 200), c.want) << c.text;
}

TEST_F(LookTest, APinchScalesTheOrbitWithinItsLimits) {
  // The distance is scaled by the old finger gap over the new one: 7 * 200 / 100 is 14, so closing
  // the fingers moves the camera away. The next two would reach 20 and 1.75 and stop at the
  // limits.
  EXPECT_FLOAT_EQ(Camera_ZoomGarage::PinchedDistance(7, 200, 100), 14);
  EXPECT_FLOAT_EQ(Camera_ZoomGarage::PinchedDistance(10, 200, 100), kShowroomMaxDistance);
  EXPECT_FLOAT_EQ(Camera_ZoomGarage::PinchedDistance(7, 100, 400), kShowroomMinDistance);
  // With an old gap of zero the ratio would give 0 and throw the camera to its nearest point, so
  // the distance stays as it was.
  EXPECT_FLOAT_EQ(Camera_ZoomGarage::PinchedDistance(7, 0, 100), 7);
}

TEST_F(LookTest, AFirstStartSeedsEveryChannelAndARemoteCopyStoresNothing) {
  prefs.SetInt("kaydettiydimm", 1);
  prefs.SetString("ACTIVE_OWNED_CAR", "CAR_0_0");
  auto add = [&](CarRig& c) {
    c.root->AddComponent<NEW_RAVIK_CamColor>();
    c.root->AddComponent<NEW_RAVIK_HoparlorBoya>();
    c.root->AddComponent<NEW_RAVIK_JantColor>();
  };
  // The remote car runs first, on a store without any colour keys. If it came second, its writes
  // could not be told from those of the player's own car.
  CarRig remote = MakeCar(world, 0, true);
  add(remote);
  Play(world, 50, 2);
  EXPECT_TRUE(prefs.KeysWithPrefix("color_jant_").empty());
  EXPECT_TRUE(prefs.KeysWithPrefix("hoparlor_body_").empty());
  EXPECT_TRUE(prefs.KeysWithPrefix("Selectedcolorr").empty());

  CarRig own = MakeCar(world, 0);
  add(own);
  Play(world, 50, 2);
  EXPECT_EQ(Zelto_Prefs::GetColor("color_jant_CAR_0_0_DATA2"), Color::White());
  // Getting the fallback of -1 back shows that the key without a car suffix was never written; the
  // value sits only under the copy's own key.
  EXPECT_FLOAT_EQ(prefs.GetFloat("jantmetalic", -1), -1);
  EXPECT_FLOAT_EQ(prefs.GetFloat("jantmetalicCAR_0_0_DATA2"), 0.5f);
  EXPECT_FLOAT_EQ(prefs.GetFloat("jantsmootCAR_0_0_DATA2"), 1);
  EXPECT_EQ(Zelto_Prefs::GetColor("hoparlor_body_CAR_0_0_DATA2"), Color(1, 0, 0, 1));
  // The alpha of 150 comes back as it went in, so storing a colour does not limit it to the range
  // 0 to 1.
  EXPECT_EQ(Zelto_Prefs::GetColor("SelectedcolorrCAR_0_0_DATA2"), Color(0, 0, 0, 150));
  // A save in a driving scene keeps the source's own values (there are no sliders).
  auto* rim = own.root->GetComponent<NEW_RAVIK_JantColor>();
  rim->Selectedcolor = Color(0, 0, 1, 1);
  rim->metallicValue = 0.9f;
  rim->SaveColor();
  EXPECT_EQ(Zelto_Prefs::GetColor("color_jant_CAR_0_0_DATA2"), Color(0, 0, 1, 1));
  EXPECT_FLOAT_EQ(prefs.GetFloat("jantmetalicCAR_0_0_DATA2"), 0.9f);
}

TEST_F(LookTest, BackingOutOfTheMenuShowsWhatTheCopyHasStored) {
  CarRig c = MakeCar(world, 0);
  Options(world, c.root, c.slots->onTampon, "onTampon");
  c.slots->CarID = "CAR_0_0_DATA2";
  // The store says 1 while the menu previews 2, so going back must reload from the store. The
  // field, the active parts and the stored value are each checked, since any of them could lag
  // behind the others.
  prefs.SetInt("onTamponIDCAR_0_0_DATA2", 1);
  auto* menu = world.Create("Menu")->AddComponent<NEW_Modifiye_Selection_Manager>();
  menu->yeniModifiye = c.slots;
  menu->onTampon(2);  // not owned: a preview
  EXPECT_EQ(c.slots->onTamponID, 2);
  menu->BackButton();
  EXPECT_EQ(c.slots->onTamponID, 1);
  EXPECT_TRUE(c.slots->onTampon[1].items[0]->activeSelf());
  EXPECT_FALSE(c.slots->onTampon[2].items[0]->activeSelf());
  EXPECT_EQ(prefs.GetInt("onTamponIDCAR_0_0_DATA2"), 1);  // nothing written
}

TEST(PictureJob, APictureTooLargeIsRefusedFromItsHeaderAndABigOneIsScaledDown) {
  // A PNG header that claims 5000 x 5000 pixels, with nothing behind it.
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G',  0x0d, 0x0a, 0x1a, 0x0a, 0,    0, 0, 13, 'I', 'H', 'D',
                              'R',  0,   0,   0x13, 0x88, 0,    0,    0x13, 0x88, 8, 6, 0,  0,   0};
  auto big = DecodePictureAsync(png, {.maxSide = 4096, .fitSide = 1024}, "claims");
  // The refusal is ready when the call returns, with no waiting: the size claimed in the header is
  // over maxSide, so no pixels are needed.
  ASSERT_TRUE(big->done());
  EXPECT_EQ(big->texture(), nullptr);
  EXPECT_NE(big->error().find("5000x5000"), std::string::npos);

  auto jpg = Texture::Create(2048, 1024, Color(0.2f, 0.4f, 0.8f, 1))->EncodeJPEG(75);
  int w = 0, h = 0;
  ASSERT_TRUE(PeekPictureSize(jpg, w, h));
  EXPECT_EQ(w, 2048);
  EXPECT_EQ(h, 1024);
  auto job = DecodePictureAsync(jpg, {.maxSide = 4096, .fitSide = 1024, .jpegQuality = 75}, "wide");
  // Polls for up to 2000 rounds of at least a millisecond each, so a stuck decode fails the next
  // check instead of hanging the run.
  for (int i = 0; i < 2000 && !job->done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(job->done());
  ASSERT_NE(job->texture(), nullptr) << job->error();
  // At 2048 x 1024 the picture is within maxSide but longer than fitSide, so both sides are halved
  // and the shape is kept.
  EXPECT_EQ(job->texture()->width(), 1024);
  EXPECT_EQ(job->texture()->height(), 512);
  EXPECT_FALSE(job->jpeg().empty());
  // Five bytes that form no picture header also finish at once, without a texture.
  auto garbage = DecodePictureAsync({1, 2, 3, 4, 5}, {}, "garbage");
  EXPECT_TRUE(garbage->done());
  EXPECT_EQ(garbage->texture(), nullptr);
}

}  // namespace

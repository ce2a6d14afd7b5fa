/*
 * Sends values through the network encoding and back, then feeds the decoder damaged or oversized
 * input and expects one particular error for each case. The remaining tests cover names and
 * passwords: text is cleaned and cut by character, and a password is sealed to a key together with
 * a challenge.
 */
#include <gtest/gtest.h>

#include "engine/net/names.hpp"
#include "engine/net/wire.hpp"

using namespace ravik::net;

TEST(Wire, EveryKindOfValueComesBackAsItWent) {
  Properties props = {{"scene", "Map1"}, {"_map_ID", 2}, {"isPassword", false}};
  Message m{Msg::Rpc,
            {1001, "SyncSus",
             Args{1.5f, -3, true, "çay", Bytes{0, 255}, Value(), Value(props), Value::Vec3({1, 2, 3}),
                  Value::Quat({1, 0, 0, 0})}}};
  Bytes b = Encode(m);
  Message back;
  ASSERT_EQ(Decode(b.data(), b.size(), kClientLimits, back), DecodeError::None);
  EXPECT_EQ(back.type, Msg::Rpc);
  EXPECT_EQ(back.fields, m.fields);
  // Entry 7 of the arguments is the vector. Its whole-numbered parts must not come back as
  // integers, so the kind is checked and not just the value.
  EXPECT_TRUE(back.fields[2].asArray()[7].asArray()[0].isFloat());  // 1.0 stays a float
}

TEST(Wire, MalformedOrOversizedMessagesAreRefusedWithAReason) {
  auto bytes = [](std::initializer_list<int> v) {
    Bytes b;
    for (int x : v) b.push_back(uint8_t(x));
    return b;
  };
  Bytes deep;
  for (int i = 0; i < 40; ++i) deep.push_back(0x91);
  deep.push_back(0x01);
  Bytes bigArray = Encode({Msg::Rpc, {1, "m", Args(500, Value(1))}});
  Bytes bigText = Encode({Msg::Hello, {1, std::string(5000, 'a'), "u"}});
  // One byte past the limit is enough to be refused for size.
  Bytes tooLarge(kClientLimits.maxBytes + 1, 0xc0);
  // A complete message with one byte after it: what follows a valid message is refused, not
  // ignored.
  Bytes trailing = Encode({Msg::LeaveRoom, {}});
  trailing.push_back(0xc0);
  struct Case {
    const char* what;
    Bytes data;
    DecodeError want;
  };
  const Case cases[] = {
      {"empty", {}, DecodeError::Malformed},
      {"cut short", bytes({0x93, 0x0a, 0x01}), DecodeError::Malformed},
      {"a reserved byte", bytes({0xc1}), DecodeError::Malformed},
      {"an extension", bytes({0x92, 0x0a, 0xd4, 0x01, 0x02}), DecodeError::Limit},
      {"nested too deep", deep, DecodeError::Limit},
      {"an array over the limit", bigArray, DecodeError::Limit},
      {"a text over the limit", bigText, DecodeError::Limit},
      {"a length that lies", bytes({0xdb, 0x7f, 0xff, 0xff, 0xff}), DecodeError::Malformed},
      {"too large", tooLarge, DecodeError::TooLarge},
      {"trailing bytes", trailing, DecodeError::Trailing},
      {"not an array", bytes({0x05}), DecodeError::NotArray},
      {"an unknown type", Encode({Msg(200), {}}), DecodeError::UnknownType},
      {"missing fields", Encode({Msg::JoinRoom, {"r"}}), DecodeError::FieldCount},
      {"a field of the wrong kind", Encode({Msg::JoinRoom, {"r", "not bytes"}}), DecodeError::FieldKind},
      {"a map key that is not text", bytes({0x92, 0x02, 0x81, 0x01, 0x02}), DecodeError::Malformed},
  };
  for (const Case& c : cases) {
    Message m;
    EXPECT_EQ(Decode(c.data.data(), c.data.size(), kClientLimits, m), c.want) << c.what;
  }
}

TEST(Names, ControlCharactersGoAndLengthsAreCappedByCharacter) {
  EXPECT_EQ(CleanText("Ali\x07\n\t Veli\x7f", kMaxNickname), "Ali Veli");
  // The literal is split because a hex escape takes in all the hex digits after it, and the e of
  // "evil" is one.
  EXPECT_EQ(CleanText("\xe2\x80\xae"
                      "evil",
                      kMaxNickname),
            "evil");  // a right-to-left override
  EXPECT_EQ(CleanText(std::string(30, 'a'), kMaxNickname), std::string(24, 'a'));
  // Each ş is two bytes in UTF-8, so a limit of 3 keeps six bytes here.
  EXPECT_EQ(CleanText("şşşşş", 3), "şşş");
  EXPECT_EQ(CleanText("a\xff"
                      "b",
                      10),
            "a\xef\xbf\xbd"
            "b");
}

TEST(Names, APasswordSealedToOneKeyIsNotReadableAsText) {
  Bytes key = KeyFromHex(std::string(64, 'a'));
  ASSERT_EQ(key.size(), 32u);
  Bytes challenge(kChallengeBytes, 3);
  Bytes sealed = SealPassword("gizli", key, challenge);
  // 5 is the length of the password. Further down, a key of the wrong length, an empty challenge
  // or bad hex gives an empty result, so callers must check for one.
  EXPECT_EQ(sealed.size(), 5u + kChallengeBytes + 48u);
  EXPECT_EQ(std::string(sealed.begin(), sealed.end()).find("gizli"), std::string::npos);
  EXPECT_TRUE(SealPassword("gizli", Bytes(5), challenge).empty());
  EXPECT_TRUE(SealPassword("gizli", key, {}).empty());  // no connection to bind it to
  EXPECT_TRUE(KeyFromHex("zz").empty());
}

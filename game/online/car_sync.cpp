/*
 * Shares how a car looks and what its driver does with the other players in a room. The owner's
 * client reads paint, wheels, slot choices and plates from the car's components and sends them as
 * one burst of calls; doors, lamps, sitting, tea and emojis go out singly when they happen.
 * OnPhotonRpc takes both kinds, checks the arguments, stores what must last in this component's
 * fields and applies it to the car. Many branches ignore the owner's copy, which already shows the
 * change. Start finds the components and schedules the first burst, and slot choices are kept so
 * they can be applied again when the option lists arrive.
 */
#include "game/online/car_sync.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/net/client.hpp"
#include "engine/net/names.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/texture.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/graphic.hpp"
#include "game/flow/body_loader.hpp"
#include "game/flow/car_hub.hpp"
#include "game/common/pref_keys.hpp"
#include "game/modification/paint.hpp"
#include "game/modification/plates.hpp"
#include "game/modification/slot_model.hpp"
#include "game/online/car_stream.hpp"
#include "game/online/online_keys.hpp"
#include "vehicle/core/car_controller.hpp"
#include "vehicle/core/customization.hpp"
#include "vehicle/core/wheel_collider.hpp"

namespace ravik {

namespace {

using M = NEW_CarModificationSync;

// What the tuning sliders reach: a received camber or offset beyond these is held at the edge.
constexpr float kMaxCamber = 15;          // degrees either way
constexpr float kMaxWheelOffset = 0.25f;  // m either way

// Only scalar floats are looked at; other kinds pass and have their type checked by the branch
// that uses them. An empty list passes.
bool AllFinite(const net::Args& a) {
  for (const net::Value& v : a)
    if (v.isFloat() && !std::isfinite(v.asFloat())) return false;
  return true;
}
// A received colour: three finite numbers, each held to [0, 1].
bool ReadColour(const net::Value& v, Vec3& out) {
  if (!v.isFloats(3)) return false;
  Vec3 c = v.asVec3();
  out = glm::clamp(c, Vec3(0), Vec3(1));
  return true;
}
// The output is written only on success, so a refused value leaves the caller's field as it was.
// 1.7 becomes 1 and -0.2 becomes 0.
bool ReadUnit(const net::Value& v, float& out) {
  if (!v.isNumber() || !std::isfinite(v.asFloat())) return false;
  out = std::clamp(v.asFloat(), 0.f, 1.f);
  return true;
}
void SetAnimBool(const Ref<Animator>& a, const char* name, bool v) {
  if (Animator* x = a.get()) x->SetBool(name, v);
}
// SetActive is called only on a real change, so showing an object that is already shown does
// nothing.
void Show(const Ref<Object>& o, bool on) {
  if (Object* x = o.get(); x && x->activeSelf() != on) x->SetActive(on);
}

}  // namespace

// Outside a room this is false, whoever owns the car.
bool M::Remote() const { return InRoom() && !OwnedLocally(object()); }

void M::Start() {
  // A reference that is already set is kept; only an empty one is looked up on this object.
  if (!carController.get()) carController = GetComponent<Zelto_CarControllerV3>();
  if (!yeniModifiye.get()) yeniModifiye = GetComponent<NEW_RAVIK_Yeni_Modifiye_2>();
  if (!carPlayer.get()) carPlayer = GetComponent<AllCars_Player>();
  if (!stream.get()) stream = GetComponent<NEW_RAVIK_OnlinePhotonNetwork>();
  // Runs outside rooms too, as the lamps should come on in solo play; the network part is tested
  // inside OpenLight.
  Invoke("OpenLight", kLightStep, [this] { OpenLight(); });
  if (InRoom()) {
    Invoke("LoadInvoek", kBodyLoadDelay, [this] { LoadInvoek(); });
    Invoke("onlineYansit", kFirstPush, [this] { onlineYansit(); });
  }
  // The look that arrived before the body's option lists shows once they land.
  if (NEW_RAVIK_Yeni_Modifiye_2* m = yeniModifiye.get())
    reapply_ = m->OnCustomizeApplied.Connect(this, [this] {
      if (haveIndices_ && !OwnedLocally(object())) ApplySlotIndices(lastIndices_, lastSiren_);
    });
}

// PlaceWalker detaches a standing walker from the car, so destroying the car would leave it behind
// in the world. One that is still a child goes with the car and must not be destroyed here as
// well.
void M::OnDestroy() {
  // A driver who stood outside goes with the car (its player left the room).
  if (Object* w = standingWalker_.get(); w && !w->transform().IsChildOf(transform())) Destroy(w);
}

// Sets the car's layers again through the stream component; without one it does nothing.
void M::LoadInvoek() {
  if (NEW_RAVIK_OnlinePhotonNetwork* s = stream.get()) s->InvokeLoadObje();
}

// ---- paint on the car ----

void M::TakePaintFromCar() {
  // A paint source the car does not have leaves the matching fields at their last values, and
  // those are what the burst then sends.
  Object& root = object();
  auto rgb = [](const Color& c) { return Vec3(c.r, c.g, c.b); };
  if (PaintSource* b = FindPaintSource(root, PaintChannel::Body)) {
    paint.body = rgb(b->Selectedcolor);
    paint.bodySmooth = b->smoothnessValue;
    paint.bodyMetal = b->metallicValue;
    // The model's own look needs no picture: every copy has it.
    if (auto* body = dynamic_cast<NEW_RAVIK_BodyColor*>(b))
      savedTexture = body->savedTexture != body->ilkTexture ? body->savedTexture : nullptr;
  }
  if (PaintSource* r = FindPaintSource(root, PaintChannel::Rim)) {
    paint.rim = rgb(r->Selectedcolor);
    paint.rimSmooth = r->smoothnessValue;
    paint.rimMetal = r->metallicValue;
  }
  // Glass keeps its alpha in a separate field, because it travels as a second argument beside the
  // three-part colour.
  if (PaintSource* g = FindPaintSource(root, PaintChannel::Glass)) {
    paint.glass = rgb(g->Selectedcolor);
    paint.glassAlpha = g->Selectedcolor.a;
  }
  if (PaintSource* h = FindPaintSource(root, PaintChannel::Speaker)) paint.speaker = rgb(h->Selectedcolor);
}

// Colour and smoothness arrive in separate calls, and each one shows the whole channel from the
// stored paint. Whichever comes first, the second completes the look instead of resetting the
// other half.
void M::ShowPaint(PaintChannel ch) {
  PaintSource* s = FindPaintSource(object(), ch);
  if (!s) return;  // a car without that paint skips it
  // Shown at once: a copy that arrives late must not wait for its parts' first apply.
  switch (ch) {
    case PaintChannel::Body:
      s->TakeFromPeer(Color(paint.body.x, paint.body.y, paint.body.z, 1), paint.bodySmooth, paint.bodyMetal);
      break;
    case PaintChannel::Rim:
      s->TakeFromPeer(Color(paint.rim.x, paint.rim.y, paint.rim.z, 1), paint.rimSmooth, paint.rimMetal);
      break;
    case PaintChannel::Glass:
      // Smoothness and metallic are not sent for glass, so the source's own current values are
      // handed back to it unchanged. The speaker case does the same.
      s->TakeFromPeer(Color(paint.glass.x, paint.glass.y, paint.glass.z, paint.glassAlpha), s->smoothnessValue,
                      s->metallicValue);
      break;
    case PaintChannel::Speaker:
      s->TakeFromPeer(Color(paint.speaker.x, paint.speaker.y, paint.speaker.z, 1), s->smoothnessValue,
                      s->metallicValue);
      break;
    case PaintChannel::Interior:
      break;  // not pushed
  }
}

// ---- the burst ----

std::array<int, kSlotCount> M::SlotIndices() const {
  // Position i belongs to the i-th slot of SlotsByMessage, and ApplySlotIndices reads by the same
  // order, so both sides must share that order. Without the modification component all the indices
  // are 0.
  std::array<int, kSlotCount> out{};
  NEW_RAVIK_Yeni_Modifiye_2* m = yeniModifiye.get();
  if (!m) return out;
  const auto& order = SlotsByMessage();
  for (size_t i = 0; i < order.size(); ++i) out[i] = m->Field(*order[i]);
  return out;
}

void M::onlineYansit() { StartRoutine(Push()); }

// The room and ownership are tested in SendBurst, after the wait, because either may have changed
// in the meantime.
Routine M::Push() {
  co_await Wait::Seconds(kPushDelay);
  SendBurst();
}

// Layers are refreshed before the ownership test, so that part also happens on copies and outside
// rooms; everything after the test runs for the owner in a room only.
void M::SendBurst() {
  LoadInvoek();
  PhotonView* view = ViewOf(object());
  if (!InRoom() || !view || !view->isMine) return;
  TakePaintFromCar();
  // Stays empty when the car wears the model's own texture or the scaling gives nothing, and then
  // no picture is sent at all.
  net::Bytes skin;
  if (savedTexture) {
    auto scaled = savedTexture->Resized(kSkinSide, kSkinSide);
    if (scaled) skin = scaled->EncodeJPEG(kSkinQuality);
  }
  if (!skin.empty()) view->RPC("TextureYansit", {skin});
  view->RPC("SyncSelectedColorsRGB", {net::Value::Vec3(paint.body)});
  view->RPC("SyncSelectedColorsSmooth", {paint.bodySmooth, paint.bodyMetal});
  view->RPC("SyncSelectedColorsRGB_jant", {net::Value::Vec3(paint.rim)});
  view->RPC("SyncSelectedJantBoyaSmooth", {paint.rimSmooth, paint.rimMetal});
  view->RPC("SyncSelectedColorsRGB_cam", {net::Value::Vec3(paint.glass), paint.glassAlpha});
  view->RPC("SyncSelectedHoparColorsRGB", {net::Value::Vec3(paint.speaker)});
  // The values are read from the wheels at sending time, so a change made in the workshop needs no
  // separate notice. The left wheel stands for its whole axle.
  if (Zelto_CarControllerV3* c = carController.get()) {
    Zelto_WheelCollider* fl = c->FrontLeftWheelCollider.get();
    Zelto_WheelCollider* rl = c->RearLeftWheelCollider.get();
    WheelCollider* pfl = fl ? fl->wheelCollider() : nullptr;
    WheelCollider* prl = rl ? rl->wheelCollider() : nullptr;
    // Without both left wheels the last known suspension is sent. A wheel lacking its physics
    // collider falls back only for its suspension distance.
    if (fl && rl) {
      suspension = {pfl ? pfl->suspensionDistance : suspension.frontDistance,
                    prl ? prl->suspensionDistance : suspension.rearDistance,
                    fl->camber,
                    rl->camber,
                    fl->Frontoffset,
                    rl->Frontoffset,
                    fl->wheelSize,
                    rl->wheelSize};
    }
  }
  const Suspension& s = suspension;
  // The receiver takes these eight values by position, front before rear in each pair, so the
  // order here must stay the same as in its SyncSus branch.
  view->RPC("SyncSus", {s.frontDistance, s.rearDistance, s.frontCamber, s.rearCamber, s.frontOffset, s.rearOffset,
                        s.frontSize, s.rearSize});
  const std::array<int, kSlotCount> indices = SlotIndices();
  // One entry more than there are slots: the last is the police light flag, which the receiver
  // reads from the back of the list.
  net::Args ids(indices.size() + 1);
  for (size_t i = 0; i < indices.size(); ++i) ids[i] = net::Value(indices[i]);
  PrefStore* prefs = PrefStore::Current();
  NEW_RAVIK_Yeni_Modifiye_2* m = yeniModifiye.get();
  // The flag is true only if the preference stored for this CarID is exactly 1; without
  // preferences or the modification component it is false.
  ids.back() = net::Value(prefs && m && prefs->GetInt(Cat(keys::kPoliceSirenCar, m->CarID), 0) == 1);
  view->RPC("SyncSelectedRoofID", std::move(ids));
  net::Client* client = RoomClient();
  // Outside a connection the name is empty and the actor number 0. The receiving branch reads only
  // the first argument.
  view->RPC("IsimIcin", {client ? client->nickName() : std::string(), Cat(client ? client->localActor() : 0)});
  // The same bytes as at the start of the burst. Each arrival replaces the whole skin, so the
  // second leaves the same picture as the first.
  if (!skin.empty()) view->RPC("TextureYansit", {skin});
  YaziVer();
}

// Sends the four plate texts. It repeats the room and ownership tests so that it can also be
// called on its own, without a burst.
void M::YaziVer() {
  PhotonView* view = ViewOf(object());
  if (!InRoom() || !view || !view->isMine) return;
  // The readPlates hook wins over the plate component. With neither, the plates already held here
  // are sent again.
  if (readPlates) {
    plates = readPlates();
  } else if (auto* p = GetComponent<NEW_RAVIK_Plaka>()) {
    plates = {p->plaka1, p->plaka2, p->plaka3, p->plakaAlt};
  }
  view->RPC("YaziYansit", {plates[0], plates[1], plates[2], plates[3]});
}

// ---- receivers ----

int M::ApplySlotIndices(std::span<const int64_t> indices, bool siren) {
  // Returns how many slots were actually selected. A list of the wrong length is refused before
  // anything is remembered.
  NEW_RAVIK_Yeni_Modifiye_2* m = yeniModifiye.get();
  if (!m || indices.size() != size_t(kSlotCount)) return 0;
  // Remembered before they are applied, so that the callback set in Start can try them again even
  // if not one slot has its options yet.
  std::copy(indices.begin(), indices.end(), lastIndices_.begin());
  haveIndices_ = true;
  lastSiren_ = siren;
  const auto& order = SlotsByMessage();
  std::array<int64_t, kSlotCount> byTable{};
  // The message order, the table order and the load order all differ in purpose. This step moves
  // values from the first to the second: if message position 0 names the table's entry 7,
  // indices[0] lands in byTable[7], and the loop below can look it up by slot.
  for (size_t i = 0; i < order.size(); ++i) byTable[size_t(order[i] - kSlots.data())] = indices[i];
  int applied = 0;
  bool sirenDone = false;
  // The load order, with the police light after the front bumper.
  for (const SlotInfo* s : SlotsByLoad()) {
    if (!s->Received()) continue;
    int64_t v = byTable[size_t(s - kSlots.data())];
    int count = m->OptionCount(*s);
    // An index outside the slot's options leaves the part now on the car in place. A count of 0
    // refuses every index.
    if (v >= 0 && v < count) {
      m->Select(*s, int(v));
      ++applied;
    }
    if (!sirenDone && s->field == "onTamponID") {
      SelectSiren(siren);
      sirenDone = true;
    }
  }
  // Covers a load order in which the bumper slot is not among the received ones: the loop skips it
  // before reaching the siren step.
  if (!sirenDone) SelectSiren(siren);
  return applied;
}

// Goes through off even when the siren is already on, so switching on is a fresh activation each
// time. A car without a siren object is skipped.
void M::SelectSiren(bool on) {
  AllCars_Player* hub = carPlayer.get();
  if (!hub || !hub->PoliceSiren.get()) return;
  hub->PoliceSiren->SetActive(false);
  if (on) hub->PoliceSiren->SetActive(true);
}

// Reads the size from the file's header without decoding any pixels, for PNG and JPEG only; any
// other format gives false. Width and height are written only on success.
bool M::PictureSize(std::span<const uint8_t> b, int& w, int& h) {
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // A PNG has its 8-byte signature, then 4 bytes of length and 4 of type for the first chunk, so
  // width starts at byte 16 and height at byte 20. Twenty-four bytes cover both.
  if (b.size() >= 24 && std::equal(kPng, kPng + 8, b.begin())) {
    auto be32 = [&](size_t at) {
      // Big-endian: the bytes 00 00 04 00 give 1024.
      return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
    };
    uint32_t pw = be32(16), ph = be32(20);
    // Keeps both numbers well inside the range of int, so the casts below cannot turn a large
    // unsigned value negative.
    if (pw > 1u << 20 || ph > 1u << 20) return false;
    w = int(pw);
    h = int(ph);
    return true;
  }
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
  // The first two bytes are the start marker checked above; from here the loop steps from one
  // marker segment to the next.
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) return false;
    uint8_t marker = b[at + 1];
    // Repeated 0xFF bytes are legal padding before a marker, so one byte is passed at a time until
    // the real marker code follows.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    // These markers stand alone with no length field; reading one would take unrelated bytes as a
    // length.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    // The length counts its own two bytes but not the marker, so anything below 2 is broken. A
    // first segment at 2 with length 16 puts the next marker at 2 + 2 + 16 = 20.
    size_t len = (size_t(b[at + 2]) << 8) | b[at + 3];
    if (len < 2) return false;
    // Start of frame: every SOF marker but the Huffman, arithmetic and extension ones.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      // Marker, length and one precision byte come to 5 bytes, followed by height and then width,
      // 2 bytes each. Height comes first here, unlike in PNG.
      if (at + 9 > b.size()) return false;
      h = (int(b[at + 5]) << 8) | b[at + 6];
      w = (int(b[at + 7]) << 8) | b[at + 8];
      return true;
    }
    at += 2 + len;
  }
  return false;
}

// Runs before the picture is decoded, so an oversized one costs no more than a header read. The
// cheap byte count is tested first, and the reason is filled in only on refusal.
bool M::SkinAcceptable(std::span<const uint8_t> bytes, std::string& why) {
  if (bytes.size() > kMaxSkinBytes) {
    why = Cat("the picture is ", bytes.size(), " bytes, over ", kMaxSkinBytes);
    return false;
  }
  int w = 0, h = 0;
  if (!PictureSize(bytes, w, h)) {
    why = "the picture's size cannot be read";
    return false;
  }
  // A zero side is refused as well: a JPEG frame header may carry a height of 0.
  if (w <= 0 || h <= 0 || w > kMaxSkinSide || h > kMaxSkinSide) {
    why = Cat("the picture is ", w, "x", h, ", over ", kMaxSkinSide, " a side");
    return false;
  }
  return true;
}

// Applies the stored record as a whole. Without a controller the values stay in the suspension
// field and nothing else happens.
void M::ApplySuspension() {
  Zelto_CarControllerV3* c = carController.get();
  if (!c) return;
  const Suspension& s = suspension;
  namespace T = Zelto_Customization;
  T::SetFrontScales(c, s.frontSize);
  T::SetRearScales(c, s.rearSize);
  T::SetFrontSuspensionsDistances(c, s.frontDistance);
  T::SetRearSuspensionsDistances(c, s.rearDistance);
  T::SetFrontCambers(c, s.frontCamber);
  T::SetRearCambers(c, s.rearCamber);
  T::SetFrontOffset(c, s.frontOffset);
  T::SetRearOffset(c, s.rearOffset);
}

// The order of the six flags is the one Invoke_KapiBools sends: front left, front right, rear
// left, rear right, then Bagaj and Kaput. A door without an animator is skipped.
void M::ApplyDoors(const bool v[6]) {
  SetAnimBool(onSol, "KiaOnSol", v[0]);
  SetAnimBool(onSag, "KiaOnSag", v[1]);
  SetAnimBool(arkaSol, "KiaArkaSol", v[2]);
  SetAnimBool(arkaSag, "KiaArkaSag", v[3]);
  SetAnimBool(Bagaj, "KiaBagaj", v[4]);
  SetAnimBool(Kaput, "KiaKaput", v[5]);
}

// True means the call is dealt with, including when its arguments were refused; false passes it
// on, as with "SyncLightsRPC", which the stream component takes.
bool M::OnPhotonRpc(const net::RpcCall& call) {
  const std::string& name = call.method;
  const net::Args& a = call.args;
  if (!AllFinite(a)) {
    Log::Warn(Cat("sync: ", name, " with a value that is not a number was dropped"));
    return true;
  }
  // The name tag is set on every copy; the rest only on copies of other players' cars.
  if (name == "IsimIcin") {
    if (!InRoom()) return true;
    net::Client* client = RoomClient();
    if (OwnedLocally(object())) {
      // The owner shows the name its own client holds and ignores the argument; without a client
      // the earlier name stays.
      nickName = client ? client->nickName() : nickName;
    } else {
      // The server puts the sender's real nickname here; cleaned again all the same.
      if (a.empty() || !a[0].isString()) return true;
      nickName = net::CleanText(a[0].asString(), net::kMaxNickname);
    }
    if (Text* t = Isim_Text.get()) t->text = nickName;
    return true;
  }
  static const char* const kMine[] = {"TextureYansit",
                                      "SyncSelectedColorsRGB",
                                      "SyncSelectedColorsSmooth",
                                      "SyncSelectedColorsRGB_jant",
                                      "SyncSelectedJantBoyaSmooth",
                                      "SyncSelectedColorsRGB_cam",
                                      "SyncSelectedHoparColorsRGB",
                                      "SyncSus",
                                      "SyncSelectedRoofID",
                                      "YaziYansit",
                                      "UpdatePlayerState",
                                      "OdadanCiktiInRPC",
                                      "oturIcin",
                                      "kalkIcin",
                                      "CayIc",
                                      "RPC_SetHead",
                                      "RPC_SetFog",
                                      "RPC_SetIndicator",
                                      "RPC_SetAmerican",
                                      "RPC_SetReverse",
                                      "RPC_KapiBools",
                                      "onSolAnim",
                                      "onSagAnim",
                                      "arkaSolAnim",
                                      "arkaSagAnim",
                                      "bagajAnim",
                                      "kaputAnim",
                                      "Emoji",
                                      "rpc_DanceAnim_1",
                                      "rpc_DanceAnim_2"};
  // A branch added below is reached only if its name is also in this list; otherwise the call is
  // reported as not ours.
  if (std::find(std::begin(kMine), std::end(kMine), name) == std::end(kMine)) return false;
  // Calls for the owner's copy come back from the server (All): the owner already shows them.
  const bool ownCopy = OwnedLocally(object());
  Zelto_CarControllerV3* c = carController.get();
  if (name == "TextureYansit") {
    // The owner's copy is turned away before the bytes are looked at, so it never replaces its own
    // texture with the reduced picture it sent.
    if (ownCopy || a.size() != 1 || !a[0].isBytes()) return true;
    std::string why;
    const net::Bytes& bytes = a[0].asBytes();
    if (!SkinAcceptable(bytes, why)) {
      Log::Warn(Cat("sync: a skin for ", object().name, " was refused: ", why));
      return true;
    }
    auto tex = Texture::FromFile(bytes, "received skin");
    if (!tex) return true;  // the current skin stays
    tex->name = "received skin";
    receivedSkin = std::move(tex);  // the one before is freed with its last holder
    if (auto* body = GetComponent<NEW_RAVIK_BodyColor>()) body->ApplySkin(receivedSkin);
  } else if (name == "SyncSelectedColorsRGB") {
    // The colour is stored before it is shown, because ShowPaint takes its values from the paint
    // record and not from the message.
    if (!ownCopy && a.size() == 1 && ReadColour(a[0], paint.body)) ShowPaint(PaintChannel::Body);
  } else if (name == "SyncSelectedColorsSmooth") {
    if (!ownCopy && a.size() == 2 && ReadUnit(a[0], paint.bodySmooth) && ReadUnit(a[1], paint.bodyMetal))
      ShowPaint(PaintChannel::Body);
  } else if (name == "SyncSelectedColorsRGB_jant") {
    if (!ownCopy && a.size() == 1 && ReadColour(a[0], paint.rim)) ShowPaint(PaintChannel::Rim);
  } else if (name == "SyncSelectedJantBoyaSmooth") {
    if (!ownCopy && a.size() == 2 && ReadUnit(a[0], paint.rimSmooth) && ReadUnit(a[1], paint.rimMetal))
      ShowPaint(PaintChannel::Rim);
  } else if (name == "SyncSelectedColorsRGB_cam") {
    if (!ownCopy && a.size() == 2 && ReadColour(a[0], paint.glass) && ReadUnit(a[1], paint.glassAlpha))
      ShowPaint(PaintChannel::Glass);
  } else if (name == "SyncSelectedHoparColorsRGB") {
    if (!ownCopy && a.size() == 1 && ReadColour(a[0], paint.speaker)) ShowPaint(PaintChannel::Speaker);
  } else if (name == "SyncSus") {
    if (ownCopy || a.size() != 8) return true;
    for (const net::Value& v : a)
      if (!v.isNumber()) return true;
    // Camber and offset are held to the limits at the top: a camber of 40 becomes 15, an offset of
    // -1 becomes -0.25. The order mirrors the sender's list.
    suspension = {a[0].asFloat(),
                  a[1].asFloat(),
                  std::clamp(a[2].asFloat(), -kMaxCamber, kMaxCamber),
                  std::clamp(a[3].asFloat(), -kMaxCamber, kMaxCamber),
                  std::clamp(a[4].asFloat(), -kMaxWheelOffset, kMaxWheelOffset),
                  std::clamp(a[5].asFloat(), -kMaxWheelOffset, kMaxWheelOffset),
                  a[6].asFloat(),
                  a[7].asFloat()};
    ApplySuspension();
  } else if (name == "SyncSelectedRoofID") {
    if (ownCopy || a.size() != size_t(kSlotCount) + 1 || !a.back().isBool()) return true;
    std::array<int64_t, kSlotCount> ids{};
    // An entry that is not an integer becomes -1, which ApplySlotIndices skips, so one bad entry
    // costs only its own slot and not the whole message.
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = a[i].isInt() ? a[i].asInt() : -1;
    ApplySlotIndices(ids, a.back().asBool());
  } else if (name == "YaziYansit") {
    if (ownCopy || a.size() != 4) return true;
    // An entry that is not text clears that plate instead of keeping the old one.
    for (size_t i = 0; i < 4; ++i) plates[i] = a[i].isString() ? net::CleanText(a[i].asString(), kMaxPlateChars) : "";
    // Kept on the plate component too, so plates the body registers later show them.
    if (auto* p = GetComponent<NEW_RAVIK_Plaka>()) {
      // Cleaned a second time by the plate component's own rule, so its fields may differ from the
      // texts kept in plates.
      p->plaka1 = NEW_RAVIK_Plaka::Clean(plates[0]);
      p->plaka2 = NEW_RAVIK_Plaka::Clean(plates[1]);
      p->plaka3 = NEW_RAVIK_Plaka::Clean(plates[2]);
      p->plakaAlt = NEW_RAVIK_Plaka::Clean(plates[3]);
      p->UpdatePlakalar(p->plaka1, p->plaka2, p->plaka3, p->plakaAlt);
    }
  } else if (name == "UpdatePlayerState") {
    if (a.size() != 1 || !a[0].isInt()) return true;
    // Only 1 means on foot; any other integer counts as in the car.
    int s = a[0].asInt() == 1 ? 1 : 0;
    // The owner's own scene has already put its walker where it stands.
    if (!ownCopy) {
      playerDurum = s;
      PlaceWalker(s == 1);
    }
  } else if (name == "OdadanCiktiInRPC") {
    // Puts the driver back in the car on every copy that gets the call, the owner's included, and
    // takes no arguments.
    playerDurum = 0;
    PlaceWalker(false);
  } else if (name == "oturIcin" || name == "kalkIcin") {
    // Applied on the owner's copy as well: inside a room the click handlers only send, and the
    // owner's character moves when the call comes back. The method name alone decides between
    // sitting and standing.
    if (Animator* an = Animator_()) an->SetBool(kSitParam, name == "oturIcin");
  } else if (name == "CayIc") {
    if (a.size() != 1 || !a[0].isBool()) return true;
    Show(Bardak, a[0].asBool());
    if (Animator* an = Animator_()) an->SetBool(kTeaParam, a[0].asBool());
  } else if (name == "RPC_SetHead" || name == "RPC_SetFog" || name == "RPC_SetReverse") {
    // Low beams and fog lights follow the call on every copy, while the reverse lamps are skipped
    // on the owner's.
    if (!c || a.size() != 1 || !a[0].isBool()) return true;
    bool on = a[0].asBool();
    if (name == "RPC_SetHead") c->lowBeamHeadLightsOn.Set(on);
    if (name == "RPC_SetFog") c->FogLightOn.Set(on);
    if (name == "RPC_SetReverse" && !ownCopy) c->reverseLightsOn.Set(on);
  } else if (name == "RPC_SetIndicator") {
    if (!c || ownCopy || a.size() != 1 || !a[0].isInt()) return true;
    // Only 0 to 3 are turned into an indicator state; any other number leaves the indicators
    // alone.
    if (int64_t v = a[0].asInt(); v >= 0 && v <= 3) c->indicatorsOn.Set(Zelto_CarControllerV3::IndicatorsOn(v));
  } else if (name == "RPC_SetAmerican") {
    if (!c || ownCopy || a.size() != 1 || !a[0].isInt()) return true;
    if (int64_t v = a[0].asInt(); v == 0 || v == 1) c->americanParkOn.Set(Zelto_CarControllerV3::AmericanParkOn(v));
  } else if (name == "RPC_KapiBools") {
    if (ownCopy || a.size() != 6) return true;
    bool v[6];
    for (size_t i = 0; i < 6; ++i) v[i] = a[i].asBool();
    ApplyDoors(v);
  } else if (name == "Emoji") {
    if (a.size() != 1 || !a[0].isInt()) return true;
    int64_t i = a[0].asInt();
    // The index must name an emoji in both lists.
    if (i < 0 || i >= int64_t(ArabaEmojiler.size()) || i >= int64_t(KarakterEmojiler.size())) return true;
    // The index has been checked against both lists, which the routine relies on when it picks one
    // by whether the driver is on foot.
    StartRoutine(Emoji(int(i)));
  } else {
    // The single-door calls and the dance triggers.
    static const std::pair<const char*, const char*> kDoors[] = {
        {"onSolAnim", "KiaOnSol"},     {"onSagAnim", "KiaOnSag"}, {"arkaSolAnim", "KiaArkaSol"},
        {"arkaSagAnim", "KiaArkaSag"}, {"bagajAnim", "KiaBagaj"}, {"kaputAnim", "KiaKaput"}};
    // Runs parallel to kDoors: entry i here must be the animator for the door named in entry i
    // there, so both change together.
    const Ref<Animator>* anims[] = {&onSol, &onSag, &arkaSol, &arkaSag, &Bagaj, &Kaput};
    for (size_t i = 0; i < 6; ++i)
      if (name == kDoors[i].first && !ownCopy && a.size() == 1 && a[0].isBool())
        SetAnimBool(*anims[i], kDoors[i].second, a[0].asBool());
  }
  return true;
}

// ---- senders ----

void M::OnArabaInmeBinmeClicked() {
  // Outside a room the switch is shown directly: with inAraba true the player object is visible
  // and the figure in the car hidden, and the next click reverses it. Inside a room nothing is
  // shown here; the current playerDurum goes out for the copies.
  if (!InRoom()) {
    inAraba = !inAraba;
    Show(player, inAraba);
    Show(arabadakiKarakter, !inAraba);
    return;
  }
  if (PhotonView* v = ViewOf(object())) v->RPC("UpdatePlayerState", {playerDurum});
}

// In a room the animation is not started here but by the returning call, which keeps the owner and
// the others on the same path. OnkalkClicked works the same way.
void M::OnoturClicked() {
  if (InRoom()) {
    if (PhotonView* v = ViewOf(object())) v->RPC("oturIcin", {1});
  } else if (Animator* an = Animator_()) {
    an->SetBool(kSitParam, true);
  }
}

void M::OnkalkClicked() {
  if (InRoom()) {
    if (PhotonView* v = ViewOf(object())) v->RPC("kalkIcin", {0});
  } else if (Animator* an = Animator_()) {
    an->SetBool(kSitParam, false);
  }
}

void M::CayIcOnline(bool on) {
  if (InRoom()) {
    if (PhotonView* v = ViewOf(object())) v->RPC("CayIc", {on});
    return;
  }
  // Solo play has no returning call, so the cup and the animation are set here just as the CayIc
  // branch sets them.
  Show(Bardak, on);
  if (Animator* an = Animator_()) an->SetBool(kTeaParam, on);
}

// The player reference set on this component wins over the hub's FPS_KARAKTER; with neither the
// result is null and callers must cope.
Object* M::Walker() const {
  if (Object* w = player.get()) return w;
  AllCars_Player* hub = carPlayer.get();
  return hub ? hub->FPS_KARAKTER.get() : nullptr;
}

// A characterAnimator that is set explicitly wins; otherwise the animator is searched for under
// the walker.
Animator* M::Animator_() const {
  if (Animator* a = characterAnimator.get()) return a;
  Object* w = Walker();
  return w ? w->GetComponentInChildren<Animator>(true) : nullptr;
}

// Swaps the walker and the seated driver so that one is shown while the other is hidden. Any of
// the hub, walker and driver may be missing, and that part is then skipped.
void M::PlaceWalker(bool onFoot) {
  AllCars_Player* hub = carPlayer.get();
  Object* walker = Walker();
  Object* driver = arabadakiKarakter.get();
  if (!driver && hub) driver = hub->arabadakiKarakter.get();
  if (hub) hub->playerOnFoot = onFoot;  // the hub's own refresh shows the same
  if (walker) {
    if (Object* at = hub ? hub->FPS_SPAWN_POS.get() : nullptr) {
      // Only the heading is taken from the car. On a slope with 20 degrees of pitch and a heading
      // of 90, the walker stands upright and faces 90.
      Quat facing = Euler(0, transform().eulerAngles().y, 0);
      walker->transform().SetPositionAndRotation(at->transform().position(), facing);
    }
    // On foot it stands in the world; in the car it rides with it, hidden.
    walker->transform().SetParent(onFoot ? nullptr : &transform(), true);
    // Remembered only while on foot, so OnDestroy can find a walker that no longer hangs below the
    // car.
    standingWalker_ = onFoot ? walker : nullptr;
  }
  // Equal flags mean the driver is in the wrong state, since it must be visible exactly when
  // nobody is on foot.
  if (driver && driver->activeSelf() == onFoot) driver->SetActive(!onFoot);
  if (walker && walker->activeSelf() != onFoot) walker->SetActive(onFoot);
}

// Only sends; the lamps change when the call is received, on the owner's copy too. Without a
// network view nothing happens.
void M::Invoke_HeadLights(bool on) {
  if (PhotonView* v = ViewOf(object())) v->RPC("RPC_SetHead", {on});
}
void M::Invoke_FogLights(bool on) {
  if (PhotonView* v = ViewOf(object())) v->RPC("RPC_SetFog", {on});
}
void M::Invoke_ReverseLights(bool on) {
  if (PhotonView* v = ViewOf(object())) v->RPC("RPC_SetReverse", {on});
}
// The receiver skips the owner's copy for this call, so sending it does not change the owner's own
// indicators. Invoke_AmericanLights and Invoke_ReverseLights behave the same.
void M::Invoke_IndicatorLights(int state) {
  if (PhotonView* v = ViewOf(object())) v->RPC("RPC_SetIndicator", {state});
}
void M::Invoke_AmericanLights(int state) {
  if (PhotonView* v = ViewOf(object())) v->RPC("RPC_SetAmerican", {state});
}

// The owner's doors are moved here first because the receiver ignores the owner's copy. BagajO and
// KaputO are sent as they stand, so one call carries the state of all six.
void M::Invoke_KapiBools(bool fl, bool fr, bool rl, bool rr) {
  SetAnimBool(onSol, "KiaOnSol", fl);
  SetAnimBool(onSag, "KiaOnSag", fr);
  SetAnimBool(arkaSol, "KiaArkaSol", rl);
  SetAnimBool(arkaSag, "KiaArkaSag", rr);
  if (PhotonView* v = ViewOf(object())) v->RPC("RPC_KapiBools", {fl, fr, rl, rr, BagajO, KaputO});
}

void M::Emojis(int index) {
  if (PhotonView* v = ViewOf(object())) v->RPC("Emoji", {index});
}

// Plays the emoji on this client only, while Emojis sends it to the room. The index must fit both
// lists, as the RPC branch also requires.
void M::Emojil(int index) {
  if (index < 0 || index >= int(ArabaEmojiler.size()) || index >= int(KarakterEmojiler.size())) return;
  StartRoutine(Emoji(index));
}

// The first lookup has no range test, so callers must have checked the index. After the wait the
// size is tested again, because the lists may have changed while the routine slept.
Routine M::Emoji(int i) {
  auto& list = [&]() -> std::vector<Ref<Object>>& { return playerDurum == 1 ? KarakterEmojiler : ArabaEmojiler; }();
  Show(list[size_t(i)], true);
  co_await Wait::Seconds(kEmojiSeconds);
  auto& now = playerDurum == 1 ? KarakterEmojiler : ArabaEmojiler;
  if (size_t(i) < now.size()) Show(now[size_t(i)], false);
}

// Leaves the low beams on whatever their state was; lamps that are already on are switched off
// first and then on again.
void M::OpenLight() {
  Zelto_CarControllerV3* c = carController.get();
  if (!c) return;
  if (c->lowBeamHeadLightsOn) c->lowBeamHeadLightsOn.Set(false);
  c->lowBeamHeadLightsOn.Set(true);
  // Only the owner tells the others; every copy switches its own lamps.
  if (InRoom() && OwnedLocally(object()))
    if (NEW_RAVIK_OnlinePhotonNetwork* s = stream.get()) s->Sync();
}

}  // namespace ravik

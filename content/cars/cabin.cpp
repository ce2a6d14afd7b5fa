#include "content/cars/cabin.hpp"

#include "content/cars/textures.hpp"
#include "content/mesh/shapes.hpp"

#include <cmath>

namespace ravik::content {
namespace {

constexpr float kLeverLeanDegrees = 14;   // the gear lever's forward and back poses
constexpr float kHipToWheel = 0.58f;      // m from the driver's hip back from the steering wheel
constexpr float kCharmCord = 0.14f;       // m of cord above the charm
constexpr float kStripHalfWidth = 0.06f;  // m, the radio's gear strip

int Point(Scene& s, int parent, const std::string& name, Vec3 p, const std::string& role) {
  int n = s.AddNode(name, parent, -1, p);
  s.nodes[n].extras["point"] = role;
  return n;
}

// A dial face: a disc with the gauge picture, facing the driver.
Mesh DialFace(int material, float r) {
  Mesh m = Disc(material, 1, 32);
  // v runs up from the picture's bottom row, as the game samples it.
  for (auto& v : m.vertices) v.uv = {0.5f + 0.5f * v.p.x, 0.5f + 0.5f * v.p.y};
  m.Transform(Scale({r, r, 1}));
  return m;
}

int TexturedMaterial(Scene& s, const std::string& name, std::vector<uint8_t> png) {
  int existing = s.FindMaterial(name);
  if (existing >= 0) return existing;
  Material m;
  m.name = name;
  m.roughness = 0.4f;
  m.emissive = {0.5f, 0.5f, 0.5f, 1};
  m.texture = s.AddImage({name, "image/png", std::move(png)});
  m.emissiveTexture = m.texture;  // the markings glow, the face stays dark
  return s.AddMaterial(m);
}

}  // namespace

CabinLayout CabinLayoutFor(const BodyShape& s) {
  const CarRow& r = s.row();
  CabinLayout c;
  c.floorY = r.groundClearance + 0.12f;
  float hw = s.HalfWidth(0);
  float seatX = -hw * 0.42f;
  float zDash = s.zWindscreenBase() - 0.18f;
  // The driver sits an arm's length from the wheel, hands on the rim with the elbows bent.
  float hipZ = zDash - 0.32f - kHipToWheel;
  c.driverHip = {seatX, c.floorY + std::max(0.22f, (r.beltHeight - c.floorY) * 0.35f), hipZ};
  c.dashTop = {0, s.Belt(zDash) - 0.04f, zDash};
  c.steeringWheel = {seatX, s.Belt(zDash) - 0.02f, zDash - 0.32f};
  c.lever = {0, c.floorY + 0.2f, hipZ + 0.45f};
  return c;
}

int BuildCabin(Scene& s, int parent, const BodyShape& shape, const CarMaterials& mat, int variant) {
  const CarRow& r = shape.row();
  CabinLayout c = CabinLayoutFor(shape);
  int root = s.AddNode("interior_" + std::to_string(variant), parent);
  s.nodes[root].extras["slot"] = "aracIcModifiyeID";
  s.nodes[root].extras["option"] = variant;
  float hw = shape.HalfWidth(0) - 0.06f;
  int dashMat = variant == 0 ? mat.interior : variant == 1 ? mat.carbon : variant == 2 ? mat.accent[3] : mat.accent[0];
  int trimMat = variant == 2 ? mat.chrome : mat.interiorDark;

  // Dashboard: a rounded slab under the windscreen with a lip over the dials.
  float dashZ = c.dashTop.z;
  Mesh dash = RoundedBox(dashMat, {hw, 0.13f, 0.2f}, 0.05f, 2);
  dash.Append(RoundedBox(trimMat, {hw * 0.98f, 0.02f, 0.03f}, 0.01f, 1), Translate({0, -0.02f, -0.2f}));
  // The centre stack and console running back between the seats.
  dash.Append(RoundedBox(dashMat, {0.12f, 0.22f, 0.12f}, 0.03f, 1), Translate({0, -0.25f, -0.1f}));
  float consoleLen = 0.35f;
  dash.Append(RoundedBox(trimMat, {0.1f, 0.1f, consoleLen}, 0.03f, 1),
              Translate({0, c.floorY + 0.1f - (c.dashTop.y - 0.13f), -0.2f - consoleLen}));
  // The dashboard's top stays just under the cowl, out of sight from outside.
  int dashNode = s.AddNode("dashboard", root, s.AddMesh(std::move(dash)), {0, c.dashTop.y - 0.13f, dashZ});
  s.nodes[dashNode].extras["surface"] = "dashboard_top";

  // Firewall and footwell: close the cabin off from the engine bay and wheels.
  float wallH = 0.5f * (c.dashTop.y - c.floorY);
  Mesh firewall = Box(mat.interiorDark, {hw, wallH, 0.02f});
  firewall.Append(Box(mat.interiorDark, {hw, 0.02f, 0.25f}), Translate({0, -wallH + 0.12f, -0.22f}) * RotateX(-35));
  s.AddNode("firewall", root, s.AddMesh(std::move(firewall)), {0, c.floorY + wallH, dashZ + 0.12f});

  // Binnacle and dials in front of the driver.
  Vec3 dialCentre(c.steeringWheel.x, c.steeringWheel.y + 0.09f, dashZ - 0.14f);
  Mesh binnacle = RoundedBox(mat.interiorDark, {0.2f, 0.08f, 0.06f}, 0.03f, 2);
  s.AddNode("binnacle", root, s.AddMesh(std::move(binnacle)), dialCentre + Vec3(0, 0.02f, 0.06f));
  int speedMat = TexturedMaterial(s, "dial_speed", DialPng(240, 12));
  int rpmMat = TexturedMaterial(s, "dial_rpm", DialPng(8, 8));
  float dialR = 0.065f;
  // The faces stand 2 mm proud of the binnacle's front, so that neither
  // shows through the other.
  Vec3 speedPos = dialCentre + Vec3(0.075f, 0, -0.002f);
  Vec3 rpmPos = dialCentre + Vec3(-0.075f, 0, -0.002f);
  s.AddNode("dial_speed", root, s.AddMesh(DialFace(speedMat, dialR)), speedPos);
  s.AddNode("dial_rpm", root, s.AddMesh(DialFace(rpmMat, dialR)), rpmPos);
  // The needles glow with the markings, so the cluster reads at night.
  int needleMat = s.FindMaterial("dial_needle");
  if (needleMat < 0)
    needleMat = s.AddMaterial(Material::Plain("dial_needle", {1, 0.45f, 0.08f, 1}, 0, 0.4f, {0.9f, 0.35f, 0.05f, 1}));
  Mesh needle = Box(needleMat, {0.003f, dialR * 0.45f, 0.002f});
  needle.Transform(Translate({0, dialR * 0.4f, -0.004f}));
  int needleMesh = s.AddMesh(needle);
  for (auto [name, pos] : {std::pair{"needle_speed", speedPos}, std::pair{"needle_rpm", rpmPos}}) {
    int n = s.AddNode(name, root, needleMesh, pos);
    // The needle rests at zero, 135 degrees round from straight up (anticlockwise).
    s.nodes[n].rotation = glm::angleAxis(glm::radians(135.f), Vec3(0, 0, 1));
    s.nodes[n].extras["dial"] = std::string(name) == "needle_speed" ? "speed" : "rpm";
    s.nodes[n].extras["rotateAround"] = "Z";
    s.nodes[n].extras["sweepDegrees"] = 240;
    // Degrees per km/h (240 over 240) and per rpm (8000 over 240).
    s.nodes[n].extras["multiplier"] = std::string(name) == "needle_speed" ? 1.f : 0.03f;
  }
  // Fuel and heat: a small gauge in the foot of each dial, where its own
  // needle does not sweep, the fuel under the revs and the heat under the speed.
  float gaugeR = dialR * 0.3f;
  Mesh smallNeedle = Box(needleMat, {0.0016f, gaugeR * 0.42f, 0.0012f});
  smallNeedle.Transform(Translate({0, gaugeR * 0.42f, -0.002f}));
  int smallNeedleMesh = s.AddMesh(smallNeedle);
  struct SmallGauge {
    const char* kind;
    Vec3 dial;
    const char *low, *high;
    bool redHigh;
  };
  for (const SmallGauge& g :
       {SmallGauge{"fuel", rpmPos, "E", "F", false}, SmallGauge{"heat", speedPos, "C", "H", true}}) {
    Vec3 at = g.dial + Vec3(0, -dialR * 0.56f, -0.001f);
    int m = TexturedMaterial(s, std::string("dial_") + g.kind, SmallGaugePng(g.low, g.high, g.redHigh));
    s.AddNode(std::string("dial_") + g.kind, root, s.AddMesh(DialFace(m, gaugeR)), at);
    int n = s.AddNode(std::string("needle_") + g.kind, root, smallNeedleMesh, at);
    // At rest (an empty tank, an engine at 0 C) the needle points 45 degrees
    // left of straight up; the game turns it right by the reading.
    s.nodes[n].rotation = glm::angleAxis(glm::radians(45.f), Vec3(0, 0, 1));
    s.nodes[n].extras["dial"] = g.kind;
    s.nodes[n].extras["rotateAround"] = "Z";
    s.nodes[n].extras["sweepDegrees"] = 90;
    // Fuel: the sweep over the car's own tank (the game knows its size).
    // Heat: half a degree a degree C, so a warm engine (90 C) stands upright.
    if (std::string(g.kind) == "heat") s.nodes[n].extras["multiplier"] = 0.5f;
  }
  // Warning lamps between the dials.
  const char* lamps[5] = {"dash_lamp_light", "dash_lamp_fog", "dash_lamp_left", "dash_lamp_right", "dash_lamp_hazard"};
  for (int k = 0; k < 5; ++k) {
    int m = k == 2 || k == 3 ? mat.accent[4] : k == 4 ? mat.accent[0] : mat.accent[2];
    int n = s.AddNode(lamps[k], root, s.AddMesh(Disc(m, 0.006f, 8)),
                      dialCentre + Vec3(-0.02f + 0.01f * k, -0.045f, -0.003f));
    s.nodes[n].extras["dashLamp"] = std::string(lamps[k]).substr(10);
  }
  // Centre screen.
  int screen =
      s.AddNode("screen", root, s.AddMesh(Panel(mat.dial, 0.09f, 0.055f)), {0, c.dashTop.y - 0.02f, dashZ - 0.215f});
  s.nodes[screen].extras["videoScreen"] = true;
  // The radio's gear strip under the screen: a lit bar slides to the gear in use.
  int stripMat = TexturedMaterial(s, "gear_strip", GearStripPng());
  Mesh strip = Panel(stripMat, kStripHalfWidth, kStripHalfWidth / 4);
  for (auto& v : strip.vertices) v.uv = {0.5f + 0.5f * v.p.x / kStripHalfWidth, 0.5f + 2 * v.p.y / kStripHalfWidth};
  int radio = s.AddNode("radio", root, s.AddMesh(std::move(strip)), {0, c.dashTop.y - 0.09f, dashZ - 0.215f});
  s.nodes[radio].extras["radio"] = kStripHalfWidth;
  int bar =
      s.AddNode("radio_gear", radio, s.AddMesh(Box(mat.accent[5], {kStripHalfWidth / 5 - 0.003f, 0.0015f, 0.001f})),
                {0, -kStripHalfWidth / 4 + 0.003f, -0.001f});
  (void)bar;

  // Steering wheel: rim, spokes and hub, tilted towards the driver.
  Mesh wheel;
  int wheelMat = variant == 3 ? mat.accent[0] : mat.interiorDark;
  float wr = r.kind == BodyKind::Coach || r.kind == BodyKind::Lorry ? 0.23f : 0.185f;
  wheel.Append(Torus(wheelMat, wr, 0.016f, 32, 8));
  int spokes = variant == 1 ? 2 : 3;
  for (int k = 0; k < spokes; ++k) {
    float a = spokes == 2 ? 90.f + 180.f * k : 90.f + 120.f * k;
    wheel.Append(Box(trimMat, {0.012f, wr * 0.5f, 0.006f}),
                 Translate({0, 0, 0.01f}) * glm::rotate(Mat4(1), glm::radians(a + 90), Vec3(0, 0, 1)) *
                     Translate({0, wr * 0.5f, 0}));
  }
  wheel.Append(Cylinder(trimMat, 0.05f, 0.025f, 16), Translate({0, 0, 0.02f}));
  // The column.
  wheel.Append(Cylinder(mat.interiorDark, 0.025f, 0.12f, 10), Translate({0, 0, 0.14f}));
  int sw = s.AddNode("steering_wheel", root, s.AddMesh(std::move(wheel)), c.steeringWheel);
  s.nodes[sw].rotation = glm::angleAxis(glm::radians(22.f), Vec3(1, 0, 0));
  s.nodes[sw].extras["steerWheel"] = true;
  s.nodes[sw].extras["rotateType"] = "z";
  s.nodes[sw].extras["steerMultiplier"] = -9;
  // Stalks behind the wheel.
  Mesh stalk = Cylinder(mat.interiorDark, 0.007f, 0.06f, 6);
  stalk.Transform(RotateY(90) * Translate({0, 0, -0.06f}));
  int stalkMesh = s.AddMesh(stalk);
  int ls = s.AddNode("indicator_stalk", sw, stalkMesh, {-0.05f, 0, 0.08f});
  s.nodes[ls].extras["stalk"] = "indicator";
  int rs = s.AddNode("wiper_stalk", sw, stalkMesh, {0.05f, 0, 0.08f});
  s.nodes[rs].rotation = glm::angleAxis(glm::radians(180.f), Vec3(0, 1, 0));

  // Gear lever and its three poses.
  Mesh lever = Cylinder(mat.chrome, 0.008f, 0.09f, 8);
  lever.Transform(RotateX(-90) * Translate({0, 0, 0.09f}));
  lever.Append(Cylinder(mat.interiorDark, 0.045f, 0.01f, 12), RotateX(-90));
  int lv = s.AddNode("gear_lever", root, s.AddMesh(std::move(lever)), c.lever);
  s.nodes[lv].extras["gearLever"] = true;
  // The poses turn the lever about its foot: forward leans the knob towards the dashboard.
  Point(s, root, "gear_neutral", c.lever, "vitesNormal");
  int fwd = Point(s, root, "gear_forward", c.lever + Vec3(0, 0, 0.06f), "vitesIleri");
  s.nodes[fwd].rotation = glm::angleAxis(glm::radians(kLeverLeanDegrees), Vec3(1, 0, 0));
  int back = Point(s, root, "gear_back", c.lever + Vec3(0, 0, -0.06f), "vitesGeri");
  s.nodes[back].rotation = glm::angleAxis(glm::radians(-kLeverLeanDegrees), Vec3(1, 0, 0));

  // Pedals.
  float pedalZ = c.dashTop.z - 0.28f;
  Mesh pedal = Box(mat.interiorDark, {0.035f, 0.05f, 0.008f});
  pedal.Append(Box(mat.chrome, {0.006f, 0.08f, 0.006f}), Translate({0, 0.1f, 0.02f}));
  int pedalMesh = s.AddMesh(pedal);
  const char* pedals[3] = {"pedal_clutch", "pedal_brake", "pedal_gas"};
  for (int k = 0; k < 3; ++k) {
    int n = s.AddNode(pedals[k], root, pedalMesh, {c.driverHip.x - 0.13f + 0.12f * k, c.floorY + 0.1f, pedalZ});
    s.nodes[n].rotation = glm::angleAxis(glm::radians(-20.f), Vec3(1, 0, 0));
  }

  // Seats.
  auto seat = [&](float width) {
    Mesh m;
    int fabric = variant == 2 ? mat.accent[0] : variant == 3 ? mat.interior : mat.seat;
    m.Append(RoundedBox(fabric, {width, 0.06f, 0.25f}, 0.04f, 2), Translate({0, 0, 0.05f}));
    m.Append(RoundedBox(fabric, {width, 0.3f, 0.06f}, 0.04f, 2), Translate({0, 0.3f, -0.2f}) * RotateX(-12));
    m.Append(RoundedBox(fabric, {width * 0.55f, 0.07f, 0.05f}, 0.03f, 2), Translate({0, 0.68f, -0.27f}) * RotateX(-8));
    return m;
  };
  int frontSeat = s.AddMesh(seat(0.24f));
  float seatY = c.driverHip.y - 0.08f;
  int sfl = s.AddNode("seat_FL", root, frontSeat, {c.driverHip.x, seatY, c.driverHip.z});
  s.nodes[sfl].extras["seat"] = "driver";
  int sfr = s.AddNode("seat_FR", root, frontSeat, {-c.driverHip.x, seatY, c.driverHip.z});
  s.nodes[sfr].extras["seat"] = "passenger";
  bool rear = r.kind != BodyKind::Coupe || r.doors == 4;
  float rearZ = c.driverHip.z - 0.85f;
  if (rear && rearZ > shape.zBacklightBase() + 0.3f && r.kind != BodyKind::Van && r.kind != BodyKind::Lorry) {
    int n = s.AddNode("seat_rear", root, s.AddMesh(seat(hw * 0.85f)), {0, seatY, rearZ});
    s.nodes[n].extras["seat"] = "rear";
  }
  // Rear-view mirror under the roof.
  Mesh rvm = RoundedBox(mat.interiorDark, {0.11f, 0.03f, 0.012f}, 0.01f, 1);
  rvm.Append(Panel(mat.chrome, 0.1f, 0.025f), Translate({0, 0, -0.013f}));
  int rv = s.AddNode("rear_view_mirror", root, s.AddMesh(std::move(rvm)),
                     {0, r.roofHeight - 0.13f, shape.zRoofFront() - 0.12f});
  s.nodes[rv].rotation = glm::angleAxis(glm::radians(180.f), Vec3(0, 1, 0));
  // A blue-eye charm on a cord, hanging from the windscreen's top in front of
  // the driver, where the eyes see it; it swings on its hinge at the top with
  // the car's motion.
  Mesh charm = Cylinder(mat.interiorDark, 0.0015f, kCharmCord / 2, 6);
  charm.Transform(Translate({0, -kCharmCord / 2, 0}) * RotateX(90));
  charm.Append(Sphere(mat.accent[2], 0.018f, 12, 8), Translate({0, -kCharmCord - 0.014f, 0}));
  charm.Append(Disc(mat.accent[3], 0.009f, 10), Translate({0, -kCharmCord - 0.014f, -0.0185f}));
  int ch = s.AddNode("charm", root, s.AddMesh(std::move(charm)),
                     {c.driverHip.x + 0.2f, r.roofHeight - 0.08f, shape.zRoofFront() - 0.04f});
  s.nodes[ch].extras["sway"] = true;

  // Points for hands, feet and the cockpit camera. The hands' rests and the
  // horn ride on the wheel, so the hands turn with it; each names the hand
  // joint's place, a little short of the rim, where the fingers close round it.
  auto onWheel = [&](const std::string& name, Vec3 p, const std::string& role) {
    int n = Point(s, sw, name, p, role);
    // The palm faces the rim: the hand's fingers point up the wheel.
    s.nodes[n].rotation = glm::angleAxis(glm::radians(-90.f), Vec3(1, 0, 0));
    return n;
  };
  onWheel("hand_R_rest", {wr * 0.92f, 0.05f, -0.09f}, "originalPos_EL1");
  onWheel("hand_L_rest", {-wr * 0.92f, 0.05f, -0.09f}, "El1_sinyalOrjinalKonum");
  onWheel("hand_horn", {0.02f, -0.01f, -0.08f}, "kornaPos_EL1");
  // The stalk's off and on poses (pulled down a little).
  Point(s, sw, "stalk_off", {-0.05f, 0, 0.08f}, "solEl_kapaliSinyal");
  int stalkOn = Point(s, sw, "stalk_on", {-0.05f, 0, 0.08f}, "solEl_sagSinyal");
  s.nodes[stalkOn].rotation = glm::angleAxis(glm::radians(-14.f), Vec3(1, 0, 0));
  Vec3 w = c.steeringWheel;
  Point(s, root, "hand_indicator", w + Vec3(-0.1f, 0.0f, -0.02f), "solEl_sinyalEl_Konum");
  Point(s, root, "hand_gear", c.lever + Vec3(0, 0.12f, -0.05f), "vitesPos");
  Point(s, root, "hand_start", w + Vec3(0.17f, -0.1f, 0.0f), "startEnginePos");
  Point(s, root, "hand_lights", w + Vec3(-0.24f, -0.02f, 0.03f), "lightPos");
  Point(s, root, "hand_hazard", {0, c.dashTop.y - 0.07f, dashZ - 0.28f}, "hazardPos");
  Point(s, root, "hand_window", {c.driverHip.x - 0.22f, r.beltHeight - 0.08f, c.driverHip.z + 0.3f},
        "solEl_camEl_Konum");
  Point(s, root, "foot_rest", {c.driverHip.x, c.floorY + 0.04f, pedalZ - 0.12f}, "normalPos");
  Point(s, root, "foot_gas", {c.driverHip.x + 0.11f, c.floorY + 0.08f, pedalZ - 0.04f}, "gazPos");
  Point(s, root, "foot_brake", {c.driverHip.x - 0.01f, c.floorY + 0.08f, pedalZ - 0.04f}, "frenPos");
  // The left foot's ankle: resting on the floor beside the clutch, and on it, pressed.
  Point(s, root, "foot_clutch_rest", {c.driverHip.x - 0.2f, c.floorY + 0.08f, pedalZ - 0.25f}, "depriyajNormal");
  Point(s, root, "foot_clutch_down", {c.driverHip.x - 0.13f, c.floorY + 0.1f, pedalZ - 0.12f}, "depriyajBasma");
  // The eyes: above the chest, so the driver sees over the wheel and not his own shirt.
  Point(s, root, "HoodCamera", {c.driverHip.x, c.driverHip.y + 0.7f, c.driverHip.z + 0.06f}, "HoodCamera");
  return root;
}

}  // namespace ravik::content

// Screen markers and the minimap: labels, the border, registration, icons.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/widgets.hpp"
#include "engine/ui/ui_fixture.hpp"
#include "game/world/minimap.hpp"
#include "game/world/route_navigator.hpp"
#include "game/world/waypoints.hpp"

using namespace ravik;

namespace {

TEST(MarkerLabels, MetresKilometresFeetAndMiles) {
  WaypointSettings s;
  struct Case {
    float metres;
    DistanceUnitSystem units;
    int decimals;
    const char* text;
  };
  // The unit is chosen before rounding: 999.6 is still under 1000, so it stays in metres and
  // prints as 1000m, while 1000 itself becomes 1km. In the imperial rows 100 m is about 328.08 ft
  // and 1609.344 m is exactly one mile.
  for (Case c :
       {Case{999.6f, DistanceUnitSystem::Metric, 0, "1000m"}, Case{1000, DistanceUnitSystem::Metric, 0, "1km"},
        Case{1234, DistanceUnitSystem::Metric, 1, "1.2km"}, Case{100, DistanceUnitSystem::Imperial, 0, "328ft"},
        Case{1609.344f, DistanceUnitSystem::Imperial, 2, "1.00mi"}}) {
    s.UnitSystem = c.units;
    s.DistanceDecimalPlaces = c.decimals;
    EXPECT_EQ(FormatDistance(c.metres, s), c.text) << c.metres;
  }
}

TEST(MarkerBorder, OffScreenMarkersSitOnTheInsetBorderAndBehindTheCameraOnTheOtherSide) {
  float angle = 0;
  // With an inset of 50 the right border lies at 1920 - 50 = 1870 and the top one at 1080 - 50 =
  // 1030. The angle is in degrees, 0 to the right and 90 upward.
  Vec2 size{1920, 1080};
  Vec2 right = WaypointMarkerUI::BorderPoint({3000, 540, 10}, false, size, 50, angle);
  EXPECT_NEAR(right.x, 1870, 1e-3f);
  EXPECT_NEAR(right.y, 540, 1e-3f);
  EXPECT_NEAR(angle, 0, 1e-3f);
  // A point behind the camera projects to the left: the target really lies right.
  Vec2 behind = WaypointMarkerUI::BorderPoint({100, 540, -5}, true, size, 50, angle);
  // Seen from the middle, the point lies 860 to the left (100 - 960). Behind the camera that
  // direction is reversed, so the marker lands on the right border.
  EXPECT_NEAR(behind.x, 1870, 1e-3f);
  Vec2 up = WaypointMarkerUI::BorderPoint({960, 5000, 10}, false, size, 50, angle);
  EXPECT_NEAR(up.y, 1030, 1e-3f);
  EXPECT_NEAR(angle, 90, 1e-3f);
}

// A manager with one marker template and a camera. The host is switched on only after its settings
// and parent are assigned, and the camera is handed over last through ChangeCamera.
struct Markers : ravik::testing::UiFixture {
  WaypointUIManager* manager = nullptr;
  Camera* cam = nullptr;
  std::shared_ptr<WaypointSettings> settings = std::make_shared<WaypointSettings>();
  void SetUp() override {
    UiFixture::SetUp();
    Object* layer = ui::MakeObject(canvas, "Markers", {10, 10});
    ui::Rt(layer)->Stretch();
    Object* marker = ui::MakeObject(layer, "Marker", {60, 60});
    // This object is the template for the markers, so it stays hidden itself.
    marker->SetActive(false);
    auto* m = marker->AddComponent<WaypointMarkerUI>();
    m->markerIcon = ui::MakeImage(marker, "Icon", Color::White(), {60, 60});
    m->distanceTextElement = ui::MakeText(marker, "Label", "");
    settings->MarkerPrefab = marker;
    settings->DisplayDistanceText = true;
    Object* host = world.Create("Waypoints");
    host->SetActive(false);
    manager = host->AddComponent<WaypointUIManager>();
    manager->settings = settings;
    manager->markerParentCanvas = ui::Rt(layer);
    host->SetActive(true);
    Object* c = world.Create("Camera");
    cam = c->AddComponent<Camera>();
    manager->ChangeCamera(cam);
  }
  // The target is not active yet: a test has to call ActivateWaypoint before it can expect a
  // marker.
  WaypointTarget* Target(Vec3 at) {
    Object* o = world.Create("Target");
    o->transform().SetPosition(at);
    return o->AddComponent<WaypointTarget>();
  }
};

TEST_F(Markers, ATargetGetsOneMarkerWithItsDistanceAndLosesItWhenItGoes) {
  WaypointTarget* t = Target({0, 0, 250});
  t->ActivateWaypoint();
  manager->RegisterTarget(t);  // twice: still one entry
  EXPECT_EQ(manager->targetCount(), 1u);
  Frame(60);  // the first update comes after 1 s
  WaypointMarkerUI* m = manager->MarkerOf(t);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->distanceTextElement->text, "250m");
  // A target switched off without telling anyone is dropped at the next update.
  t->object().SetActive(false);
  Frame(10);
  EXPECT_EQ(manager->targetCount(), 0u);
  // The marker is switched off and not destroyed, which is why the pointer taken earlier can still
  // be read here.
  EXPECT_FALSE(m->object().activeSelf());
}

TEST_F(Markers, MarkersMoveAtMostEveryTenthOfASecondAndNotWithoutACamera) {
  WaypointTarget* t = Target({0, 0, 40});
  t->ActivateWaypoint();
  Frame(60);
  WaypointMarkerUI* m = manager->MarkerOf(t);
  ASSERT_NE(m, nullptr);
  // Moving every frame for 0.4 s, the label changes four or five times.
  std::set<std::string> seen;
  // One metre per frame would give 20 different labels if they followed each frame. An update
  // every 0.1 s is one in five frames of 0.02 s, so there are four new labels, plus the old one if
  // the first frame brings no update.
  for (int i = 1; i <= 20; ++i) {
    t->transform().SetPosition({0, 0, 40.f + i});
    Frame();
    seen.insert(m->distanceTextElement->text);
  }
  EXPECT_GE(seen.size(), 4u);
  EXPECT_LE(seen.size(), 5u);
  t->transform().SetPosition({0, 0, 80});
  // Six frames are 0.12 s, just over one update interval.
  Frame(6);
  EXPECT_EQ(m->distanceTextElement->text, "80m");
  // Without a camera there is nothing to measure from, so the label keeps its last text although
  // the target moves on and several intervals pass.
  world.Destroy(&cam->object());
  t->transform().SetPosition({0, 0, 120});
  Frame(20);
  EXPECT_EQ(m->distanceTextElement->text, "80m");
}

// A 300 by 200 window over a 1000 by 1000 map, with the host switched on once its references are
// in place.
struct Minimap : ravik::testing::UiFixture {
  Map* map = nullptr;
  Object* root = nullptr;
  void SetUp() override {
    UiFixture::SetUp();
    root = ui::MakeObject(canvas, "MinimapRoot", {10, 10});
    Object* window = ui::MakeObject(root, "Window", {300, 200});
    Object* container = ui::MakeObject(window, "Container", {1000, 1000});
    Object* mapRt = ui::MakeObject(container, "Map", {1000, 1000});
    Image* icon = ui::MakeImage(root, "Icon", Color::White(), {20, 20});
    icon->object().SetActive(false);
    Object* host = world.Create("Minimap");
    host->SetActive(false);
    map = host->AddComponent<Map>();
    map->selfObject = root;
    map->maskTransform = ui::Rt(window);
    map->mapContainerTransform = ui::Rt(container);
    map->mapTransform = ui::Rt(mapRt);
    map->mapImage = ui::MakeImage(mapRt, "Image", Color::White(), {10, 10});
    map->storage.iconTemplate = &icon->object();
    map->mapFamily = [] { return 0; };
    // The picture has 1000 pixels for 1000 m starting at -500, so one metre is one pixel and the
    // world's origin falls on (500, 500).
    map->levelMapSettings = {Texture::Create(1000, 1000), {-500, -500}, {1000, 1000}};
    host->SetActive(true);
    Frame();
  }
  // Makes a car that counts as a player in the room, actor 1 if local and 2 otherwise. The frame
  // at the end lets the map take notice of it before the test asks for its icon.
  NavigatorPlayer* Player(Vec3 at, bool local) {
    Object* o = world.Create("Car");
    o->transform().SetPosition(at);
    auto* p = o->AddComponent<NavigatorPlayer>();
    p->inRoom = p->hasNetworkView = true;
    p->ownedLocally = local;
    p->actorNumber = local ? 1 : 2;
    Frame();
    return p;
  }
};

TEST_F(Minimap, TheLocalPlayerIsGreenOthersRedAndFarOnesWaitOnTheCircle) {
  map->ShowAsNavigator();
  NavigatorPlayer* me = Player({0, 0, 0}, true);
  NavigatorPlayer* far = Player({0, 0, 450}, false);
  Frame();
  RectTransform* mine = map->IconOf(me);
  RectTransform* theirs = map->IconOf(far);
  ASSERT_TRUE(mine && theirs);
  EXPECT_EQ(mine->object().name, "PlayerIcon_1");
  EXPECT_EQ(mine->GetComponent<Image>()->color, Color(0, 1, 0, 1));
  EXPECT_EQ(theirs->GetComponent<Image>()->color, Color(1, 0, 0, 1));
  EXPECT_EQ(mine->anchoredPosition, Vec2(500, 500));
  // 450 m north is 450 map pixels away: held at 0.95 of the 290 radius.
  EXPECT_NEAR(theirs->anchoredPosition.y - 500, 0.95f * 290, 1e-2f);
  EXPECT_NEAR(theirs->anchoredPosition.x, 500, 1e-3f);
}

TEST_F(Minimap, TheFullMapZoomsBetweenOneAndThreeAndTheSmallOneDoesNot) {
  map->ShowAsNavigator();
  // As navigator the map ignores the wheel, so the zoom stays at 1.
  map->OnScroll(5, {});
  EXPECT_FLOAT_EQ(map->zoomValue, 1);
  map->ShowAsMap();  // full
  // Both scrolls go far past the range, so the results are its two ends, 3 and 1.
  map->OnScroll(20, {});
  EXPECT_FLOAT_EQ(map->zoomValue, 3);
  map->OnScroll(-40, {});
  EXPECT_FLOAT_EQ(map->zoomValue, 1);
}

}  // namespace

namespace {

// Comparing i + 1 with the size keeps an empty way at length 0, where size() - 1 would wrap round
// to a huge number.
float Length(const std::vector<Vec2>& way) {
  float n = 0;
  for (size_t i = 0; i + 1 < way.size(); ++i) n += glm::length(way[i + 1] - way[i]);
  return n;
}

// Looks at the points of the way and not at the stretches between them, so it tells whether the
// route has a corner or join there, to within 0.6 m.
bool Passes(const std::vector<Vec2>& way, Vec2 p) {
  for (Vec2 q : way)
    if (glm::length(q - p) < 0.6f) return true;
  return false;
}

// A crossing of two streets, a lane that stops 10 m short of the north-south
// street, and a road off on its own.
std::vector<RoadLine> Streets() {
  // The two streets cross at (0, 0) although neither has a point there, so the graph has to find
  // the crossing itself. The flag after the points says whether the road closes into a loop.
  return {{{{-100, 0}, {100, 0}}, false},
          {{{0, -100}, {0, 100}}, false},
          {{{10, 60}, {80, 60}}, false},
          {{{500, 500}, {600, 500}}, false}};
}

TEST(RouteLines, RunThroughCrossingsAndJoinsAndNotBetweenRoadsThatNeverMeet) {
  RoadGraph g = RoadGraph::FromRoads(Streets());
  // West arm to the lane's far end: along the street to the crossing, north
  // to the lane's join, then along the lane.
  std::vector<Vec2> way = g.Route({-90, 5}, {80, 65});
  ASSERT_FALSE(way.empty());
  EXPECT_EQ(way.front(), Vec2(-90, 5));
  EXPECT_EQ(way.back(), Vec2(80, 65));
  EXPECT_TRUE(Passes(way, {0, 0}));
  EXPECT_TRUE(Passes(way, {0, 60}));
  EXPECT_TRUE(Passes(way, {10, 60}));
  // The parts are 5 from the start to the street, 90 to the crossing, 60 north, 10 over the gap to
  // the lane, 70 along it and 5 to the target, 240 in all.
  EXPECT_NEAR(Length(way), 5 + 90 + 60 + 10 + 70 + 5, 0.01f);
  // Two points on one stretch go straight along it.
  EXPECT_NEAR(Length(g.Route({20, 3}, {70, 3})), 3 + 50 + 3, 0.01f);
  // The lonely road has no way to the streets.
  EXPECT_TRUE(g.Route({-90, 0}, {550, 500}).empty());
  // A graph without roads gives an empty way, not a straight line between the points.
  EXPECT_TRUE(RoadGraph{}.Route({0, 0}, {1, 1}).empty());
}

TEST(RouteLines, GoTheShorterWayRoundALoop) {
  // The flag adds the side from (0, 100) back to (0, 0), on which the target's nearest point lies.
  RoadLine square{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true};
  RoadGraph g = RoadGraph::FromRoads({square});
  std::vector<Vec2> way = g.Route({90, -1}, {-1, 10});
  EXPECT_TRUE(Passes(way, {0, 0}));
  EXPECT_FALSE(Passes(way, {100, 100}));
  // Through (0, 0) the way is 1 + 90 + 10 + 1 = 102. The other way round would be 1 + 10 + 100 +
  // 100 + 90 + 1 = 302 and pass (100, 100).
  EXPECT_NEAR(Length(way), 1 + 90 + 10 + 1, 0.01f);
}

}  // namespace

// Route lines on the minimap: the shortest way along the map's roads from the
// local player to a destination that the player taps on the full map.
//
//   RoadGraph roads = RoadGraph::FromRoads({{{-300, -330}, {-300, 330}}, false}, ...});
//   auto* nav = mapHost->AddComponent<RouteNavigator>();
//   nav->map = map; nav->roads = std::move(roads); nav->layer = routeLayer; // a child of the map's picture
//   map->navigatorLocalPlayer = [nav](Object* p) { nav->SetLocalPlayer(p); };
//   map->navigatorMapMoved = [nav] { nav->MapMoved(); };
//   nav->SetDestination(world);                                             // a tap on the full map
//
// The roads are polylines in world x and z. Where two cross, or where a road
// ends close beside another, they meet at a crossroad point; the route runs
// from the player's nearest road point through the crossroads to the
// destination's. The line keeps its width on screen whatever the zoom, and
// goes once the player arrives.
#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ravik {

class Map;
class RectTransform;
class Transform;

struct RoadLine {
  std::vector<Vec2> points;  // world (x, z)
  bool loop = false;
};

class RoadGraph {
 public:
  // A road's end this close to another road joins it there.
  static constexpr float kJoinDistance = 20;

  static RoadGraph FromRoads(const std::vector<RoadLine>& roads, float joinDistance = kJoinDistance);

  // From `from` to `to` along the roads: the two points themselves, where
  // each meets its nearest road, and the crossroads between. Empty with no
  // roads.
  std::vector<Vec2> Route(Vec2 from, Vec2 to) const;

  size_t pointCount() const { return points_.size(); }
  bool empty() const { return segments_.empty(); }

 private:
  struct Segment {
    int a, b;
  };
  int AddPoint(Vec2 p);
  // The nearest point on any segment: which segment and where.
  bool Nearest(Vec2 p, int& segment, Vec2& at) const;
  std::vector<Vec2> points_;
  std::vector<Segment> segments_;
  std::vector<std::vector<std::pair<int, float>>> links_;  // point -> (point, length)
};

class RouteNavigator : public Component {
 public:
  Ref<Map> map;
  RoadGraph roads;
  Ref<RectTransform> layer;       // under the map's picture, over its whole size: receives the line
  Ref<RectTransform> targetIcon;  // the destination's icon, in the same layer; optional
  Color lineColour{0.2f, 0.6f, 1.0f, 0.95f};
  float lineWidth = 7;        // canvas units on screen
  float arriveDistance = 25;  // m: the route goes once the player is this near

  static constexpr float kRefresh = 0.25f;  // s between two route updates

  void SetLocalPlayer(Object* player);
  // The map zoomed or was dragged: the line keeps its width on screen.
  void MapMoved();
  void SetDestination(Vec3 world);
  void ClearDestination();
  bool hasDestination() const { return hasDestination_; }
  // The route's points in world (x, z), as last drawn.
  const std::vector<Vec2>& route() const { return route_; }

  void Update() override;

 private:
  void Redraw();
  Ref<Object> player_;
  bool hasDestination_ = false;
  Vec3 destination_{0};
  float nextRefresh_ = 0;
  std::vector<Vec2> route_;
  std::vector<Ref<RectTransform>> pieces_;
};

}  // namespace ravik

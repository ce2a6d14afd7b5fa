/*
 * Turns road polylines into a graph of linked points, finds the shortest way through it, and draws
 * that way as a chain of thin images on the map layer. FromRoads must fill the graph before Route
 * can return anything. RouteNavigator::Update recomputes the route on a timer from the tracked
 * player position, and Redraw turns the stored world points into map pieces. MapMoved calls Redraw
 * alone, since a zoom or drag changes the drawing but not the route.
 */
#include "game/world/route_navigator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/widgets.hpp"
#include "game/world/minimap.hpp"

namespace ravik {

namespace {

constexpr float kSamePoint = 0.5f;  // m: points closer than this are one

// Where p lies along a to b, 0..1, and the point there.
float Along(Vec2 p, Vec2 a, Vec2 b, Vec2& at) {
  // The projection is clamped to the piece: with a (0,0) and b (10,0), p (4,3) gives 0.4 and the
  // point (4,0), while p (14,3) gives 1 and b itself. A zero-length piece gives 0 and a, avoiding
  // a division by zero.
  Vec2 d = b - a;
  float len2 = glm::dot(d, d);
  float t = len2 > 0 ? std::clamp(glm::dot(p - a, d) / len2, 0.f, 1.f) : 0.f;
  at = a + d * t;
  return t;
}

// Where a-b crosses c-d, as the share along a-b; false when they don't.
bool Crossing(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float& t) {
  // Solves a + r*t = c + s*u with cross products. For (0,0)-(10,0) and (4,-5)-(4,5), den is 100, t
  // is 0.4 and u is 0.5. Both shares must lie in 0..1, ends included, so roads that just touch
  // count as crossing.
  Vec2 r = b - a, s = d - c;
  float den = r.x * s.y - r.y * s.x;
  if (std::fabs(den) < 1e-6f) return false;  // parallel
  Vec2 q = c - a;
  t = (q.x * s.y - q.y * s.x) / den;
  float u = (q.x * r.y - q.y * r.x) / den;
  return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

}  // namespace

// Returns the index of the first point already within kSamePoint, which is how separate pieces
// come to share a crossroad. A new point also gets an empty link list, keeping points_ and links_
// indexed alike.
int RoadGraph::AddPoint(Vec2 p) {
  for (size_t i = 0; i < points_.size(); ++i)
    if (glm::length(points_[i] - p) < kSamePoint) return int(i);
  points_.push_back(p);
  links_.emplace_back();
  return int(points_.size()) - 1;
}

RoadGraph RoadGraph::FromRoads(const std::vector<RoadLine>& roads, float joinDistance) {
  struct Piece {
    Vec2 a, b;
    int road;
    std::vector<float> cuts{0.f, 1.f};
  };
  std::vector<Piece> pieces;
  for (size_t r = 0; r < roads.size(); ++r) {
    const auto& pts = roads[r].points;
    for (size_t i = 0; i + 1 < pts.size(); ++i) pieces.push_back({pts[i], pts[i + 1], int(r)});
    if (roads[r].loop && pts.size() > 2) pieces.push_back({pts.back(), pts.front(), int(r)});
  }
  // Crossings cut both pieces.
  for (size_t i = 0; i < pieces.size(); ++i)
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      float t = 0, u = 0;
      if (!Crossing(pieces[i].a, pieces[i].b, pieces[j].a, pieces[j].b, t)) continue;
      // The same test with the pieces swapped gives the share along the second one. Its result can
      // be ignored: the first call has ruled out parallel pieces, and the share is written before
      // the range check.
      Crossing(pieces[j].a, pieces[j].b, pieces[i].a, pieces[i].b, u);
      pieces[i].cuts.push_back(t);
      pieces[j].cuts.push_back(u);
    }
  // A road that ends beside another joins it at the nearest point there.
  std::vector<std::pair<Vec2, Vec2>> joins;
  for (size_t r = 0; r < roads.size(); ++r) {
    const auto& pts = roads[r].points;
    if (roads[r].loop || pts.size() < 2) continue;
    for (Vec2 end : {pts.front(), pts.back()}) {
      // Starting from joinDistance with a strict comparison means an end exactly that far away
      // stays unjoined.
      float best = joinDistance;
      Piece* onto = nullptr;
      float bestT = 0;
      Vec2 bestAt{0};
      for (Piece& p : pieces) {
        // The road's own pieces are skipped, or its end would find itself at distance 0.
        if (p.road == int(r)) continue;
        Vec2 at;
        float t = Along(end, p.a, p.b, at);
        float d = glm::length(at - end);
        if (d < best) {
          best = d;
          onto = &p;
          bestT = t;
          bestAt = at;
        }
      }
      if (!onto) continue;
      onto->cuts.push_back(bestT);
      // The cut gives the other road a point at the join. Closer than kSamePoint, AddPoint can
      // merge the end with it; farther off, a short link has to bridge the gap.
      if (best >= kSamePoint) joins.push_back({end, bestAt});
    }
  }
  RoadGraph g;
  auto link = [&g](int a, int b) {
    if (a == b) return;
    float len = glm::length(g.points_[size_t(a)] - g.points_[size_t(b)]);
    g.links_[size_t(a)].push_back({b, len});
    g.links_[size_t(b)].push_back({a, len});
    g.segments_.push_back({a, b});
  };
  for (Piece& p : pieces) {
    // Cuts were added in the order they were found, so they are sorted to link neighbours along
    // the piece. On a 100 m piece, cuts 0, 0.4 and 1 become links of 40 m and 60 m. Repeated cuts
    // resolve to one point and add no link.
    std::sort(p.cuts.begin(), p.cuts.end());
    int last = -1;
    for (float t : p.cuts) {
      int k = g.AddPoint(p.a + (p.b - p.a) * t);
      if (last >= 0 && k != last) link(last, k);
      last = k;
    }
  }
  // Runs after the pieces are cut, so AddPoint finds their existing points instead of adding loose
  // ones.
  for (auto& [a, b] : joins) link(g.AddPoint(a), g.AddPoint(b));
  return g;
}

// Without segments it returns false and leaves both outputs untouched. Equal distances keep the
// earlier segment.
bool RoadGraph::Nearest(Vec2 p, int& segment, Vec2& at) const {
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i < segments_.size(); ++i) {
    Vec2 q;
    Along(p, points_[size_t(segments_[i].a)], points_[size_t(segments_[i].b)], q);
    float d = glm::length(q - p);
    if (d < best) {
      best = d;
      segment = int(i);
      at = q;
    }
  }
  return !segments_.empty();
}

std::vector<Vec2> RoadGraph::Route(Vec2 from, Vec2 to) const {
  int sf = 0, st = 0;
  Vec2 pf, pt;
  if (!Nearest(from, sf, pf) || !Nearest(to, st, pt)) return {};
  std::vector<Vec2> way{from, pf};
  // When both ends project onto the same piece, the straight run between the projections already
  // follows the road, so no search is needed.
  if (sf != st) {
    // The shortest way from either end of the start's road piece to either end of the destination's.
    const float inf = std::numeric_limits<float>::max();
    std::vector<float> cost(points_.size(), inf);
    std::vector<int> prev(points_.size(), -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    // Both ends of the start piece are seeded with their distance from the projection: 30 m along
    // a 100 m piece, they cost 30 and 70. Their prev stays -1 unless a cheaper way reaches them,
    // and that ends the walk back.
    for (int e : {segments_[size_t(sf)].a, segments_[size_t(sf)].b}) {
      float c = glm::length(points_[size_t(e)] - pf);
      if (c < cost[size_t(e)]) {
        cost[size_t(e)] = c;
        open.push({c, e});
      }
    }
    while (!open.empty()) {
      auto [c, k] = open.top();
      open.pop();
      // A point is pushed again whenever its cost drops, so older, dearer entries are skipped
      // here.
      if (c > cost[size_t(k)]) continue;
      for (auto [n, len] : links_[size_t(k)])
        if (c + len < cost[size_t(n)]) {
          cost[size_t(n)] = c + len;
          prev[size_t(n)] = k;
          open.push({c + len, n});
        }
    }
    int end = -1;
    float best = inf;
    for (int e : {segments_[size_t(st)].a, segments_[size_t(st)].b}) {
      if (cost[size_t(e)] == inf) continue;
      // The remaining stretch to the projection is added before comparing, since the end that is
      // cheaper to reach may lie farther from the destination.
      float c = cost[size_t(e)] + glm::length(points_[size_t(e)] - pt);
      if (c < best) {
        best = c;
        end = e;
      }
    }
    if (end < 0) return {};  // the two roads never meet
    std::vector<Vec2> middle;
    for (int k = end; k >= 0; k = prev[size_t(k)]) middle.push_back(points_[size_t(k)]);
    way.insert(way.end(), middle.rbegin(), middle.rend());
  }
  way.push_back(pt);
  way.push_back(to);
  // Repeated points draw nothing.
  std::vector<Vec2> out;
  for (Vec2 p : way)
    if (out.empty() || glm::length(out.back() - p) >= kSamePoint) out.push_back(p);
  return out;
}

void RouteNavigator::SetLocalPlayer(Object* player) { player_ = player; }

void RouteNavigator::SetDestination(Vec3 world) {
  hasDestination_ = true;
  destination_ = world;
  // Resets the timer so the Update below computes the route at once, and the log line reports its
  // point count.
  nextRefresh_ = 0;
  Update();
  Log::Info(Cat("minimap: route to ", NumberText(world.x), ", ", NumberText(world.z), ", ", route_.size(), " points"));
}

void RouteNavigator::ClearDestination() {
  hasDestination_ = false;
  route_.clear();
  Redraw();
}

void RouteNavigator::MapMoved() { Redraw(); }

void RouteNavigator::Update() {
  if (!hasDestination_) return;
  float now = float(Time::time());
  if (now < nextRefresh_) return;
  // Set before the player lookup, so a missing player is also retried only once per kRefresh.
  nextRefresh_ = now + kRefresh;
  Map* m = map.get();
  // On foot the map follows the walker, and so does the route.
  Transform* p = nullptr;
  if (m)
    if (NavigatorPlayer* local = m->localNavigatorPlayer.get()) p = &local->Tracked();
  if (!p && player_.get()) p = &player_.get()->transform();
  if (!p) return;
  Vec3 at = p->position();
  // Arrival is measured in x and z only; height plays no part.
  if (glm::length(Vec2(at.x, at.z) - Vec2(destination_.x, destination_.z)) < arriveDistance) {
    ClearDestination();
    return;
  }
  route_ = roads.Route({at.x, at.z}, {destination_.x, destination_.z});
  Redraw();
}

void RouteNavigator::Redraw() {
  Map* m = map.get();
  RectTransform* parent = layer.get();
  if (!m || !parent) return;
  float zoom = 1;
  // The pieces scale with the container, so sizes are divided by its zoom: at zoom 2 a width of 7
  // becomes 3.5 and shows as 7 again. The floor of 0.01 keeps the division finite.
  if (RectTransform* c = m->mapContainerTransform.get()) zoom = std::max(c->transform().localScale().x, 0.01f);
  float width = lineWidth / zoom;
  size_t used = 0;
  for (size_t i = 0; i + 1 < route_.size(); ++i) {
    Vec2 a = m->WorldToMinimapPosition({route_[i].x, 0, route_[i].y});
    Vec2 b = m->WorldToMinimapPosition({route_[i + 1].x, 0, route_[i + 1].y});
    Vec2 d = b - a;
    float len = glm::length(d);
    if (len <= 0) continue;
    // Images are kept and reused between redraws; a new one is made only when the route needs more
    // than exist. They take no raycasts, so they don't catch taps meant for the map.
    if (used == pieces_.size()) {
      Image* img = ui::MakeImage(&parent->object(), "RouteLine", lineColour, {1, 1});
      img->raycastTarget = false;
      pieces_.push_back(img->rectTransform());
    }
    RectTransform* r = pieces_[used++].get();
    if (!r) continue;
    r->object().SetActive(true);
    r->SetAnchors({0, 0}, {0, 0});
    r->pivot = {0.5f, 0.5f};
    r->anchoredPosition = (a + b) * 0.5f;
    // Each piece runs half a width past its ends, so the bends close.
    r->sizeDelta = {len + width, width};
    r->transform().SetLocalRotation(Euler(0, 0, glm::degrees(std::atan2(d.y, d.x))));
    if (auto* img = r->GetComponent<Image>()) {
      img->color = lineColour;
      img->cornerRadius = width * 0.5f;
    }
  }
  // Pieces left over from a longer route are hidden, not destroyed. After ClearDestination the
  // route is empty, so this hides them all.
  for (size_t i = used; i < pieces_.size(); ++i)
    if (RectTransform* r = pieces_[i].get()) r->object().SetActive(false);
  if (RectTransform* t = targetIcon.get()) {
    t->object().SetActive(hasDestination_);
    if (hasDestination_) {
      t->SetAnchors({0, 0}, {0, 0});
      t->anchoredPosition = m->WorldToMinimapPosition(destination_);
      // The inverse scale holds the icon's size on screen, as the width does for the line.
      t->transform().SetLocalScale(Vec3(1 / zoom));
    }
  }
}

}  // namespace ravik

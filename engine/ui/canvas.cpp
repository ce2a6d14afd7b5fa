/*
 * Keeps a process-wide list of enabled canvases and computes canvas scales, local points and
 * bounds. OnEnable and OnDisable edit the list, and Roots filters and sorts it on each call.
 * ScreenToLocal inverts a rectangle's toScreen_ matrix, while TransformedBounds boxes the four
 * corners of a transformed rectangle.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>

#include "engine/ui/rect_transform.hpp"

namespace ravik {

namespace {
struct Registry {
  std::vector<Ref<Canvas>> all;
  uint64_t seq = 0;
};
Registry& Reg() {
  static Registry r;
  return r;
}
}  // namespace

float Canvas::ScaleFor(Vec2 screen) const {
  Vec2 ref = glm::max(referenceResolution, Vec2(1));
  float sx = screen.x / ref.x, sy = screen.y / ref.y;
  float s = 1;
  switch (scaleMode) {
    case ScaleMode::Expand:
      s = std::min(sx, sy);
      break;
    case ScaleMode::MatchWidthOrHeight:
      // Blending logarithms lets opposite ratios cancel: sx 2 and sy 0.5 with match 0.5 give 1,
      // where a plain average would give 1.25.
      s = std::exp2(Lerp(std::log2(std::max(sx, 1e-6f)), std::log2(std::max(sy, 1e-6f)), match));
      break;
    case ScaleMode::ConstantPixelSize:
      s = pixelScale;
      break;
  }
  return std::max(s, 1e-4f);
}

void Canvas::OnEnable() {
  Registry& r = Reg();
  // Removing this canvas first prevents a double entry, and the new seq_ places it after others of
  // equal sortingOrder.
  std::erase_if(r.all, [this](const Ref<Canvas>& c) { return !c.get() || c.get() == this; });
  seq_ = ++r.seq;
  r.all.emplace_back(this);
}

void Canvas::OnDisable() {
  std::erase_if(Reg().all, [this](const Ref<Canvas>& c) { return !c.get() || c.get() == this; });
}

void Canvas::OnDestroy() { OnDisable(); }

std::vector<Canvas*> Canvas::Roots() {
  std::vector<Canvas*> out;
  for (auto& ref : Reg().all) {
    Canvas* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    Object* p = c->object().parent();
    if (p && p->GetComponentInParent<Canvas>()) continue;  // part of an outer canvas
    out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->seq_ < b->seq_;
  });
  return out;
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
  // A transform squashed to zero width or height has no inverse; local is then left as it was.
  if (std::fabs(glm::determinant(toScreen_)) < 1e-12f) return false;
  local = Vec2(glm::inverse(toScreen_) * Vec3(screen, 1));
  return true;
}

Rect TransformedBounds(const Mat3& m, const Rect& l) {
  Vec2 c[4] = {l.min, {l.max.x, l.min.y}, l.max, {l.min.x, l.max.y}};
  // Starts inside out, so the first corner sets both ends.
  Rect r{Vec2(1e30f), Vec2(-1e30f)};
  for (Vec2 p : c) {
    Vec2 s = Vec2(m * Vec3(p, 1));
    r.min = glm::min(r.min, s);
    r.max = glm::max(r.max, s);
  }
  return r;
}

Canvas* RectTransform::canvas() const { return object().GetComponentInParent<Canvas>(); }

}  // namespace ravik

/*
 * Lays out the canvases into a flat list of nodes in draw order, and sends pointer, wheel, key and
 * pad input to the controls in it. The walk goes parent first, so sizes and transforms are ready
 * for the children, and hit tests read the list backwards to find what lies on top. The list is
 * emptied at the end of the frame, and queries made after that fill it again. Handlers may destroy
 * objects or change the tree, so presses, hover and focus are held as references that are looked
 * up again after handlers run.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <typeinfo>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/ui_internal.hpp"

namespace ravik {

namespace {

// The first system constructed takes this place, and Install takes it over for its own. The
// destructor gives it up only if it still holds it.
UiSystem* gCurrent = nullptr;
// A finger that moves this far (pixels) starts a drag; a scroll view then
// takes it from the button it began on.
constexpr float kDragThreshold = 10;
// At or below this a node counts as hidden for IsVisible. Drawing does not use it.
constexpr float kVisibleAlpha = 0.01f;
// Limits of the raster scale of world-space text, pixels per canvas unit.
constexpr float kMinWorldTextScale = 0.05f;
constexpr float kMaxWorldTextScale = 4;

// Matrices are stored by column, so the offset goes in the third.
Mat3 Translate(Vec2 t) {
  Mat3 m(1);
  m[2] = Vec3(t, 1);
  return m;
}
// Scales first, then turns. At 90 degrees with scale (2, 1) the x axis becomes (0, 2) and the y
// axis (-1, 0).
Mat3 RotateScale(float degZ, Vec2 s) {
  float r = degZ * kDeg2Rad, c = std::cos(r), n = std::sin(r);
  Mat3 m(1);
  m[0] = Vec3(c * s.x, n * s.x, 0);
  m[1] = Vec3(-n * s.y, c * s.y, 0);
  return m;
}

// What an interface component is, found once per concrete type: the layout
// pass runs over every object twice a frame, and a dynamic_cast for each
// question on each component was most of its cost.
enum KindBits : unsigned {
  // Bits rather than plain values, because one type can answer to several of them.
  kRect = 1,
  kImage = 2,
  kText = 4,
  kGroup = 8,
  kMask = 16,
  kList = 32,
  kHandler = 64,
  kGrid = 128,
};
// Looks the type up by the address of its type_info. The list is shared and grows without a lock,
// so layout has to stay on one thread.
unsigned KindOf(const Component* c) {
  struct Entry {
    const std::type_info* type;
    unsigned bits;
  };
  static std::vector<Entry> known;
  const std::type_info* t = &typeid(*c);
  for (const Entry& e : known)
    if (e.type == t) return e.bits;
  unsigned b = 0;
  if (dynamic_cast<const RectTransform*>(c)) b |= kRect;
  if (dynamic_cast<const Image*>(c)) b |= kImage;
  if (dynamic_cast<const Text*>(c)) b |= kText;
  if (dynamic_cast<const CanvasGroup*>(c)) b |= kGroup;
  if (dynamic_cast<const RectMask*>(c)) b |= kMask;
  if (dynamic_cast<const ListLayout*>(c)) b |= kList;
  if (dynamic_cast<const GridLayout*>(c)) b |= kGrid;
  if (dynamic_cast<const PointerHandler*>(c)) b |= kHandler;
  // Types with no bits are stored too, so components that have nothing to do with the interface go
  // through the casts only once.
  known.push_back({t, b});
  return b;
}

// What layout needs from one object: the first living component of each kind.
struct Parts {
  RectTransform* rt = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
  CanvasGroup* group = nullptr;
  ListLayout* list = nullptr;
  GridLayout* grid = nullptr;
  bool mask = false, handler = false;
};
// Every component is a single-inheritance descendant of Component, so once
// its kind is known a static_cast is exact.
Parts PartsOf(Object* o) {
  Parts p;
  for (auto& up : o->components()) {
    Component* c = up.get();
    if (!c->alive()) continue;
    unsigned k = KindOf(c);
    if (!k) continue;
    // Taken before the enabled check: a disabled RectTransform still places its object, while the
    // other kinds count only when enabled.
    if ((k & kRect) && !p.rt) p.rt = static_cast<RectTransform*>(c);
    if (!c->enabled()) continue;
    if ((k & kImage) && !p.image) p.image = static_cast<Image*>(c);
    if ((k & kText) && !p.text) p.text = static_cast<Text*>(c);
    if ((k & kGroup) && !p.group) p.group = static_cast<CanvasGroup*>(c);
    if ((k & kList) && !p.list) p.list = static_cast<ListLayout*>(c);
    if ((k & kGrid) && !p.grid) p.grid = static_cast<GridLayout*>(c);
    if (k & kMask) p.mask = true;
    if (k & kHandler) p.handler = true;
  }
  return p;
}

// Arranges the children of a ListLayout and sizes it to them.
void ApplyList(Object* o, ListLayout& l) {
  auto* rt = o->GetComponent<RectTransform>();
  // The running distance from the start edge. With padding 10, spacing 5 and two rows of 30, the
  // rows sit at 10 and 45, and the total comes to 85.
  float pos = l.padding;
  bool any = false;
  for (Transform* ct : o->transform().children()) {
    Object& c = ct->object();
    if (!c.activeSelf()) continue;
    RectTransform* crt = PartsOf(&c).rt;
    if (!crt) continue;
    if (any) pos += l.spacing;
    any = true;
    // Along the main axis rows start at the top (a column) or the left (a row).
    int a = l.vertical ? 1 : 0, b = 1 - a;
    float start = l.vertical ? 1.f : 0.f, sign = l.vertical ? -1.f : 1.f;
    crt->anchorMin[a] = crt->anchorMax[a] = start;
    crt->anchorMin[b] = l.stretchAcross ? 0.f : 0.5f;
    crt->anchorMax[b] = l.stretchAcross ? 1.f : 0.5f;
    // Anchors 0 and 1 already give the parent's full size, so this takes the padding off both
    // sides: 200 with padding 10 leaves 180.
    if (l.stretchAcross) crt->sizeDelta[b] = -2 * l.padding;
    crt->pivot[a] = start;
    crt->pivot[b] = 0.5f;
    crt->anchoredPosition[a] = sign * pos;
    crt->anchoredPosition[b] = 0;
    // Both main-axis anchors are equal, so sizeDelta is the child's real length along it.
    pos += crt->sizeDelta[a];
  }
  pos += l.padding;
  if (l.fitContent && rt) rt->sizeDelta[l.vertical ? 1 : 0] = pos;
}

// Places the children of a GridLayout row by row from the top left; true
// when it changed its own height to fit them.
bool ApplyGrid(Object* o, GridLayout& g, float width) {
  // Zero or less means as many columns as fit. The last column needs no spacing after it, hence
  // the extra one in the sum: width 320, padding 10, cells of 90 and spacing 10 give 310 / 100, so
  // 3 columns. There is always at least one, which keeps the division by cols valid.
  int cols = g.columns;
  if (cols <= 0)
    cols = std::max(1, static_cast<int>((width - 2 * g.padding + g.spacing.x) / (g.cellSize.x + g.spacing.x)));
  int i = 0;
  for (Transform* ct : o->transform().children()) {
    Object& c = ct->object();
    if (!c.activeSelf()) continue;
    RectTransform* crt = PartsOf(&c).rt;
    if (!crt) continue;
    int col = i % cols, row = i / cols;
    // Everything hangs from the parent's top left corner, so y goes down as a negative offset.
    crt->anchorMin = crt->anchorMax = {0, 1};
    crt->pivot = {0, 1};
    crt->sizeDelta = g.cellSize;
    crt->anchoredPosition = {g.padding + col * (g.cellSize.x + g.spacing.x),
                             -(g.padding + row * (g.cellSize.y + g.spacing.y))};
    ++i;
  }
  if (!g.fitContent) return false;
  auto* rt = o->GetComponent<RectTransform>();
  // Rounds up: 7 children in 3 columns make 3 rows. Without children the height is the padding
  // alone.
  int rows = (i + cols - 1) / cols;
  float h = 2 * g.padding + rows * g.cellSize.y + std::max(0, rows - 1) * g.spacing.y;
  // An unchanged height reports false, which spares the caller a second placement.
  if (!rt || rt->sizeDelta.y == h) return false;
  rt->sizeDelta.y = h;
  return true;
}

}  // namespace

// Walks one canvas and adds its nodes to the list. world is set for world-space canvases only, and
// toScreen then stops at the canvas plane instead of reaching pixels.
struct UiLayoutPass {
  UiSystem::Impl& impl;
  float scale;
  const Mat4* world = nullptr;
  void operator()(Object* o, const Mat3& parent, Vec2 parentSize, Vec2 parentPivot, float alpha, bool blocks,
                  bool clipped, Rect clip, bool root) {
    if (!o->alive() || !o->activeInHierarchy()) return;  // destroyed this frame: gone from the interface
    UiNode n;
    n.object = o;
    n.scale = scale;
    n.world = world;
    Parts parts = PartsOf(o);
    n.rt = parts.rt;
    // Must come before place, because fitting the list changes the sizeDelta that place reads.
    if (parts.list) ApplyList(o, *parts.list);
    auto place = [&] {
      if (root) {
        // A canvas root gets its size and pivot from UpdateLayout, and its own anchors are
        // ignored.
        n.toScreen = parent;
        n.size = parentSize;
        n.pivot = parentPivot;
      } else if (n.rt) {
        RectTransform& r = *n.rt;
        // The local origin is the parent's pivot, so its lower left corner is at minus pivot times
        // size: (-100, -50) for 200 by 100 with a centred pivot. With anchors 0 and 1 and a
        // sizeDelta of -20 across, the child is 180 wide.
        Vec2 pmin = -parentPivot * parentSize;
        Vec2 amin = pmin + r.anchorMin * parentSize, amax = pmin + r.anchorMax * parentSize;
        n.size = (amax - amin) + r.sizeDelta;
        n.pivot = r.pivot;
        Vec2 at = amin + (amax - amin) * r.pivot + r.anchoredPosition;
        Vec3 s = o->transform().localScale();
        float z = o->transform().localEulerAngles().z;
        n.toScreen = parent * Translate(at) * RotateScale(z, {s.x, s.y});
      } else {
        // An object without a RectTransform takes over its parent's rectangle, so children below
        // it are placed as if it were not there.
        n.toScreen = parent;
        n.size = parentSize;
        n.pivot = parentPivot;
      }
    };
    place();
    // A grid needs its own width first; fitting its height moves it again.
    if (parts.grid && ApplyGrid(o, *parts.grid, n.size.x)) place();
    if (n.rt) {
      // Leaves the result on the component, where it can be read without going through the node
      // list.
      n.rt->toScreen_ = n.toScreen;
      n.rt->size_ = n.size;
      n.rt->scale_ = scale;
      n.rt->laidOut_ = true;
    }
    if (CanvasGroup* g = parts.group) {
      // Group alphas multiply down the tree, 0.5 inside 0.5 giving 0.25, unless a group ignores
      // its parents. That choice covers alpha only: once a group stops blocking, nothing below it
      // blocks.
      alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
      blocks = blocks && g->blocksRaycasts;
    }
    n.alpha = alpha;
    n.blocks = blocks;
    n.clipped = clipped;
    n.clip = clip;
    n.image = parts.image;
    n.text = parts.text;
    n.handler = parts.handler;
    // Comes after n.clip is set, so a mask cuts its children and not its own graphic. ScreenRect
    // is an upright box, so a turned mask clips to the bounds around it.
    if (parts.mask) {
      Rect r = n.ScreenRect();
      clip = clipped ? clip.Intersect(r) : r;
      clipped = true;
    }
    Mat3 m = n.toScreen;
    Vec2 size = n.size, pivot = n.pivot;
    // Stored before the push, when the list's size is the place the node is about to take.
    impl.index[o] = impl.nodes.size();
    impl.nodes.push_back(n);
    // Children follow their parent in the list, so they draw over it and are hit before it.
    for (Transform* c : o->transform().children())
      (*this)(&c->object(), m, size, pivot, alpha, blocks, clipped, clip, false);
  }
};

namespace {

// Climbs from a graphic to the nearest object with a handler, so a press on a button's label
// reaches the button. An ancestor that was not laid out ends the search.
Object* HandlerObject(Object* o, const UiSystem::Impl& impl) {
  for (; o; o = o->parent()) {
    auto it = impl.index.find(o);
    if (it == impl.index.end()) return nullptr;
    if (impl.nodes[it->second].handler) return o;
  }
  return nullptr;
}

// The nearest object upwards that takes drags. Starting on a button inside a scroll view this can
// pass the button and find the view.
Object* DragObject(Object* o) {
  for (; o; o = o->parent())
    for (PointerHandler* h : HandlersOf(o))
      if (h->HandlesDrag()) return o;
  return nullptr;
}

Object* ScrollObject(Object* o) {
  for (; o; o = o->parent())
    for (PointerHandler* h : HandlersOf(o))
      if (h->HandlesScroll()) return o;
  return nullptr;
}

// Calls f on each handler of the object and does nothing for null. HandlersOf returns its own
// list, so a handler may add components while this loop runs.
template <class F>
void Send(Object* o, F&& f) {
  if (!o) return;
  Ref<Object> keep(o);
  for (PointerHandler* h : HandlersOf(o)) {
    // An earlier handler may have destroyed the object or this component.
    if (!keep.get()) return;
    if (auto* c = dynamic_cast<Component*>(h); c && !c->alive()) continue;
    f(*h);
  }
}

std::string FirstText(Object* o) {
  if (auto* t = o->GetComponentInChildren<Text>()) return t->shown();
  return {};
}

}  // namespace

// Reads the live components rather than the node list, so it holds even when the layout is out of
// date. Null, destroyed and inactive objects give an empty list.
std::vector<PointerHandler*> HandlersOf(Object* o) {
  std::vector<PointerHandler*> out;
  if (!o || !o->alive() || !o->activeInHierarchy()) return out;
  for (auto& c : o->components())
    if (c->alive() && c->enabled())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get())) out.push_back(h);
  return out;
}

// An upright box around the rectangle, larger than the shape itself when it is turned.
Rect UiNode::ScreenRect() const { return TransformedBounds(toScreen, LocalRect()); }

// Tests the clip in screen space, then takes the point back into the node's own units, so turned
// nodes are hit exactly. A node scaled to zero has no inverse and is never hit.
bool UiNode::Contains(Vec2 screen) const {
  if (clipped && !clip.Contains(screen)) return false;
  if (std::fabs(glm::determinant(toScreen)) < 1e-12f) return false;
  Vec2 local = Vec2(glm::inverse(toScreen) * Vec3(screen, 1));
  return LocalRect().Contains(local);
}

UiSystem::UiSystem() : impl_(std::make_unique<Impl>()) {
  if (!gCurrent) gCurrent = this;
}

// Clearing the flag makes callbacks still registered with a world do nothing, as they hold a bare
// this.
UiSystem::~UiSystem() {
  *alive_ = false;
  if (gCurrent == this) gCurrent = nullptr;
}

UiSystem* UiSystem::Current() { return gCurrent; }

// Uninstalls first, so installing twice does not leave two sets of callbacks behind.
void UiSystem::Install(World& world, Input& input) {
  Uninstall();
  world_ = &world;
  input_ = &input;
  gCurrent = this;
  std::weak_ptr<bool> alive = alive_;
  system_ = world.AddSystem(
      Phase::Input,
      [this, alive] {
        if (auto a = alive.lock(); a && *a) ProcessInput();
      },
      -50);
  impl_->endSystem = world.AddSystem(
      Phase::EndOfFrame,
      [this, alive] {
        if (auto a = alive.lock(); a && *a) {
          // Nodes hold plain object pointers, so they are not carried over into the next frame.
          // The stale mark makes the next query lay out again.
          impl_->nodes.clear();
          impl_->index.clear();
          impl_->stale = true;
        }
      },
      1000);
  // Tweens are shared. Only the system that found none creates them, and it alone stops them in
  // Uninstall.
  if (!Tweens::Current()) {
    tweens_ = std::make_unique<Tweens>();
    tweens_->Install(world);
  }
}

// A second call does nothing, since the pointers and handles it tests were cleared by the first.
void UiSystem::Uninstall() {
  if (tweens_) tweens_->Uninstall();
  tweens_.reset();
  if (world_ && system_) world_->RemoveSystem(system_);
  if (world_ && impl_->endSystem) world_->RemoveSystem(impl_->endSystem);
  impl_->endSystem = 0;
  world_ = nullptr;
  system_ = 0;
}

void UiSystem::UpdateLayout() { UpdateLayout(width_, height_); }

void UiSystem::UpdateLayout(int width, int height) {
  // At least 1, so a minimised window does not bring a zero size into the scale arithmetic.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  Impl& im = *impl_;
  // The index holds positions in nodes, so both are emptied together.
  im.nodes.clear();
  im.index.clear();
  im.stale = false;
  Vec2 screen(static_cast<float>(width_), static_cast<float>(height_));
  // World-space canvases first, far to near from the camera, so nearer
  // name tags draw over farther ones.
  std::vector<Canvas*> roots = Canvas::Roots(), worlds;
  // Splits the roots in one pass: the test also copies world-space canvases to worlds, and the
  // order within both groups stays as it was.
  std::erase_if(roots, [&](Canvas* c) {
    if (c->renderMode != Canvas::RenderMode::WorldSpace) return false;
    worlds.push_back(c);
    return true;
  });
  // For a perspective camera w grows with the distance in front of it.
  auto depth = [&](Canvas* c) {
    Vec4 p = im.viewProjection * Vec4(c->transform().position(), 1);
    return p.w;
  };
  std::stable_sort(worlds.begin(), worlds.end(), [&](Canvas* a, Canvas* b) { return depth(a) > depth(b); });
  for (Canvas* c : worlds) {
    auto* rt = c->GetComponent<RectTransform>();
    Vec2 size = rt ? rt->sizeDelta : c->referenceResolution;
    Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
    Transform& t = c->transform();
    c->toWorld_ = t.localToWorld();
    // Text is rasterised at about the size it shows: pixels per unit at the
    // canvas's distance.
    float s = 1;
    if (im.haveCamera) {
      // Projects the canvas origin and a point one unit along its x axis. If they land 1.5 pixels
      // apart, text is rasterised at 1.5 pixels per unit. The usual shift to the screen's middle
      // is left out, as it cancels in the difference.
      Vec4 a = im.viewProjection * c->toWorld_ * Vec4(0, 0, 0, 1);
      Vec4 b = im.viewProjection * c->toWorld_ * Vec4(1, 0, 0, 1);
      if (a.w > 1e-4f && b.w > 1e-4f) {
        Vec2 pa = Vec2(a) / a.w * 0.5f * screen, pb = Vec2(b) / b.w * 0.5f * screen;
        s = Clamp(glm::length(pb - pa), kMinWorldTextScale, kMaxWorldTextScale);
      }
    }
    c->scale_ = s;
    c->size_ = size;
    // blocks is false, so world-space canvases take no presses.
    UiLayoutPass{im, s, &c->toWorld_}(&c->object(), Mat3(1), size, pivot, 1, false, false, {}, true);
  }
  for (Canvas* c : roots) {
    float s = c->ScaleFor(screen);
    c->scale_ = s;
    // The size in canvas units: a screen 1920 wide at scale 1.5 is 1280 units across.
    c->size_ = screen / s;
    auto* rt = c->GetComponent<RectTransform>();
    Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
    // The root's origin is its pivot, in line with how children measure from their parent.
    Mat3 m = Translate(pivot * screen) * RotateScale(0, {s, s});
    UiLayoutPass{im, s}(&c->object(), m, c->size_, pivot, 1, true, false, {}, true);
  }
}

// Lets const queries refill the emptied list, at the last known screen size.
void UiSystem::Fresh() const {
  if (impl_->stale) const_cast<UiSystem*>(this)->UpdateLayout();
}

// The first blocking graphic from the top ends the search, even if no control stands behind it;
// control is then null while graphic is set. Alpha is not looked at, so a faded-out graphic still
// takes presses unless its group stops blocking.
UiSystem::Hit UiSystem::HitTest(Vec2 p) const {
  Fresh();
  const Impl& im = *impl_;
  for (size_t i = im.nodes.size(); i-- > 0;) {
    const UiNode& n = im.nodes[i];
    if (!n.blocks || n.world) continue;
    bool target = (n.image && n.image->raycastTarget) || (n.text && n.text->raycastTarget);
    if (!target || !n.Contains(p)) continue;
    return {n.object, HandlerObject(n.object, im)};
  }
  return {};
}

bool UiSystem::PointHits(Object* control, Vec2 p, Object** cover) const {
  Hit h = HitTest(p);
  if (cover) *cover = h.control ? h.control : h.graphic;
  return control && h.control == control;
}

// In pixels, cut to the masks around the object and to the screen. An object that is null or was
// not laid out gives an empty rectangle.
Rect UiSystem::VisibleRect(Object* o) const {
  Fresh();
  const Impl& im = *impl_;
  auto it = o ? im.index.find(o) : im.index.end();
  if (it == im.index.end()) return {};
  const UiNode& n = im.nodes[it->second];
  Rect r = n.ScreenRect();
  if (n.clipped) r = r.Intersect(n.clip);
  return r.Intersect({{0, 0}, {static_cast<float>(width_), static_cast<float>(height_)}});
}

// The middle of the part that shows, so a row scrolled halfway out is pressed on its visible half.
Vec2 UiSystem::ControlCenter(Object* o) const { return VisibleRect(o).center(); }

// Needs at least one pixel each way after clipping. Being covered by something else does not count
// here; Reach tests for that with PointHits.
bool UiSystem::IsVisible(Object* o) const {
  Fresh();
  const Impl& im = *impl_;
  auto it = o ? im.index.find(o) : im.index.end();
  if (it == im.index.end()) return false;
  if (im.nodes[it->second].alpha <= kVisibleAlpha || im.nodes[it->second].world) return false;
  Vec2 s = VisibleRect(o).size();
  return s.x >= 1 && s.y >= 1;
}

std::vector<UiSystem::ControlInfo> UiSystem::VisibleControls() const {
  Fresh();
  std::vector<ControlInfo> out;
  for (const UiNode& n : impl_->nodes) {
    if (!n.handler || !IsVisible(n.object)) continue;
    ControlInfo c;
    c.name = n.object->name;
    auto* sel = n.object->GetComponent<Selectable>();
    // A scroll view's first text is one of its rows, not its own.
    bool list = n.object->GetComponent<ScrollView>() != nullptr;
    c.text = sel ? sel->Label() : list ? std::string() : FirstText(n.object);
    c.interactable = sel ? sel->IsInteractable() : true;
    c.rect = VisibleRect(n.object);
    c.object = n.object;
    out.push_back(std::move(c));
  }
  return out;
}

// Names may repeat. A visible match wins over an earlier hidden one, and the first hidden one is
// returned only when none is visible.
Object* UiSystem::FindControl(std::string_view name) const {
  Fresh();
  Object* any = nullptr;
  for (const UiNode& n : impl_->nodes) {
    if (!n.handler || n.object->name != name) continue;
    if (IsVisible(n.object)) return n.object;
    if (!any) any = n.object;
  }
  return any;
}

Object* UiSystem::FindUiObject(std::string_view name) const {
  Fresh();
  Object* any = nullptr;
  for (const UiNode& n : impl_->nodes) {
    if (n.object->name != name) continue;
    if (IsVisible(n.object)) return n.object;
    if (!any) any = n.object;
  }
  return any;
}

// Goes through the enclosing scroll views from the inside out. The layout is renewed around each
// step, because an outer view has to see where the inner one moved the object.
void UiSystem::ScrollIntoView(Object* o) {
  if (!o) return;
  auto* rt = o->GetComponent<RectTransform>();
  if (!rt) return;
  for (Object* p = o->parent(); p; p = p->parent())
    if (auto* sv = p->GetComponent<ScrollView>(); sv && sv->isActiveAndEnabled()) {
      UpdateLayout();
      sv->ScrollTo(rt);
      UpdateLayout();
    }
}

// Finds a control and a point where a press would land on it, scrolling if needed. problem is set
// when one of the steps fails, and control may be set even then.
UiSystem::Target UiSystem::Reach(std::string_view name) {
  Target t;
  UpdateLayout();
  t.control = FindControl(name);
  if (!t.control) {
    t.problem = Cat("no control named ", name);
    return t;
  }
  if (!IsVisible(t.control)) ScrollIntoView(t.control);
  if (!IsVisible(t.control)) {
    t.problem = Cat(name, " is hidden");
    return t;
  }
  t.point = ControlCenter(t.control);
  Object* cover = nullptr;
  if (!PointHits(t.control, t.point, &cover))
    t.problem = cover ? Cat(name, " is covered by ", cover->name) : Cat(name, " does not take presses");
  return t;
}

InputField* UiSystem::focusedField() const { return impl_->focus.get(); }

// The new field is stored before the old one ends its edit, so code called from EndEdit already
// sees the change. Setting the same field again does nothing and does not restart the edit.
void UiSystem::SetFocus(InputField* f) {
  InputField* old = impl_->focus.get();
  if (old == f) return;
  impl_->focus = f;
  if (old) old->EndEdit();
  if (f) f->BeginEdit(world_ ? world_->time().unscaledTime : 0);
  if (input_) input_->SetTextFocus(f != nullptr);
}

// Runs once per frame on a fresh layout. Fingers come first, then hover, the wheel, keys and pad,
// and last the focused field, so a press that moves the focus decides where this frame's typing
// goes.
void UiSystem::ProcessInput() {
  if (!input_) return;
  Input& in = *input_;
  UpdateLayout(in.screenWidth(), in.screenHeight());
  Impl& im = *impl_;

  // Fingers and the mouse.
  for (size_t i = 0; i < in.fingers().size(); ++i) {
    Finger& f = in.fingers()[i];
    if (f.pressed) {
      Hit h = HitTest(f.position);
      // Any graphic claims the finger, even one without a control.
      f.onUi = h.graphic != nullptr;
      InputField* focus = im.focus.get();
      // A press elsewhere ends the edit before the pressed control hears of it.
      if (focus && h.control != &focus->object()) SetFocus(nullptr);
      Impl::Press pr;
      pr.pointer = f.id;
      pr.target = h.control;
      // Kept beside the control because a drag is looked up from the graphic that was touched,
      // which may have no control of its own.
      pr.hit = h.graphic;
      pr.pressPos = pr.lastPos = f.position;
      im.presses.push_back(pr);
      PointerEvent e{f.id, f.position, {0, 0}, f.position};
      Send(h.control, [&](PointerHandler& hd) { hd.OnPointerDown(e); });
    }
    // Looked up after the push above, so a finger that goes down and up within one frame still
    // gets its click.
    auto it =
        std::find_if(im.presses.begin(), im.presses.end(), [&](auto& p) { return p.pointer == f.id && !p.fromKey; });
    if (it == im.presses.end()) continue;
    Impl::Press& pr = *it;
    if (f.position != pr.lastPos) {
      PointerEvent e{f.id, f.position, f.position - pr.lastPos, pr.pressPos};
      pr.lastPos = f.position;
      // A control that drags itself (slider, stick) follows at once; a drag
      // taken over from a button (a scroll view) waits for a clear move.
      Object* d = pr.dragging ? nullptr : DragObject(pr.hit.get());
      bool own = d && d == pr.target.get();
      // A move of (6, 8) is exactly 10 long and still waits; (6, 9) is about 10.8 and starts the
      // drag.
      if (d && (own || glm::length(f.position - pr.pressPos) > kDragThreshold)) {
        pr.dragging = true;
        pr.dragTarget = d;
        // The button that loses its finger gets a cancelled release, and the flag keeps the real
        // release from sending it another one or a click.
        if (pr.target.get() && !own) {
          PointerEvent up = e;
          up.cancelled = true;
          pr.cancelled = true;
          Send(pr.target.get(), [&](PointerHandler& hd) { hd.OnPointerUp(up); });
        }
        Send(d, [&](PointerHandler& hd) { hd.OnBeginDrag(e); });
      }
      if (pr.dragging) Send(pr.dragTarget.get(), [&](PointerHandler& hd) { hd.OnDrag(e); });
    }
    if (f.released) {
      // Copied and removed before any handler runs, since the erase ends both it and pr.
      Impl::Press done = pr;
      im.presses.erase(it);
      PointerEvent e{f.id, f.position, {0, 0}, done.pressPos};
      if (done.dragging) Send(done.dragTarget.get(), [&](PointerHandler& hd) { hd.OnEndDrag(e); });
      if (!done.cancelled && done.target.get()) {
        Object* t = done.target.get();
        Send(t, [&](PointerHandler& hd) { hd.OnPointerUp(e); });
        // The release may have moved or hidden things. A click needs the same control to be alive
        // still and under the finger in the new layout.
        UpdateLayout(in.screenWidth(), in.screenHeight());
        if (done.target.get() && PointHits(done.target.get(), f.position))
          Send(done.target.get(), [&](PointerHandler& hd) { hd.OnPointerClick(e); });
      }
    }
  }
  // Presses whose finger is gone (released everything) end without a click.
  std::erase_if(im.presses, [&](Impl::Press& p) {
    if (p.fromKey || in.finger(p.pointer)) return false;
    PointerEvent e{p.pointer, p.lastPos, {0, 0}, p.pressPos};
    e.cancelled = true;
    if (!p.cancelled) Send(p.target.get(), [&](PointerHandler& hd) { hd.OnPointerUp(e); });
    return true;
  });

  // Hover follows the mouse.
  {
    Object* now = HitTest(in.mousePosition()).control;
    Object* before = im.hovered.get();
    if (now != before) {
      PointerEvent e{0, in.mousePosition()};
      // The old control hears the exit before the new one hears the enter.
      Send(before, [&](PointerHandler& hd) { hd.OnPointerExit(e); });
      im.hovered = now;
      Send(now, [&](PointerHandler& hd) { hd.OnPointerEnter(e); });
    }
  }

  if (in.wheel() != 0) {
    Hit h = HitTest(in.mousePosition());
    in.wheelOnUi = h.graphic != nullptr;
    if (Object* s = ScrollObject(h.graphic)) {
      float w = in.wheel();
      Vec2 p = in.mousePosition();
      Send(s, [&](PointerHandler& hd) { hd.OnScroll(w, p); });
    }
  }

  // Keys and pad buttons press their controls as a finger would.
  std::vector<Ref<Object>> bound;
  if (!in.textFocus())
    for (const UiNode& n : im.nodes) {
      auto* sel = n.handler ? n.object->GetComponent<Selectable>() : nullptr;
      if (sel && (!sel->keys.empty() || !sel->padButtons.empty())) bound.emplace_back(n.object);
    }
  // With edge set it asks for a key that went down this frame, otherwise for one that is down. A
  // control that is hidden, or typing in a field, counts as not held, which ends a running press.
  auto held = [&](Object* o, bool edge) {
    auto* sel = o ? o->GetComponent<Selectable>() : nullptr;
    if (!sel || in.textFocus() || !IsVisible(o)) return false;
    for (auto& k : sel->keys)
      if (edge ? in.GetKeyDown(k) : in.GetKey(k)) return true;
    for (auto& b : sel->padButtons)
      if (edge ? in.GetPadButtonDown(b) : in.GetPadButton(b)) return true;
    return false;
  };
  // Releases are handled before new presses. The index stays put after an erase, as the next press
  // moves into that place.
  for (size_t i = 0; i < im.presses.size();) {
    Impl::Press& p = im.presses[i];
    if (!p.fromKey || held(p.target.get(), false)) {
      ++i;
      continue;
    }
    Impl::Press done = p;
    im.presses.erase(im.presses.begin() + static_cast<ptrdiff_t>(i));
    Object* t = done.target.get();
    PointerEvent e{done.pointer, ControlCenter(t), {0, 0}, done.pressPos, true};
    // A control that vanished while its key was down gets a cancelled release and no click.
    bool still = t && IsVisible(t);
    e.cancelled = !still;
    Send(t, [&](PointerHandler& hd) { hd.OnPointerUp(e); });
    if (still && done.target.get()) Send(done.target.get(), [&](PointerHandler& hd) { hd.OnPointerClick(e); });
  }
  for (Ref<Object>& r : bound) {
    Object* o = r.get();
    if (!o || !held(o, true)) continue;
    // A second key bound to the same control does not press it again while the first is held.
    bool already =
        std::any_of(im.presses.begin(), im.presses.end(), [&](auto& p) { return p.fromKey && p.target == o; });
    if (already) continue;
    Impl::Press pr;
    // Counts down, so every key press has an id different from the one before.
    pr.pointer = im.nextKeyPointer--;
    pr.target = o;
    pr.fromKey = true;
    pr.pressPos = pr.lastPos = ControlCenter(o);
    im.presses.push_back(pr);
    PointerEvent e{pr.pointer, pr.pressPos, {0, 0}, pr.pressPos, true};
    Send(o, [&](PointerHandler& hd) { hd.OnPointerDown(e); });
  }

  // The focused field takes the typing.
  if (InputField* f = im.focus.get()) {
    // A field that was disabled while being edited gives up the focus instead of going on reading
    // keys.
    if (!f->isActiveAndEnabled() || !f->IsInteractable())
      SetFocus(nullptr);
    else
      f->HandleKeys();
  }
  // Set again each frame, because the field may have been destroyed without a call to SetFocus.
  in.SetTextFocus(im.focus.get() != nullptr);
}

// Until this is called, Render passes no camera and world-space canvases are not drawn. Layout
// uses it as well, for their order and text size, so it belongs before Render.
void UiSystem::SetViewProjection(const Mat4& vp) {
  impl_->viewProjection = vp;
  impl_->haveCamera = true;
}

// Lays out again to show what changed since input was handled. The renderer is created on the
// first call, when a GL context must be current. If its shader failed it is kept and not tried
// again, and nothing is drawn.
void UiSystem::Render(int width, int height) {
  UpdateLayout(width, height);
  Impl& im = *impl_;
  if (!im.renderer) im.renderer = std::make_unique<UiRenderer>();
  if (!im.renderer->ok()) return;
  im.renderer->Draw(im.nodes, width_, height_, *this, im.haveCamera ? &im.viewProjection : nullptr);
}

}  // namespace ravik

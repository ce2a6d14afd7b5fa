// Shared by the interface's sources: what a layout pass leaves for the input
// step, the hit tests and the renderer. Not for use outside engine/ui.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/ui_system.hpp"

namespace ravik {

struct UiNode {
  Object* object = nullptr;
  RectTransform* rt = nullptr;  // null: fills its parent
  Mat3 toScreen{1};
  Vec2 size{0};
  Vec2 pivot{0.5f};
  float scale = 1;  // canvas pixels per unit
  float alpha = 1;
  bool blocks = true;
  bool clipped = false;
  Rect clip;  // screen pixels, when clipped
  Image* image = nullptr;
  Text* text = nullptr;
  bool handler = false;         // has an enabled PointerHandler
  const Mat4* world = nullptr;  // world-space canvas: canvas plane to world; toScreen maps into that plane

  Rect LocalRect() const { return {-pivot * size, (Vec2(1) - pivot) * size}; }
  Rect ScreenRect() const;
  bool Contains(Vec2 screen) const;
};

class UiRenderer;

struct UiSystem::Impl {
  std::vector<UiNode> nodes;  // draw order
  std::unordered_map<const Object*, size_t> index;
  struct Press {
    int pointer = 0;
    Ref<Object> target;  // got the down
    Ref<Object> hit;     // the graphic that was hit
    Ref<Object> dragTarget;
    Vec2 pressPos{0}, lastPos{0};
    bool dragging = false;
    bool cancelled = false;
    bool fromKey = false;
  };
  std::vector<Press> presses;
  Ref<Object> hovered;
  Ref<InputField> focus;
  std::unique_ptr<UiRenderer> renderer;
  Mat4 viewProjection{1};
  bool haveCamera = false;
  int nextKeyPointer = -1;
  // The nodes hold plain pointers, good until the frame's destruction: at
  // the end of every frame they are dropped and the next question lays out
  // afresh.
  bool stale = true;
  int endSystem = 0;
};

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  bool ok() const { return ok_; }
  void Draw(const std::vector<UiNode>& nodes, int width, int height, UiSystem& ui, const Mat4* viewProjection);

 private:
  struct Gl;
  std::unique_ptr<Gl> gl_;
  bool ok_ = false;
};

// Every enabled PointerHandler on an object.
std::vector<PointerHandler*> HandlersOf(Object* o);
// Text placement inside a rectangle, shared by drawing and the caret.
struct TextPlacement {
  std::shared_ptr<const TextLayout> layout;
  float k = 1;               // local units per layout pixel
  float firstBaseline;       // local y
  std::vector<float> lineX;  // local x of each line's start
};
TextPlacement PlaceText(const Text& t, const Rect& local, float scale);

}  // namespace ravik

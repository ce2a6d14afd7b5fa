// Draws the interface with OpenGL ES 3.0: one streamed vertex buffer of
// quads, batched by texture and clip rectangle. Rounded corners and fills
// are cut in the fragment shader, so a panel is one quad at any size.
#include <GLES3/gl3.h>

#include <cstring>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/core/text.hpp"
#include "engine/render/context.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui_internal.hpp"

namespace ravik {

namespace {

constexpr int kAtlasSize = 1024;
constexpr int kGlyphPad = 1;

// The locations here pair with the attr calls in the constructor, so a change to one needs the
// other. Positions arrive in pixels with y upwards: on a screen 800 wide, x = 0 becomes -1, 400
// becomes 0 and 800 becomes 1.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
layout(location = 6) in vec4 aOutline;
layout(location = 7) in vec2 aOutlineWidth;  // outline, ring
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec4 vFill;
out vec4 vOutline;
out vec2 vOutlineWidth;
void main() {
  vUv = aUv; vColor = aColor; vLocal = aLocal; vShape = aShape; vFill = aFill;
  vOutline = aOutline; vOutlineWidth = aOutlineWidth;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The colour is settled first, then the edge, then the fill. vLocal is measured from the middle of
// the rectangle. A rounded bar filled along an axis shrinks its box instead of being cut: with
// half width 50 and amount 0.25 from the left, len is 25, the centre moves to -37.5 and the half
// width becomes 12.5, so the filled end is round too. The later fill step is skipped by setting m
// to 0.
const char* kFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTex;
uniform int uSrgb;  // 1: the texture decodes sRGB to linear; encode it back for the screen
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;   // half width, half height, corner radius, mode (0 picture, 1 glyph, 2 plain colour)
in vec4 vFill;    // amount, method (0 none, 1 horizontal, 2 vertical, 3 radial), origin, clockwise
in vec4 vOutline;
in vec2 vOutlineWidth;  // canvas units inside the edge: the outline, and the ring (0 solid)
out vec4 outColor;
const float PI = 3.14159265;
void main() {
  // Derivatives outside any branch: canvas units per pixel, for smooth edges.
  vec2 fw = fwidth(vLocal);
  float aa = max(max(fw.x, fw.y), 1e-4);
  // Per-quad branches (the same for every fragment of a quad) keep the
  // software rasteriser from paying for what a quad does not use.
  vec4 c = vColor;
  if (vShape.w < 1.5) {
    vec4 t = texture(uTex, vUv);
    if (vShape.w > 0.5) t = vec4(1.0, 1.0, 1.0, t.r);
    else if (uSrgb == 1) t.rgb = mix(t.rgb * 12.92, 1.055 * pow(t.rgb, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, t.rgb));
    c *= t;
  }
  float r = vShape.z;
  int m = int(vFill.y + 0.5);
  vec2 centre = vec2(0.0), halfSize = vShape.xy;
  if (r > 0.0 && (m == 1 || m == 2)) {
    // A rounded bar filled along an axis keeps a rounded end: the box is
    // the filled part, not the whole.
    int ax = m == 1 ? 0 : 1;
    float full = vShape[ax] * 2.0, len = full * clamp(vFill.x, 0.0, 1.0);
    if (len <= 0.0) discard;
    float start = vFill.z > 0.5 ? vShape[ax] - len : -vShape[ax];
    centre[ax] = start + len * 0.5;
    halfSize[ax] = len * 0.5;
    r = min(r, min(halfSize.x, halfSize.y));
    m = 0;
  }
  if (r > 0.0 || vOutlineWidth.x > 0.0 || vOutlineWidth.y > 0.0) {
    vec2 p = abs(vLocal - centre);
    // Well inside a solid shape nothing changes: most of a panel's area.
    float margin = max(r, vOutlineWidth.x) + 2.0 * aa;
    bool inside = vOutlineWidth.y <= 0.0 && p.x < halfSize.x - margin && p.y < halfSize.y - margin;
    if (!inside) {
      vec2 q = p - halfSize + vec2(r);
      float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
      // A ring keeps only a band inside the edge (a dial's track, a frame).
      if (vOutlineWidth.y > 0.0) d = abs(d + vOutlineWidth.y * 0.5) - vOutlineWidth.y * 0.5;
      if (vOutlineWidth.x > 0.0) c = mix(c, vOutline, clamp(0.5 + (d + vOutlineWidth.x) / aa, 0.0, 1.0));
      c.a *= clamp(0.5 - d / aa, 0.0, 1.0);
    }
  }
  if (m != 0) {
    vec2 n = vLocal / max(vShape.xy, vec2(1e-4)) * 0.5 + 0.5;
    float k;
    if (m == 1) k = vFill.z > 0.5 ? 1.0 - n.x : n.x;
    else if (m == 2) k = vFill.z > 0.5 ? 1.0 - n.y : n.y;
    else {
      float o = vFill.z < 0.5 ? -0.5 * PI : vFill.z < 1.5 ? 0.0 : vFill.z < 2.5 ? 0.5 * PI : PI;
      float a = atan(vLocal.y, vLocal.x);
      float turn = vFill.w > 0.5 ? o - a : a - o;
      k = mod(turn, 2.0 * PI) / (2.0 * PI);
    }
    if (k > vFill.x || vFill.x <= 0.0) discard;
  }
  if (c.a <= 0.0) discard;
  outColor = c;
}
)";

// One corner of a quad as the vertex attributes read it. GL has no per-quad data here, so shape,
// fill and outline are repeated on the four corners, and only position, uv and lx, ly differ
// between them. Fields read together as one vec4, such as hw, hh, radius and mode, must stay
// adjacent and in this order.
struct Vertex {
  float x, y, u, v;
  uint8_t rgba[4];
  float lx, ly;
  float hw, hh, radius, mode;
  float fill, method, origin, clockwise;
  uint8_t outline[4];
  float outlineWidth, ringWidth;
};

// The size is rounded to whole pixels, so text at 15.6 and at 16.2 shares the entry for 16, drawn
// at whichever size asked first.
struct GlyphKey {
  uint8_t face;
  uint32_t glyph;
  uint16_t px;
  bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
  size_t operator()(const GlyphKey& k) const { return (size_t(k.glyph) * 131 + k.px) * 7 + k.face; }
};
// Size and offsets are in raster pixels, the uv corners in atlas fractions. A width of 0 marks a
// glyph with nothing to draw, which Draw skips.
struct AtlasGlyph {
  int w = 0, h = 0, left = 0, top = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// The shader name is returned even when compiling failed. The program then fails to link, and that
// check in the constructor is what stops the renderer.
GLuint Compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(Cat("ui: shader did not compile: ", log));
  }
  return s;
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255)); }

}  // namespace

// Names start at 0, so the destructor can tell what was created when the constructor gave up
// early.
struct UiRenderer::Gl {
  GLuint program = 0, vao = 0, vbo = 0, white = 0, atlas = 0;
  GLint uScreen = -1, uTex = -1, uSrgb = -1;
  std::vector<Vertex> verts;
  struct Batch {
    GLuint tex;
    bool srgb;  // the texture holds sRGB colours, which sample as linear
    bool clipped;
    Rect clip;
    // Both count vertices in verts, not quads.
    size_t first, count;
  };
  std::vector<Batch> batches;
  // Cleared together with atlasPixels, since the entries point into it.
  std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash> glyphs;
  // Glyphs are packed in rows: the next free column, the bottom of the current row, and the
  // tallest glyph in it so far.
  int shelfX = 0, shelfY = 0, shelfH = 0;
  // A copy of the atlas on the CPU side. Glyphs are written here while quads are built, and the
  // changed rows go to the texture once, before drawing.
  std::vector<uint8_t> atlasPixels;
  int dirtyLow = kAtlasSize, dirtyHigh = 0;  // rows to upload
  bool flushed = false;                      // the atlas started over while this frame's glyphs were placed
  // Starts a new batch only when the texture, its colour decoding or the clip differs from the
  // last one. Only the last batch is compared, because joining an earlier one would change what
  // draws over what. It must be called before Quad, and may leave a batch with no quads, which
  // Draw passes over.
  void Batch(GLuint tex, const UiNode& n, bool srgb = false) {
    if (batches.empty() || batches.back().tex != tex || batches.back().srgb != srgb ||
        batches.back().clipped != n.clipped || (n.clipped && !(batches.back().clip == n.clip)))
      batches.push_back({tex, srgb, n.clipped, n.clip, verts.size(), 0});
  }
  // Corners must come in order around the quad, as they are split into triangles 0-1-2 and 0-2-3.
  // Without an index buffer that makes six vertices, with corners 0 and 2 stored twice.
  void Quad(const Vertex (&q)[4]) {
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) verts.push_back(q[i]);
    batches.back().count += 6;
  }

  // Finds a glyph or rasterises it into the atlas. The pointer survives later inserts, as
  // unordered_map does not move its elements, but not a restart of the atlas, so callers use it
  // before asking for the next glyph.
  const AtlasGlyph* Glyph(FontFace face, uint32_t glyph, float px) {
    GlyphKey key{static_cast<uint8_t>(face), glyph, static_cast<uint16_t>(std::lround(px))};
    if (auto it = glyphs.find(key); it != glyphs.end()) return &it->second;
    GlyphBitmap bm;
    AtlasGlyph g;
    // A failure is stored as an empty glyph, so it is not rasterised again every frame.
    if (!RenderGlyph(face, glyph, px, bm)) return &glyphs.emplace(key, g).first->second;
    g.w = bm.width;
    g.h = bm.height;
    g.left = bm.left;
    g.top = bm.top;
    if (g.w > 0 && g.h > 0) {
      // The row is full, so the next begins above its tallest glyph. At shelfX 1000 a glyph 30
      // wide needs 1031 columns, more than 1024, and moves to column 0.
      if (shelfX + g.w + kGlyphPad > kAtlasSize) {
        shelfX = 0;
        shelfY += shelfH + kGlyphPad;
        shelfH = 0;
      }
      if (shelfY + g.h + kGlyphPad > kAtlasSize || g.w + kGlyphPad > kAtlasSize) {
        // Full: start over; the frame's text is placed again (see Draw).
        glyphs.clear();
        // Old pixels must go, or linear filtering would pick up their remains in the gaps between
        // new glyphs. That is also why all rows are marked for upload below.
        std::fill(atlasPixels.begin(), atlasPixels.end(), 0);
        shelfX = shelfY = shelfH = 0;
        flushed = true;
        dirtyLow = 0;
        dirtyHigh = kAtlasSize;
        // A glyph larger than the whole atlas gets an empty entry. It is added after the clear, so
        // placing the frame again finds it and does not start the atlas over a second time for it.
        if (g.w + kGlyphPad > kAtlasSize || g.h + kGlyphPad > kAtlasSize)
          return &glyphs.emplace(key, AtlasGlyph{}).first->second;
      }
      // Rows are stored bottom-up in GL; keep the bitmap's top at v1.
      for (int y = 0; y < g.h; ++y)
        std::memcpy(&atlasPixels[static_cast<size_t>(shelfY + g.h - 1 - y) * kAtlasSize + shelfX],
                    &bm.alpha[static_cast<size_t>(y) * g.w], static_cast<size_t>(g.w));
      // v0 is the glyph's bottom edge and v1 its top. A glyph 12 wide at column 100 spans u from
      // 100/1024 to 112/1024.
      g.u0 = static_cast<float>(shelfX) / kAtlasSize;
      g.v0 = static_cast<float>(shelfY) / kAtlasSize;
      g.u1 = static_cast<float>(shelfX + g.w) / kAtlasSize;
      g.v1 = static_cast<float>(shelfY + g.h) / kAtlasSize;
      // The spare column keeps linear filtering at a glyph's edge from reading its neighbour.
      shelfX += g.w + kGlyphPad;
      shelfH = std::max(shelfH, g.h);
      // Only a range of rows is tracked, so glyphs added on two distant rows upload everything
      // between them as well.
      dirtyLow = std::min(dirtyLow, shelfY);
      dirtyHigh = std::max(dirtyHigh, shelfY + g.h);
    }
    return &glyphs.emplace(key, g).first->second;
  }
};

// Needs a current GL context. ok_ is set at the very end, so a program that did not link leaves it
// unset and nothing after the link is created.
UiRenderer::UiRenderer() : gl_(std::make_unique<Gl>()) {
  Gl& g = *gl_;
  GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
  g.program = glCreateProgram();
  glAttachShader(g.program, vs);
  glAttachShader(g.program, fs);
  glLinkProgram(g.program);
  // Attached shaders are only marked here, and GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(g.program, GL_LINK_STATUS, &linked);
  if (!linked) {
    Log::Error("ui: the interface shader did not link; the interface will not draw");
    return;
  }
  g.uScreen = glGetUniformLocation(g.program, "uScreen");
  g.uTex = glGetUniformLocation(g.program, "uTex");
  g.uSrgb = glGetUniformLocation(g.program, "uSrgb");
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  // Records one attribute in the bound vertex array, reading from the bound buffer. Both must be
  // bound before the calls below.
  auto attr = [](GLuint i, int n, GLenum type, bool norm, size_t off) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, n, type, norm, sizeof(Vertex), reinterpret_cast<const void*>(off));
  };
  attr(0, 2, GL_FLOAT, false, offsetof(Vertex, x));
  attr(1, 2, GL_FLOAT, false, offsetof(Vertex, u));
  // Normalised, so the bytes 0 to 255 reach the shader as 0 to 1.
  attr(2, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, rgba));
  attr(3, 2, GL_FLOAT, false, offsetof(Vertex, lx));
  attr(4, 4, GL_FLOAT, false, offsetof(Vertex, hw));
  attr(5, 4, GL_FLOAT, false, offsetof(Vertex, fill));
  attr(6, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, outline));
  attr(7, 2, GL_FLOAT, false, offsetof(Vertex, outlineWidth));
  glBindVertexArray(0);

  // Stands in where an image has no texture, so plain colours go through the same batches as
  // pictures.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &g.white);
  glBindTexture(GL_TEXTURE_2D, g.white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps. With a single level the texture would be
  // incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  g.atlasPixels.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  glGenTextures(1, &g.atlas);
  glBindTexture(GL_TEXTURE_2D, g.atlas);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, g.atlasPixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  ok_ = true;
}

// Deleting GL names needs the context to be current still.
UiRenderer::~UiRenderer() {
  Gl& g = *gl_;
  if (g.atlas) glDeleteTextures(1, &g.atlas);
  if (g.white) glDeleteTextures(1, &g.white);
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (g.program) glDeleteProgram(g.program);
}

// Works in three steps: emit turns nodes into vertices and batches, changed atlas rows are
// uploaded, then the batches are drawn in order. Nodes are taken in list order, so later ones
// cover earlier ones.
void UiRenderer::Draw(const std::vector<UiNode>& nodes, int width, int height, UiSystem& ui, const Mat4* vp) {
  Gl& g = *gl_;
  // Textures upload through the render layer, which must know a context is current.
  if (!RenderContext::attached()) RenderContext::Attach();
  g.verts.clear();
  g.batches.clear();
  Vec2 screen(static_cast<float>(width), static_cast<float>(height));
  const Rect whole{{0, 0}, screen};
  // May run twice in one frame, so apart from the glyph cache it only appends to verts and
  // batches, which are emptied before the second run.
  auto emit = [&] {
    for (const UiNode& n : nodes) {
      if (n.alpha <= 0) continue;
      // World-space nodes cannot be projected without a camera.
      if (n.world && !vp) continue;
      // Nothing of it would show: off screen or outside its mask.
      if (!n.world) {
        Rect sr = n.ScreenRect();
        if (!sr.Overlaps(whole) || (n.clipped && !sr.Overlaps(n.clip))) continue;
      }
      Rect lr = n.LocalRect();
      Vec2 half = lr.size() * 0.5f, mid = lr.center();
      bool behind = false;  // a world-space quad with a corner behind the camera is left out
      // These three are read by corner through its reference capture, so they must be set before
      // the corners of a quad are built.
      Color outline = Color::Clear();
      float outlineWidth = 0, ringWidth = 0;
      // Takes a point in the node's own units to pixels. For a world-space node toScreen only
      // reaches the canvas plane, and the camera does the rest: after the division by w, 0.5 on a
      // screen 1000 wide lands at (0.25 + 0.5) * 1000 = 750. The offset from the middle of lr goes
      // along for the shader, which measures edges and fills with it.
      auto corner = [&](Vec2 local, Vec2 uv, const Color& c, Vec4 shape, Vec4 fill) {
        Vec2 s = Vec2(n.toScreen * Vec3(local, 1));
        if (n.world) {
          Vec4 clip = *vp * (*n.world * Vec4(s, 0, 1));
          // The clamp below only avoids dividing by zero or a negative w; the resulting position
          // is never drawn, as the caller drops the quad.
          if (clip.w <= 1e-4f) behind = true;
          s = (Vec2(clip) / std::max(clip.w, 1e-4f) * 0.5f + 0.5f) * screen;
        }
        Vec2 centre = lr.center();
        Vertex v{s.x,
                 s.y,
                 uv.x,
                 uv.y,
                 {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)},
                 local.x - centre.x,
                 local.y - centre.y,
                 shape.x,
                 shape.y,
                 shape.z,
                 shape.w,
                 fill.x,
                 fill.y,
                 fill.z,
                 fill.w,
                 {Byte(outline.r), Byte(outline.g), Byte(outline.b), Byte(outline.a)},
                 outlineWidth,
                 ringWidth};
        return v;
      };
      if (Image* img = n.image) {
        Color c = img->color;
        c = {c.r * img->tint.r, c.g * img->tint.g, c.b * img->tint.b, c.a * img->tint.a * n.alpha};
        // Shrinks the rectangle around its middle to the shape of the part of the texture shown. A
        // 200 by 100 picture in a 300 by 100 rectangle has aspect 2 against 3, so it becomes 200
        // by 100.
        if (img->preserveAspect && img->texture && img->texture->height() > 0 && img->uvRect.w > 0) {
          float aspect = img->texture->width() * img->uvRect.z / (img->texture->height() * img->uvRect.w);
          Vec2 sz = lr.size();
          Vec2 fit = sz.x / std::max(sz.y, 1e-6f) > aspect ? Vec2(sz.y * aspect, sz.y) : Vec2(sz.x, sz.x / aspect);
          lr = {mid - fit * 0.5f, mid + fit * 0.5f};
          half = fit * 0.5f;
        }
        if (c.a > 0 && lr.size().x > 0 && lr.size().y > 0) {
          GLuint tex = 0;
          bool srgb = false;
          if (img->texture) {
            // A textureHandle callback, when set, decides which GL texture is drawn in place of
            // the image's own.
            tex = ui.textureHandle ? ui.textureHandle(*img->texture) : img->texture->glHandle();
            srgb = img->texture->srgb;
          }
          if (!tex) {
            tex = g.white;
            srgb = false;
          }
          g.Batch(tex, n, srgb);
          ringWidth = std::max(0.f, img->ringWidth);
          if (img->outlineWidth > 0) {
            outline = img->outlineColor;
            outline.a *= n.alpha;
            outlineWidth = img->outlineWidth;
          }
          // No more than half the shorter side: radius 50 on a 100 by 40 box becomes 20, which
          // gives a bar with round ends.
          float r = std::min(img->cornerRadius, std::min(half.x, half.y));
          Vec4 shape{half.x, half.y, std::max(r, 0.f), tex == g.white ? 2.f : 0.f};  // plain colour skips the sample
          Vec4 fill{Clamp01(img->fillAmount), static_cast<float>(img->fillMethod), static_cast<float>(img->fillOrigin),
                    img->fillClockwise ? 1.f : 0.f};
          Vec4 uv = img->uvRect;
          // Edges of the slices along each axis, in local units and in uv.
          float xs[4] = {lr.min.x, lr.min.x, lr.max.x, lr.max.x}, ys[4] = {lr.min.y, lr.min.y, lr.max.y, lr.max.y};
          float us[4] = {uv.x, uv.x, uv.x + uv.z, uv.x + uv.z}, vs[4] = {uv.y, uv.y, uv.y + uv.w, uv.y + uv.w};
          // With no border one quad spans edges 0 to 3. With a border each of the nine cells spans
          // one step, so the corners keep their size while the middle stretches.
          int cells = 1;
          if (img->texture && img->border != Vec4(0) && img->texture->width() > 0 && img->texture->height() > 0) {
            cells = 3;
            float tw = static_cast<float>(img->texture->width()), th = static_cast<float>(img->texture->height());
            // borderScale changes the size on screen only. The uv edges further down use the
            // unscaled border, since that part is measured in texture pixels.
            Vec4 b = img->border * img->borderScale;  // units
            // Borders wider than the rectangle shrink together.
            float fx = std::min(1.f, lr.size().x / std::max(b.x + b.z, 1e-6f));
            // Borders of 30 and 30 on a side of 40 give a factor of 40 / 60, so both become 20 and
            // the middle cell has no size left.
            float fy = std::min(1.f, lr.size().y / std::max(b.y + b.w, 1e-6f));
            xs[1] = lr.min.x + b.x * fx;
            xs[2] = lr.max.x - b.z * fx;
            ys[1] = lr.min.y + b.y * fy;
            ys[2] = lr.max.y - b.w * fy;
            us[1] = uv.x + img->border.x / tw;
            us[2] = uv.x + uv.z - img->border.z / tw;
            vs[1] = uv.y + img->border.y / th;
            vs[2] = uv.y + uv.w - img->border.w / th;
          }
          for (int cy = 0; cy < 3; ++cy)
            for (int cx = 0; cx < 3; ++cx) {
              int x0 = cells == 1 ? 0 : cx, x1 = cells == 1 ? 3 : cx + 1;
              int y0 = cells == 1 ? 0 : cy, y1 = cells == 1 ? 3 : cy + 1;
              if (cells == 1 && (cx || cy)) continue;
              // Leaves out cells with no area, such as those of a side without a border.
              if (xs[x1] <= xs[x0] || ys[y1] <= ys[y0]) continue;
              behind = false;
              // All cells carry the same shape and fill, and their offsets are from the middle of
              // the whole picture. Rounded corners, outlines and fills therefore run across the
              // slices as if they were one quad.
              Vertex q[4] = {corner({xs[x0], ys[y0]}, {us[x0], vs[y0]}, c, shape, fill),
                             corner({xs[x1], ys[y0]}, {us[x1], vs[y0]}, c, shape, fill),
                             corner({xs[x1], ys[y1]}, {us[x1], vs[y1]}, c, shape, fill),
                             corner({xs[x0], ys[y1]}, {us[x0], vs[y1]}, c, shape, fill)};
              if (!behind) g.Quad(q);
            }
        }
      }
      // Text shares corner with the image, and would otherwise carry its outline and ring.
      outlineWidth = ringWidth = 0;
      lr = n.LocalRect();  // the image may have fitted it to its picture
      half = lr.size() * 0.5f;
      if (Text* txt = n.text) {
        Color c = txt->color;
        c = {c.r * txt->tint.r, c.g * txt->tint.g, c.b * txt->tint.b, c.a * txt->tint.a * n.alpha};
        if (c.a <= 0 || txt->text.empty()) continue;
        TextPlacement p = PlaceText(*txt, lr, n.scale);
        const TextLayout& lay = *p.layout;
        g.Batch(g.atlas, n);
        // Unrotated text at the canvas scale snaps to whole pixels: crisp glyphs.
        bool axis = !n.world && std::fabs(n.toScreen[0][1]) < 1e-5f && std::fabs(n.toScreen[1][0]) < 1e-5f &&
                    std::fabs(n.toScreen[0][0] - n.scale) < 1e-4f * n.scale &&
                    std::fabs(n.toScreen[1][1] - n.scale) < 1e-4f * n.scale;
        // The shadow fades with the node and the tint, but does not follow the alpha of the text's
        // own colour.
        Color shadow = txt->shadowColor;
        shadow.a *= n.alpha * txt->tint.a;
        // The shadow pass first, then the text over it.
        for (int pass = shadow.a > 0 ? 0 : 1; pass < 2; ++pass) {
          Vec2 off = pass == 0 ? txt->shadowOffset : Vec2(0);
          const Color& col = pass == 0 ? shadow : c;
          for (size_t li = 0; li < lay.lines.size(); ++li) {
            const ShapedLine& line = lay.lines[li];
            // y points up, so later lines have a lower baseline.
            float baseline = p.firstBaseline - static_cast<float>(li) * lay.lineHeight * p.k + off.y;
            for (const ShapedGlyph& sg : line.glyphs) {
              const AtlasGlyph* ag = g.Glyph(sg.face, sg.glyph, lay.pixelSize);
              if (!ag || ag->w == 0) continue;
              Vec2 pen{p.lineX[li] + sg.x * p.k + off.x, baseline + sg.y * p.k};
              Vec2 tl{pen.x + ag->left * p.k, pen.y + ag->top * p.k};
              Vec2 br{tl.x + ag->w * p.k, tl.y - ag->h * p.k};
              if (axis) {
                // The top left corner is rounded on screen and both corners move by the same
                // amount, which keeps the glyph's size. At scale 2 a corner at 10.3 goes to 10, a
                // shift of -0.15 units.
                Vec2 s = Vec2(n.toScreen * Vec3(tl, 1));
                Vec2 snapped{std::round(s.x), std::round(s.y)};
                Vec2 d = (snapped - s) / n.scale;
                tl += d;
                br += d;
              }
              // Radius 0 and fill method 0 switch off the edge and fill work in the shader; mode 1
              // reads the atlas as coverage.
              Vec4 shape{half.x, half.y, 0, 1}, fill{1, 0, 0, 0};
              behind = false;
              Vertex q[4] = {corner({tl.x, br.y}, {ag->u0, ag->v0}, col, shape, fill),
                             corner({br.x, br.y}, {ag->u1, ag->v0}, col, shape, fill),
                             corner({br.x, tl.y}, {ag->u1, ag->v1}, col, shape, fill),
                             corner({tl.x, tl.y}, {ag->u0, ag->v1}, col, shape, fill)};
              if (!behind) g.Quad(q);
            }
          }
        }
      }
    }
  };
  emit();
  // Glyphs placed before the atlas started over point at stale places: place
  // the whole frame again into the fresh atlas.
  if (g.flushed) {
    g.flushed = false;
    g.verts.clear();
    g.batches.clear();
    emit();
    g.flushed = false;
  }
  // Has to follow both runs of emit and come before the draw calls. It also runs when there is
  // nothing to draw, so the rows are not left pending. A low end above the high end means that no
  // row changed.
  if (g.dirtyHigh > g.dirtyLow) {
    glBindTexture(GL_TEXTURE_2D, g.atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, g.dirtyLow, kAtlasSize, g.dirtyHigh - g.dirtyLow, GL_RED, GL_UNSIGNED_BYTE,
                    &g.atlasPixels[static_cast<size_t>(g.dirtyLow) * kAtlasSize]);
    g.dirtyLow = kAtlasSize;
    g.dirtyHigh = 0;
  }
  if (g.verts.empty()) return;

  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so the target's alpha builds up as coverage. Half-transparent over
  // opaque gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75 and leave a hole in
  // the target.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(g.program);
  glUniform2f(g.uScreen, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(g.uTex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  // Replaces the whole buffer each frame, so the driver can hand out new storage instead of
  // waiting for the last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.verts.size() * sizeof(Vertex)), g.verts.data(),
               GL_STREAM_DRAW);
  for (const auto& b : g.batches) {
    if (b.count == 0) continue;
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // Rounded outwards so that partly covered pixels stay: 10.4 to 20.2 becomes 10 to 21, a
      // width of 11. The width and height are held at 0 or more, as glScissor rejects negative
      // ones.
      int x0 = static_cast<int>(std::floor(b.clip.min.x)), y0 = static_cast<int>(std::floor(b.clip.min.y));
      int x1 = static_cast<int>(std::ceil(b.clip.max.x)), y1 = static_cast<int>(std::ceil(b.clip.max.y));
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, b.tex);
    glUniform1i(g.uSrgb, b.srgb ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
  }
  // Scissoring also limits glClear, so it must not stay on for whatever draws next.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace ravik

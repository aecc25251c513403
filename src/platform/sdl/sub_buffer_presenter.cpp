/*
 * Finds the GLX functions and the drawable behind SDL's renderer, and shows a frame by copying
 * from the back buffer while its size is known, else by swapping. Create gives nullptr if a check
 * fails, so a presenter that exists has its functions loaded. Present moves between two states: a
 * swap forgets the buffer size and the last frame, and a whole frame of the window's size sets
 * both again.
 */
#include "platform/sdl/sub_buffer_presenter.h"

#include <cstring>

namespace lapswap {
namespace {

// GLX's types as the calls below need them, so no X11 header is needed: its
// functions come from SDL's GL library at run time.
using GlxDisplay = void;
using GlxContext = void*;
using GlxDrawable = unsigned long;
constexpr int kGlxScreen = 0x800C;
constexpr int kGlxWidth = 0x801D, kGlxHeight = 0x801E;
constexpr unsigned kGlRenderer = 0x1F01;

using GetCurrentDisplayFn = GlxDisplay* (*)();
using GetCurrentDrawableFn = GlxDrawable (*)();
using GetCurrentContextFn = GlxContext (*)();
using QueryContextFn = int (*)(GlxDisplay*, GlxContext, int, int*);
using QueryExtensionsStringFn = const char* (*)(GlxDisplay*, int);
using QueryDrawableFn = void (*)(GlxDisplay*, GlxDrawable, int, unsigned*);
using CopySubBufferFn = void (*)(GlxDisplay*, GlxDrawable, int, int, int, int);
using GetStringFn = const unsigned char* (*)(unsigned);

template <typename Fn>
Fn Load(const char* name) {
  return reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name));
}

// Matches whole space-separated words, so a longer name that merely starts with `word` does not
// count; a null list gives false.
bool HasWord(const char* list, const char* word) {
  const size_t n = std::strlen(word);
  for (const char* p = list; p && (p = std::strstr(p, word)); p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

}  // namespace

// Defined here to keep GLX types out of the header; display and drawable stay those that were
// current in Create.
struct SubBufferPresenter::Glx {
  GlxDisplay* display;
  GlxDrawable drawable;
  QueryDrawableFn queryDrawable;
  CopySubBufferFn copySubBuffer;
};

std::unique_ptr<SubBufferPresenter> SubBufferPresenter::Create(SDL_Renderer* renderer) {
  const char* driver = SDL_GetCurrentVideoDriver();
  SDL_RendererInfo info{};
  if (!driver || std::strcmp(driver, "x11") != 0 || SDL_GetRendererInfo(renderer, &info) != 0 ||
      std::strcmp(info.name, "opengl") != 0)
    return nullptr;
  // The queued drawing goes first: the GL context current now is the renderer's.
  SDL_RenderFlush(renderer);
  auto getString = Load<GetStringFn>("glGetString");
  auto currentDisplay = Load<GetCurrentDisplayFn>("glXGetCurrentDisplay");
  auto currentDrawable = Load<GetCurrentDrawableFn>("glXGetCurrentDrawable");
  auto currentContext = Load<GetCurrentContextFn>("glXGetCurrentContext");
  auto queryContext = Load<QueryContextFn>("glXQueryContext");
  auto extensions = Load<QueryExtensionsStringFn>("glXQueryExtensionsString");
  auto queryDrawable = Load<QueryDrawableFn>("glXQueryDrawable");
  auto copySubBuffer = Load<CopySubBufferFn>("glXCopySubBufferMESA");
  if (!getString || !currentDisplay || !currentDrawable || !currentContext || !queryContext || !extensions ||
      !queryDrawable || !copySubBuffer)
    return nullptr;
  const char* rasterizer = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (!rasterizer || (!std::strstr(rasterizer, "llvmpipe") && !std::strstr(rasterizer, "softpipe"))) return nullptr;
  GlxDisplay* display = currentDisplay();
  GlxContext context = currentContext();
  GlxDrawable drawable = currentDrawable();
  int screen = 0;
  // glXQueryContext returns 0 for success; the screen number it gives selects the extension list
  // to search.
  if (!display || !context || !drawable || queryContext(display, context, kGlxScreen, &screen) != 0) return nullptr;
  // A function name resolves whether or not the driver has it: the extension must be listed.
  if (!HasWord(extensions(display, screen), "GLX_MESA_copy_sub_buffer")) return nullptr;
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<SubBufferPresenter>(
      new SubBufferPresenter(renderer, std::make_unique<Glx>(Glx{display, drawable, queryDrawable, copySubBuffer})));
}

SubBufferPresenter::SubBufferPresenter(SDL_Renderer* renderer, std::unique_ptr<Glx> glx)
    : renderer_(renderer), glx_(std::move(glx)) {}

// Needs the complete Glx, which the header only declares.
SubBufferPresenter::~SubBufferPresenter() = default;

void SubBufferPresenter::Present(const DrawnArea& drawn) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  // The frame's drawing reaches the driver, which sizes its buffer first if a swap let it.
  SDL_RenderFlush(renderer_);
  // A new size is adopted from a wholly drawn frame, since a swap may leave the back buffer's
  // contents undefined. Going from 800x600 to 1024x768, the first frame is swapped because
  // bufferWidth_ is still 800; the next finds it 0, matches the drawable's size and is copied.
  if ((width != bufferWidth_ || height != bufferHeight_) && drawn.all) {
    unsigned windowWidth = 0, windowHeight = 0;
    glx_->queryDrawable(glx_->display, glx_->drawable, kGlxWidth, &windowWidth);
    glx_->queryDrawable(glx_->display, glx_->drawable, kGlxHeight, &windowHeight);
    if (bufferWidth_ == 0 && static_cast<int>(windowWidth) == width && static_cast<int>(windowHeight) == height) {
      bufferWidth_ = width;
      bufferHeight_ = height;
    }
  }
  if (width != bufferWidth_ || height != bufferHeight_) {
    SDL_RenderPresent(renderer_);
    bufferWidth_ = bufferHeight_ = 0;
    // Tells the next Draw that nothing on the back buffer can be reused. showAll_ is left as it
    // is, so a pending request outlives the swap.
    holdsLastFrame_ = false;
    return;
  }
  holdsLastFrame_ = true;
  // Rectangles suffice when the window still shows the previous frame. In a 600-row buffer, a
  // rectangle with y 10 and height 20 is copied from row 570.
  if (drawn.all || showAll_) {
    glx_->copySubBuffer(glx_->display, glx_->drawable, 0, 0, width, height);
    showAll_ = false;
    return;
  }
  // GLX counts rows from the bottom.
  for (const SDL_Rect& r : drawn.rects)
    glx_->copySubBuffer(glx_->display, glx_->drawable, r.x, height - (r.y + r.h), r.w, r.h);
}

}  // namespace lapswap

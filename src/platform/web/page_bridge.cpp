#include "platform/web/page_bridge.h"

#include <SDL.h>
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "platform/sdl/sdl_app.h"

namespace lapswap::page {
namespace {

SdlApp* gApp = nullptr;

// Each returns a string kept until the next call of the same hook.
const char* Keep(std::string& slot, std::string text) {
  slot = std::move(text);
  return slot.c_str();
}

// clang-format off
EM_JS(int, JsInDocument, (), { return typeof document !== 'undefined' ? 1 : 0; });
EM_JS(void, JsOpenInNewTab, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});
EM_JS(void, JsSyncStorage, (), { if (Module['lapswapSync']) Module['lapswapSync'](); });
EM_JS(void, JsSafeInsets, (float* out), {
  var insets = Module['lapswapSafeInsets'] ? Module['lapswapSafeInsets']() : [0, 0, 0, 0];
  for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = insets[i] || 0;
});
// clang-format on

}  // namespace

bool InDocument() { return JsInDocument() != 0; }
void OpenInNewTab(const std::string& url) { JsOpenInNewTab(url.c_str()); }
void SyncStorage() { JsSyncStorage(); }
void SafeInsets(float insets[4]) { JsSafeInsets(insets); }
void SetHookedApp(SdlApp* app) { gApp = app; }

}  // namespace lapswap::page

using lapswap::page::gApp;

extern "C" {

/// window.lapswap.state(): the headless summary's fields of the running
/// world as JSON (frames, scene and the game's own), or "null" before it runs.
EMSCRIPTEN_KEEPALIVE const char* lapswap_state() {
  static std::string text;
  lapswap::World* world = gApp ? gApp->world() : nullptr;
  if (!world) return lapswap::page::Keep(text, "null");
  nlohmann::json s = nlohmann::json::object();
  s["frames"] = world->time.frameCount;
  s["time"] = world->time.time;
  s["scene"] = world->activeSceneName();
  if (gApp->options().describe) gApp->options().describe(*world, s);
  return lapswap::page::Keep(text, s.dump());
}

/// window.lapswap.control(NAME): the rectangle [x, y, width, height] of the
/// active UI control NAME in canvas pixels from the top-left, or "null".
EMSCRIPTEN_KEEPALIVE const char* lapswap_control(const char* name) {
  static std::string text;
  lapswap::World* world = gApp ? gApp->world() : nullptr;
  lapswap::SceneObject* o = world && name ? world->Find(name) : nullptr;
  auto* rect = o ? o->GetComponent<lapswap::RectTransform>() : nullptr;
  if (!rect) return lapswap::page::Keep(text, "null");
  lapswap::Rect r = rect->ScreenRect();
  const float top = static_cast<float>(world->screen.height) - (r.y + r.height);
  return lapswap::page::Keep(text, nlohmann::json::array({r.x, top, r.width, r.height}).dump());
}

/// The browser's back gesture (the history API): the back key, pressed and released.
EMSCRIPTEN_KEEPALIVE void lapswap_back() {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
  }
}

}  // extern "C"

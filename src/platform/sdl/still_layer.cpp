/*
 * Stands a cached picture in for the leading world commands that two successive draw lists share.
 * Draw keeps the texture as long as all it holds still leads the new list; otherwise Bake repaints
 * it with the whole still run, or Drop frees it if nothing is still. held_ records what the
 * texture shows, so the two must change together.
 */
#include "platform/sdl/still_layer.h"

namespace lapswap {

StillLayer::StillLayer(SDL_Renderer* renderer) : renderer_(renderer), supported_(SDL_RenderTargetSupported(renderer)) {}

StillLayer::~StillLayer() { Drop(); }

void StillLayer::Drop() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  held_.Clear(0, 0, {});
}

size_t StillLayer::Draw(const DrawList& now, const DrawList& last) {
  if (!supported_) return 0;
  size_t still = 0;
  while (still < now.worldCount && still < last.worldCount && now.commands[still].sprite &&
         now.commands[still].SameAs(last.commands[still]))
    ++still;
  const SDL_Color& bg = now.background;
  // A layer may hold less than the still run: with 3 commands held and 5 still, it is kept, and 3
  // is returned so the caller draws on from index 3.
  bool fits = texture_ && now.width == held_.width && now.height == held_.height && bg.r == held_.background.r &&
              bg.g == held_.background.g && bg.b == held_.background.b && held_.commands.size() <= still;
  for (size_t i = 0; fits && i < held_.commands.size(); ++i) fits = held_.commands[i].SameAs(now.commands[i]);
  if (!fits && still > 0) fits = Bake(now, still);
  if (!fits) {
    Drop();
    return 0;
  }
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  return held_.commands.size();
}

bool StillLayer::Bake(const DrawList& now, size_t count) {
  if (!texture_ || now.width != held_.width || now.height != held_.height) {
    Drop();
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, now.width, now.height);
    if (!texture_) return false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  }
  held_.Clear(now.width, now.height, now.background);
  // The caller's target is remembered before the switch and restored at the end, or the copy and
  // later drawing would go into the layer.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, texture_) != 0) {
    Drop();
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, now.background.r, now.background.g, now.background.b, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (size_t i = 0; i < count; ++i) {
    now.commands[i].Execute(renderer_);
    held_.commands.push_back(now.commands[i]);
  }
  held_.worldCount = count;
  SDL_SetRenderTarget(renderer_, target);
  return true;
}

}  // namespace lapswap

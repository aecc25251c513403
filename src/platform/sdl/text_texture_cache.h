// Rendered text lines as textures, keyed by what changes their pixels (text,
// point size, face, wrap width, alignment). Glyphs are rendered white and the
// colour is applied as a modulation when drawn, so a colour fade costs no new
// texture. The least recently used entries go when the cache is trimmed.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/sdl/font_set.h"

namespace lapswap {

enum class TextAlign;

struct TextTexture {
  SDL_Texture* texture = nullptr;  ///< owned by the cache; valid until the next Trim
  int width = 0;
  int height = 0;
  /// Tells this texture from every other the cache made (1, 2, ...; 0: none).
  uint64_t serial = 0;
};

class TextTextureCache {
 public:
  static constexpr size_t kCapacity = 256;

  TextTextureCache(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(&fonts) {}
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;
  ~TextTextureCache();

  /// The texture of `text` in white; lines break at '\n' and, when
  /// `wrapWidth` > 0, between words within that many pixels (BreakLines).
  /// Empty result for empty text or a rendering failure.
  TextTexture Get(const std::string& text, int pointSize, bool bold, int wrapWidth, TextAlign align);
  /// Frees the least recently used textures beyond kCapacity (once a frame
  /// is drawn: the textures of a frame's texts live until it is).
  void Trim();
  /// Frees every texture (a new scene: the old one's texts, such as a long
  /// terms text, do not sit beside the new scene's pictures while those are
  /// made; its own are made again when drawn).
  void Clear();

 private:
  struct Entry {
    std::string key;
    TextTexture value;
  };
  SDL_Renderer* renderer_;
  FontSet* fonts_;
  uint64_t made_ = 0;
  std::list<Entry> lru_;  // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace lapswap

// The picture floor with the game's other libraries in the process: text,
// sound mixing, image output and physics, loaded and linked as the game's
// are, but never set to work. What the window and a picture cost, plus what
// merely having those libraries costs: the least the game itself can be.
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>

#include "floor_window.h"

int main(int argc, char** argv) {
  // One use of each, so no linker leaves a library out for being unused.
  const bool linked = TTF_Linked_Version() && Mix_Linked_Version() && IMG_Linked_Version() && b2_version.major >= 2;
  if (!linked) return 1;
  return lapswap::floor::RunPicture(argc, argv);
}

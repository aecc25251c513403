// The floor: the game's window presenting an empty frame, frame after frame.
#include "floor_window.h"

int main(int argc, char** argv) {
  return lapswap::floor::Run(
      argc, argv, [](SDL_Renderer*, int, int) {}, [](SDL_Renderer*) {});
}

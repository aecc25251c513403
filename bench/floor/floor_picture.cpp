// The picture floor: the game's window drawing one opaque texture the size of
// the window each frame, the least a game that shows a picture can cost.
#include "floor_window.h"

int main(int argc, char** argv) { return lapswap::floor::RunPicture(argc, argv); }

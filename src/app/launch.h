// From validated options to a run: the world is prepared (screen, data
// directory, preferences, seed, services, trace), its first scene loaded, and then run
// headless, into a screenshot, or in a window.
#pragma once

#include <cstdint>
#include <string>

#include "engine/result.h"
#include "platform/null/command_line.h"

namespace lapswap {

class World;

/// The seed of a run without --seed: fixed for headless and screenshot runs,
/// so they repeat; fresh for a played window.
uint64_t DefaultSeed(RunMode mode);

/// Sets the world up for a run (screen, data directory, preferences, seed,
/// services client and identifiers, trace). On a failure that the options caused (a --data-dir or --trace that
/// cannot be used) fails with a one-line message.
Result<void> PrepareWorld(World& world, const CommandLine& options);

/// Loads the first scene (the loader, or the race of --race N); fails when
/// the scene's data cannot be read.
Result<void> LoadFirstScene(World& world, const CommandLine& options);

/// Each loads the first scene and runs; the window only once it is open.
/// Each returns the process exit code.
int RunHeadless(World& world, const CommandLine& options);
int RunScreenshot(World& world, const CommandLine& options);
/// Runs like --headless, then prints the layout problems of the screen shown
/// (a JSON list, texts measured with the renderer's fonts); exit 1 when any.
int RunCheckLayout(World& world, const CommandLine& options);
int RunWindow(World& world, const CommandLine& options);

}  // namespace lapswap

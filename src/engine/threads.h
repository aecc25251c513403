// Whether this build can start threads: a browser build without them runs
// what would go to a thread in place.
#pragma once

namespace lapswap {

inline constexpr bool kHaveThreads =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    false;
#else
    true;
#endif

}  // namespace lapswap

// Numbers read from text the way the command line, input scripts and the
// save tool want them: the whole text, plain decimal, no spaces or '+'.
// Whole numbers go through std::from_chars; floating-point ones through
// strtod, because not every standard library has from_chars for them
// (libc++ 14, the browser build's, has not).
#pragma once

#include <charconv>
#include <string_view>
#include <type_traits>

namespace lapswap {

/// Reads all of `text` as a floating-point number: an optional '-', digits
/// with an optional fraction and exponent ("12", "-3.5", "1e-3"), or inf or
/// nan. False, with `out` untouched, for anything else and for values out of range.
bool ParseFloatingText(std::string_view text, double& out);
bool ParseFloatingText(std::string_view text, float& out);

/// Reads all of `text` as a number of type T; false for anything else.
template <class T>
bool ParseNumberText(std::string_view text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    return ParseFloatingText(text, out);
  } else {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty();
  }
}

}  // namespace lapswap

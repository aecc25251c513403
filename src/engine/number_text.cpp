#include "engine/number_text.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace lapswap {
namespace {
// What from_chars' general format accepts and strtod would read more
// liberally: no leading space or '+', no hexadecimal.
bool PlainDecimal(std::string_view text) {
  std::string_view body = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
  if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body.front())) || body.front() == '.' ||
                        body.front() == 'i' || body.front() == 'I' || body.front() == 'n' || body.front() == 'N'))
    return false;
  return !(body.size() > 1 && body.front() == '0' && (body[1] == 'x' || body[1] == 'X'));
}

template <class T, class Convert>
bool ParseWith(std::string_view text, T& out, Convert convert) {
  if (!PlainDecimal(text)) return false;
  const std::string copy(text);  // strtod needs the terminating zero
  char* end = nullptr;
  errno = 0;
  T value = convert(copy.c_str(), &end);
  if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
  out = value;
  return true;
}
}  // namespace

bool ParseFloatingText(std::string_view text, double& out) { return ParseWith(text, out, std::strtod); }
bool ParseFloatingText(std::string_view text, float& out) { return ParseWith(text, out, std::strtof); }

}  // namespace lapswap

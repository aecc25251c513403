/*
 * Wraps text greedily, one paragraph at a time: words join the line while its measured width fits,
 * and the first that does not starts the next line.
 */
#include "platform/sdl/text_lines.h"

#include <vector>

namespace lapswap {
namespace {
int WidthOf(TTF_Font* font, const std::string& line) {
  int w = 0, h = 0;
  if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Runs of spaces give no empty words, so wrapping turns them into single spaces and drops leading
// and trailing ones.
std::vector<std::string> Words(const std::string& paragraph) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start <= paragraph.size()) {
    size_t space = paragraph.find(' ', start);
    if (space == std::string::npos) space = paragraph.size();
    if (space > start) words.push_back(paragraph.substr(start, space - start));
    start = space + 1;
  }
  return words;
}
}  // namespace

std::string BreakLines(TTF_Font* font, const std::string& text, int wrapWidth) {
  if (wrapWidth <= 0) return text;
  std::string out;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string line;
    for (const std::string& word : Words(paragraph)) {
      std::string longer = line.empty() ? word : line + " " + word;
      // The empty-line test keeps a too wide word from leaving a blank line before it.
      if (!line.empty() && WidthOf(font, longer) > wrapWidth) {
        out += line + "\n";
        line = word;
      } else {
        line = longer;
      }
    }
    out += line;
    // Checked after the line is added, so a trailing '\n' keeps its empty last line.
    if (end == std::string::npos) break;
    out += "\n";
    start = end + 1;
  }
  return out;
}

}  // namespace lapswap

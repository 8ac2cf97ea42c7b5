/*
 * Cuts names down for display, counting bytes, so a cut can fall inside a multi-byte UTF-8
 * character.
 */
#include "platform/file_names.h"

namespace {
constexpr std::string_view kCut = "...";
}  // namespace

std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string ShortenedInTheMiddle(std::string_view name, std::size_t width) {
  if (name.size() <= width) return std::string(name);
  if (width <= kCut.size()) return std::string(name.substr(0, width));
  const std::size_t kept = width - kCut.size();
  // Width 20 leaves 17 bytes beside the dots: 5 from the start and 12 from the end.
  const std::size_t head = kept / 3, tail = kept - head;  // the end tells a series apart
  return std::string(name.substr(0, head)).append(kCut).append(name.substr(name.size() - tail));
}

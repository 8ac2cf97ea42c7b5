#pragma once
// The values the Layout dialog lets the user set; the command line keeps to the same.
#include <cstdint>

struct Range {
  std::uint8_t minimum, maximum;
  constexpr bool Holds(long value) const { return value >= minimum && value <= maximum; }
};
inline constexpr Range kLinesPerPage{40, 66}, kTopMargin{0, 24}, kLeftMargin{0, 16}, kRightMargin{1, 16};
inline constexpr Range kFirstPageNumber{1, 100}, kColumnDistance{2, 16};

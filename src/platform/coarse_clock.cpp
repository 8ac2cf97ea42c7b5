/*
 * Joins seconds and nanoseconds into one millisecond count, rounding down: 2 s and 7,900,000 ns
 * give 2007.
 */
#include "platform/coarse_clock.h"

#include <time.h>

std::uint64_t CoarseMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000;
}

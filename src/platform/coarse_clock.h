#pragma once
// The monotonic clock in milliseconds at the resolution of the system's tick (a few
// milliseconds): enough to space out screen updates and tones, and read at a fraction of the
// cost of the precise clock, which a print run would otherwise ask every few lines.
#include <cstdint>

std::uint64_t CoarseMilliseconds();

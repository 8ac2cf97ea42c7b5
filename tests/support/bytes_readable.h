#pragma once
// Shows a printer byte stream readably and compares two of them. Control bytes appear by their
// ASCII names (ESC, CR, LF, NUL, ...), printable ASCII as itself, every other byte as \xHH:
//   ESC*p300X ESC*p50Y abc CR LF \x30\x00
// A name is set off by a blank from what comes before it and from a following name, but runs
// straight into printable text, so ESC E is written ESCE, as printer manuals do.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

std::string ReadableBytes(std::string_view bytes);

// Passes when the streams are byte for byte equal; otherwise tells the lengths, the offset of
// the first difference and both streams readably around it.
::testing::AssertionResult BytesMatch(std::string_view actual, std::string_view expected);

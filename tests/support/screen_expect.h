#pragma once
// Compares screen rows with expected text written in UTF-8 (box drawing as it looks), and
// prints a readable diff of the rows that differ.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen.h"

// Row `row` of the screen as UTF-8 (code page 437 shown as Unicode).
std::string ScreenRowUtf8(const Screen& screen, int row);

// Expected rows start at firstRow; each expected string is compared with the same number of
// leading columns of its row (a shorter string checks only the columns it covers).
::testing::AssertionResult RowsMatch(const Screen& screen, int firstRow, const std::vector<std::string>& expected);

// The attribute of every cell of a row in columns [from, to].
::testing::AssertionResult AttributesAre(const Screen& screen, int row, int from, int to, std::uint8_t attribute);

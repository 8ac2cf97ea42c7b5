// Commands put together in a block: numbers as decimal digits, also where the block fills up.
#include "drivers/command_block.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_platform.h"

namespace {

TEST(CommandBlock, NumbersGoOutAsTheirDecimalDigits) {
  for (const std::int32_t value : {0, 7, 10, 99, 100, 999, 1000, 9999, 10000, 123456, -1, -40, INT32_MAX, INT32_MIN}) {
    // From the block's start, and with two to eleven bytes of room left in it.
    for (const std::size_t before : {std::size_t{0}, std::size_t{4094}, std::size_t{4092}, std::size_t{4085}}) {
      TestProgram t;
      {
        CommandBlock out(*t);
        out << std::string(before, 'x') << value << 'X';
        out.Send();
      }
      EXPECT_EQ(t.port().bytes, std::string(before, 'x') + std::to_string(value) + "X") << value << " after " << before;
    }
  }
}

}  // namespace

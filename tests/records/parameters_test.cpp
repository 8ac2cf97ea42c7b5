#include "records/parameters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A text field is a length byte followed by 64 bytes for characters: the headline takes 8 to 72
// and the footline 73 to 137. The footline's 22 characters therefore end at 95, and 96 is the
// first padding byte. The last 19 bytes, 138 to 156, complete the 157.
TEST(Parameters, DefaultRecordHasTheDocumentedBytes) {
  const Parameters::Record r = Parameters{}.ToRecord();
  EXPECT_EQ(std::string(r.begin(), r.begin() + 6), "BSLTDK");
  EXPECT_EQ(r[6], 1);
  EXPECT_EQ(r[7], 0);
  EXPECT_EQ(r[8], 0) << "empty headline";
  EXPECT_EQ(r[73], 22);
  EXPECT_EQ(std::string(r.begin() + 74, r.begin() + 96), "Output of Vemtrax 1.26");
  EXPECT_EQ(r[96], 0) << "text fields are padded with zero bytes";
  const std::uint8_t tail[] = {1, 0, 2, 0, 58, 0, 7, 5, 4, 1, 0, 1, 1, 0, 1, 0, 0, 1, 1};
  for (int i = 0; i < 19; ++i) EXPECT_EQ(r[138 + i], tail[i]) << "offset " << 138 + i;
}

TEST(Parameters, AnyNonZeroByteReadsAsTrueAndTextCountsOnlyItsLength) {
  Parameters::Record r = Parameters{}.ToRecord();
  r[151] = 7;                  // doubleSided
  r[8] = 3;                    // headline of three characters ...
  r[9] = 'a', r[10] = 'b', r[11] = 'c', r[12] = 'z';  // ... the fourth byte carries no meaning
  const Parameters p = Parameters::FromRecord(r);
  EXPECT_TRUE(p.doubleSided);
  EXPECT_EQ(p.headline, "abc");
}

// Every field of the record is read back from where it was written: a field missing from the
// table, or two fields at one place, would come back with its default or another's value.
TEST(Parameters, EveryFieldComesBackFromTheRecord) {
  Parameters p;
  p.chessmenLetters = {'p', 'n', 'b', 'r', 'q', 'k'};
  p.chessmenSet = 2;
  p.printerType = Canon;
  p.headline = "head";
  p.footline = "foot";
  p.headlineAlign = AlignRight;
  p.footlineAlign = AlignCenter;
  p.pageNumberAlign = AlignLeft;
  p.pageNumberPosition = NoPageNumbers;
  p.linesPerPage = 61;
  p.topMargin = 3;
  p.leftMargin = 9;
  p.rightMargin = 8;
  p.columnDistance = 6;
  p.firstPageNumber = 12;
  p.inputIsTxt = InputPgn;
  p.includeSource = false;
  p.doubleColumns = false;
  p.doubleSided = true;
  p.movesBold = false;
  p.bothColumns = true;
  p.printerPort = 2;
  p.diagramNumbers = false;
  p.diagramNumberAlign = AlignLeft;
  EXPECT_EQ(Parameters::FromRecord(p.ToRecord()), p);
  EXPECT_EQ(Parameters::FromRecord(Parameters{}.ToRecord()), Parameters{});
}

}  // namespace

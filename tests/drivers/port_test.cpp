// The port operations: numbers and words as bytes, and the fault dialog with its retry and
// cancel, which must deliver every byte exactly once or stop all output.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "drivers/port.h"
#include "support/bytes_readable.h"
#include "support/test_platform.h"
#include "ui/error_dialog.h"

using namespace std::string_literals;

namespace {

// Notes which printer fault the screen shows whenever the program waits for a key.
struct FaultWatch : TestProgram {
  FaultWatch() {
    keys.onRead = [this] {
      for (std::uint8_t code : {error_code::PrinterTimeOut, error_code::PrinterIoError, error_code::PrinterOutOfPaper}) {
        const std::string message = ErrorTextFor(code, 0, "").message;
        for (int row = 1; row <= Screen::kRows; ++row)
          if (program->screen.RowText(row).find(message) != std::string::npos) shown.push_back(code);
      }
    };
    program->lastKey() = keys::Enter;
  }
  std::vector<int> shown;
};

constexpr std::uint8_t kFaults[] = {printer_status::TimeOut, printer_status::IoError, printer_status::OutOfPaper};

}  // namespace

TEST(SendNumber, DecimalDigitsWithoutLeadingZerosOrBlanks) {
  const std::pair<std::int32_t, std::string> cases[] = {
      {0, "0"}, {-5, "-5"}, {1234, "1234"}, {-2147483647 - 1, "-2147483648"}, {300, "300"}};
  for (const auto& [value, text] : cases) {
    TestProgram t;
    SendNumber(*t, value);
    EXPECT_TRUE(BytesMatch(t.port().bytes, text)) << "value " << value;
  }
}

TEST(SendWord, HighByteFirstAndNoLowByteAfterACancel) {
  TestProgram t;
  SendWord(*t, 0x1234);
  SendWord(*t, 0x00FF);
  EXPECT_TRUE(BytesMatch(t.port().bytes, "\x12\x34\x00\xFF"s));

  FaultWatch cancelled;
  cancelled.port().FailAttempt(0, printer_status::TimeOut);
  cancelled.keys.Push(keys::Esc);
  SendWord(*cancelled, 0x1234);
  EXPECT_EQ(cancelled.port().attempts, 1);  // the low byte was never offered
  EXPECT_TRUE(cancelled->abortFlag);
}

TEST(SendByte, AnyKeyButEscSendsTheFailedByteAgainOnce) {
  for (std::uint8_t fault : kFaults) {
    FaultWatch t;
    t.port().FailAttempt(3, fault);
    t.port().FailAttempt(4, fault);  // still faulty at the first retry
    t.keys.Push({keys::Enter, 0x3920});
    SendString(*t, "ABCDEFG");
    EXPECT_TRUE(BytesMatch(t.port().bytes, "ABCDEFG")) << "status " << int(fault);
    EXPECT_EQ(t.shown.size(), 2u);
    EXPECT_FALSE(t->abortFlag) << "a delivered byte clears the flag";
  }
}

TEST(SendByte, EscStopsAllOutputAndLeavesAbortFlagSet) {
  for (std::uint8_t fault : kFaults) {
    FaultWatch t;
    t.port().FailAttempt(2, fault);
    t.keys.Push(keys::Esc);
    SendString(*t, "ABCDEFG");
    EXPECT_TRUE(BytesMatch(t.port().bytes, "AB")) << "status " << int(fault);
    EXPECT_TRUE(t->abortFlag);
    EXPECT_EQ(t.port().abandoned, 1);

    // The drivers' remaining commands never reach the printer, and no dialog opens for them.
    SendString(*t, "HIJ");
    SendByte(*t, 'K');
    SendWord(*t, 0x4142);
    EXPECT_EQ(t.port().attempts, 3);
    EXPECT_TRUE(t->abortFlag);
  }
}

TEST(SendByte, FirstFaultBitSetDecidesTheMessage) {
  const std::pair<std::uint8_t, int> cases[] = {
      {0x01, 11}, {0x08, 12}, {0x20, 13}, {0x28, 12}, {0x29, 11}, {0x21, 11}, {0xF8, 12}, {0xB0, 13},
  };
  for (const auto& [status, code] : cases) {
    FaultWatch t;
    t.port().FailAttempt(0, status);
    t.keys.Push(keys::Enter);
    SendByte(*t, 'x');
    EXPECT_EQ(t.shown, std::vector<int>{code}) << "status " << int(status);
    EXPECT_EQ(t.port().bytes, "x");
  }
}

TEST(SendByte, BusyAcknowledgeAndSelectedBitsAreNoFault) {
  // A port that reports only the bits a printer sets while it is fine.
  struct BusyPort : PrinterPort {
    std::uint8_t PrintChar(std::uint8_t byte) override {
      bytes.push_back(static_cast<char>(byte));
      return 0x80 | 0x40 | 0x10;
    }
    std::string bytes;
  };
  struct BusyPorts : PrinterPorts {
    PrinterPort& Port(int) override { return port; }
    BusyPort port;
  } ports;
  TestProgram base;
  Platform platform{base.presenter, base.keys, base.clock, ports, HostPaths{}};
  Program program(platform);
  SendString(program, "ok");
  EXPECT_EQ(ports.port.bytes, "ok");
  EXPECT_EQ(base.keys.readCount, 0);
}

TEST(SendByte, ACancelledRunSendsNothingAndKeepsAbortFlag) {
  for (bool flag : {false, true}) {
    TestProgram t;
    t->cancelled = true;
    t->abortFlag = flag;
    SendByte(*t, 'a');
    SendString(*t, "bc");
    EXPECT_EQ(t.port().attempts, 0);
    EXPECT_EQ(t->abortFlag, flag);
  }
}

TEST(SendByte, GoesToTheChosenPortAndADamagedNumberMeansLpt1) {
  const std::pair<std::uint8_t, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {255, 0}};
  for (const auto& [printerPort, used] : cases) {
    TestProgram t;
    t->parameters.printerPort = printerPort;
    BeginPrinterRun(*t);
    SendString(*t, "x");
    EndPrinterRun(*t);
    for (int n = 0; n < 3; ++n) {
      EXPECT_EQ(t.port(n).bytes, n == used ? "x" : "") << "printerPort " << int(printerPort) << ", LPT" << n + 1;
      EXPECT_EQ(t.port(n).runs, n == used ? 1 : 0);
      EXPECT_EQ(t.port(n).endedRuns, n == used ? 1 : 0);
    }
  }
}

// Any key but Esc flushes again; Esc drops what the port still holds and cancels the run. A run
// cancelled before stays cancelled after a flush that went well at the second try.
TEST(FlushPrinter, RetriesAFaultyFlushOrDropsTheRestOnEsc) {
  struct Case {
    const char* name;
    bool cancelledBefore;
    std::uint8_t fault;
    KeyCode answer;
    int flushes, shown, abandoned;
  };
  const Case cases[] = {
      {"retried", false, printer_status::OutOfPaper, keys::Enter, 2, error_code::PrinterOutOfPaper, 0},
      {"cancelled", false, printer_status::TimeOut, keys::Esc, 1, error_code::PrinterTimeOut, 1},
      {"cancelled before", true, printer_status::IoError, keys::Enter, 2, error_code::PrinterIoError, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultWatch t;
    t->abortFlag = c.cancelledBefore;
    t.port().flushFaults = {c.fault};
    t.keys.Push(c.answer);
    FlushPrinter(*t);
    EXPECT_EQ(t.port().flushes, c.flushes);
    EXPECT_EQ(t.shown, std::vector<int>{c.shown});
    EXPECT_EQ(t->abortFlag, c.cancelledBefore || c.answer == keys::Esc);
    EXPECT_EQ(t.port().abandoned, c.abandoned);
  }
}

// The port knows where and why; the dialog shows it under the message, at a fault while
// printing and at one on closing.
TEST(SendByte, FaultDialogNamesTheDestinationAndTheReason) {
  for (const bool atEnd : {false, true}) {
    FaultWatch t;
    t.port().fault = {"|lp -d laser", "lp: command not found"};
    std::string shown;
    t.keys.onRead = [&] { shown = t->screen.RowText(17); };
    t.keys.Push(keys::Esc);
    if (atEnd) {
      t.port().endRunStatus = printer_status::IoError;
      EndPrinterRun(*t);
    } else {
      t.port().FailAttempt(0, printer_status::IoError);
      SendByte(*t, 'a');
    }
    EXPECT_NE(shown.find("|lp -d laser: lp: command not found"), std::string::npos) << shown;
  }
}

// A run that failed (abortFlag) before its first page or diagram may not have written anything
// yet: the port then leaves its destination alone. Pages or diagrams of a run are never
// discarded, nor is a run that went well.
TEST(EndPrinterRun, ARunThatFailedAtItsStartLetsThePortDiscardWhatNeverLeft) {
  struct Case { bool failed; int pagesOut; int diagramsRead; bool discards; };
  const Case cases[] = {{true, 0, 0, true}, {false, 0, 0, false}, {true, 1, 0, false}, {true, 0, 1, false}};
  for (const Case& c : cases) {
    FaultWatch t;
    t->abortFlag = c.failed;
    t->print.pageNumber = static_cast<std::uint16_t>(t->parameters.firstPageNumber + c.pagesOut);
    t->diagramQueue.diagramNumber = static_cast<std::uint16_t>(c.diagramsRead);
    EndPrinterRun(*t);
    EXPECT_EQ(t.port().discards, c.discards ? 1 : 0) << c.failed << c.pagesOut << c.diagramsRead;
    EXPECT_EQ(t.port().endedRuns, 1);
  }
}

TEST(EndPrinterRun, FlushesThenReportsAFaultOnClosing) {
  FaultWatch t;
  t.port().endRunStatus = printer_status::IoError;
  t.keys.Push(keys::Enter);
  EndPrinterRun(*t);
  EXPECT_EQ(t.port().flushes, 1);
  EXPECT_EQ(t.port().endedRuns, 1);
  EXPECT_EQ(t.shown, std::vector<int>{12});
  EXPECT_TRUE(t->abortFlag);
}

// A block hands the port every byte once and in order, however its pieces meet its capacity:
// pieces that fill it exactly, pass its end, or are longer than it is.
TEST(PortBlock, HandsOverEveryPieceInOrderAcrossItsCapacity) {
  constexpr std::size_t kFull = PortBlock::kCapacity;
  struct Piece {
    enum { Put, Repeat, Room } how;
    std::size_t size;
  };
  const std::vector<std::vector<Piece>> cases = {
      {{Piece::Put, 3}, {Piece::Repeat, kFull - 3}, {Piece::Put, 1}},
      {{Piece::Repeat, kFull - 2}, {Piece::Room, 5}, {Piece::Put, 4}},
      {{Piece::Put, 10}, {Piece::Put, 2 * kFull + 7}, {Piece::Repeat, 3}},
      {{Piece::Repeat, 2 * kFull + 5}, {Piece::Room, kFull}, {Piece::Put, 1}},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    TestProgram t;
    std::string expected;
    {
      PortBlock block(*t);
      char next = 'a';
      for (const Piece& piece : cases[c]) {
        const std::string bytes(piece.size, next);
        next = next == 'z' ? 'a' : static_cast<char>(next + 1);
        expected += bytes;
        if (piece.how == Piece::Put) block.Put(bytes);
        if (piece.how == Piece::Repeat) block.PutRepeated(static_cast<std::uint8_t>(bytes[0]), bytes.size());
        if (piece.how == Piece::Room) {
          std::memcpy(block.Room(bytes.size()), bytes.data(), bytes.size());
          block.Commit(bytes.size());
        }
      }
      block.Flush();
      block.Put(std::string_view("!"));  // handed over when the block goes
      expected += '!';
    }
    EXPECT_EQ(t.port().bytes, expected) << "case " << c;
  }
}


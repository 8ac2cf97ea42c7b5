// The host printer ports against real destinations: files in a temporary directory, a FIFO that
// stands for a printer that stops taking bytes, /dev/full for a printer out of paper, and
// commands fed through a pipe.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "drivers/port.h"
#include "platform/printer_ports.h"
#include "support/bytes_readable.h"
#include "support/test_platform.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class PrinterPortsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vemtrax-ports-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string PathOf(const std::string& name) const { return (dir / name).string(); }
  std::string Contents(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  static PrinterDestination Path(const std::string& path) { return PrinterDestination{false, path, {}}; }
  static PrinterDestination Command(std::vector<std::string> words) { return PrinterDestination{true, "", std::move(words)}; }

  // Hands every byte to the port, retrying none: the statuses of the attempts that failed.
  static std::vector<std::uint8_t> PrintAll(PrinterPort& port, const std::string& bytes) {
    std::vector<std::uint8_t> faults;
    for (char c : bytes) {
      const std::uint8_t status = port.PrintChar(static_cast<std::uint8_t>(c));
      if (status != printer_status::Ok) {
        faults.push_back(status);
        break;
      }
    }
    return faults;
  }

  fs::path dir;
};

// Every byte value, over several buffers' worth.
std::string Sample(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
  return bytes;
}

TEST(DestinationFor, ReadsTheVariable) {
  struct Case { int port; const char* value; PrinterDestination expected; };
  const Case cases[] = {
      {0, nullptr, {false, "/start/LPT1.PRN", {}}},
      {2, "", {false, "/start/LPT3.PRN", {}}},
      {1, "/dev/usb/lp0", {false, "/dev/usb/lp0", {}}},
      {0, "out/page.prn", {false, "/start/out/page.prn", {}}},
      {0, "|lp -d laser  -o raw", {true, "", {"lp", "-d", "laser", "-o", "raw"}}},
      {0, "| tee\tcopy.prn ", {true, "", {"tee", "copy.prn"}}},
      {0, "|", {true, "", {}}},
  };
  for (const Case& c : cases) {
    const PrinterDestination d = DestinationFor(c.port, c.value, "/start");
    EXPECT_EQ(d.isCommand, c.expected.isCommand) << (c.value ? c.value : "unset");
    EXPECT_EQ(d.path, c.expected.path) << (c.value ? c.value : "unset");
    EXPECT_EQ(d.command, c.expected.command) << (c.value ? c.value : "unset");
    const bool isDefault = c.value == nullptr || *c.value == '\0';
    EXPECT_EQ(d.linksOnlyOf, isDefault ? std::optional<uid_t>(::geteuid()) : std::nullopt) << (c.value ? c.value : "unset");
  }
}

TEST_F(PrinterPortsTest, FileIsReplacedByEachRunThatWritesAndGetsEveryByteOnce) {
  { std::ofstream(PathOf("LPT1.PRN")) << "an older run"; }
  HostPrinterPort port(Path(PathOf("LPT1.PRN")));

  // A run that prints nothing, and one that fails before its first write (a wrong header),
  // leave the old output as it was.
  port.BeginRun();
  EXPECT_EQ(port.EndRun(), printer_status::Ok);
  EXPECT_EQ(Contents("LPT1.PRN"), "an older run");
  port.BeginRun();
  EXPECT_TRUE(PrintAll(port, "\x1B@").empty());
  port.DiscardIfNothingWritten();
  EXPECT_EQ(port.EndRun(), printer_status::Ok);
  EXPECT_EQ(Contents("LPT1.PRN"), "an older run");

  port.BeginRun();
  const std::string first = Sample(3 * HostPrinterPort::kBufferSize + 17);
  EXPECT_TRUE(PrintAll(port, first).empty());
  EXPECT_EQ(port.Flush(), printer_status::Ok);
  EXPECT_EQ(port.EndRun(), printer_status::Ok);
  EXPECT_TRUE(BytesMatch(Contents("LPT1.PRN"), first));

  port.BeginRun();
  EXPECT_TRUE(PrintAll(port, "second").empty());
  EXPECT_EQ(port.EndRun(), printer_status::Ok);  // closing flushes what is left
  EXPECT_EQ(Contents("LPT1.PRN"), "second");
}

TEST_F(PrinterPortsTest, MissingDirectoryIsAnIoErrorAtEveryAttempt) {
  HostPrinterPort port(Path(PathOf("no/such/dir/LPT1.PRN")));
  port.BeginRun();
  EXPECT_EQ(port.PrintChar('a'), printer_status::IoError);
  EXPECT_EQ(port.LastFault().destination, PathOf("no/such/dir/LPT1.PRN"));
  EXPECT_EQ(port.LastFault().reason, "No such file or directory");
  EXPECT_EQ(port.PrintChar('a'), printer_status::IoError);
  fs::create_directories(dir / "no/such/dir");  // the user fixes it: the retry goes through
  EXPECT_EQ(port.PrintChar('a'), printer_status::Ok);
  EXPECT_EQ(port.EndRun(), printer_status::Ok);
  EXPECT_EQ(Contents("no/such/dir/LPT1.PRN"), "a");
}

TEST_F(PrinterPortsTest, FullDeviceIsOutOfPaper) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  HostPrinterPort port(Path("/dev/full"));
  port.BeginRun();
  EXPECT_EQ(port.PrintChar('a'), printer_status::Ok);  // held back
  EXPECT_EQ(port.Flush(), printer_status::OutOfPaper);
  EXPECT_EQ(port.Flush(), printer_status::OutOfPaper) << "the byte is still there for the retry";
  port.Abandon();
  EXPECT_EQ(port.Flush(), printer_status::Ok);
  EXPECT_EQ(port.EndRun(), printer_status::Ok);
}

TEST_F(PrinterPortsTest, CommandGetsTheBytesOnItsInput) {
  const std::string bytes = Sample(70000);  // more than a pipe holds
  HostPrinterPort port(Command({"tee", PathOf("copy.prn")}));
  port.BeginRun();
  EXPECT_TRUE(PrintAll(port, bytes).empty());
  EXPECT_EQ(port.EndRun(), printer_status::Ok);
  EXPECT_TRUE(BytesMatch(Contents("copy.prn"), bytes));
}

// The default LPT1.PRN in a shared directory: another user's link there would make the program
// write wherever that user wants. The link's owner is checked against linksOnlyOf, so the
// test's own link stands for another user's when linksOnlyOf names someone else.
TEST_F(PrinterPortsTest, DefaultFileFollowsOnlyTheUsersOwnLink) {
  { std::ofstream(PathOf("target.prn")) << "untouched"; }
  ASSERT_EQ(::symlink("target.prn", PathOf("LPT1.PRN").c_str()), 0);
  struct Case { const char* what; std::optional<uid_t> linksOnlyOf; std::uint8_t status; const char* target; };
  const Case cases[] = {
      {"another user's link", ::geteuid() + 1, printer_status::IoError, "untouched"},
      {"the user's own link", ::geteuid(), printer_status::Ok, "job"},
      {"a path the user named", std::nullopt, printer_status::Ok, "job"},
  };
  for (const Case& c : cases) {
    PrinterDestination destination = Path(PathOf("LPT1.PRN"));
    destination.linksOnlyOf = c.linksOnlyOf;
    HostPrinterPort port(destination);
    port.BeginRun();
    std::vector<std::uint8_t> faults = PrintAll(port, "job");
    if (faults.empty()) faults.push_back(port.EndRun());
    EXPECT_EQ(faults.front(), c.status) << c.what;
    if (c.status != printer_status::Ok) {
      EXPECT_EQ(port.LastFault().reason, "link of another user") << c.what;
    }
    port.Abandon();
    port.EndRun();
    EXPECT_EQ(Contents("target.prn"), c.target) << c.what;
    { std::ofstream(PathOf("target.prn")) << "untouched"; }
  }
  EXPECT_TRUE(fs::is_symlink(PathOf("LPT1.PRN"))) << "the link itself is never replaced";

  // The user's own link is followed once: where it leads to another link (which may be another
  // user's, planted in a shared directory), the port refuses.
  ASSERT_EQ(::symlink("target.prn", PathOf("middle.prn").c_str()), 0);
  fs::remove(PathOf("LPT1.PRN"));
  ASSERT_EQ(::symlink("middle.prn", PathOf("LPT1.PRN").c_str()), 0);
  PrinterDestination chain = Path(PathOf("LPT1.PRN"));
  chain.linksOnlyOf = ::geteuid();
  HostPrinterPort port(chain);
  port.BeginRun();
  std::vector<std::uint8_t> faults = PrintAll(port, "job");
  if (faults.empty()) faults.push_back(port.EndRun());
  EXPECT_EQ(faults.front(), printer_status::IoError);
  EXPECT_EQ(port.LastFault().reason, "link to another link");
  port.Abandon();
  port.EndRun();
  EXPECT_EQ(Contents("target.prn"), "untouched");
}

TEST_F(PrinterPortsTest, CommandThatEndsEarlyOrFailsIsAnIoError) {
  {
    // Ends without reading: the writes that follow fail.
    HostPrinterPort port(Command({"true"}));
    port.BeginRun();
    std::vector<std::uint8_t> faults = PrintAll(port, Sample(200000));
    if (faults.empty()) faults.push_back(port.Flush());
    EXPECT_EQ(faults, std::vector<std::uint8_t>{printer_status::IoError});
    // The run has not ended: only the length of the job's start is known.
    EXPECT_EQ(port.LastFault().reason.rfind("took 0 of the first ", 0), 0u) << port.LastFault().reason;
    port.Abandon();
    EXPECT_EQ(port.EndRun(), printer_status::Ok) << "after a cancel the failed command is not reported again";
  }
  for (const std::vector<std::string>& words : {std::vector<std::string>{"vemtrax-no-such-command"}, std::vector<std::string>{}}) {
    // The command is started when the first bytes are sent, not when the first is taken.
    HostPrinterPort port(Command(words));
    port.BeginRun();
    EXPECT_EQ(port.PrintChar('a'), printer_status::Ok);
    EXPECT_EQ(port.Flush(), printer_status::IoError);
    EXPECT_EQ(port.LastFault().reason, words.empty() ? "no command given" : "vemtrax-no-such-command: command not found");
    port.Abandon();  // the fault dialog's cancel
    EXPECT_EQ(port.EndRun(), printer_status::Ok);
  }
}

// A small job goes into the pipe's buffer whole (it is held back until the end and written
// at once), so the write succeeds even when the command reads only part of it: the end of the
// run tells, by what is left unread or the exit status.
TEST_F(PrinterPortsTest, CommandThatTakesPartOfTheJobOrFailsIsAnIoErrorThatSaysWhy) {
  struct Case { std::vector<std::string> command; std::size_t bytes; const char* reason; };
  const Case cases[] = {
      {{"dd", "of=/dev/null", "bs=1", "count=1000"}, 3512, "took 1,000 of 3,512 bytes"},
      {{"false"}, 3, "took 0 of 3 bytes"},
      {{"sh", "-c", "cat >/dev/null; exit 3"}, 3, "exited with status 3"},
      {{"sh", "-c", "cat >/dev/null; kill -9 $$"}, 3, "ended by signal 9"},
  };
  for (const Case& c : cases) {
    ASSERT_LT(c.bytes, HostPrinterPort::kBufferSize);
    HostPrinterPort port(Command(c.command));
    port.BeginRun();
    EXPECT_TRUE(PrintAll(port, Sample(c.bytes)).empty()) << c.reason;
    EXPECT_EQ(port.EndRun(), printer_status::IoError) << c.reason;
    EXPECT_EQ(port.LastFault().destination, DestinationLabel(Command(c.command))) << c.reason;
    EXPECT_EQ(port.LastFault().reason, c.reason);
  }
}

// A command left running would print a cut job, or linger. It is ended (SIGTERM, SIGKILL after
// the grace period) when the run is cancelled and when it times out; a cancelled one is ended
// before it sees the end of its input, so that it never completes a cut job.
TEST_F(PrinterPortsTest, CommandIsNeverLeftBehind) {
  // The screen is shown while the program waits for the command (the hook): it does not freeze.
  struct Case { const char* what; std::string script; bool cancel; std::uint8_t status; bool waitsLong; };
  const std::string pid = "echo $$ > " + PathOf("pid") + "; ";
  const Case cases[] = {
      {"cancelled", pid + "cat >/dev/null; touch " + PathOf("completed"), true, printer_status::Ok, false},
      {"cancelled, deaf to SIGTERM", "trap '' TERM; " + pid + "exec sleep 60", true, printer_status::Ok, true},
      {"reads nothing", pid + "exec sleep 60", false, printer_status::TimeOut, true},
  };
  for (const Case& c : cases) {
    fs::remove(PathOf("pid"));
    HostPrinterPort port(Command({"sh", "-c", c.script}), 300ms);
    int waits = 0;
    port.SetWaitHook([&] { ++waits; });
    port.BeginRun();
    EXPECT_TRUE(PrintAll(port, "abc").empty());
    EXPECT_EQ(port.Flush(), printer_status::Ok);
    for (int n = 0; n < 500 && Contents("pid").empty(); ++n) std::this_thread::sleep_for(10ms);
    const pid_t child = std::atoi(Contents("pid").c_str());
    ASSERT_GT(child, 0) << c.what;
    if (c.cancel) port.Cancel();
    EXPECT_EQ(port.EndRun(), c.status) << c.what;
    EXPECT_NE(::kill(child, 0), 0) << c.what << ": still there";
    EXPECT_FALSE(fs::exists(PathOf("completed"))) << c.what;
    if (c.waitsLong) {
      EXPECT_GE(waits, 10) << c.what;
    }
  }
}

// A FIFO whose reader stops reading is a printer that stops taking bytes.
class StalledPrinter : public PrinterPortsTest {
 protected:
  void SetUp() override {
    PrinterPortsTest::SetUp();
    fifo = PathOf("printer");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    capacity = static_cast<std::size_t>(::fcntl(reader, F_GETPIPE_SZ));
    ASSERT_GT(capacity, 0u);
  }
  void TearDown() override {
    ::close(reader);
    PrinterPortsTest::TearDown();
  }
  // The printer comes back and takes what is waiting.
  void Drain() {
    char block[65536];
    for (ssize_t n; (n = ::read(reader, block, sizeof block)) > 0;) received.append(block, static_cast<std::size_t>(n));
  }
  std::string fifo;
  int reader = -1;
  std::size_t capacity = 0;  // what the printer takes before it stalls
  // Flushes and ends the run, draining as the printer needs: after the time-outs of the
  // stalls, each byte sent has arrived exactly once.
  void EndAndExpectEveryByteOnce(HostPrinterPort& port, const std::string& bytes, int timeOuts) {
    while (port.Flush() != printer_status::Ok) Drain();
    EXPECT_EQ(port.EndRun(), printer_status::Ok);
    Drain();
    EXPECT_GE(timeOuts, 2);
    EXPECT_TRUE(BytesMatch(received, bytes));
  }

  std::string received;
};

TEST_F(StalledPrinter, TimesOutAndTheRetryLosesAndRepeatsNothing) {
  HostPrinterPort port(Path(fifo), 50ms);
  port.BeginRun();
  const std::string bytes = Sample(3 * capacity);
  int timeOuts = 0;
  for (char c : bytes) {
    std::uint8_t status;
    while ((status = port.PrintChar(static_cast<std::uint8_t>(c))) != printer_status::Ok) {
      ASSERT_EQ(status, printer_status::TimeOut);
      ++timeOuts;
      Drain();
    }
  }
  EndAndExpectEveryByteOnce(port, bytes, timeOuts);
}

TEST_F(StalledPrinter, BlocksStopAtTheFirstByteRefusedAndLoseOrRepeatNothing) {
  HostPrinterPort port(Path(fifo), 50ms);
  port.BeginRun();
  const std::string bytes = Sample(3 * capacity + 5);
  std::span<const std::uint8_t> rest(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  int timeOuts = 0;
  while (!rest.empty()) {
    std::uint8_t status = printer_status::Ok;
    rest = rest.subspan(port.PrintChars(rest, status));
    if (rest.empty()) break;
    ASSERT_EQ(status, printer_status::TimeOut);
    ++timeOuts;
    Drain();
  }
  EndAndExpectEveryByteOnce(port, bytes, timeOuts);
}

TEST_F(StalledPrinter, TheWaitHookRunsWhileThePrinterTakesNoBytes) {
  HostPrinterPort port(Path(fifo), 50ms);
  int waits = 0;
  port.SetWaitHook([&] { ++waits; });
  port.BeginRun();
  for (char c : Sample(capacity / 2)) ASSERT_EQ(port.PrintChar(static_cast<std::uint8_t>(c)), printer_status::Ok);
  ASSERT_EQ(port.Flush(), printer_status::Ok);
  EXPECT_EQ(waits, 0) << "a printer that takes everything is not waited for";
  std::uint8_t status = printer_status::Ok;
  for (char c : Sample(2 * capacity))
    if ((status = port.PrintChar(static_cast<std::uint8_t>(c))) != printer_status::Ok) break;
  EXPECT_EQ(status, printer_status::TimeOut);
  EXPECT_GE(waits, 1);
  const int firstWait = waits;
  EXPECT_EQ(port.Flush(), printer_status::TimeOut);
  EXPECT_GT(waits, firstWait) << "every new wait shows itself";
  port.Abandon();
}

TEST_F(StalledPrinter, StopWhileWaitingEndsTheWaitAndSendsNothingMore) {
  HostPrinterPort port(Path(fifo), 10s);
  int waits = 0;
  port.SetWaitHook([&] {
    if (++waits == 3) port.Cancel();  // the user answers "Stop printing?" with Yes
  });
  port.BeginRun();
  const std::string bytes = Sample(2 * capacity);
  EXPECT_TRUE(PrintAll(port, bytes).empty()) << "a stop is no fault";
  EXPECT_EQ(waits, 3);
  EXPECT_TRUE(PrintAll(port, "more").empty());
  EXPECT_EQ(port.EndRun(), printer_status::Ok);
  Drain();
  ASSERT_LT(received.size(), bytes.size());
  EXPECT_TRUE(BytesMatch(received, bytes.substr(0, received.size()))) << "what arrived is an unbroken start";
}

TEST_F(StalledPrinter, DialogRetryAfterThePrinterIsBackDeliversEverythingOnce) {
  // The whole path: SendString, the time-out dialog, a key once the printer takes bytes again.
  HostPrinterPorts ports({Path(fifo), Path(PathOf("LPT2.PRN")), Path(PathOf("LPT3.PRN"))}, 50ms);
  TestProgram base;
  Platform platform{base.presenter, base.keys, base.clock, ports, HostPaths{}};
  Program program(platform);
  program.lastKey() = keys::Enter;
  int dialogs = 0;
  base.keys.onRead = [&] {
    ++dialogs;
    Drain();
    base.keys.Push(keys::Enter);
  };

  const std::string bytes = Sample(2 * capacity);
  BeginPrinterRun(program);
  SendString(program, bytes);
  EndPrinterRun(program);
  Drain();
  EXPECT_GE(dialogs, 1);
  EXPECT_FALSE(program.abortFlag);
  EXPECT_TRUE(BytesMatch(received, bytes));
}

TEST_F(StalledPrinter, EscInTheDialogStopsTheOutput) {
  HostPrinterPorts ports({Path(fifo), Path(PathOf("LPT2.PRN")), Path(PathOf("LPT3.PRN"))}, 50ms);
  TestProgram base;
  Platform platform{base.presenter, base.keys, base.clock, ports, HostPaths{}};
  Program program(platform);
  program.lastKey() = keys::Enter;
  base.keys.Push(keys::Esc);

  const std::string bytes = Sample(2 * capacity);
  BeginPrinterRun(program);
  SendString(program, bytes);
  EndPrinterRun(program);
  Drain();
  EXPECT_TRUE(program.abortFlag);
  EXPECT_EQ(base.keys.readCount, 1);
  ASSERT_LT(received.size(), bytes.size());
  EXPECT_TRUE(BytesMatch(received, bytes.substr(0, received.size()))) << "what arrived is an unbroken start";
}

TEST(HostPrinterPorts, DamagedPortNumberIsLpt1) {
  HostPrinterPorts ports({PrinterDestination{false, "a", {}}, PrinterDestination{false, "b", {}}, PrinterDestination{false, "c", {}}});
  EXPECT_EQ(&ports.Port(3), &ports.Port(0));
  EXPECT_EQ(&ports.Port(-1), &ports.Port(0));
  EXPECT_NE(&ports.Port(1), &ports.Port(0));
}

}  // namespace

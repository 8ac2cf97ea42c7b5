#pragma once
// Test implementations of the host services: a presenter that draws nothing, a scripted key
// source, a silent clock, and printer ports that record bytes and inject faults.
#include <cstdint>
#include <array>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services.h"
#include "program.h"

class NullPresenter : public Presenter {
 public:
  void Present(const Screen& screen) override {
    ++presentCount;
    if (onPresent) onPresent(screen);
  }
  bool IsMonochrome() const override { return monochrome; }
  bool monochrome = false;
  int presentCount = 0;
  // Called at every showing; lets a test see what the program shows while it works.
  std::function<void(const Screen&)> onPresent;
};

// Thrown when the program waits for a key the test did not script: a test never hangs.
struct KeysExhausted : std::runtime_error {
  KeysExhausted() : std::runtime_error("the program waited for a key the test did not script") {}
};

class ScriptedKeys : public KeySource {
 public:
  KeyCode ReadKey() override;
  // Keys typed while the program works: PollKey takes them, ReadKey does not.
  std::optional<KeyCode> PollKey() override;
  std::deque<KeyCode> typedAhead;
  void Push(KeyCode key) { script.push_back(key); }
  void Push(std::initializer_list<KeyCode> keys) { script.insert(script.end(), keys); }
  // Types the characters of text as plain keys (scan codes of a US keyboard).
  void Type(const std::string& text);
  // Called with the program's state whenever a key is read, before it is returned; lets a
  // test look at the screen at the moment the program waits.
  std::function<void()> onRead;
  std::deque<KeyCode> script;
  int readCount = 0;
};

class SilentClock : public SoundClock {
 public:
  void Tone(unsigned frequencyHz, unsigned) override { tones.push_back(frequencyHz); }
  void Delay(unsigned milliseconds) override { now += milliseconds; }
  std::uint64_t NowMilliseconds() override { return now += step; }
  std::vector<unsigned> tones;
  std::uint64_t now = 0;
  std::uint64_t step = 0;  // time that passes between two looks at the clock
  int BeepCount() const { return static_cast<int>(tones.size()) / 3; }
};

// Records every delivered byte. A fault can be injected for the n-th attempt to print
// (0-based, counting retries): that attempt returns the status and delivers nothing.
class RecordingPort : public PrinterPort {
 public:
  void BeginRun() override { ++runs; }
  std::uint8_t PrintChar(std::uint8_t byte) override;
  // Flush returns the statuses of flushFaults one per call, then Ok.
  std::uint8_t Flush() override;
  void Abandon() override { ++abandoned; }
  void Cancel() override { ++cancelled; }
  void DiscardIfNothingWritten() override { ++discards; }
  PrinterFault LastFault() const override { return fault; }
  std::string Label() const override { return label; }
  std::string label;  // what Label tells
  std::uint8_t EndRun() override {
    ++endedRuns;
    if (onEndRun) onEndRun();
    return endRunStatus;
  }
  std::function<void()> onEndRun;
  void FailAttempt(int attempt, std::uint8_t status) { faults.push_back({attempt, status}); }

  std::string bytes;
  int attempts = 0;
  int runs = 0;
  int endedRuns = 0;
  int abandoned = 0;
  int cancelled = 0;
  int discards = 0;
  PrinterFault fault;  // what LastFault tells
  int flushes = 0;
  std::vector<std::uint8_t> flushFaults;
  std::uint8_t endRunStatus = printer_status::Ok;
  struct Fault { int attempt; std::uint8_t status; };
  std::vector<Fault> faults;
};

class RecordingPorts : public PrinterPorts {
 public:
  PrinterPort& Port(int port) override { return ports.at(static_cast<std::size_t>(port)); }
  std::array<RecordingPort, 3> ports;
};

// One program context on test services.
struct TestProgram {
  TestProgram();
  NullPresenter presenter;
  ScriptedKeys keys;
  SilentClock clock;
  RecordingPorts ports;
  Platform platform;
  std::unique_ptr<Program> program;

  Program& operator*() { return *program; }
  Program* operator->() { return program.get(); }
  RecordingPort& port(int n = 0) { return ports.ports.at(static_cast<std::size_t>(n)); }
};

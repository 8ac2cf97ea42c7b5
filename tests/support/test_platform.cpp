/*
 * Feeds the program scripted keys and gives it printer ports that fail on demand. Keys wait in two
 * separate queues, one for blocking reads and one for polling, and port faults are matched by
 * counting calls from 0.
 */
#include "support/test_platform.h"

#include <cctype>

namespace {
// Scan codes of a US PC keyboard for the printable characters.
std::uint8_t ScanCodeFor(char c) {
  static const std::string rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "zxcvbnm,./"};
  static const std::string shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "ZXCVBNM<>?"};
  static const std::uint8_t firstScan[] = {0x02, 0x10, 0x1E, 0x2C};
  if (c == ' ') return 0x39;
  for (int r = 0; r < 4; ++r) {
    auto at = rows[r].find(c);
    if (at == std::string::npos) at = shifted[r].find(c);
    // Scan codes run on within a keyboard row, so the position is the offset: 'e' and 'E' are both
    // at 2, giving 0x10 + 2 = 0x12.
    if (at != std::string::npos) return static_cast<std::uint8_t>(firstScan[r] + at);
  }
  if (c == '\\' || c == '|') return 0x2B;
  return 0;
}
}  // namespace

KeyCode ScriptedKeys::ReadKey() {
  // The hook runs before the script is tested, so a key it pushes can still satisfy this read.
  if (onRead) onRead();
  if (script.empty()) throw KeysExhausted();
  ++readCount;
  const KeyCode key = script.front();
  script.pop_front();
  return key;
}

std::optional<KeyCode> ScriptedKeys::PollKey() {
  if (typedAhead.empty()) return std::nullopt;
  const KeyCode key = typedAhead.front();
  typedAhead.pop_front();
  return key;
}

void ScriptedKeys::Type(const std::string& text) {
  for (char c : text)
    Push(static_cast<KeyCode>((ScanCodeFor(c) << 8) | static_cast<std::uint8_t>(c)));
}

std::uint8_t RecordingPort::PrintChar(std::uint8_t byte) {
  // Failed attempts count too: after a fault at attempt 2, the retry is attempt 3 and is delivered
  // unless it has a fault of its own.
  const int attempt = attempts++;
  for (const Fault& fault : faults)
    if (fault.attempt == attempt) return fault.status;
  bytes.push_back(static_cast<char>(byte));
  return printer_status::Ok;
}

std::uint8_t RecordingPort::Flush() {
  const auto call = static_cast<std::size_t>(flushes++);
  return call < flushFaults.size() ? flushFaults[call] : printer_status::Ok;
}

TestProgram::TestProgram()
    : platform{presenter, keys, clock, ports, HostPaths{}}, program(std::make_unique<Program>(platform)) {}

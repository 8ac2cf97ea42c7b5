/*
 * Checks how terminal input bytes become key codes. Bytes go in through Feed in pieces of whatever
 * size, Next hands out finished keys one at a time until it has none, and Expire tells the decoder
 * that the delay after an Esc has passed. The delay matters because Esc is both a key and the
 * first byte of longer sequences, so a lone one stays undecided until then. The tests cover known
 * sequences, plain characters, split input and damaged input.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Expire comes before the keys are drained: without it an Esc at the end of the bytes would stay
// undecided and be missing from the result. Complete sequences fed earlier are not lost by it.
std::vector<KeyCode> DecodeAll(std::string_view bytes, bool expire = true) {
  KeyDecoder decoder;
  decoder.Feed(bytes);
  if (expire) decoder.Expire();
  std::vector<KeyCode> out;
  while (auto key = decoder.Next()) out.push_back(*key);
  return out;
}

// One row of the table: bytes that must give exactly one key. The terminal name just labels a
// failure. Alt+8 is written as two literals because a hex escape takes in every hex digit that
// follows, so "\x1b8" would be a single, oversized character.
struct Recorded {
  const char* terminal;
  const char* bytes;
  KeyCode key;
};

// Byte sequences as xterm, tmux/screen and the Linux console send them for every named key.
const Recorded kRecorded[] = {
    {"any", "\x1b", keys::Esc},
    {"any", "\r", keys::Enter},
    {"any", "\n", keys::Enter},
    {"any", "\t", keys::Tab},
    {"any", "\x7f", keys::Backspace},
    {"any", "\b", keys::Backspace},
    {"any", " ", keys::Space},
    {"any", "\x19", keys::CtrlY},
    {"xterm", "\x1b[Z", keys::ShiftTab},
    {"xterm", "\x1bOP", keys::F1},
    {"xterm", "\x1bOQ", keys::F2},
    {"xterm", "\x1bOR", keys::F3},
    {"xterm", "\x1bOS", keys::F4},
    {"xterm", "\x1b[15~", keys::F5},
    {"xterm", "\x1b[17~", keys::F6},
    {"xterm", "\x1b[18~", keys::F7},
    {"xterm", "\x1b[19~", keys::F8},
    {"xterm", "\x1b[20~", keys::F9},
    {"xterm", "\x1b[21~", keys::F10},
    {"rxvt", "\x1b[11~", keys::F1},
    {"rxvt", "\x1b[14~", keys::F4},
    {"linux", "\x1b[[A", keys::F1},
    {"linux", "\x1b[[B", keys::F2},
    {"linux", "\x1b[[C", keys::F3},
    {"linux", "\x1b[[D", keys::F4},
    {"linux", "\x1b[[E", keys::F5},
    {"xterm", "\x1b[2~", keys::Ins},
    {"xterm", "\x1b[3~", keys::Del},
    {"xterm", "\x1b[A", keys::Up},
    {"xterm", "\x1b[B", keys::Down},
    {"xterm", "\x1b[D", keys::Left},
    {"xterm", "\x1b[C", keys::Right},
    {"xterm app", "\x1bOA", keys::Up},
    {"xterm app", "\x1bOB", keys::Down},
    {"xterm app", "\x1bOD", keys::Left},
    {"xterm app", "\x1bOC", keys::Right},
    {"xterm", "\x1b[H", keys::Home},
    {"xterm", "\x1b[F", keys::End},
    {"xterm app", "\x1bOH", keys::Home},
    {"xterm app", "\x1bOF", keys::End},
    {"tmux", "\x1b[1~", keys::Home},
    {"tmux", "\x1b[4~", keys::End},
    {"rxvt", "\x1b[7~", keys::Home},
    {"rxvt", "\x1b[8~", keys::End},
    {"xterm", "\x1b[5~", keys::PgUp},
    {"xterm", "\x1b[6~", keys::PgDn},
    {"xterm", "\x1b[1;5H", keys::CtrlHome},
    {"tmux", "\x1b[1;5~", keys::CtrlHome},
    {"rxvt", "\x1b[7^", keys::CtrlHome},
    {"xterm", "\x1b" "8", keys::Alt8},
    {"xterm", "\x1b[1;2A", keys::Up},  // Shift+Up is Up
};

TEST(KeyDecoder, RecordedSequencesGiveTheirKeyCodes) {
  for (const Recorded& r : kRecorded)
    EXPECT_EQ(DecodeAll(r.bytes), std::vector<KeyCode>{r.key}) << r.terminal << " " << testing::PrintToString(std::string(r.bytes));
}

TEST(KeyDecoder, PrintableCharactersCarryUsScanCodes) {
  // The high byte is the scan code of the key, the low byte the character: 'a' is 0x1E and 0x61,
  // giving 0x1E61. Shift changes the low byte alone, so 'A' is 0x1E41, and '1' and '!' share 0x02.
  EXPECT_EQ(DecodeAll("aA1!z/\\"), (std::vector<KeyCode>{0x1E61, 0x1E41, 0x0231, 0x0221, 0x2C7A, 0x352F, 0x2B5C}));
  // Beyond ASCII: the code page 437 byte without a scan code; characters CP437 lacks are dropped.
  EXPECT_EQ(DecodeAll("\xc3\xbc\xe2\x82\xac" "b"), (std::vector<KeyCode>{0x0081, 0x3062}));
}

TEST(KeyDecoder, LoneEscWaitsForTheDelayAndSequencesMayArriveInPieces) {
  KeyDecoder decoder;
  decoder.Feed("\x1b");
  EXPECT_TRUE(decoder.Waiting());
  EXPECT_FALSE(decoder.Next()) << "Esc is not decided before the delay";
  decoder.Feed("[1");
  EXPECT_FALSE(decoder.Next());
  // Completes ESC [ 1 5 ~, which is F5. The 'q' in the same piece must survive as a key of its
  // own.
  decoder.Feed("5~q");
  EXPECT_EQ(decoder.Next(), keys::F5);
  EXPECT_EQ(decoder.Next(), KeyCode{0x1071});
  EXPECT_FALSE(decoder.Waiting());

  decoder.Feed("\x1b");
  decoder.Expire();
  EXPECT_EQ(decoder.Next(), keys::Esc);
  EXPECT_FALSE(decoder.Waiting());
}

// Most inputs end in 'x', which must come out as 0x2D78: it shows that the decoder found its way
// back after the bad bytes, neither swallowing the next key nor passing on parts of the sequence
// as keys.
TEST(KeyDecoder, UnknownOrBrokenSequencesAreIgnored) {
  struct Case { const char* bytes; std::vector<KeyCode> keys; };
  const Case cases[] = {
      {"\x1b[99~x", {0x2D78}},            // unknown tilde key
      {"\x1b[<0;3;4Mx", {0x2D78}},         // a mouse report
      {"\x1bqx", {0x2D78}},                // Alt with a key the program does not know
      {"\x1b\x1b[A", {keys::Esc, keys::Up}},
      {"\x1b[1", {}},                      // cut off: dropped when the delay passes
      {"\xff\x80x", {0x2D78}},             // bytes that are no UTF-8
      {"\x1b[[Zx", {0x2D78}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeAll(c.bytes), c.keys) << testing::PrintToString(std::string(c.bytes));

  // A flood of parameter bytes is not held for ever, and is dropped whole however the
  // terminal's reads cut it.
  const std::string flood = "\x1b[" + std::string(100, '1') + "x";
  for (const std::size_t piece : {flood.size(), std::size_t{1}, std::size_t{7}}) {
    KeyDecoder decoder;
    std::vector<KeyCode> out;
    // Keys are drained after each piece and Expire is not called, so the flood has to be dropped
    // on the bytes alone. It is 2 + 100 + 1 = 103 bytes, which makes 15 pieces of 7, the last one
    // shorter.
    for (std::size_t at = 0; at < flood.size(); at += piece) {
      decoder.Feed(std::string_view(flood).substr(at, piece));
      while (auto key = decoder.Next()) out.push_back(*key);
    }
    EXPECT_EQ(out, std::vector<KeyCode>{0x2D78}) << "read in pieces of " << piece;
  }
}

}  // namespace

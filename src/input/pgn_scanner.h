#pragma once
// Cuts a PGN file into its tokens: tag pairs, comments, variation brackets, NAGs and symbols
// (moves, move numbers, results), with the laxness of real files: any line ends, "%" escape
// lines and ";" comments skipped or kept as PGN says, unbalanced brackets and braces ended by
// the line or the file, stray bytes passed over. Texts are kept as the file's bytes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "input/input_file.h"

// The texts lie in the input's buffer or in the scanner's own; they are valid until the next
// token is read.
struct PgnToken {
  enum class Kind { End, Tag, Comment, VariationOpen, VariationClose, Nag, Symbol };
  Kind kind = Kind::End;
  std::string_view name;    // Tag: the tag's name
  std::string_view text;    // Tag: its value; Comment: the text
  std::string_view symbol;  // Symbol: the symbol
  int nag = 0;             // Nag: its number
  std::uint32_t line = 1;  // the line the token begins on
};

namespace pgn_bytes {

// What a byte does between and in tokens; one table look-up tells the scanner's fast paths.
enum class ByteKind : std::uint8_t { Other, Blank, LineEnd, Symbol };

// The characters of symbol tokens; "!" and "?" too, so that "e4!?" stays one token.
constexpr std::array<ByteKind, 256> ByteKinds() {
  std::array<ByteKind, 256> table{};
  for (int c = '0'; c <= '9'; ++c) table[c] = ByteKind::Symbol;
  for (int c = 'a'; c <= 'z'; ++c) table[c] = ByteKind::Symbol;
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = ByteKind::Symbol;
  for (char c : std::string_view("_+#=:-/.!?~")) table[static_cast<unsigned char>(c)] = ByteKind::Symbol;
  table[' '] = table['\t'] = ByteKind::Blank;
  table['\r'] = table['\n'] = ByteKind::LineEnd;
  return table;
}
inline constexpr std::array<ByteKind, 256> kByteKind = ByteKinds();
inline ByteKind KindOf(char c) { return kByteKind[static_cast<unsigned char>(c)]; }

}  // namespace pgn_bytes

class PgnScanner {
 public:
  static constexpr std::size_t kMaxTagText = 255;
  static constexpr std::size_t kMaxComment = 32 * 1024;  // the rest of a longer comment is dropped

  explicit PgnScanner(InputFile& input) : input_(input) {}

  // Inline, as it runs for every token: the commonest, a symbol after blanks that ends inside
  // the read buffer, is taken where it stands, without a token to fill; false, and nothing
  // taken, for any other, which NextToken reads.
  bool TakeSymbol(std::string_view& symbol) {
    using pgn_bytes::ByteKind, pgn_bytes::KindOf;
    const std::string_view ahead = input_.Ahead();
    const char* const bytes = ahead.data();  // up to the NUL after them
    std::size_t at = 0;
    while (KindOf(bytes[at]) == ByteKind::Blank) ++at;
    std::size_t end = at;
    while (KindOf(bytes[end]) == ByteKind::Symbol) ++end;
    if (end == at || end >= ahead.size()) return false;
    symbol = std::string_view(ahead.data() + at, std::min(end - at, kMaxSymbol));
    atLineStart_ = false;
    input_.Skip(end);
    return true;
  }
  // Any token, TakeSymbol's too.
  void NextToken(PgnToken& token);
  // The line the last token begins on.
  std::uint32_t Line() const { return line_; }

 private:
  static constexpr std::size_t kMaxSymbol = 64;
  // The next byte without taking it; -1 at the end of the input.
  int Peek() {
    const std::string_view ahead = input_.Ahead();
    return ahead.empty() || ahead[0] == InputFile::kEndOfText ? -1 : static_cast<unsigned char>(ahead[0]);
  }
  // CR LF, a lone CR and a lone LF each end one line; the LF of a pair is taken with its CR,
  // from the next buffer if need be, so that no byte has to remember the one before it.
  // Returns the bytes taken.
  int TakeLineEnd() {
    ++line_;
    if (input_.GetByte() != '\r' || Peek() != '\n') return 1;
    input_.Skip(1);
    return 2;
  }
  // Takes the bytes ahead while they pass the test, appending them to text when it is given
  // (up to limit); none of them may be a line end.
  template <typename Test>
  void TakeWhile(Test test, std::string* text, std::size_t limit);
  // The bytes ahead that pass the test, as TakeWhile takes them: where they end inside the
  // buffer, the view of them there, else a copy in store.
  template <typename Test>
  std::string_view TakeText(Test test, std::string& store, std::size_t limit);
  void SkipRestOfLine();
  void ReadTag(PgnToken& token);
  bool TakeBufferedTag(PgnToken& token);
  void ReadBraceComment(PgnToken& token);
  // Appends the plain text of a comment ahead (up to kMaxComment), across buffers.
  void TakeCommentText(std::string& text);
  void ReadLineComment(PgnToken& token);
  bool NextByteWise(PgnToken& token);

  InputFile& input_;
  std::string name_, text_;  // the texts of tokens that are not taken from the buffer
  bool atLineStart_ = true;  // until the first token: an escape line may open the file
  std::uint32_t line_ = 1;
};

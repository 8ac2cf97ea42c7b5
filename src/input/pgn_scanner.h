#pragma once
// Cuts a PGN file into its tokens: tag pairs, comments, variation brackets, NAGs and symbols
// (moves, move numbers, results), with the laxness of real files: any line ends, "%" escape
// lines and ";" comments skipped or kept as PGN says, unbalanced brackets and braces ended by
// the line or the file, stray bytes passed over. Texts are kept as the file's bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "input/input_file.h"

struct PgnToken {
  enum class Kind { End, Tag, Comment, VariationOpen, VariationClose, Nag, Symbol };
  Kind kind = Kind::End;
  std::string name;        // Tag: the tag's name
  std::string text;        // Tag: its value; Comment: the text
  // Symbol: the symbol, in the input's buffer or in text; valid until the next token is read.
  std::string_view symbol;
  int nag = 0;             // Nag: its number
  std::uint32_t line = 1;  // the line the token begins on
};

class PgnScanner {
 public:
  static constexpr std::size_t kMaxTagText = 255;
  static constexpr std::size_t kMaxComment = 32 * 1024;  // the rest of a longer comment is dropped

  explicit PgnScanner(InputFile& input) : input_(input) {}
  void Next(PgnToken& token);

 private:
  static constexpr int kUnread = -2;
  int Peek() {
    if (next_ == kUnread) next_ = input_.GetByte();
    return next_;
  }
  int Get();
  // Takes the bytes ahead while they pass the test, appending them to text when it is given
  // (up to limit); none of them may be a line end.
  template <typename Test>
  void TakeWhile(Test test, std::string* text, std::size_t limit);
  void SkipRestOfLine();
  void SkipSeparators();
  bool TakeBufferedSymbol(PgnToken& token);
  void ReadTag(PgnToken& token);
  bool TakeBufferedTag(PgnToken& token);
  void ReadBraceComment(PgnToken& token);
  void ReadLineComment(PgnToken& token);
  void ReadSymbol(PgnToken& token, int first);

  InputFile& input_;
  int next_ = kUnread;
  int previous_ = -1;
  bool atLineStart_ = true;
  std::uint32_t line_ = 1;
};

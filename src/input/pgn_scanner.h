#pragma once
// Cuts a PGN file into its tokens: tag pairs, comments, variation brackets, NAGs and symbols
// (moves, move numbers, results), with the laxness of real files: any line ends, "%" escape
// lines and ";" comments skipped or kept as PGN says, unbalanced brackets and braces ended by
// the line or the file, stray bytes passed over. Texts are kept as the file's bytes.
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

class PgnScanner {
 public:
  static constexpr std::size_t kMaxTagText = 255;
  static constexpr std::size_t kMaxComment = 32 * 1024;  // the rest of a longer comment is dropped

  explicit PgnScanner(InputFile& input) : input_(input) {}
  void Next(PgnToken& token);

 private:
  // The next byte without taking it; -1 at the end of the input.
  int Peek();
  int TakeLineEnd();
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
  void ReadLineComment(PgnToken& token);
  bool NextByteWise(PgnToken& token);

  InputFile& input_;
  std::string name_, text_;  // the texts of tokens that are not taken from the buffer
  bool atLineStart_ = true;  // until the first token: an escape line may open the file
  std::uint32_t line_ = 1;
};

#include "input/pgn_scanner.h"

#include <array>

using pgn_bytes::ByteKind, pgn_bytes::KindOf, pgn_bytes::kByteKind;

namespace {

constexpr int kEnd = -1;
constexpr int kReturn = '\r', kNewLine = '\n';
constexpr std::size_t kMaxTagName = 64;
constexpr int kMaxNagDigits = 4;

// Function objects rather than functions, so that TakeWhile's loop inlines the test.
constexpr auto IsSymbolCharacter = [](int c) { return c >= 0 && kByteKind[static_cast<std::size_t>(c)] == ByteKind::Symbol; };
constexpr auto IsLineEnd = [](int c) { return c == kReturn || c == kNewLine; };
// Any byte of a line's text; the end of the input is none.
constexpr auto InLine = [](int c) { return c >= 0 && !IsLineEnd(c) && c != InputFile::kEndOfText; };
constexpr auto IsBlank = [](int c) { return c == ' ' || c == '\t'; };

// The bytes that end the plain part of a tag's value: its quote, an escape, the line's end,
// a Ctrl-Z, and the NUL after the bytes ahead.
constexpr std::array<bool, 256> TagValueEnds() {
  std::array<bool, 256> ends{};
  for (char c : std::string_view("\"\\\r\n\x1a\0", 6)) ends[static_cast<unsigned char>(c)] = true;
  return ends;
}
constexpr auto kTagValueEnds = TagValueEnds();
// Whether a quote followed by the byte `next` closes a tag's value: unless a quote or a word
// follows it at once, as in [White ""Mephisto""], where a program doubled the quotes of a
// nickname; those quotes are part of the value.
bool ClosesTagValue(int next) {
  const bool word = (next >= '0' && next <= '9') || (next >= 'A' && next <= 'Z') ||
                    (next >= 'a' && next <= 'z') || next >= 0x80;
  return !(word || next == '"');
}

// Where the plain text of a brace comment may end: its brace, the line's end, a Ctrl-Z, a NUL.
constexpr std::array<bool, 256> CommentEnds() {
  std::array<bool, 256> ends{};
  for (char c : std::string_view("}\r\n\x1a\0", 5)) ends[static_cast<unsigned char>(c)] = true;
  return ends;
}
constexpr auto kCommentEnds = CommentEnds();
// The plain text of a brace comment at the start of the bytes ahead, looked at by table; the NUL
// after them stops the look too, but a NUL among them is plain text.
std::size_t CommentTextLength(std::string_view ahead) {
  std::size_t n = 0;
  for (;; ++n) {
    while (!kCommentEnds[static_cast<unsigned char>(ahead.data()[n])]) ++n;
    if (n == ahead.size() || ahead[n] != '\0') return n;
  }
}

void AppendBounded(std::string& text, int c, std::size_t limit) {
  if (text.size() < limit) text.push_back(static_cast<char>(c));
}

}  // namespace

template <typename Test>
void PgnScanner::TakeWhile(Test test, std::string* text, std::size_t limit) {
  for (;;) {
    const std::string_view ahead = input_.Ahead();
    std::size_t n = 0;
    while (n < ahead.size() && test(static_cast<unsigned char>(ahead[n]))) ++n;
    if (text) text->append(ahead.substr(0, std::min(n, limit - std::min(limit, text->size()))));
    input_.Skip(n);
    if (n < ahead.size() || ahead.empty()) return;
  }
}

template <typename Test>
std::string_view PgnScanner::TakeText(Test test, std::string& store, std::size_t limit) {
  const std::string_view ahead = input_.Ahead();
  std::size_t n = 0;
  while (n < ahead.size() && test(static_cast<unsigned char>(ahead[n]))) ++n;
  input_.Skip(n);
  if (n < ahead.size()) return ahead.substr(0, std::min(n, limit));
  store.assign(ahead.substr(0, std::min(n, limit)));
  TakeWhile(test, &store, limit);
  return store;
}

void PgnScanner::SkipRestOfLine() {
  TakeWhile(InLine, nullptr, 0);
}

// Blanks, line ends and the symbols (moves, move numbers, results) make up most of a file: a
// symbol after them is taken here where it stands in the read buffer, the rest byte by byte.
void PgnScanner::NextToken(PgnToken& token) {
  for (;;) {
    const std::string_view ahead = input_.Ahead();
    std::size_t at = 0;
    while (at < ahead.size() && KindOf(ahead[at]) == ByteKind::Blank) ++at;
    if (at > 0) atLineStart_ = false;
    if (at < ahead.size() && KindOf(ahead[at]) == ByteKind::Symbol) {
      std::size_t end = at + 1;
      while (end < ahead.size() && KindOf(ahead[end]) == ByteKind::Symbol) ++end;
      if (end < ahead.size()) {  // not cut by the buffer's end
        token.kind = PgnToken::Kind::Symbol;
        token.line = line_;
        token.symbol = std::string_view(ahead.data() + at, std::min(end - at, kMaxSymbol));
        atLineStart_ = false;
        input_.Skip(end);
        return;
      }
    }
    input_.Skip(at);
    if (at < ahead.size() && KindOf(ahead[at]) == ByteKind::LineEnd) {
      TakeLineEnd();
      atLineStart_ = true;
    } else if (at == ahead.size() && !ahead.empty()) {
      // blanks up to the buffer's end: go on in the next one
    } else if (NextByteWise(token)) {
      atLineStart_ = false;
      return;
    }
  }
}

// Any token but a symbol that ends inside the buffer; false for what is passed over (escape
// lines, stray bytes).
bool PgnScanner::NextByteWise(PgnToken& token) {
  token.line = line_;
  const int c = Peek();
  if (IsSymbolCharacter(c)) {  // a symbol that the buffer's end cuts
    token.kind = PgnToken::Kind::Symbol;
    token.symbol = TakeText(IsSymbolCharacter, text_, kMaxSymbol);
    return true;
  }
  if (c != kEnd) input_.Skip(1);
  switch (c) {
    case kEnd: token.kind = PgnToken::Kind::End; return true;
    case '[': ReadTag(token); return true;
    case '{': ReadBraceComment(token); return true;
    case ';': ReadLineComment(token); return true;
    case '(': token.kind = PgnToken::Kind::VariationOpen; return true;
    case ')': token.kind = PgnToken::Kind::VariationClose; return true;
    case '$': {
      token.kind = PgnToken::Kind::Nag;
      token.nag = 0;
      for (int digits = 0, c; (c = Peek()) >= '0' && c <= '9'; ++digits) {
        input_.Skip(1);
        if (digits < kMaxNagDigits) token.nag = token.nag * 10 + (c - '0');
      }
      return true;
    }
    case '*':
      token.kind = PgnToken::Kind::Symbol;
      token.symbol = "*";
      return true;
    case '%':
      if (atLineStart_) SkipRestOfLine();  // an escape line, for other programs
      break;
    default:
      break;  // stray bytes separate tokens
  }
  atLineStart_ = false;
  return false;
}

// The common tag, whole in the buffer and without escapes, is read at once; any other is left
// untouched for the byte-wise reading.
bool PgnScanner::TakeBufferedTag(PgnToken& token) {
  const std::string_view ahead = input_.Ahead();
  std::size_t at = 0;
  const auto run = [&](auto test) {
    const std::size_t from = at;
    while (at < ahead.size() && test(static_cast<unsigned char>(ahead[at]))) ++at;
    return ahead.substr(from, at - from);
  };
  // Without the test for the buffer's end: the NUL after the bytes ahead stops these.
  const char* const bytes = ahead.data();
  const auto runOf = [&](ByteKind kind) {
    const std::size_t from = at;
    while (KindOf(bytes[at]) == kind) ++at;
    return ahead.substr(from, at - from);
  };
  const auto take = [&](char c) { return at < ahead.size() && ahead[at] == c && (++at, true); };
  runOf(ByteKind::Blank);
  const std::string_view name = runOf(ByteKind::Symbol);
  runOf(ByteKind::Blank);
  if (!take('"')) return false;
  // A NUL in the value stops it too, and leaves the tag to the byte-wise reading.
  const std::size_t valueFrom = at;
  while (!kTagValueEnds[static_cast<unsigned char>(bytes[at])]) ++at;
  const std::string_view value = ahead.substr(valueFrom, at - valueFrom);
  // A quote inside the value, or one at the buffer's end, is left to the byte-wise reading.
  if (!take('"') || at == ahead.size() || !ClosesTagValue(static_cast<unsigned char>(bytes[at]))) return false;
  run([](int c) { return c != ']' && InLine(c); });
  if (!take(']')) return false;
  token.kind = PgnToken::Kind::Tag;
  token.name = name.substr(0, kMaxTagName);
  token.text = value.substr(0, kMaxTagText);
  input_.Skip(at);
  return true;
}

void PgnScanner::ReadTag(PgnToken& token) {
  if (TakeBufferedTag(token)) return;
  token.kind = PgnToken::Kind::Tag;
  TakeWhile(IsBlank, nullptr, 0);
  token.name = TakeText(IsSymbolCharacter, name_, kMaxTagName);
  // Copied unless it is already: what follows may refill the buffer it stands in.
  if (token.name.data() != name_.data()) token.name = name_.assign(token.name);
  TakeWhile(IsBlank, nullptr, 0);
  text_.clear();
  if (Peek() == '"') {
    input_.Skip(1);
    const auto plain = [](int c) { return c != '"' && c != '\\' && InLine(c); };
    for (;;) {
      TakeWhile(plain, &text_, kMaxTagText);
      if (Peek() == '\\') {
        input_.Skip(1);
        // A backslash escapes a quote or itself; before anything else it is a plain byte.
        AppendBounded(text_, Peek() == '"' || Peek() == '\\' ? input_.GetByte() : '\\', kMaxTagText);
        continue;
      }
      if (Peek() != '"') break;
      input_.Skip(1);
      if (ClosesTagValue(Peek())) break;
      AppendBounded(text_, '"', kMaxTagText);
    }
  }
  token.text = text_;
  // Up to the closing bracket; a tag without one ends with its line.
  TakeWhile([](int c) { return c != ']' && InLine(c); }, nullptr, 0);
  if (Peek() == ']') input_.Skip(1);
}

// TakeWhile for a comment's plain text, with the look by table of CommentTextLength.
void PgnScanner::TakeCommentText(std::string& text) {
  for (;;) {
    const std::string_view ahead = input_.Ahead();
    const std::size_t n = CommentTextLength(ahead);
    text.append(ahead.substr(0, std::min(n, kMaxComment - std::min(kMaxComment, text.size()))));
    input_.Skip(n);
    if (n < ahead.size() || ahead.empty()) return;
  }
}

void PgnScanner::ReadBraceComment(PgnToken& token) {
  token.kind = PgnToken::Kind::Comment;
  const std::string_view ahead = input_.Ahead();
  const std::size_t n = CommentTextLength(ahead);
  input_.Skip(n);
  if (n < ahead.size()) {
    token.text = ahead.substr(0, std::min(n, kMaxComment));
  } else {
    text_.assign(ahead.substr(0, std::min(n, kMaxComment)));
    TakeCommentText(text_);
    token.text = text_;
  }
  if (Peek() == '}') {  // a comment on one line
    input_.Skip(1);
    return;
  }
  if (token.text.data() != text_.data()) text_.assign(token.text);
  while (Peek() != kEnd) {
    // A line end inside the comment: a blank for each of its bytes.
    for (int bytes = TakeLineEnd(); bytes > 0; --bytes) AppendBounded(text_, ' ', kMaxComment);
    TakeCommentText(text_);
    if (Peek() == '}') {
      input_.Skip(1);
      break;
    }
  }
  token.text = text_;
}

void PgnScanner::ReadLineComment(PgnToken& token) {
  token.kind = PgnToken::Kind::Comment;
  token.text = TakeText(InLine, text_, kMaxComment);
}

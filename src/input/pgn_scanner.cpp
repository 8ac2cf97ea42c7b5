#include "input/pgn_scanner.h"

#include <array>

namespace {

constexpr int kEnd = -1;
constexpr int kReturn = '\r', kNewLine = '\n';
constexpr std::size_t kMaxTagName = 64;
constexpr std::size_t kMaxSymbol = 64;
constexpr int kMaxNagDigits = 4;

// The characters of symbol tokens; "!" and "?" too, so that "e4!?" stays one token.
constexpr std::array<bool, 256> SymbolCharacters() {
  std::array<bool, 256> table{};
  for (int c = '0'; c <= '9'; ++c) table[c] = true;
  for (int c = 'a'; c <= 'z'; ++c) table[c] = true;
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = true;
  for (char c : std::string_view("_+#=:-/.!?~")) table[static_cast<unsigned char>(c)] = true;
  return table;
}
constexpr std::array<bool, 256> kSymbolCharacter = SymbolCharacters();

// Function objects rather than functions, so that TakeWhile's loop inlines the test.
constexpr auto IsSymbolCharacter = [](int c) { return c >= 0 && kSymbolCharacter[static_cast<std::size_t>(c)]; };
constexpr auto IsLineEnd = [](int c) { return c == kReturn || c == kNewLine; };
// Any byte of a line's text; the end of the input is none.
constexpr auto InLine = [](int c) { return c >= 0 && !IsLineEnd(c) && c != InputFile::kEndOfText; };
constexpr auto IsBlank = [](int c) { return c == ' ' || c == '\t'; };

void AppendBounded(std::string& text, int c, std::size_t limit) {
  if (text.size() < limit) text.push_back(static_cast<char>(c));
}

}  // namespace

int PgnScanner::Get() {
  const int c = Peek();
  next_ = kUnread;
  // CR LF, a lone CR and a lone LF each end one line.
  if (c == kReturn || (c == kNewLine && previous_ != kReturn)) ++line_;
  atLineStart_ = IsLineEnd(c);
  previous_ = c;
  return c;
}

template <typename Test>
void PgnScanner::TakeWhile(Test test, std::string* text, std::size_t limit) {
  if (next_ != kUnread) {
    if (!test(next_)) return;
    const int c = Get();
    if (text) AppendBounded(*text, c, limit);
  }
  for (;;) {
    const std::string_view ahead = input_.Ahead();
    std::size_t n = 0;
    while (n < ahead.size() && test(static_cast<unsigned char>(ahead[n]))) ++n;
    if (n > 0) {
      if (text) text->append(ahead.substr(0, std::min(n, limit - std::min(limit, text->size()))));
      previous_ = static_cast<unsigned char>(ahead[n - 1]);
      atLineStart_ = false;
      input_.Skip(n);
    }
    if (n < ahead.size() || ahead.empty()) return;
  }
}

void PgnScanner::SkipRestOfLine() {
  TakeWhile(InLine, nullptr, 0);
}

// Blanks and line ends separate tokens; this takes them as many at a time as the buffer holds,
// counting the lines as Get does.
inline void PgnScanner::SkipSeparators() {
  for (;;) {
    if (next_ != kUnread) {
      if (!IsBlank(next_) && !IsLineEnd(next_)) return;
      Get();
      continue;
    }
    const std::string_view ahead = input_.Ahead();
    std::size_t n = 0;
    for (; n < ahead.size(); ++n) {
      const int c = static_cast<unsigned char>(ahead[n]);
      if (c == kReturn || (c == kNewLine && previous_ != kReturn)) ++line_;
      else if (!IsBlank(c) && c != kNewLine) break;
      atLineStart_ = IsLineEnd(c);
      previous_ = c;
    }
    input_.Skip(n);
    if (n < ahead.size() || ahead.empty()) return;
  }
}

// A symbol that ends inside the buffer is taken at once; one that reaches its end, byte by byte.
inline bool PgnScanner::TakeBufferedSymbol(PgnToken& token) {
  if (next_ != kUnread) return false;
  const std::string_view ahead = input_.Ahead();
  std::size_t n = 0;
  while (n < ahead.size() && IsSymbolCharacter(static_cast<unsigned char>(ahead[n]))) ++n;
  if (n == 0 || n == ahead.size()) return false;
  token.kind = PgnToken::Kind::Symbol;
  token.symbol = ahead.substr(0, std::min(n, kMaxSymbol));
  previous_ = static_cast<unsigned char>(ahead[n - 1]);
  atLineStart_ = false;
  input_.Skip(n);
  return true;
}

void PgnScanner::Next(PgnToken& token) {
  token.name.clear();
  token.text.clear();
  for (;;) {
    SkipSeparators();
    const bool lineStart = atLineStart_;
    token.line = line_;
    if (TakeBufferedSymbol(token)) return;
    const int c = Get();
    switch (c) {
      case kEnd: token.kind = PgnToken::Kind::End; return;
      case '[': ReadTag(token); return;
      case '{': ReadBraceComment(token); return;
      case ';': ReadLineComment(token); return;
      case '(': token.kind = PgnToken::Kind::VariationOpen; return;
      case ')': token.kind = PgnToken::Kind::VariationClose; return;
      case '$': {
        token.kind = PgnToken::Kind::Nag;
        token.nag = 0;
        for (int digits = 0; Peek() >= '0' && Peek() <= '9'; ++digits) {
          const int digit = Get() - '0';
          if (digits < kMaxNagDigits) token.nag = token.nag * 10 + digit;
        }
        return;
      }
      case '*':
        token.kind = PgnToken::Kind::Symbol;
        token.symbol = "*";
        return;
      case '%':
        if (lineStart) {  // an escape line, for other programs
          SkipRestOfLine();
          continue;
        }
        break;
      default:
        if (IsSymbolCharacter(c)) {
          ReadSymbol(token, c);
          return;
        }
        break;  // blanks, line ends and stray bytes separate tokens
    }
  }
}

// The common tag, whole in the buffer and without escapes, is read at once; any other is left
// untouched for the byte-wise reading.
bool PgnScanner::TakeBufferedTag(PgnToken& token) {
  if (next_ != kUnread) return false;
  const std::string_view ahead = input_.Ahead();
  std::size_t at = 0;
  const auto run = [&](auto test) {
    const std::size_t from = at;
    while (at < ahead.size() && test(static_cast<unsigned char>(ahead[at]))) ++at;
    return ahead.substr(from, at - from);
  };
  const auto take = [&](char c) { return at < ahead.size() && ahead[at] == c && (++at, true); };
  run(IsBlank);
  const std::string_view name = run(IsSymbolCharacter);
  run(IsBlank);
  if (!take('"')) return false;
  const std::string_view value = run([](int c) { return c != '"' && c != '\\' && InLine(c); });
  if (!take('"')) return false;
  run([](int c) { return c != ']' && InLine(c); });
  if (!take(']')) return false;
  token.kind = PgnToken::Kind::Tag;
  token.name.assign(name.substr(0, kMaxTagName));
  token.text.assign(value.substr(0, kMaxTagText));
  previous_ = ']';
  atLineStart_ = false;
  input_.Skip(at);
  return true;
}

void PgnScanner::ReadTag(PgnToken& token) {
  if (TakeBufferedTag(token)) return;
  token.kind = PgnToken::Kind::Tag;
  TakeWhile(IsBlank, nullptr, 0);
  TakeWhile(IsSymbolCharacter, &token.name, kMaxTagName);
  TakeWhile(IsBlank, nullptr, 0);
  if (Peek() == '"') {
    Get();
    const auto plain = [](int c) { return c != '"' && c != '\\' && InLine(c); };
    for (;;) {
      TakeWhile(plain, &token.text, kMaxTagText);
      if (Peek() != '\\') break;
      Get();
      // A backslash escapes a quote or itself; before anything else it is a plain byte.
      AppendBounded(token.text, Peek() == '"' || Peek() == '\\' ? Get() : '\\', kMaxTagText);
    }
    if (Peek() == '"') Get();
  }
  // Up to the closing bracket; a tag without one ends with its line.
  TakeWhile([](int c) { return c != ']' && InLine(c); }, nullptr, 0);
  if (Peek() == ']') Get();
}

void PgnScanner::ReadBraceComment(PgnToken& token) {
  token.kind = PgnToken::Kind::Comment;
  const auto plain = [](int c) { return c != '}' && InLine(c); };
  for (;;) {
    TakeWhile(plain, &token.text, kMaxComment);
    const int c = Get();
    if (c == kEnd || c == '}') return;
    AppendBounded(token.text, ' ', kMaxComment);  // a line end inside the comment
  }
}

void PgnScanner::ReadLineComment(PgnToken& token) {
  token.kind = PgnToken::Kind::Comment;
  TakeWhile(InLine, &token.text, kMaxComment);
}

void PgnScanner::ReadSymbol(PgnToken& token, int first) {
  token.kind = PgnToken::Kind::Symbol;
  token.text.push_back(static_cast<char>(first));
  TakeWhile(IsSymbolCharacter, &token.text, kMaxSymbol);
  token.symbol = token.text;
}

#pragma once
// Where a word may be hyphenated, from Debian's hyphenation patterns through libhyphen.
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _HyphenDict HyphenDict;

class Hyphenator {
 public:
  // "de" or "en"; nullptr with the reason in problem when there are no patterns. The patterns
  // are read on a thread of their own (the German ones take a second) while the first pages
  // are set; the first word to hyphenate waits for them.
  static std::unique_ptr<Hyphenator> ForLanguage(std::string_view language, std::string& problem);
  ~Hyphenator();
  Hyphenator(const Hyphenator&) = delete;
  Hyphenator& operator=(const Hyphenator&) = delete;

  // The byte offsets into word (UTF-8, letters only) after which a hyphen may stand.
  void Points(std::string_view word, std::vector<int>& points);

 private:
  explicit Hyphenator(std::future<HyphenDict*> loading) : loading_(std::move(loading)) {}
  // The patterns, once read; nullptr when they could not be.
  HyphenDict* Dictionary();

  std::future<HyphenDict*> loading_;
  HyphenDict* dict_ = nullptr;
  bool latin1_ = false;  // the patterns are written in ISO 8859-1, not UTF-8
  std::string word_;
  std::vector<int> offsets_;
  std::vector<char> hyphens_;
};

// The patterns' file of a language, in the system's hyphenation directory.
std::string HyphenationPatternsPath(std::string_view language);

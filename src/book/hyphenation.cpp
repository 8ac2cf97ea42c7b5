/*
 * Finds the places where a word may take a hyphen by running libhyphen's patterns over a
 * lowercased copy of it. ForLanguage starts the loading on another thread, and Dictionary collects
 * the result the first time Points or the destructor asks for it. Points and its helpers share the
 * object's buffers, so one object must not serve two threads at once.
 */
#include "book/hyphenation.h"

#include <hyphen.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kPatternsDirectory = "/usr/share/hyphen/";
// Book habit: two letters before a hyphen, three after it.
constexpr int kLeftMin = 2, kRightMin = 3;

char LowerLatin1(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<char>(c + 32);
  return static_cast<char>(c);
}

}  // namespace

std::string HyphenationPatternsPath(std::string_view language) {
  return std::string(kPatternsDirectory) + (language == "de" ? "hyph_de_DE.dic" : "hyph_en_US.dic");
}

std::unique_ptr<Hyphenator> Hyphenator::ForLanguage(std::string_view language, std::string& problem) {
  const std::string path = HyphenationPatternsPath(language);
  // Opening the file first lets a missing one be reported through problem; a file that opens but
  // fails to load later gives words without points.
  if (std::FILE* file = std::fopen(path.c_str(), "r")) {
    std::fclose(file);
  } else {
    problem = path + ": hyphenation patterns not found (install hyphen-de and hyphen-en-us)";
    return nullptr;
  }
  return std::unique_ptr<Hyphenator>(
      new Hyphenator(std::async(std::launch::async, [path] { return hnj_hyphen_load(path.c_str()); })));
}

Hyphenator::~Hyphenator() {
  // Collects a load still under way, so that its dictionary is freed too.
  Dictionary();
  if (dict_ != nullptr) hnj_hyphen_free(dict_);
}

HyphenDict* Hyphenator::Dictionary() {
  // get() leaves the future invalid, so this block runs once and later calls return the stored
  // pointer.
  if (loading_.valid()) {
    dict_ = loading_.get();
    latin1_ = dict_ != nullptr && dict_->utf8 == 0;
  }
  return dict_;
}

void Hyphenator::Points(std::string_view word, std::vector<int>& points) {
  points.clear();
  if (Dictionary() == nullptr) return;
  // word_ holds the word as the patterns read it; offsets_[i] is where its byte i ends in word.
  word_.clear();
  offsets_.clear();
  for (std::size_t i = 0; i < word.size();) {
    const auto lead = static_cast<unsigned char>(word[i]);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
    length = std::min(length, word.size() - i);
    if (latin1_) {
      if (length > 2 || (length == 2 && lead > 0xC3)) return;  // beyond ISO 8859-1: leave the word whole
      // "ü" is C3 BC: 3 << 6 | 3C gives FC. For "für" word_ has 3 bytes and offsets_ is 1, 3, 4.
      const unsigned char c = length == 1 ? lead : static_cast<unsigned char>(((lead & 0x1F) << 6) | (word[i + 1] & 0x3F));
      word_.push_back(LowerLatin1(c));
    } else {
      for (std::size_t k = 0; k < length; ++k) word_.push_back(length == 1 ? LowerLatin1(lead) : word[i + k]);
      for (std::size_t k = 1; k < length; ++k) offsets_.push_back(-1);  // inside a character
    }
    i += length;
    offsets_.push_back(static_cast<int>(i));
  }
  const int size = static_cast<int>(word_.size());
  if (size < kLeftMin + kRightMin) return;
  // libhyphen asks for a buffer five bytes longer than the word.
  hyphens_.assign(static_cast<std::size_t>(size) + 5, '0');
  char** rep = nullptr;
  int* pos = nullptr;
  int* cut = nullptr;
  hnj_hyphen_hyphenate3(dict_, word_.data(), size, hyphens_.data(), nullptr, &rep, &pos, &cut, kLeftMin, kRightMin,
                        kLeftMin, kRightMin);
  // Spellings that change at the hyphen (old German "ck") are not used: the break is skipped.
  for (int i = 0; i + 1 < size; ++i)
    if ((hyphens_[static_cast<std::size_t>(i)] & 1) && (rep == nullptr || rep[i] == nullptr) &&
        offsets_[static_cast<std::size_t>(i)] > 0)
      points.push_back(offsets_[static_cast<std::size_t>(i)]);
  // The library allocates these arrays with malloc and leaves them to the caller.
  if (rep != nullptr) {
    for (int i = 0; i < size; ++i) std::free(rep[i]);
    std::free(rep);
  }
  std::free(pos);
  std::free(cut);
}

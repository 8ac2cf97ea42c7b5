#pragma once
// What a preview job needs besides the bytes: the printer model, the paper, and the tally of
// commands that were skipped because the interpreter does not know them.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace preview {

enum class Model { NinePin, Proprinter, EpsonLq, Nec24, DeskJet, LaserJet, Canon };

// Names as the command line takes them ("9pin", "laserjet", ...).
std::optional<Model> ModelFromName(std::string_view name);
std::string_view NameOf(Model model);

struct Paper {
  double widthInches;
  double heightInches;
};
inline constexpr Paper kA4{210.0 / 25.4, 297.0 / 25.4};
inline constexpr Paper kLetter{8.5, 11.0};

class UnknownCommands {
 public:
  void Add(const std::string& name) { ++counts_[name]; ++total_; }
  long Total() const { return total_; }
  long CountOf(const std::string& name) const;
  // "3 unknown commands skipped: ESC&u300D x2, ESC!B x1"
  std::string Summary() const;

 private:
  std::map<std::string, long> counts_;
  long total_ = 0;
};

// A command as it appears in the stream, printable, for the unknown-command report.
std::string Readable(std::string_view bytes);

}  // namespace preview

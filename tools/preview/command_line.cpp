#include "command_line.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "preview/detect.h"
#include "preview/interpret.h"
#include "preview/passes.h"
#include "preview/render.h"

namespace preview {
namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr const char* kHelp =
    "Usage: vemtrax-preview [--printer MODEL] [--paper a4|letter] [--passes together|separate]\n"
    "                       [-o OUT] FILE\n"
    "\n"
    "Renders the pages that a printer would print from FILE, a command stream written by\n"
    "Vemtrax (by default into LPT1.PRN), so that they can be looked at and printed on any\n"
    "printer. FILE - reads standard input.\n"
    "\n"
    "  --printer MODEL  the printer the stream was made for: 9pin, proprinter, epson-lq,\n"
    "                   nec24, deskjet, laserjet or canon. Without it the model is told from\n"
    "                   the printer initialisation at the head of the stream.\n"
    "  --paper a4|letter\n"
    "                   the paper in the printer (default a4). The page printers lay out their\n"
    "                   logical page on it and eject at its end; the dot-matrix printers feed\n"
    "                   continuous paper of that length.\n"
    "  --passes together|separate\n"
    "                   a two-column run on the dot-matrix printers or the DeskJet prints\n"
    "                   the right columns in a second pass over the same sheets: together\n"
    "                   (the default) draws both passes on one page per sheet, separate\n"
    "                   draws the pages of each pass after the other's.\n"
    "  -o OUT           OUT.pdf: one PDF file with a page per printed page;\n"
    "                   OUT.png: one PNG file per page, OUT-001.png, OUT-002.png, ...\n"
    "                   (default: FILE with the extension .pdf, preview.pdf for standard input)\n"
    "  --help           shows this text\n"
    "\n"
    "Text is drawn with Nimbus Mono PS, graphics dot for dot at the printer's resolution.\n"
    "Commands the preview does not know are skipped and counted on standard error.\n";

struct Options {
  std::optional<Model> model;
  Paper paper = kA4;
  Passes passes = Passes::Together;
  std::string output;
  std::string input;
};

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string DefaultOutput(const std::string& input) {
  if (input == "-") return "preview.pdf";
  const std::size_t slash = input.rfind('/');
  const std::size_t dot = input.rfind('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (hasExtension ? input.substr(0, dot) : input) + ".pdf";
}

// Fills options; on a wrong command line returns the message to show.
std::optional<std::string> Parse(int argc, char** argv, Options& options, bool& help) {
  std::vector<std::string_view> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") {
      help = true;
      return std::nullopt;
    }
    if (arg == "--printer") {
      const auto name = value();
      if (!name) return "--printer needs a model";
      options.model = ModelFromName(*name);
      if (!options.model)
        return "unknown printer model '" + std::string(*name) +
               "' (9pin, proprinter, epson-lq, nec24, deskjet, laserjet, canon)";
    } else if (arg == "--paper") {
      const auto name = value();
      if (name && *name == "a4") {
        options.paper = kA4;
      } else if (name && *name == "letter") {
        options.paper = kLetter;
      } else {
        return "--paper takes a4 or letter";
      }
    } else if (arg == "--passes") {
      const auto name = value();
      if (name && *name == "together") {
        options.passes = Passes::Together;
      } else if (name && *name == "separate") {
        options.passes = Passes::Separate;
      } else {
        return "--passes takes together or separate";
      }
    } else if (arg == "-o") {
      const auto name = value();
      if (!name || name->empty()) return "-o needs a file name";
      options.output = *name;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return "unknown option " + std::string(arg);
    } else {
      inputs.push_back(arg);
    }
  }
  if (inputs.size() != 1) return inputs.empty() ? "no input file" : "more than one input file";
  options.input = inputs.front();
  if (options.output.empty()) options.output = DefaultOutput(options.input);
  if (!EndsWith(options.output, ".pdf") && !EndsWith(options.output, ".png"))
    return "the output file must end in .pdf or .png";
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path, std::FILE* in, std::string& problem) {
  std::FILE* file = path == "-" ? in : std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    problem = std::strerror(errno);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  const bool failed = std::ferror(file) != 0;
  if (failed) problem = std::strerror(errno);
  if (file != in) std::fclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

// Counts pages on their way to the writer, so that an empty stream is noticed.
class CountingSink : public PageSink {
 public:
  explicit CountingSink(PageSink& next) : next_(next) {}
  void TakePage(Page page) override {
    ++pages;
    next_.TakePage(std::move(page));
  }
  int pages = 0;

 private:
  PageSink& next_;
};

}  // namespace

int PreviewMain(int argc, char** argv, std::FILE* in, std::FILE* out, std::FILE* err) {
  Options options;
  bool help = false;
  if (const auto problem = Parse(argc, argv, options, help)) {
    std::fprintf(err, "vemtrax-preview: %s (see --help)\n", problem->c_str());
    return kUsage;
  }
  if (help) {
    std::fputs(kHelp, out);
    return 0;
  }
  std::string problem;
  const auto stream = ReadAll(options.input, in, problem);
  if (!stream) {
    std::fprintf(err, "vemtrax-preview: cannot read %s: %s\n", options.input.c_str(), problem.c_str());
    return kFailed;
  }
  if (!options.model) {
    const Detection detection = DetectModel(*stream);
    if (!detection.model) {
      std::fprintf(err, "vemtrax-preview: %s: %s\n", options.input.c_str(), detection.problem.c_str());
      return kFailed;
    }
    options.model = detection.model;
  }
  try {
    UnknownCommands unknown;
    int pages = 0;
    if (EndsWith(options.output, ".pdf")) {
      PdfWriter writer(options.output);
      CountingSink counter(writer);
      Interpret(*stream, *options.model, options.paper, counter, unknown, options.passes);
      writer.Close();
      pages = counter.pages;
    } else {
      PngWriter writer(options.output, 0);
      CountingSink counter(writer);
      Interpret(*stream, *options.model, options.paper, counter, unknown, options.passes);
      pages = counter.pages;
    }
    if (pages == 0) {
      std::fprintf(err, "vemtrax-preview: %s prints no page\n", options.input.c_str());
      return kFailed;
    }
    std::fprintf(err, "vemtrax-preview: %d page%s of %s written to %s; %s\n", pages, pages == 1 ? "" : "s",
                 std::string(NameOf(*options.model)).c_str(), options.output.c_str(), unknown.Summary().c_str());
  } catch (const std::exception& e) {
    std::fprintf(err, "vemtrax-preview: %s\n", e.what());
    return kFailed;
  }
  return 0;
}

}  // namespace preview

/*
 * Takes one run from its command line to the finished files. The arguments are parsed into
 * Options, the input is opened, and the first bytes of it settle the printer model when none was
 * named. The stream then goes part by part into PrinterStream, whose pages pass through a counting
 * sink to the PDF or PNG writer. A regular file can be read twice, once to count its printer
 * initialisations and once to draw; a pipe cannot, so the head already taken from it is drawn from
 * memory. Failures become one line on the error stream and a nonzero exit status.
 */
#include "command_line.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "preview/detect.h"
#include "preview/interpret.h"
#include "preview/passes.h"
#include "preview/printer_stream.h"
#include "preview/render.h"

namespace preview {
namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kMostJobs = 64;

constexpr const char* kHelp =
    "Usage: vemtrax-preview [--printer MODEL] [--paper a4|letter] [--passes together|separate]\n"
    "                       [--jobs N] [-o OUT] FILE\n"
    "\n"
    "Renders the pages that a printer would print from FILE, a command stream written by\n"
    "Vemtrax (by default into LPT1.PRN), so that they can be looked at and printed on any\n"
    "printer. FILE is a regular file; FILE - reads standard input, which may be a pipe.\n"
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
    "                   (the default) draws a pass onto the pages of the pass before when\n"
    "                   it has as many and its ink keeps clear of theirs, separate draws\n"
    "                   the pages of each pass after the other's.\n"
    "  --jobs N         PNG pages drawn on N threads at once (default 1)\n"
    "  -o OUT           OUT.pdf: one PDF file with a page per printed page;\n"
    "                   OUT.png: one black-and-white PNG file per page, OUT-001.png, ...\n"
    "                   (default: FILE with the extension .pdf, preview.pdf for standard input)\n"
    "  --help           shows this text\n"
    "\n"
    "Text is drawn with Nimbus Mono PS, graphics dot for dot at the printer's resolution.\n"
    "Commands the preview does not know are skipped and counted on standard error.\n";

// The model stays empty until --printer names one or the head of the stream tells it. After a
// successful Parse without --help, input is set and output ends in .pdf or .png.
struct Options {
  std::optional<Model> model;
  Paper paper = kA4;
  Passes passes = Passes::Together;
  int jobs = 1;
  std::string output;
  std::string input;
};

bool EndsWith(std::string_view text, std::string_view suffix) {
  // The size is compared first because the subtraction would wrap round for a text shorter than
  // the suffix.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string DefaultOutput(const std::string& input) {
  if (input == "-") return "preview.pdf";
  const std::size_t slash = input.rfind('/');
  const std::size_t dot = input.rfind('.');
  // A dot counts as an extension after a slash only if at least one character stands between them.
  // "jobs.d/LPT1" has its dot at 6 and its slash at 7, so it becomes "jobs.d/LPT1.pdf"; "x/.prn"
  // becomes "x/.prn.pdf".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (hasExtension ? input.substr(0, dot) : input) + ".pdf";
}

// Fills options; on a wrong command line returns the message to show.
std::optional<std::string> Parse(int argc, char** argv, Options& options, bool& help) {
  // Inputs are collected and counted after the loop, so options may stand before or after the file
  // name.
  std::vector<std::string_view> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the argument after the option and moves i past it, so the loop does not meet it again.
    // Empty when the option is the last argument.
    const auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") {
      // Parsing stops here without a problem and with options half filled, so the caller must look
      // at help before using them.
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
    } else if (arg == "--jobs") {
      const auto count = value();
      int jobs = 0;
      // from_chars leaves jobs at 0 when there are no digits or the number overflows an int, so
      // "abc" and "99999999999" fail the same range check as 0 and 65.
      if (count) std::from_chars(count->data(), count->data() + count->size(), jobs);
      if (jobs < 1 || jobs > kMostJobs) return "--jobs takes a number of threads from 1 to " + std::to_string(kMostJobs);
      options.jobs = jobs;
    } else if (arg == "-o") {
      const auto name = value();
      if (!name || name->empty()) return "-o needs a file name";
      options.output = *name;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return "unknown option " + std::string(arg);
    } else {
      // A lone "-" arrives here as well, since the option test wants more than one character.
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

constexpr std::size_t kPart = 1 << 16;      // bytes read at a time
constexpr std::size_t kHead = 1 << 20;      // bytes the model is told from
constexpr const char* kStandardInput = "-";

// The input, opened without waiting for a writer or a device: a named input must be a regular
// file (a FIFO or a device could block or never end); standard input is read as a stream.
class Input {
 public:
  // The constructor does not throw when the input is refused: it leaves fd_ at -1 and the reason
  // in problem_, so Opened must be asked before Read.
  Input(const std::string& path, std::FILE* standardInput) : path_(path) {
    if (path == kStandardInput) {
      fd_ = fileno(standardInput);
      // A pipe or a file; a device such as a terminal or /dev/zero never ends its stream.
      struct stat info{};
      if (fd_ < 0 || ::fstat(fd_, &info) != 0 || S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) || S_ISDIR(info.st_mode)) {
        problem_ = "standard input is a device or a directory, not a stream or a file";
        // Marks the input as not opened without closing the descriptor, which belongs to the
        // caller.
        fd_ = -1;
        return;
      }
      regular_ = S_ISREG(info.st_mode);
      start_ = regular_ ? ::lseek(fd_, 0, SEEK_CUR) : 0;  // a file handed over part read is read from there
      return;
    }
    // With O_NONBLOCK the open of a FIFO returns at once, so that the check below can refuse it;
    // O_NOCTTY keeps a terminal from becoming the controlling one in the meantime.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
      problem_ = std::strerror(errno);
      return;
    }
    struct stat info{};
    // The open descriptor is examined, not the path, so the file checked is the one that will be
    // read.
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
      problem_ = S_ISDIR(info.st_mode) ? "a directory" : "not a regular file (name - reads standard input)";
      Close();
      return;
    }
    // Nonblocking mode was wanted for the open alone; reads go back to the ordinary kind.
    regular_ = true;
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  }
  ~Input() { Close(); }
  // A copy would close the same descriptor a second time.
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  bool Opened() const { return fd_ >= 0; }
  bool Regular() const { return regular_; }
  const std::string& Problem() const { return problem_; }

  // Up to size bytes; 0 at the end. Throws std::runtime_error on a read error.
  std::size_t Read(std::uint8_t* into, std::size_t size) {
    for (;;) {
      const ssize_t got = ::read(fd_, into, size);
      // May be fewer bytes than asked for; callers go on until 0.
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {  // a stream another left without blocking
        // Sleeps until there is something to read instead of spinning. The result is not needed,
        // as the read is tried again either way.
        pollfd wait{fd_, POLLIN, 0};
        ::poll(&wait, 1, -1);
        continue;
      }
      throw std::runtime_error("cannot read " + path_ + ": " + std::strerror(errno));
    }
  }
  // Back to where the stream began; regular files only.
  void Rewind() {
    // For standard input handed over at byte 100, start_ is 100 and reading resumes there, not at
    // 0.
    if (::lseek(fd_, start_, SEEK_SET) != start_) throw std::runtime_error("cannot read " + path_ + ": " + std::strerror(errno));
  }

 private:
  void Close() {
    // Standard input is left open for its owner. Setting fd_ to -1 makes a second call harmless,
    // as when the constructor has closed a refused file and the destructor follows.
    if (fd_ >= 0 && path_ != kStandardInput) ::close(fd_);
    fd_ = -1;
  }
  std::string path_;
  int fd_ = -1;
  bool regular_ = false;
  off_t start_ = 0;
  std::string problem_;
};

// A regular file with at most one printer initialisation has one pass: its pages need not wait.
// The file is read from its start again afterwards.
Passes PassesOf(Input& input, Model model, Passes asked) {
  // Comes before the early return, because the caller drops the head it has read and relies on the
  // stream standing at its start in either case.
  input.Rewind();
  if (asked != Passes::Together || !PrintsInPasses(model)) return asked;
  InitialisationCount count(model);
  std::vector<std::uint8_t> part(kPart);
  while (const std::size_t got = input.Read(part.data(), part.size())) count.Feed({part.data(), got});
  input.Rewind();
  // One initialisation or none gives Separate, two or more keep Together.
  return count.Count() > 1 ? Passes::Together : Passes::Separate;
}

// Counts pages on their way to the writer, so that an empty stream is noticed.
class CountingSink : public PageSink {
 public:
  // Keeps a reference, so the next sink must outlive this one.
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
  // A wrong option before --help is still reported as an error; one after it is never reached.
  if (const auto problem = Parse(argc, argv, options, help)) {
    std::fprintf(err, "vemtrax-preview: %s (see --help)\n", problem->c_str());
    return kUsage;
  }
  if (help) {
    std::fputs(kHelp, out);
    return 0;
  }
  Input input(options.input, in);
  if (!input.Opened()) {
    std::fprintf(err, "vemtrax-preview: cannot read %s: %s\n", options.input.c_str(), input.Problem().c_str());
    return kFailed;
  }
  try {
    // The head of the stream tells the model and is drawn first.
    std::vector<std::uint8_t> head(kHead);
    std::size_t held = 0;
    // A pipe may deliver less than asked, so reading repeats until the head is full or the stream
    // ends.
    while (held < head.size())
      if (const std::size_t got = input.Read(head.data() + held, head.size() - held)) {
        held += got;
      } else {
        break;
      }
    // Cuts off the unused zero bytes, which would otherwise be taken for part of the stream.
    head.resize(held);
    if (!options.model) {
      const Detection detection = DetectModel(head);
      if (!detection.model) {
        std::fprintf(err, "vemtrax-preview: %s: %s\n", options.input.c_str(), detection.problem.c_str());
        return kFailed;
      }
      options.model = detection.model;
    }
    Passes passes = options.passes;
    if (input.Regular()) {
      passes = PassesOf(input, *options.model, options.passes);
      // PassesOf has rewound the file, so keeping the head would draw its bytes twice. A pipe
      // keeps its head and the passes as asked.
      head.clear();
    }
    UnknownCommands unknown;
    const auto files = PageFilesFor(options.output, options.jobs);
    CountingSink counter(*files);
    PrinterStream stream(*options.model, options.paper, counter, unknown, passes);
    // Empty for a regular file, whose bytes all come from the loop below.
    stream.Feed(head);
    head = std::vector<std::uint8_t>(kPart);
    while (const std::size_t got = input.Read(head.data(), head.size())) stream.Feed({head.data(), got});
    // Must precede the page count, so that a page handed over at the end of the stream is counted.
    stream.Finish();
    if (counter.pages == 0) {
      std::fprintf(err, "vemtrax-preview: %s prints no page\n", options.input.c_str());
      return kFailed;
    }
    // Closed before success is reported, so that an exception from it ends in the handlers below.
    files->Close();
    const int pages = counter.pages;
    std::fprintf(err, "vemtrax-preview: %d page%s of %s written to %s; %s\n", pages, pages == 1 ? "" : "s",
                 std::string(NameOf(*options.model)).c_str(), options.output.c_str(), unknown.Summary().c_str());
  } catch (const std::bad_alloc&) {
    // Caught ahead of std::exception, its base class, to name the input in the message.
    std::fprintf(err, "vemtrax-preview: %s: out of memory\n", options.input.c_str());
    return kFailed;
  } catch (const std::exception& e) {
    std::fprintf(err, "vemtrax-preview: %s\n", e.what());
    return kFailed;
  }
  return 0;
}

}  // namespace preview

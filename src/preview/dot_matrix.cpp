// Epson ESC/P (9-pin and 24-pin) and the IBM Proprinter in its alternative graphics mode.
// The paper is a continuous web: line feeds run on across the perforation, a form feed goes to
// the next top of form, and every page length of paper that passed the head is one page. The
// top of form lies a line below the sheet's edge, where the head stands on loaded paper, so that
// the first line prints whole.
#include <algorithm>
#include <cmath>
#include <deque>
#include <string>

#include "byte_reader.h"
#include "charset.h"
#include "interpret.h"

namespace preview {
namespace {

constexpr int kEsc = 27, kCr = 13, kLf = 10, kFf = 12, kBs = 8, kHt = 9, kSo = 14, kSi = 15, kDc1 = 17,
              kDc2 = 18, kDc3 = 19, kDc4 = 20, kCan = 24, kNul = 0, kBel = 7, kDel = 127;

constexpr double kLineInches = 8.0;          // 80 columns of pica
constexpr double kBaselineInches = 7.0 / 72;  // a character's baseline lies at the seventh pin
constexpr double kPicaPoints = 12.0;          // type size of 10 characters per inch
constexpr int kTabColumns = 8;

struct Geometry {
  int xDpi;
  int yDpi;
  bool twentyFourPin;
  int inkDots;  // across and down: how large one pin's dot prints
};

Geometry GeometryOf(Model model) {
  // ESC J steps of 1/216 inch, 240 graphics dots per inch; a 9-pin needle is about 1/72 inch
  // thick, so its dots overlap by two thirds and print as one line.
  if (model == Model::NinePin) return {240, 216, false, 3};
  return {180, 180, true, 1};
}

// Horizontal density of the bit-image modes of ESC "*" (0 when the printer lacks the mode).
double Density(int mode, bool twentyFourPin) {
  switch (mode) {
    case 0: return 60;
    case 1: case 2: return 120;
    case 3: return 240;
    case 4: return 80;
    case 5: return 72;
    case 6: return 90;
    case 7: return 144;
    default: break;
  }
  if (!twentyFourPin) return 0;
  switch (mode) {
    case 32: return 60;
    case 33: return 120;
    case 38: return 90;
    case 39: return 180;
    case 40: return 360;
    default: return 0;
  }
}

bool IsOneParameterEscape(int c) {
  return std::string_view("!-3AJNQRSUWlprtwxkajIis/c").find(static_cast<char>(c)) != std::string_view::npos;
}

class DotMatrix : public Interpreter {
 public:
  DotMatrix(Model model, const Paper& paper, PageSink& sink, UnknownCommands& unknown)
      : model_(model),
        geometry_(GeometryOf(model)),
        sink_(sink),
        unknown_(unknown),
        widthDots_(static_cast<int>(std::lround(paper.widthInches * geometry_.xDpi))),
        pageLength_(static_cast<int>(std::lround(paper.heightInches * geometry_.yDpi))),
        topOfForm_(geometry_.yDpi / 6),
        originX_(static_cast<int>(std::lround((paper.widthInches - kLineInches) / 2 * geometry_.xDpi))) {
    Reset();
  }

  void Run(ByteReader& in) override {
    while (in.BeginCommand()) {
      const int byte = in.Next();
      if (byte == kEsc) {
        Escape(in);
      } else if (byte >= 32 && byte != kDel) {
        PrintCharacter(byte);
      } else {
        Control(byte);
      }
    }
  }

  // Pages the paper has passed went out as they were passed, blank or not; of the pages still
  // under or beyond the head, those up to the last marked one are printed.
  void Finish() override {
    std::size_t count = 0;
    for (std::size_t i = 0; i < open_.size(); ++i)
      if (open_[i].Marked()) count = i + 1;
    for (std::size_t i = 0; i < count; ++i) sink_.TakePage(std::move(open_[i]));
    open_.clear();
  }

 private:
  void Reset() {
    pitch_ = 10;
    condensed_ = false;
    lineSpacing_ = geometry_.yDpi / 6;
    emphasized_ = doubleStrike_ = false;
  }

  void Initialise() {
    Reset();
    if (y_ != pageTop_) {  // the head position becomes the top of form
      Finish();
      pageTop_ = y_;
    }
    sink_.PrinterInitialised();
  }

  // Condensed print (SI) narrows a character to 7/12 of its width: 17.14 characters per inch at pica.
  double Pitch() const { return condensed_ ? pitch_ * 12.0 / 7.0 : pitch_; }
  double CharacterDots() const { return geometry_.xDpi / Pitch(); }
  double LineEnd() const { return kLineInches * geometry_.xDpi; }

  Page NewPage() const {
    Page page(widthDots_, pageLength_, geometry_.xDpi, geometry_.yDpi);
    page.SetInkSize(geometry_.inkDots, geometry_.inkDots);
    return page;
  }

  struct PageRow {
    Page* page;
    int row;
  };
  // The page holding paper row `row` (rows count from the first top of form) and the row on it.
  PageRow PageAt(long row) {
    const long onSheets = row - pageTop_ + topOfForm_;
    if (onSheets < 0) return {nullptr, 0};
    const long index = onSheets / pageLength_;
    while (static_cast<long>(open_.size()) <= index) open_.push_back(NewPage());
    return {&open_[static_cast<std::size_t>(index)], static_cast<int>(onSheets - index * pageLength_)};
  }

  void Feed(long dots) {
    if (dots <= 0) return;
    y_ += dots;
    while (y_ + topOfForm_ >= pageTop_ + pageLength_) {
      sink_.TakePage(open_.empty() ? NewPage() : std::move(open_.front()));
      if (!open_.empty()) open_.pop_front();
      pageTop_ += pageLength_;
    }
  }

  void PrintCharacter(int byte) {
    const double advance = CharacterDots();
    if (x_ + advance > LineEnd() + 0.5) {  // a full line prints and the rest goes on the next one
      x_ = 0;
      Feed(lineSpacing_);
    }
    const char32_t character = Cp437()[static_cast<unsigned char>(byte)];
    if (character != U' ' && character != 0) {
      TextMark mark;
      mark.x = originX_ + static_cast<int>(std::lround(x_));
      const PageRow at = PageAt(y_);
      mark.y = at.row + static_cast<int>(std::lround(kBaselineInches * geometry_.yDpi));
      mark.character = character;
      mark.bold = emphasized_ || doubleStrike_;
      mark.pointSize = kPicaPoints * 10 / Pitch();
      mark.advance = static_cast<int>(std::lround(advance));
      at.page->AddText(mark);
    }
    x_ += advance;
  }

  void Control(int byte) {
    switch (byte) {
      case kCr: x_ = 0; break;
      case kLf: Feed(lineSpacing_); break;
      case kFf: x_ = 0; Feed(pageTop_ + pageLength_ - y_); break;
      case kBs: x_ = std::max(0.0, x_ - CharacterDots()); break;
      case kHt: {
        const double tab = CharacterDots() * kTabColumns;
        x_ = (std::floor(x_ / tab) + 1) * tab;
        break;
      }
      case kSi: condensed_ = true; break;
      case kDc2: condensed_ = false; break;
      case kSo: case kDc1: case kDc3: case kDc4: case kCan: case kNul: case kBel:
        break;  // widths and selection; they do not move the paper
      default:
        unknown_.Add(Readable(std::string(1, static_cast<char>(byte))));
        break;
    }
  }

  // Bit images: `bytesPerColumn` 1 for the 8-pin modes, 3 for the 24-pin ones; bit 7 the top pin.
  void BitImage(ByteReader& in, int mode, int columns, const std::string& name) {
    const double density = Density(mode, geometry_.twentyFourPin);
    const int bytesPerColumn = mode >= 32 ? 3 : 1;
    auto data = in.Take(static_cast<std::size_t>(columns) * bytesPerColumn);
    if (density == 0) {
      unknown_.Add(name);
      return;
    }
    const double step = geometry_.xDpi / density;
    // 8-pin modes fire pins 1/72 inch apart on a 9-pin head, 1/60 inch apart on a 24-pin head.
    const int pinRows = bytesPerColumn == 3 ? 1 : geometry_.twentyFourPin ? geometry_.yDpi / 60 : geometry_.yDpi / 72;
    for (int column = 0; column < columns; ++column) {
      const double x = x_ + column * step;
      if (x >= LineEnd()) break;
      for (int b = 0; b < bytesPerColumn; ++b) {
        const std::size_t index = static_cast<std::size_t>(column) * bytesPerColumn + b;
        if (index >= data.size()) break;
        const int value = data[index];
        for (int bit = 0; bit < 8; ++bit) {
          if (!(value & (0x80 >> bit))) continue;
          const long row = y_ + static_cast<long>(b * 8 + bit) * pinRows;
          const PageRow at = PageAt(row);
          if (at.page != nullptr) at.page->SetDot(originX_ + static_cast<int>(std::lround(x)), at.row);
        }
      }
    }
    x_ += columns * step;
  }

  void Escape(ByteReader& in) {
    const std::size_t start = in.Position() - 1;
    const int c = in.Next();
    if (c < 0) return;
    const bool ninePin = !geometry_.twentyFourPin;
    const bool proprinter = model_ == Model::Proprinter;
    switch (c) {
      case '@':
        Initialise();
        return;
      case 'P': pitch_ = 10; return;
      case 'M': pitch_ = 12; return;
      case 'g': pitch_ = 15; return;
      case 'E': emphasized_ = true; return;
      case 'F': emphasized_ = false; return;
      case 'G': doubleStrike_ = true; return;
      case 'H': doubleStrike_ = false; return;
      case 'x': case 'U': in.Next(); return;  // quality and print direction do not change the page
      case '2': lineSpacing_ = geometry_.yDpi / 6; return;
      case '0': lineSpacing_ = geometry_.yDpi / 8; return;
      case '3': {
        const int n = in.Next();
        if (n >= 0) lineSpacing_ = n * geometry_.yDpi / (ninePin ? 216 : 180);
        return;
      }
      case 'A': {
        const int n = in.Next();
        if (n >= 0) lineSpacing_ = n * geometry_.yDpi / (ninePin ? 72 : 60);
        return;
      }
      case 'J': {
        const int n = in.Next();
        if (n >= 0) Feed(n * geometry_.yDpi / (ninePin ? 216 : 180));
        return;
      }
      case '*': {
        const int mode = in.Next();
        const int columns = in.Word16LittleEndian();
        if (mode < 0 || columns < 0) return;
        BitImage(in, mode, columns, Readable(in.Since(start).substr(0, 3)));
        return;
      }
      case 'K': case 'L': case 'Y': case 'Z': {
        const int columns = in.Word16LittleEndian();
        if (columns < 0) return;
        const int mode = c == 'K' ? 0 : c == 'L' ? 1 : c == 'Y' ? 2 : 3;
        BitImage(in, mode, columns, Readable(in.Since(start).substr(0, 2)));
        return;
      }
      case '\\': {
        const int n = in.Word16LittleEndian();
        if (n < 0) return;
        const int move = n >= 0x8000 ? n - 0x10000 : n;  // a negative move is sent in two's complement
        x_ = std::max(0.0, x_ + static_cast<double>(move) * geometry_.xDpi / (ninePin ? 120 : 180));
        return;
      }
      case '$': {
        const int n = in.Word16LittleEndian();
        if (n >= 0) x_ = static_cast<double>(n) * geometry_.xDpi / 60;
        return;
      }
      case '[': {  // IBM form: ESC "[" letter, a 16-bit length, that many bytes
        const int letter = in.Next();
        const int length = in.Word16LittleEndian();
        if (length > 0) in.Take(static_cast<std::size_t>(length));
        if (proprinter && letter == 'K') {
          Initialise();
        } else {
          unknown_.Add(Readable(in.Since(start).substr(0, 3)));
        }
        return;
      }
      case 'I':
        in.Next();
        if (!proprinter) unknown_.Add("ESCI");
        return;
      default:
        break;
    }
    // Commands the previews do not draw, skipped by their length so the stream stays in step.
    if (IsOneParameterEscape(c)) {
      in.Next();
    } else if (c == 'e' || c == 'f') {
      in.Take(2);
    } else if (c == 'C') {
      if (in.Next() == 0) in.Next();
    } else if (c == 'B' || c == 'D') {
      while (!in.AtEnd() && in.Next() != 0) {}
    } else if (c == '(') {
      in.Next();
      const int length = in.Word16LittleEndian();
      if (length > 0) in.Take(static_cast<std::size_t>(length));
    }  // any other command is taken to have no parameters
    unknown_.Add(Readable(std::string_view(in.Since(start)).substr(0, 2)));
  }

  Model model_;
  Geometry geometry_;
  PageSink& sink_;
  UnknownCommands& unknown_;
  int widthDots_;
  int pageLength_;
  int topOfForm_;  // rows from the sheet's top edge to the head's first line
  int originX_;

  double x_ = 0;      // head position in dots from the left end of the line
  long y_ = 0;        // paper position in dots from the first top of form
  long pageTop_ = 0;  // the top of form of the page under the head (open_.front())
  std::deque<Page> open_;
  int pitch_ = 10;
  bool condensed_ = false;
  int lineSpacing_ = 0;
  bool emphasized_ = false;
  bool doubleStrike_ = false;
};

}  // namespace

std::unique_ptr<Interpreter> DotMatrixInterpreter(Model model, const Paper& paper, PageSink& sink,
                                                  UnknownCommands& unknown) {
  return std::make_unique<DotMatrix>(model, paper, sink, unknown);
}

}  // namespace preview

// PCL 5 as the HP LaserJet and DeskJet take it: the logical page, cursor positioning in dots,
// internal Courier and bitmap soft fonts, filled rectangles and raster graphics.
// Coordinates follow PCL: x from the left edge of the logical page, y from the top margin,
// the cursor's y being the baseline of text; the page itself is kept at 300 dots per inch.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "byte_reader.h"
#include "charset.h"
#include "interpret.h"
#include "soft_font.h"

namespace preview {
namespace {

constexpr int kDpi = 300;
constexpr int kEsc = 27, kCr = 13, kLf = 10, kFf = 12, kBs = 8, kHt = 9, kSo = 14, kSi = 15, kDc1 = 17, kNul = 0,
              kDel = 127;
constexpr int kDefaultTopMargin = 150;  // 1/2 inch
constexpr int kBottomMargin = 150;
constexpr int kMaxCursorStack = 20;
constexpr int kSoftFontHeaderSize = 26;
constexpr int kCharacterDescriptorSize = 16;
constexpr int kCoordinatesPerDecipoint = 720;  // decipoints per inch
constexpr double kValueLimit = 32767.9999;
constexpr double kCourierPointsTimesPitch = 120.0;  // 12 point at 10 characters per inch

// The font characteristics in force: what a selection by characteristics asks for, and what a
// scalable font selected by its ID is printed at. The height is left out: Courier, a fixed-pitch
// font, is scaled by its pitch alone.
struct Characteristics {
  double pitch = 10.0;  // characters per inch
  int weight = 0;       // stroke weight; above 0 is bold
};

// A font ID holds a copy of the scalable Courier, whose pitch and height are not its own but
// those in force, or a downloaded bitmap font, which has its own.
struct FontEntry {
  int weight = 0;
  std::optional<SoftFont> soft;
};

// A command whose parameters go on: ESC, its parameterized character and its group.
struct Chain {
  char parameterized;
  char group;
};

struct Command {
  char parameterized;  // '*', '&', '(' or ')'
  char group;          // lower case, or 0 where the command has none ("ESC(8U")
  char final;          // upper case
  double value;
  bool signedValue;
  bool hasValue;
};

class Pcl : public Interpreter {
 public:
  Pcl(const Paper& paper, PageSink& sink, UnknownCommands& unknown)
      : sink_(sink),
        unknown_(unknown),
        width_(static_cast<int>(std::lround(paper.widthInches * kDpi))),
        height_(static_cast<int>(std::lround(paper.heightInches * kDpi))),
        // The logical page leaves 1/4 inch on Letter and a little less on A4 (HP's figures).
        logicalLeft_(paper.widthInches > 8.4 ? 75 : 71),
        page_(NewPage()) {
    Reset();
  }

  void Run(ByteReader& in) override {
    while (in.BeginCommand()) {
      if (chain_) {
        Parameter(in, *chain_);
        continue;
      }
      const int byte = in.Next();
      if (byte == kEsc) {
        Escape(in);
      } else if (byte < 32 || byte == kDel) {
        Control(byte);
      } else {
        PrintCharacter(byte);
      }
    }
  }

  void Finish() override {
    // A command whose parameters went on past the end of the stream lacks its last one.
    if (chain_) unknown_.Add(Readable(std::string{static_cast<char>(kEsc), chain_->parameterized}) + "?");
    chain_.reset();
    if (page_.Marked()) sink_.TakePage(std::move(page_));
  }

 private:
  Page NewPage() const { return Page(width_, height_, kDpi, kDpi); }

  int PhysicalX(double x) const { return logicalLeft_ + DotPosition(x); }
  int PhysicalY(double y) const { return topMargin_ + DotPosition(y); }
  double FirstLine() const { return 0.75 * vmi_; }

  void Reset() {
    if (page_.Marked()) EjectPage();
    fonts_.clear();
    characteristics_ = Characteristics{};
    selectedId_.reset();
    charset_ = &Roman8();
    vmi_ = kDpi / 6.0;
    topMargin_ = kDefaultTopMargin;
    textLength_ = std::floor((height_ - kDefaultTopMargin - kBottomMargin) / vmi_) * vmi_;
    leftMargin_ = 0;
    perforationSkip_ = true;
    lineTermination_ = 0;
    cursorStack_.clear();
    rectWidth_ = rectHeight_ = 0;
    shading_ = 0;
    rasterActive_ = false;
    rasterResolution_ = 75;
    compression_ = 0;
    fontId_ = 0;
    charCode_ = 0;
    x_ = leftMargin_;
    y_ = FirstLine();
    UpdateHmi();
  }

  void EjectPage() {
    sink_.TakePage(std::move(page_));
    page_ = NewPage();
    y_ = FirstLine();
    rasterActive_ = false;
  }

  // The primary font: the selected ID while it exists, otherwise Courier at the characteristics
  // in force.
  const FontEntry* SelectedEntry() const {
    if (!selectedId_) return nullptr;
    auto found = fonts_.find(*selectedId_);
    return found == fonts_.end() ? nullptr : &found->second;
  }
  const SoftFont* SelectedSoftFont() const {
    const FontEntry* entry = SelectedEntry();
    return entry != nullptr && entry->soft ? &*entry->soft : nullptr;
  }
  void UpdateHmi() {
    if (const SoftFont* soft = SelectedSoftFont(); soft != nullptr && soft->pitch > 0) {
      hmi_ = soft->pitch;
    } else {
      hmi_ = kDpi / characteristics_.pitch;
    }
  }

  // As a PCL 5 printer does it: the selected font's own characteristics become those in force,
  // so a bitmap font hands its pitch on to a Courier copy selected after it.
  void SelectById(int id) {
    selectedId_ = id;
    if (const FontEntry* entry = SelectedEntry()) {
      characteristics_.weight = entry->weight;
      if (entry->soft && entry->soft->pitch > 0) characteristics_.pitch = static_cast<double>(kDpi) / entry->soft->pitch;
    }
    UpdateHmi();
  }

  void LineFeed() {
    y_ += vmi_;
    if (perforationSkip_ && y_ > textLength_) EjectPage();
  }

  void Control(int byte) {
    switch (byte) {
      case kCr:
        x_ = leftMargin_;
        if (lineTermination_ == 1 || lineTermination_ == 3) LineFeed();
        break;
      case kLf:
        if (lineTermination_ >= 2) x_ = leftMargin_;
        LineFeed();
        break;
      case kFf:
        if (lineTermination_ >= 2) x_ = leftMargin_;
        EjectPage();
        break;
      case kBs: x_ = std::max<double>(leftMargin_, x_ - hmi_); break;
      case kHt: x_ = (std::floor(x_ / (8 * hmi_)) + 1) * 8 * hmi_; break;
      case kSo: case kSi: case kDc1: case kNul: case kDel:
        break;  // secondary font and device controls change nothing on the page here
      default:
        unknown_.Add(Readable(std::string(1, static_cast<char>(byte))));
        break;
    }
  }

  void PrintCharacter(int byte) {
    if (const SoftFont* soft = SelectedSoftFont()) {
      auto found = soft->glyphs.find(byte);
      if (found == soft->glyphs.end()) {
        // A fixed-pitch font keeps its pitch for codes it has no glyph for, the space above all;
        // in a proportional one such a code has no width.
        if (!soft->proportional) x_ += hmi_;
        return;
      }
      DrawGlyph(page_, found->second, PhysicalX(x_), PhysicalY(y_));
      x_ += soft->proportional || soft->pitch <= 0 ? found->second.advance : hmi_;
      return;
    }
    const char32_t character = (*charset_)[static_cast<unsigned char>(byte)];
    if (character != 0 && character != U' ') {
      TextMark mark;
      mark.x = PhysicalX(x_);
      mark.y = PhysicalY(y_);
      mark.character = character;
      mark.bold = characteristics_.weight > 0;
      mark.pointSize = kCourierPointsTimesPitch / characteristics_.pitch;  // a fixed-pitch font scales by its pitch
      mark.advance = static_cast<int>(std::lround(hmi_));
      page_.AddText(mark);
    }
    x_ += hmi_;
  }

  // ESC followed by one character of 48..126: the two-character commands.
  void TwoCharacter(int c) {
    switch (c) {
      case 'E':
        Reset();
        sink_.PrinterInitialised();
        break;
      case '9': leftMargin_ = 0; break;
      case '=': y_ += vmi_ / 2; break;
      default: unknown_.Add(std::string("ESC") + static_cast<char>(c)); break;
    }
  }

  void Escape(ByteReader& in) {
    const int p = in.Next();
    if (p < 0) return;
    if (p >= 48 && p <= 126) {
      TwoCharacter(p);
      return;
    }
    if (p < 33 || p > 47) {
      unknown_.Add(Readable(std::string{static_cast<char>(kEsc), static_cast<char>(p)}));
      return;
    }
    char group = 0;
    if (in.Peek() >= 96 && in.Peek() <= 126) group = static_cast<char>(in.Next());
    Parameter(in, {static_cast<char>(p), group});
  }

  // One parameter of a command: a value and a letter, and the data of a "W". Lower case
  // continues the command; the parameters after it are read as commands of their own, so that
  // one cut off by the end of a part is read again alone.
  void Parameter(ByteReader& in, Chain chain) {
    Command command{chain.parameterized, chain.group, 0, 0.0, false, false};
    number_.clear();
    if (in.Peek() == '+' || in.Peek() == '-') {
      command.signedValue = true;
      number_ += static_cast<char>(in.Next());
    }
    while (std::isdigit(in.Peek()) || in.Peek() == '.') number_ += static_cast<char>(in.Next());
    command.hasValue = number_.size() > (command.signedValue ? 1u : 0u);
    // PCL values range over +-32767.9999; larger ones are taken as the limit.
    command.value = command.hasValue ? std::clamp(std::strtod(number_.c_str(), nullptr), -kValueLimit, kValueLimit) : 0.0;
    const int letter = in.Next();
    if (letter < 64 || letter > 126) {
      chain_.reset();
      unknown_.Add(Readable(std::string{static_cast<char>(kEsc), chain.parameterized}) + "?");
      return;
    }
    command.final = static_cast<char>(std::toupper(letter));
    // Data is read before anything is done, so that a cut command leaves nothing done.
    const int n = static_cast<int>(command.value);
    const auto data = command.final == 'W' ? in.Take(n > 0 ? static_cast<std::size_t>(n) : 0) : Bytes{};
    if (letter <= 94) {
      chain_.reset();
    } else {
      chain_ = chain;
    }
    Execute(command, data);
  }

  static std::string NameOf(const Command& c) {
    std::string name = "ESC";
    name += c.parameterized;
    if (c.group) name += c.group;
    name += '#';
    name += c.final;
    return name;
  }

  void Execute(const Command& c, Bytes data) {
    const int n = static_cast<int>(c.value);
    const auto key = [&](char parameterized, char group, char final) {
      return c.parameterized == parameterized && c.group == group && c.final == final;
    };
    // Commands that carry data read it first, so that the stream stays in step in every case.
    if (c.final == 'W') {
      if (key('(', 's', 'W')) {
        Character(data);
      } else if (key(')', 's', 'W')) {
        FontHeader(data);
      } else if (key('*', 'b', 'W')) {
        RasterRow(data);
      } else {
        unknown_.Add(NameOf(c));
      }
      return;
    }
    if (c.parameterized == '*' && c.group == 'p' && (c.final == 'X' || c.final == 'Y')) {
      double& axis = c.final == 'X' ? x_ : y_;
      axis = c.signedValue ? axis + c.value : c.value;
      return;
    }
    if (c.parameterized == '&' && c.group == 'a') {
      double& axis = c.final == 'C' || c.final == 'H' ? x_ : y_;
      double amount = 0;
      switch (c.final) {
        case 'C': amount = c.value * hmi_; break;
        case 'R': amount = c.value * vmi_; break;
        case 'H': case 'V': amount = c.value * kDpi / kCoordinatesPerDecipoint; break;
        case 'L': leftMargin_ = c.value * hmi_; return;
        case 'M': return;  // the right margin only matters to wrapping, which stays off
        default: unknown_.Add(NameOf(c)); return;
      }
      const double origin = c.final == 'R' && !c.signedValue ? FirstLine() : 0.0;
      axis = c.signedValue ? axis + amount : origin + amount;
      return;
    }
    if (key('&', 'f', 'S')) {
      if (n == 0 && cursorStack_.size() < kMaxCursorStack) cursorStack_.push_back({x_, y_});
      if (n == 1 && !cursorStack_.empty()) {
        x_ = cursorStack_.back().first;
        y_ = cursorStack_.back().second;
        cursorStack_.pop_back();
      }
      return;
    }
    if (c.parameterized == '*' && c.group == 'c') {
      switch (c.final) {
        case 'A': rectWidth_ = n; return;
        case 'B': rectHeight_ = n; return;
        case 'H': rectWidth_ = static_cast<int>(std::lround(c.value * kDpi / kCoordinatesPerDecipoint)); return;
        case 'V': rectHeight_ = static_cast<int>(std::lround(c.value * kDpi / kCoordinatesPerDecipoint)); return;
        case 'G': shading_ = n; return;
        case 'P': FillRectangle(n); return;
        case 'D': fontId_ = n; return;
        case 'E': charCode_ = n; return;
        case 'F': FontControl(n); return;
        default: break;
      }
    }
    if (c.parameterized == '(' && c.group == 0) {
      if (c.final == 'X') {
        SelectById(n);
      } else {
        SymbolSet(c);
      }
      return;
    }
    if (c.parameterized == '(' && c.group == 's') {
      switch (c.final) {
        case 'H': characteristics_.pitch = c.value > 0 ? c.value : characteristics_.pitch; break;
        case 'B': characteristics_.weight = n; break;
        case 'V': case 'T': case 'S': case 'P': break;  // Courier is the only resident face drawn
        default: unknown_.Add(NameOf(c)); return;
      }
      selectedId_.reset();  // selection by characteristics leaves selection by ID
      UpdateHmi();
      return;
    }
    if (c.parameterized == ')') return;  // the secondary font is never shifted in
    if (c.parameterized == '&' && c.group == 'l') {
      switch (c.final) {
        case 'D': if (n > 0) vmi_ = static_cast<double>(kDpi) / n; return;
        case 'C': vmi_ = c.value * kDpi / 48; return;
        case 'E': topMargin_ = static_cast<int>(std::lround(n * vmi_)); return;
        case 'F': textLength_ = n * vmi_; return;
        case 'L': perforationSkip_ = n != 0; return;
        case 'A': case 'H': case 'X': return;  // page size, tray, copies: the paper is the preview's
        case 'O': if (n == 0) return; break;    // only portrait is drawn
        default: break;
      }
    }
    if (key('&', 'k', 'G')) {
      lineTermination_ = n;
      return;
    }
    if (key('&', 'k', 'H')) {
      if (c.value > 0) hmi_ = c.value * kDpi / 120;
      return;
    }
    if (key('&', 's', 'C')) return;  // end-of-line wrap: the drivers never reach the right margin
    if (c.parameterized == '*' && c.group == 'r') {
      switch (c.final) {
        case 'A':
          rasterActive_ = true;
          rasterLeft_ = n == 1 ? x_ : 0.0;
          return;
        case 'B': case 'C':
          if (rasterActive_) x_ = rasterLeft_;
          rasterActive_ = false;
          return;
        case 'S': case 'T': case 'F': return;
        default: break;
      }
    }
    if (key('*', 't', 'R')) {
      if (n == 75 || n == 100 || n == 150 || n == 300) rasterResolution_ = n;
      return;
    }
    if (key('*', 'b', 'M')) {
      compression_ = n;
      return;
    }
    if (key('*', 'b', 'Y')) {
      y_ += n * RasterScale();
      return;
    }
    unknown_.Add(NameOf(c));
  }

  void SymbolSet(const Command& c) {
    const int n = static_cast<int>(c.value);
    if (c.final == 'U' && n == 8) {
      charset_ = &Roman8();
    } else if (c.final == 'U' && n == 10) {
      charset_ = &Cp437();  // PC-8
    } else if (c.final == 'U' && n == 0) {
      charset_ = &Ascii();
    } else {
      unknown_.Add(NameOf(c));
    }
  }

  void FontControl(int n) {
    switch (n) {
      case 0: case 1: fonts_.clear(); break;
      case 2: fonts_.erase(fontId_); break;
      case 3:
        if (auto found = fonts_.find(fontId_); found != fonts_.end() && found->second.soft)
          found->second.soft->glyphs.erase(charCode_);
        break;
      case 4: case 5: break;
      case 6: {  // the primary font is copied under the current font ID
        const FontEntry* entry = SelectedEntry();
        fonts_[fontId_] = entry != nullptr ? *entry : FontEntry{characteristics_.weight, std::nullopt};
        break;
      }
      default: unknown_.Add("ESC*c#F"); break;
    }
    UpdateHmi();
  }

  void FontHeader(std::span<const std::uint8_t> data) {
    if (data.size() < kSoftFontHeaderSize) {
      unknown_.Add("ESC)s#W short header");
      return;
    }
    SoftFont font;
    font.baseline = BigEndian16(data, 6);
    font.cellWidth = BigEndian16(data, 8);
    font.cellHeight = BigEndian16(data, 10);
    font.proportional = data[13] != 0;
    font.pitch = static_cast<int>(std::lround(BigEndian16(data, 16) / 4.0));
    FontEntry entry;
    entry.weight = static_cast<std::int8_t>(data[24]);
    entry.soft = std::move(font);
    fonts_[fontId_] = std::move(entry);
    UpdateHmi();
  }

  void Character(std::span<const std::uint8_t> data) {
    auto found = fonts_.find(fontId_);
    if (found == fonts_.end() || !found->second.soft || data.size() < 2) {
      unknown_.Add("ESC(s#W without font");
      return;
    }
    SoftFont& font = *found->second.soft;
    if (data[1] != 0) {  // continuation: more bitmap for the character before
      auto& bits = font.glyphs[charCode_].bits;
      bits.insert(bits.end(), data.begin() + 2, data.end());
      return;
    }
    if (data.size() < kCharacterDescriptorSize || data[3] != 1) {
      unknown_.Add("ESC(s#W character format");
      return;
    }
    SoftGlyph glyph;
    glyph.leftOffset = BigEndian16(data, 6, true);
    glyph.topOffset = BigEndian16(data, 8, true);
    glyph.width = BigEndian16(data, 10);
    glyph.height = BigEndian16(data, 12);
    glyph.advance = static_cast<int>(std::lround(BigEndian16(data, 14, true) / 4.0));
    const std::size_t start = 2 + static_cast<std::size_t>(data[2]);
    if (start < data.size()) glyph.bits.assign(data.begin() + static_cast<std::ptrdiff_t>(start), data.end());
    font.glyphs[charCode_] = std::move(glyph);
  }

  void FillRectangle(int pattern) {
    const int left = PhysicalX(x_), top = PhysicalY(y_);
    if (pattern == 1) {
      page_.FillRect(left, top, rectWidth_, rectHeight_, false);
      return;
    }
    if (pattern == 0) {
      page_.FillRect(left, top, rectWidth_, rectHeight_);
      return;
    }
    // Shades and patterns as an ordered dither of the same density.
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const int percent = pattern == 2 ? std::clamp(shading_, 0, 100) : 50;
    const int bottom = std::min(top + rectHeight_, page_.Height()), right = std::min(left + rectWidth_, page_.Width());
    for (int row = std::max(top, 0); row < bottom; ++row)
      for (int col = std::max(left, 0); col < right; ++col)
        if (kBayer[row & 3][col & 3] * 100 < percent * 16) page_.SetDot(col, row);
  }

  double RasterScale() const { return static_cast<double>(kDpi) / rasterResolution_; }

  void RasterRow(std::span<const std::uint8_t> data) {
    if (!rasterActive_) {
      rasterActive_ = true;
      rasterLeft_ = 0;
    }
    std::vector<std::uint8_t> row;
    switch (compression_) {
      case 0: row.assign(data.begin(), data.end()); break;
      case 1:
        for (std::size_t i = 0; i + 1 < data.size(); i += 2) row.insert(row.end(), data[i] + 1u, data[i + 1]);
        break;
      case 2:
        for (std::size_t i = 0; i < data.size();) {
          const int control = static_cast<std::int8_t>(data[i++]);
          if (control >= 0) {
            for (int k = 0; k <= control && i < data.size(); ++k) row.push_back(data[i++]);
          } else if (control != -128 && i < data.size()) {
            row.insert(row.end(), static_cast<std::size_t>(1 - control), data[i++]);
          }
        }
        break;
      default:
        unknown_.Add("ESC*b#M mode " + std::to_string(compression_));
        break;
    }
    const double scale = RasterScale();
    const int size = static_cast<int>(std::lround(scale));
    const int top = PhysicalY(y_);
    for (std::size_t byte = 0; byte < row.size(); ++byte)
      for (int bit = 0; bit < 8; ++bit)
        if (row[byte] & (0x80 >> bit))
          page_.FillRect(PhysicalX(rasterLeft_ + (byte * 8 + bit) * scale), top, size, size);
    y_ += scale;
  }

  PageSink& sink_;
  UnknownCommands& unknown_;
  std::optional<Chain> chain_;  // the command whose next parameter comes next
  std::string number_;
  int width_;
  int height_;
  int logicalLeft_;
  Page page_;

  double x_ = 0;
  double y_ = 0;
  double hmi_ = 30;
  double vmi_ = 50;
  int topMargin_ = kDefaultTopMargin;  // physical dots from the top of the page
  double textLength_ = 0;              // dots below the top margin
  double leftMargin_ = 0;
  bool perforationSkip_ = true;
  int lineTermination_ = 0;
  std::vector<std::pair<double, double>> cursorStack_;

  std::map<int, FontEntry> fonts_;
  Characteristics characteristics_;
  std::optional<int> selectedId_;
  const Charset* charset_ = nullptr;
  int fontId_ = 0;
  int charCode_ = 0;

  int rectWidth_ = 0;
  int rectHeight_ = 0;
  int shading_ = 0;

  bool rasterActive_ = false;
  double rasterLeft_ = 0;
  int rasterResolution_ = 75;
  int compression_ = 0;
};

}  // namespace

// The LaserJet and the DeskJet read the same language.
std::unique_ptr<Interpreter> PclInterpreter(const Paper& paper, PageSink& sink, UnknownCommands& unknown) {
  return std::make_unique<Pcl>(paper, sink, unknown);
}

}  // namespace preview

// The Canon LBP-8III/4 in its ISO mode: ECMA-48 control sequences (SGR, HVP, the relative moves,
// SSU and the positioning-unit mode, SHS, SVS, GSS) and the printer's private sequences for
// downloaded bitmap fonts, font selection, saving and restoring state, and frames.
//
// The private sequences as the drivers use them:
//   ESC "P" n "x" name ESC "\"      names font number n (a device control string)
//   ESC "[" p1;...;p18 ".p"         font header; p1 bytes of glyph records follow
//   ESC "[" n "%v"                  selects downloaded font n
//   ESC "[" items "%y" / "%z"       saves / restores items: 0 the font, 5 the horizontal and
//                                   6 the vertical position
//   ESC "[" w;...;... "{" ... "}"   a frame w dots thick from the position at "{" to the one at "}"
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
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
constexpr int kEsc = 27, kCr = 13, kLf = 10, kFf = 12, kBs = 8, kHt = 9, kNul = 0, kDel = 127;
// The first line's baseline is the origin; it lies where a LaserJet puts its first baseline.
constexpr int kOriginTop = 150 + 38;
constexpr int kBottomMargin = 150;
constexpr int kGlyphRecordSize = 9;
constexpr int kPitchDividend = 30000;  // header parameter 7 is 30000 div the advance in dots
constexpr int kSaveFont = 0, kSaveHorizontal = 5, kSaveVertical = 6;

// ECMA-48 SHS and SVS selections: characters and lines per inch.
constexpr double kShsPitch[] = {10, 12, 15, 6, 3, 9, 4};
// The entries with 25.4 / 30 are lines per 30 mm turned into lines per inch: 6 * 25.4 / 30 is
// 5.08, a line height of about 59.06 dots.
constexpr double kSvsLines[] = {6, 4, 3, 12, 8, 6 * 25.4 / 30, 4 * 25.4 / 30, 3 * 25.4 / 30, 12 * 25.4 / 30, 2};

struct Sequence {
  std::vector<int> parameters;  // empty entries as -1
  std::string raw;              // the parameter bytes as sent
  std::string intermediates;
  char final = 0;

  int At(std::size_t index, int fallback) const {
    return index < parameters.size() && parameters[index] >= 0 ? parameters[index] : fallback;
  }
};

// A decimal parameter; values beyond any page are taken as the limit rather than failing.
int DecimalValue(std::string_view digits) {
  constexpr int kLimit = 1 << 24;
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  (void)end;
  // On overflow from_chars leaves value at 0, so the error is tested to keep a huge number from
  // reading as none: 99999999999 and 20000000 both give 16777216.
  return error == std::errc::result_out_of_range ? kLimit : std::min(value, kLimit);
}

class Canon : public Interpreter {
 public:
  // page_ is built by NewPage from width_ and height_, so those two must stay declared before it.
  // Paper 8.5 inches wide gives 2550 dots and a left origin of 75.
  Canon(const Paper& paper, PageSink& sink, UnknownCommands& unknown)
      : sink_(sink),
        unknown_(unknown),
        width_(static_cast<int>(std::lround(paper.widthInches * kDpi))),
        height_(static_cast<int>(std::lround(paper.heightInches * kDpi))),
        originLeft_(paper.widthInches > 8.4 ? 75 : 71),
        page_(NewPage()) {}

  // Next may throw NeedMore in the middle of a command, which is then read again from its start. A
  // handler therefore reads all its bytes before it changes any state; otherwise the change would
  // be applied twice.
  void Run(ByteReader& in) override {
    while (in.BeginCommand()) {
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

  // An unmarked last page is dropped, unlike one ended by a form feed. page_ is moved from here,
  // so this has to be the last call.
  void Finish() override {
    if (page_.Marked()) sink_.TakePage(std::move(page_));
  }

 private:
  Page NewPage() const { return Page(width_, height_, kDpi, kDpi); }
  int PhysicalX(double x) const { return originLeft_ + DotPosition(x); }
  int PhysicalY(double y) const { return kOriginTop + DotPosition(y); }

  void EjectPage() {
    sink_.TakePage(std::move(page_));
    page_ = NewPage();
    y_ = 0;
  }

  // Downloaded fonts, the pending font number and the saved items survive this; ESC "c" clears the
  // fonts afterwards as well. A marked page goes out first so that what follows starts on a new
  // sheet.
  void SoftReset() {
    if (page_.Marked()) EjectPage();
    x_ = y_ = 0;
    bold_ = false;
    positioningUnits_ = false;
    unitDots_ = 1;
    hmi_ = kDpi / 10.0;
    vmi_ = kDpi / 6.0;
    points_ = 12;
    font_.reset();
  }

  void Control(int byte) {
    switch (byte) {
      case kCr: x_ = 0; break;
      case kLf:
        y_ += vmi_;
        // Tested after the move: on 11-inch paper the limit is 3150, so with 50-dot lines y_ 2950
        // (row 3138) stays and 3000 (row 3188) ejects.
        if (PhysicalY(y_) > height_ - kBottomMargin) EjectPage();
        break;
      case kFf: EjectPage(); break;
      case kBs: x_ = std::max(0.0, x_ - hmi_); break;
      // Stops lie every eight characters of the current width, and a position already on one goes
      // to the next: with 30-dot characters 100 goes to 240 and 240 to 480.
      case kHt: x_ = (std::floor(x_ / (8 * hmi_)) + 1) * 8 * hmi_; break;
      case kNul: case kDel: break;
      default: unknown_.Add(Readable(std::string(1, static_cast<char>(byte)))); break;
    }
  }

  // Null both when no font is selected and when the selected number has not been downloaded;
  // PrintCharacter then falls back to code page 437 text.
  const SoftFont* SelectedFont() const {
    if (!font_) return nullptr;
    auto found = fonts_.find(*font_);
    return found == fonts_.end() ? nullptr : &found->second;
  }

  void PrintCharacter(int byte) {
    if (const SoftFont* font = SelectedFont()) {
      auto found = font->glyphs.find(byte);
      if (found != font->glyphs.end()) DrawGlyph(page_, found->second, PhysicalX(x_), PhysicalY(y_));
      x_ += font->pitch;
      return;
    }
    const char32_t character = Cp437()[static_cast<unsigned char>(byte)];
    if (character != 0 && character != U' ') {
      TextMark mark;
      mark.x = PhysicalX(x_);
      mark.y = PhysicalY(y_);
      mark.character = character;
      mark.bold = bold_;
      mark.pointSize = points_;
      mark.advance = static_cast<int>(std::lround(hmi_));
      page_.AddText(mark);
    }
    x_ += hmi_;
  }

  void Escape(ByteReader& in) {
    const int c = in.Next();
    if (c < 0) return;
    switch (c) {
      case '[': ControlSequence(in); return;
      case 'P': DeviceControlString(in); return;
      case '<': SoftReset(); return;
      case ';': return;  // follows the reset; selects nothing that shows on paper
      case 'c':
        SoftReset();
        fonts_.clear();
        return;
      case 'D': Control(kLf); return;  // IND
      case 'E': Control(kCr); Control(kLf); return;  // NEL
      case 'M': y_ -= vmi_; return;  // RI
      default: break;
    }
    if (c >= 0x20 && c <= 0x2F) {  // designations: intermediates, then a final byte
      while (in.Peek() >= 0x20 && in.Peek() <= 0x2F) in.Next();
      // The final byte is consumed here, or the B of ESC ( B would print as text.
      in.Next();
      return;
    }
    unknown_.Add(std::string("ESC") + static_cast<char>(c));
  }

  // ESC "P" parameters, a final byte, the string, ESC "\".
  void DeviceControlString(ByteReader& in) {
    std::string body;
    while (!in.AtEnd()) {
      const int byte = in.Next();
      // An ESC not followed by a backslash stays part of the string; Peek leaves the byte after it
      // for the next round.
      if (byte == kEsc && in.Peek() == '\\') {
        in.Next();
        break;
      }
      body += static_cast<char>(byte);
    }
    std::size_t digits = 0;
    while (digits < body.size() && std::isdigit(static_cast<unsigned char>(body[digits]))) ++digits;
    // A body of 5xNAME makes 5 the pending font; the name itself is not kept. The number waits for
    // the font header that FontDownload reads.
    if (digits > 0 && digits < body.size() && body[digits] == 'x') {
      pendingFont_ = DecimalValue(std::string_view(body).substr(0, digits));
    } else {
      unknown_.Add("ESCP...ESC\\");
    }
  }

  void ControlSequence(ByteReader& in) {
    Sequence s;
    while (in.Peek() >= 0x30 && in.Peek() <= 0x3F) s.raw += static_cast<char>(in.Next());
    while (in.Peek() >= 0x20 && in.Peek() <= 0x2F) s.intermediates += static_cast<char>(in.Next());
    const int final = in.Next();
    if (final < 0x40 || final > 0x7E) {
      unknown_.Add("ESC[ malformed");
      return;
    }
    s.final = static_cast<char>(final);
    std::size_t start = 0;
    // Splits at semicolons: 1;;3 gives 1, -1, 3, and an empty string gives a single -1. An item
    // that starts with a non-digit, such as ?7, also becomes -1.
    for (;;) {
      const std::size_t end = s.raw.find(';', start);
      const std::string item = s.raw.substr(start, end == std::string::npos ? std::string::npos : end - start);
      s.parameters.push_back(!item.empty() && std::isdigit(static_cast<unsigned char>(item[0])) ? DecimalValue(item) : -1);
      if (end == std::string::npos) break;
      start = end + 1;
    }
    Execute(s, in);
  }

  double UnitX() const { return positioningUnits_ ? unitDots_ : hmi_; }
  double UnitY() const { return positioningUnits_ ? unitDots_ : vmi_; }

  void Execute(const Sequence& s, ByteReader& in) {
    const bool privateMode = !s.raw.empty() && s.raw[0] == '?';
    if (s.intermediates.empty()) {
      switch (s.final) {
        case 'm':
          for (std::size_t i = 0; i < s.parameters.size(); ++i) {
            const int p = s.At(i, 0);
            if (p == 0 || p == 22) bold_ = false;
            if (p == 1) bold_ = true;
          }
          return;
        case 'f': case 'H': {
          const int line = s.At(0, 1), column = s.At(1, 1);
          // Character positions count from 1, unit positions from 0. With characters of 30 by 50
          // dots, 2;3 gives x_ 60 and y_ 50; in units of one dot it gives x_ 3 and y_ 2.
          if (positioningUnits_) {
            y_ = line * unitDots_;
            x_ = column * unitDots_;
          } else {
            y_ = (line - 1) * vmi_;
            x_ = (column - 1) * hmi_;
          }
          return;
        }
        case 'e': case 'B': y_ += s.At(0, 1) * UnitY(); return;
        case 'k': case 'A': y_ -= s.At(0, 1) * UnitY(); return;
        case 'a': case 'C': x_ += s.At(0, 1) * UnitX(); return;
        case 'j': case 'D': x_ = std::max(0.0, x_ - s.At(0, 1) * UnitX()); return;
        case 'h': case 'l':
          if (!privateMode && s.At(0, 0) == 11) positioningUnits_ = s.final == 'h';
          return;
        case 'y': return;  // the page format set at initialisation; the paper is the preview's
        case '{':
          frameStart_ = {x_, y_};
          frameWidth_ = s.At(0, 1);
          return;
        case '}': DrawFrame(); return;
        default: break;
      }
    } else if (s.intermediates == " ") {
      switch (s.final) {
        case 'I': {  // SSU
          const int unit = s.At(0, 0);
          // In dots: 7 is one dot, 1 a millimetre (about 11.81), 2 and 8 a 720th of an inch (about
          // 0.42); other values keep the current unit. The unit counts only while positioning mode
          // is on.
          unitDots_ = unit == 7 ? 1.0 : unit == 1 ? kDpi / 25.4 : unit == 2 || unit == 8 ? kDpi / 720.0 : unitDots_;
          return;
        }
        case 'K': {
          const int n = s.At(0, 0);
          if (n >= 0 && n < static_cast<int>(std::size(kShsPitch))) hmi_ = kDpi / kShsPitch[n];
          return;
        }
        case 'L': {
          const int n = s.At(0, 0);
          if (n >= 0 && n < static_cast<int>(std::size(kSvsLines))) vmi_ = kDpi / kSvsLines[n];
          return;
        }
        case 'C': points_ = s.At(0, 120) / 10.0; return;  // GSS in decipoints
        default: break;
      }
    } else if (s.intermediates == "%") {
      switch (s.final) {
        case 'v': font_ = s.At(0, 0); return;
        case 'y': Save(s); return;
        case 'z': Restore(s); return;
        default: break;
      }
    } else if (s.intermediates == "." && s.final == 'p') {
      FontDownload(s, in);
      return;
    }
    unknown_.Add("ESC[#" + s.intermediates + s.final);
  }

  // Each item has one slot: a second save overwrites the first, and a restore leaves it filled.
  // Without a parameter the item is 0, the font.
  void Save(const Sequence& s) {
    for (std::size_t i = 0; i < s.parameters.size(); ++i) {
      switch (s.At(i, 0)) {
        case kSaveFont: savedFont_ = font_; break;
        case kSaveHorizontal: savedX_ = x_; break;
        case kSaveVertical: savedY_ = y_; break;
        default: break;
      }
    }
  }

  void Restore(const Sequence& s) {
    for (std::size_t i = 0; i < s.parameters.size(); ++i) {
      switch (s.At(i, 0)) {
        case kSaveFont: font_ = savedFont_; break;
        case kSaveHorizontal: x_ = savedX_; break;
        case kSaveVertical: y_ = savedY_; break;
        default: break;
      }
    }
  }

  void DrawFrame() {
    const int x0 = PhysicalX(std::min(frameStart_.first, x_)), x1 = PhysicalX(std::max(frameStart_.first, x_));
    const int y0 = PhysicalY(std::min(frameStart_.second, y_)), y1 = PhysicalY(std::max(frameStart_.second, y_));
    const int t = std::max(frameWidth_, 1);
    page_.FillRect(x0, y0, x1 - x0, t);
    // The lines lie inside the corners: from 0 to 100 at 3 dots thick, this one starts at 97.
    page_.FillRect(x0, y1 - t, x1 - x0, t);
    page_.FillRect(x0, y0, t, y1 - y0);
    page_.FillRect(x1 - t, y0, t, y1 - y0);
  }

  void FontDownload(const Sequence& s, ByteReader& in) {
    const int size = s.At(0, 0);
    // Taken before the name is checked, so that glyph data for an unnamed font is skipped and not
    // printed as text.
    auto data = in.Take(size > 0 ? static_cast<std::size_t>(size) : 0);
    if (!pendingFont_) {
      unknown_.Add("ESC[#.p without font name");
      return;
    }
    SoftFont font;
    const int pitch = s.At(6, 0);
    // Turns the pitch parameter back into dots: 1000 gives 30000 / 1000 = 30. A missing or zero
    // value gives no advance rather than a division by zero.
    font.pitch = pitch > 0 ? static_cast<int>(std::lround(static_cast<double>(kPitchDividend) / pitch)) : 0;
    font.cellWidth = s.At(11, 0);
    font.cellHeight = s.At(12, 0);
    for (std::size_t at = 0; at + kGlyphRecordSize <= data.size();) {
      SoftGlyph glyph;
      const int code = data[at];
      glyph.width = BigEndian16(data, at + 1);
      glyph.leftOffset = BigEndian16(data, at + 3, true);
      glyph.height = BigEndian16(data, at + 5);
      // The record gives the rows below the baseline plus one; the top lies that much higher.
      glyph.topOffset = glyph.height + 1 - BigEndian16(data, at + 7, true);
      glyph.advance = font.pitch;
      // Rows are padded to whole bytes: 20 dots wide and 30 high is 3 * 30 = 90 bytes.
      const std::size_t bytes = static_cast<std::size_t>((glyph.width + 7) / 8) * glyph.height;
      at += kGlyphRecordSize;
      // The loop condition has shown that the record fits, so the subtraction cannot wrap. Short
      // data leaves the last glyph with fewer bytes than its size calls for.
      const std::size_t take = std::min(bytes, data.size() - at);
      glyph.bits.assign(data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(at + take));
      at += take;
      font.glyphs[code] = std::move(glyph);
    }
    // Replaces an earlier font of this number as a whole. The number stays pending, so another
    // header without a name would replace it again.
    fonts_[*pendingFont_] = std::move(font);
  }

  PageSink& sink_;
  UnknownCommands& unknown_;
  int width_;
  int height_;
  int originLeft_;
  Page page_;

  // Position in dots from the origin, kept fractional so that rounding does not add up: at 9
  // characters per inch three steps of 33.33 make 100.
  double x_ = 0;
  double y_ = 0;
  double hmi_ = kDpi / 10.0;
  double vmi_ = kDpi / 6.0;
  double points_ = 12;
  bool bold_ = false;
  bool positioningUnits_ = false;
  double unitDots_ = 1;

  std::map<int, SoftFont> fonts_;
  std::optional<int> font_;
  std::optional<int> pendingFont_;
  std::optional<int> savedFont_;
  double savedX_ = 0;
  double savedY_ = 0;
  std::pair<double, double> frameStart_{0, 0};
  int frameWidth_ = 1;
};

}  // namespace

// The interpreter keeps references to the sink and the unknown-command list, which must outlive
// it; paper is read only during construction.
std::unique_ptr<Interpreter> CanonInterpreter(const Paper& paper, PageSink& sink, UnknownCommands& unknown) {
  return std::make_unique<Canon>(paper, sink, unknown);
}

}  // namespace preview

#pragma once
// All settings in one record of 157 bytes; the parameter file is that record byte for byte.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int kParameterRecordSize = 157;
inline constexpr int kParameterTextSize = 64;  // headline and footline: length byte + 64 bytes
inline constexpr const char* kDefaultFootline = "Output of Vemtrax 1.26";

enum PrinterType : std::int8_t {
  NinePin = 0,
  IbmProprinter = 1,
  EpsonLq = 2,
  Nec24Pin = 3,
  DeskJet = 4,
  LaserJet = 5,
  Canon = 6,
  Book = 7,  // the typeset PDF book: no printer commands, no chess font
};

// The models are numbered from 0; a printerType outside them names no printer. What each one
// can do is its family's record (records/printer_family.h).
inline constexpr int kPrinterModelCount = 8;
constexpr bool IsPrinterModel(int printerType) { return printerType >= 0 && printerType < kPrinterModelCount; }

// The export form `inputIsTxt` names; older copies of the program read any value but 0 as TXT.
enum InputForm : std::uint8_t { InputDoc = 0, InputTxt = 1, InputPgn = 2 };

enum Alignment : std::uint8_t { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };
enum PageNumberPosition : std::uint8_t { PageNumberBottom = 0, PageNumberTop = 1, NoPageNumbers = 2 };

struct Parameters {
  std::array<char, 6> chessmenLetters{'B', 'S', 'L', 'T', 'D', 'K'};  // pawn, knight, bishop, rook, queen, king
  std::uint8_t chessmenSet = 1;                                        // 0 United Kingdom, 1 German, 2 User defined
  std::int8_t printerType = NinePin;
  std::string headline;                 // at most 64 characters
  std::string footline = kDefaultFootline;  // at most 64 characters
  std::uint8_t headlineAlign = AlignCenter;
  std::uint8_t footlineAlign = AlignLeft;
  std::uint8_t pageNumberAlign = AlignRight;
  std::uint8_t pageNumberPosition = PageNumberBottom;
  std::uint8_t linesPerPage = 58;
  std::uint8_t topMargin = 0;
  std::uint8_t leftMargin = 7;
  std::uint8_t rightMargin = 5;
  std::uint8_t columnDistance = 4;
  std::uint8_t firstPageNumber = 1;
  std::uint8_t inputIsTxt = InputDoc;  // an InputForm
  bool includeSource = true;
  bool doubleColumns = true;
  bool doubleSided = false;
  bool movesBold = true;
  bool bothColumns = false;
  std::uint8_t printerPort = 0;  // 0 LPT1, 1 LPT2, 2 LPT3
  bool diagramNumbers = true;
  std::uint8_t diagramNumberAlign = AlignCenter;

  using Record = std::array<std::uint8_t, kParameterRecordSize>;
  // Both walk one table of the record's fields (parameters.cpp). Text fields are padded with
  // zero bytes, flags written as 0 and 1; any non-zero byte reads as true, and a text field
  // counts only its first (length byte) characters.
  Record ToRecord() const;
  static Parameters FromRecord(const Record& record);

  bool operator==(const Parameters&) const = default;
};

// The headline, the footline and the chessmen letters go to the printer as they are: a control
// byte in them (below a blank) would be a printer command, so it becomes a blank, as the Layout
// dialog's fields take only printable characters. Every source of a setting (the parameter
// file, the command line) goes through these.
char PrintableSettingCharacter(char c);
std::string PrintableSettingText(std::string_view text);

#include "records/parameters.h"

#include <algorithm>
#include <filesystem>
#include <cstdio>

#include "platform/file_replace.h"

namespace {

// Offsets of the fields in the record.
namespace offset {
constexpr int chessmenLetters = 0;
constexpr int chessmenSet = 6;
constexpr int printerType = 7;
constexpr int headline = 8;
constexpr int footline = 73;
constexpr int headlineAlign = 138;
constexpr int footlineAlign = 139;
constexpr int pageNumberAlign = 140;
constexpr int pageNumberPosition = 141;
constexpr int linesPerPage = 142;
constexpr int topMargin = 143;
constexpr int leftMargin = 144;
constexpr int rightMargin = 145;
constexpr int columnDistance = 146;
constexpr int firstPageNumber = 147;
constexpr int inputIsTxt = 148;
constexpr int includeSource = 149;
constexpr int doubleColumns = 150;
constexpr int doubleSided = 151;
constexpr int movesBold = 152;
constexpr int bothColumns = 153;
constexpr int printerPort = 154;
constexpr int diagramNumbers = 155;
constexpr int diagramNumberAlign = 156;
}  // namespace offset
static_assert(offset::diagramNumberAlign + 1 == kParameterRecordSize);
static_assert(offset::footline - offset::headline == kParameterTextSize + 1);

void PutText(Parameters::Record& record, int at, const std::string& text) {
  const std::size_t length = std::min<std::size_t>(text.size(), kParameterTextSize);
  record[at] = static_cast<std::uint8_t>(length);
  std::copy_n(text.begin(), length, record.begin() + at + 1);
}

std::string GetText(const Parameters::Record& record, int at) {
  const std::size_t length = std::min<std::size_t>(record[at], kParameterTextSize);
  const auto* text = reinterpret_cast<const char*>(record.data() + at + 1);
  return PrintableSettingText(std::string_view(text, length));
}

}  // namespace

Parameters::Record Parameters::ToRecord() const {
  Record r{};
  for (int i = 0; i < 6; ++i) r[offset::chessmenLetters + i] = static_cast<std::uint8_t>(chessmenLetters[i]);
  r[offset::chessmenSet] = chessmenSet;
  r[offset::printerType] = static_cast<std::uint8_t>(printerType);
  PutText(r, offset::headline, headline);
  PutText(r, offset::footline, footline);
  r[offset::headlineAlign] = headlineAlign;
  r[offset::footlineAlign] = footlineAlign;
  r[offset::pageNumberAlign] = pageNumberAlign;
  r[offset::pageNumberPosition] = pageNumberPosition;
  r[offset::linesPerPage] = linesPerPage;
  r[offset::topMargin] = topMargin;
  r[offset::leftMargin] = leftMargin;
  r[offset::rightMargin] = rightMargin;
  r[offset::columnDistance] = columnDistance;
  r[offset::firstPageNumber] = firstPageNumber;
  r[offset::inputIsTxt] = inputIsTxt;
  r[offset::includeSource] = includeSource;
  r[offset::doubleColumns] = doubleColumns;
  r[offset::doubleSided] = doubleSided;
  r[offset::movesBold] = movesBold;
  r[offset::bothColumns] = bothColumns;
  r[offset::printerPort] = printerPort;
  r[offset::diagramNumbers] = diagramNumbers;
  r[offset::diagramNumberAlign] = diagramNumberAlign;
  return r;
}

Parameters Parameters::FromRecord(const Record& r) {
  Parameters p;
  for (int i = 0; i < 6; ++i) p.chessmenLetters[i] = PrintableSettingCharacter(static_cast<char>(r[offset::chessmenLetters + i]));
  p.chessmenSet = r[offset::chessmenSet];
  p.printerType = static_cast<std::int8_t>(r[offset::printerType]);
  p.headline = GetText(r, offset::headline);
  p.footline = GetText(r, offset::footline);
  p.headlineAlign = r[offset::headlineAlign];
  p.footlineAlign = r[offset::footlineAlign];
  p.pageNumberAlign = r[offset::pageNumberAlign];
  p.pageNumberPosition = r[offset::pageNumberPosition];
  p.linesPerPage = r[offset::linesPerPage];
  p.topMargin = r[offset::topMargin];
  p.leftMargin = r[offset::leftMargin];
  p.rightMargin = r[offset::rightMargin];
  p.columnDistance = r[offset::columnDistance];
  p.firstPageNumber = r[offset::firstPageNumber];
  p.inputIsTxt = r[offset::inputIsTxt];
  p.includeSource = r[offset::includeSource] != 0;
  p.doubleColumns = r[offset::doubleColumns] != 0;
  p.doubleSided = r[offset::doubleSided] != 0;
  p.movesBold = r[offset::movesBold] != 0;
  p.bothColumns = r[offset::bothColumns] != 0;
  p.printerPort = r[offset::printerPort];
  p.diagramNumbers = r[offset::diagramNumbers] != 0;
  p.diagramNumberAlign = r[offset::diagramNumberAlign];
  return p;
}

char PrintableSettingCharacter(char c) { return static_cast<unsigned char>(c) < ' ' ? ' ' : c; }

std::string PrintableSettingText(std::string_view text) {
  std::string printable(text);
  std::ranges::transform(printable, printable.begin(), PrintableSettingCharacter);
  return printable;
}

std::string LocateParameterFile(const std::string& programPath, const std::string& configDir) {
  namespace fs = std::filesystem;
  const std::string configFile = (fs::path(configDir) / kParameterFileName).string();
  if (programPath.empty()) return configFile;
  const std::string besideProgram = (fs::path(programPath).parent_path() / kParameterFileName).string();
  std::error_code ec;
  return fs::exists(besideProgram, ec) ? besideProgram : configFile;
}

ParameterLoad ReadParameterFile(const std::string& path, Parameters& parameters, const FileService& files) {
  std::string problem;
  const OpenedFile file = files.Open(path, FileKind::Regular, problem);
  if (!file) return ParameterLoad::Missing;
  Parameters::Record record{};
  if (std::fread(record.data(), 1, record.size(), file.get()) != record.size()) return ParameterLoad::TooShort;
  parameters = Parameters::FromRecord(record);
  // A model below the list would leave the program without a driver while the Options dialog
  // shows the first one; above it, the last one is taken.
  parameters.printerType = static_cast<std::int8_t>(std::clamp<int>(parameters.printerType, 0, kPrinterModelCount - 1));
  return ParameterLoad::Loaded;
}

bool WriteParameterFile(const std::string& path, const Parameters& parameters) {
  const Parameters::Record record = parameters.ToRecord();
  return ReplaceFile(path, record);
}

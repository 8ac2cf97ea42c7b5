#include "records/parameters.h"

#include <algorithm>
#include <variant>

namespace {

using Record = Parameters::Record;
using Letters = decltype(Parameters::chessmenLetters);

// A field of the record: where it starts and the member of Parameters it holds. The member's
// type is the field's kind, and the kind says how the field lies in the record (Put and Get).
struct Field {
  int offset;
  std::variant<std::uint8_t Parameters::*, std::int8_t Parameters::*, bool Parameters::*, Letters Parameters::*,
               std::string Parameters::*>
      member;
};

constexpr Field kFields[] = {
    {0, &Parameters::chessmenLetters},
    {6, &Parameters::chessmenSet},
    {7, &Parameters::printerType},
    {8, &Parameters::headline},
    {73, &Parameters::footline},
    {138, &Parameters::headlineAlign},
    {139, &Parameters::footlineAlign},
    {140, &Parameters::pageNumberAlign},
    {141, &Parameters::pageNumberPosition},
    {142, &Parameters::linesPerPage},
    {143, &Parameters::topMargin},
    {144, &Parameters::leftMargin},
    {145, &Parameters::rightMargin},
    {146, &Parameters::columnDistance},
    {147, &Parameters::firstPageNumber},
    {148, &Parameters::inputIsTxt},
    {149, &Parameters::includeSource},
    {150, &Parameters::doubleColumns},
    {151, &Parameters::doubleSided},
    {152, &Parameters::movesBold},
    {153, &Parameters::bothColumns},
    {154, &Parameters::printerPort},
    {155, &Parameters::diagramNumbers},
    {156, &Parameters::diagramNumberAlign},
};

// The kinds. A byte, a model number and a flag take one byte; a flag is written as 0 or 1 and
// any other byte reads as true. The chessmen letters take one byte each. A text is a length
// byte and kParameterTextSize bytes, padded with zeros; only the first length bytes count.
// Letters and texts go to the printer as they are, so a control byte read in becomes a blank.
template <typename Value>
constexpr int kSizeOf = 1;
template <>
constexpr int kSizeOf<Letters> = static_cast<int>(std::tuple_size_v<Letters>);
template <>
constexpr int kSizeOf<std::string> = kParameterTextSize + 1;

void Put(Record& r, int at, std::uint8_t value) { r[at] = value; }
void Put(Record& r, int at, std::int8_t value) { r[at] = static_cast<std::uint8_t>(value); }
void Put(Record& r, int at, bool value) { r[at] = value ? 1 : 0; }
void Put(Record& r, int at, const Letters& letters) {
  std::ranges::transform(letters, r.begin() + at, [](char c) { return static_cast<std::uint8_t>(c); });
}
void Put(Record& r, int at, const std::string& text) {
  const std::size_t length = std::min<std::size_t>(text.size(), kParameterTextSize);
  r[at] = static_cast<std::uint8_t>(length);
  std::copy_n(text.begin(), length, r.begin() + at + 1);
}

void Get(const Record& r, int at, std::uint8_t& value) { value = r[at]; }
void Get(const Record& r, int at, std::int8_t& value) { value = static_cast<std::int8_t>(r[at]); }
void Get(const Record& r, int at, bool& value) { value = r[at] != 0; }
void Get(const Record& r, int at, Letters& letters) {
  for (std::size_t i = 0; i < letters.size(); ++i) letters[i] = PrintableSettingCharacter(static_cast<char>(r[at + i]));
}
void Get(const Record& r, int at, std::string& text) {
  const std::size_t length = std::min<std::size_t>(r[at], kParameterTextSize);
  text = PrintableSettingText(std::string_view(reinterpret_cast<const char*>(r.data() + at + 1), length));
}

template <typename Value>
constexpr int SizeOf(Value Parameters::*) {
  return kSizeOf<Value>;
}

// The fields follow each other without a gap and fill the record.
constexpr bool FieldsFillTheRecord() {
  int next = 0;
  for (const Field& field : kFields) {
    if (field.offset != next) return false;
    next += std::visit([](auto member) { return SizeOf(member); }, field.member);
  }
  return next == kParameterRecordSize;
}
static_assert(FieldsFillTheRecord());

}  // namespace

Parameters::Record Parameters::ToRecord() const {
  Record r{};
  for (const Field& field : kFields) std::visit([&](auto member) { Put(r, field.offset, this->*member); }, field.member);
  return r;
}

Parameters Parameters::FromRecord(const Record& r) {
  Parameters p;
  for (const Field& field : kFields) std::visit([&](auto member) { Get(r, field.offset, p.*member); }, field.member);
  return p;
}

char PrintableSettingCharacter(char c) { return static_cast<unsigned char>(c) < ' ' ? ' ' : c; }

std::string PrintableSettingText(std::string_view text) {
  std::string printable(text);
  std::ranges::transform(printable, printable.begin(), PrintableSettingCharacter);
  return printable;
}

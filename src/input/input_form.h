#pragma once
// Which form an export is in, told from its first lines: a PGN tag pair, the identification
// line of a TXT export, else the DOC form.
#include <optional>
#include <string>
#include <string_view>

#include "records/parameters.h"

InputForm InputFormOfText(std::string_view head);
// The form of the file at path, from its first 64 KB.
InputForm InputFormOf(const std::string& path);
// The form a file's extension names (.txt, .doc, .pgn in any case), as the file lists show the
// forms; nothing for any other name.
std::optional<InputForm> InputFormOfName(std::string_view path);

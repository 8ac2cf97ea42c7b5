#pragma once
// Which form an export is in, told from its first lines: a PGN tag pair, the identification
// line of a TXT export, else the DOC form.
#include <string>
#include <string_view>

#include "records/parameters.h"

InputForm InputFormOfText(std::string_view head);
// The form of the file at path, from its first 64 KB.
InputForm InputFormOf(const std::string& path);

#pragma once
// The settings: the parameter record and where its file lives.
#include <cstdint>
#include <string>

#include "records/parameters.h"

struct Settings {
  Parameters parameters;
  std::string parameterFilePath;  // where "Save parameters" writes
  // Where the page number stood before the Layout dialog switched it off.
  std::uint8_t savedPageNumberPosition = 0;
};

#pragma once
// Tells the printer model from the initialisation at the head of a stream.
#include <optional>
#include <string>

#include "interpret.h"

namespace preview {

struct Detection {
  std::optional<Model> model;
  std::string problem;  // why the model cannot be told, when it cannot
};

Detection DetectModel(Bytes stream);

}  // namespace preview

/*
 * Translates printer models to and from their names through one table, and words the report of
 * skipped commands.
 */
#include "job.h"

#include <array>
#include <cstdio>
#include <utility>

namespace preview {
namespace {

// Both lookups read this table; a model without an entry would be named "?" and could not be
// chosen by name.
constexpr std::array<std::pair<std::string_view, Model>, 7> kModelNames{{
    {"9pin", Model::NinePin},
    {"proprinter", Model::Proprinter},
    {"epson-lq", Model::EpsonLq},
    {"nec24", Model::Nec24},
    {"deskjet", Model::DeskJet},
    {"laserjet", Model::LaserJet},
    {"canon", Model::Canon},
}};

constexpr std::size_t kKindsShown = 8;

}  // namespace

std::optional<Model> ModelFromName(std::string_view name) {
  for (const auto& [text, model] : kModelNames)
    if (text == name) return model;
  return std::nullopt;
}

std::string_view NameOf(Model model) {
  for (const auto& [text, each] : kModelNames)
    if (each == model) return text;
  return "?";
}

long UnknownCommands::CountOf(const std::string& name) const {
  auto found = counts_.find(name);
  return found == counts_.end() ? 0 : found->second;
}

std::string UnknownCommands::Summary() const {
  std::string text = std::to_string(total_) + " unknown command" + (total_ == 1 ? "" : "s") + " skipped";
  std::size_t shown = 0;
  // The map is sorted by name, so the eight kinds shown are the first in that order, not the most
  // frequent. A ninth kind becomes "..." and ends the list.
  for (const auto& [name, count] : counts_) {
    text += shown == 0 ? ": " : ", ";
    if (shown++ == kKindsShown) {
      text += "...";
      break;
    }
    text += name + " x" + std::to_string(count);
  }
  return text;
}

std::string Readable(std::string_view bytes) {
  std::string text;
  for (unsigned char byte : bytes) {
    // Space is written as a code too, so it stays visible: the bytes 27, '&', 32 give "ESC&<20>".
    if (byte == 27) {
      text += "ESC";
    } else if (byte > 32 && byte < 127) {
      text += static_cast<char>(byte);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", byte);
      text += hex;
    }
  }
  return text;
}

}  // namespace preview

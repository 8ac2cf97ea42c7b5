#pragma once
// Choosing one file of an extension by browsing directories and the host's roots.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Desk;
class Directories;

struct ChosenFile {
  std::string path;
  std::uint64_t size = 0;
};

// The file the user chose, or nothing. On return lastKey is keys::FileChosen after a choice,
// else Esc or F1..F5. homeDir is offered among the roots. Given a file's path, startFile, the
// list starts in its directory with the bar on it.
std::optional<ChosenFile> PickFile(Desk& desk, const std::string& homeDir, std::string_view extension,
                                   std::string_view footer, const std::string& startFile = {});
// The same on a given view of the file system (the host's in the overload above).
std::optional<ChosenFile> PickFile(Desk& desk, Directories& directories, const std::string& homeDir,
                                   std::string_view extension, std::string_view footer,
                                   const std::string& startFile = {});

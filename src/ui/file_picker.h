#pragma once
// Choosing one file of an extension by browsing directories and the host's roots.
#include <string_view>

struct Program;
class Directories;

// On return lastKey is keys::FileChosen (fileName, fileSize set, fileChosen true), Esc, or F1..F5.
void PickFile(Program& program, std::string_view extension, std::string_view footer);
// The same on a given view of the file system (the host's in the overload above).
void PickFile(Program& program, Directories& directories, std::string_view extension, std::string_view footer);

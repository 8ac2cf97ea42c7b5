#pragma once
// Writing a small file so that nobody can redirect it and a failure keeps the old contents.
#include <span>
#include <string>

// Writes bytes to a part file beside path (OpenPartFile: created exclusively, so that a
// planted link is never followed), syncs it and renames it over path. A link at path itself is
// replaced, not written through. Creates the directory when needed. False on any failure, and
// path is then as it was.
bool ReplaceFile(const std::string& path, std::span<const unsigned char> bytes);

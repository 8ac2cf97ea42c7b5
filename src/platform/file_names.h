#pragma once
// File names as the screen and the printed sheets show them: without their directories, and
// long ones shortened so that what tells them apart stays.
#include <cstddef>
#include <string>
#include <string_view>

// The name after the last "/" (the whole of it without one).
std::string_view BaseName(std::string_view path);

// At most width characters: a longer name keeps its start and its end (the extension and
// what numbers a series, "..._lichess-practice-...-patterns-3.pgn"), with "..." between.
std::string ShortenedInTheMiddle(std::string_view name, std::size_t width);

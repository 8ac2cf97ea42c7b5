#pragma once
// vemtrax-font show FILE: the metrics and every glyph of a chess or symbol font as text art,
// read with the program's own readers. XFG and QFG files are told by their extension, PK files
// (DFG, DPK) by their first bytes.
#include <iosfwd>
#include <string>

// 0 when the font was shown; 1, with one line on err, when the file cannot be read or is no
// valid font.
int ShowFont(const std::string& path, std::ostream& out, std::ostream& err);

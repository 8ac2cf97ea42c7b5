// vemtrax-fontmaker [--outline FONT] [--preview DIR] OUTDIR
// Draws every shipped font from the outline font and writes it to OUTDIR; with --preview also
// a PNG picture of each, to look at.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "font_set.h"
#include "png_sheet.h"
#include "symbol_pictures.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: vemtrax-fontmaker [--outline FONT] [--preview DIR] OUTDIR\n");
  return 2;
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A stream that failed to open ignores the write and stays failed, so this one test covers both
  // the open and a write error reported by then.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  std::string outline = kShippedOutlineFont, preview, outDir;
  // An option takes the next argument as its value, whatever it looks like. An option in last
  // place has no value and falls through to Usage, as does a second directory name.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--outline" && i + 1 < argc)
      outline = argv[++i];
    else if (arg == "--preview" && i + 1 < argc)
      preview = argv[++i];
    else if (!arg.empty() && arg[0] != '-' && outDir.empty())
      outDir = arg;
    else
      return Usage();
  }
  if (outDir.empty()) return Usage();
  try {
    // The font is opened before any directory is made, so an unreadable font leaves the disk
    // untouched.
    const OutlineFont font(outline);
    std::filesystem::create_directories(outDir);
    if (!preview.empty()) std::filesystem::create_directories(preview);
    for (const FontPlan& plan : ShippedFonts()) {
      const MadeFont made = MakeFont(font, plan);
      // Fonts are written one by one; an error part way leaves the earlier files in place.
      WriteFile(std::filesystem::path(outDir) / plan.fileName, made.bytes);
      if (preview.empty()) continue;
      const std::string png = (std::filesystem::path(preview) / (plan.fileName + ".png")).string();
      if (plan.kind == FontKind::Symbols) {
        std::vector<Bitmap> canvases;
        // The symbols are drawn a second time because MadeFont carries pictures for chess fonts
        // only.
        for (const SymbolPicture& symbol : DrawSymbols(font)) canvases.push_back(symbol.canvas);
        WritePreviewPng(png, SymbolSheet(canvases));
      } else {
        WritePreviewPng(png, BoardSheet(made.squares, plan.style.dotsPerInchX, plan.style.dotsPerInchY));
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vemtrax-fontmaker: %s\n", error.what());
    return 1;
  }
  return 0;
}

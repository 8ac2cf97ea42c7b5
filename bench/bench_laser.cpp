// The LaserJet and Canon drivers to a discarding port: the initialisation with both font
// downloads, and a diagram sheet of twenty diagrams with the chessmen font's download.
#include <chrono>
#include <cstdio>

#include "drivers/dispatch.h"
#include "fonts/laser_font.h"
#include "support/headless.h"

namespace {


// Glyphs of width x height with some dots, written straight into the store.
void FillFont(FontStore& fonts, int slot, int firstCode, int count, int width, int height) {
  FontRecord& font = fonts.Slot(slot);
  for (int code = firstCode; code < firstCode + count; ++code) {
    GlyphEntry& glyph = font.glyphs[static_cast<std::size_t>(code)];
    // The bitmap offset is the store's current fill, so the entry has to be made before the loop
    // below moves the fill on.
    glyph = GlyphEntry{static_cast<std::uint16_t>(height), static_cast<std::uint16_t>(width), static_cast<std::int16_t>(height - 1), 0,
                       fonts.glyphStoreFill};
    // Glyphs lie back to back in the shared store. The pattern is cut to a byte: code 'A' (65)
    // gives 65, 102, 139 and so on.
    for (std::int32_t i = 0; i < glyph.bitmapBytes(); ++i) fonts.glyphStore[static_cast<std::size_t>(fonts.glyphStoreFill++)] = static_cast<std::uint8_t>(i * 37 + code);
    font.downloadSize = static_cast<std::uint16_t>(font.downloadSize + glyph.bitmapBytes() + kGlyphDescriptorBytes);
    ++font.glyphCount;
  }
  font.maxWidth = static_cast<std::int16_t>(width);
  font.cellHeight = static_cast<std::int16_t>(height);
  font.ascent = static_cast<std::int16_t>(height - 1);
  // Both fonts append at the same fill, so with the symbol font filled first, this end is also
  // where the chessmen glyphs begin.
  if (slot == kSymbolFontSlot) fonts.symbolFontEnd = fonts.glyphStoreFill;
}

void Report(std::int8_t printerType, const char* name) {
  headless::Session session;
  session.keys.answer = keys::Esc;
  Program& program = *session.program;
  headless::CountingPort& port = session.counting.port;
  program.parameters.printerType = printerType;
  // FillFont writes by index and never grows the store, so it needs its full size first.
  program.glyphs.glyphStore.assign(kGlyphStoreSize, 0);
  FillFont(program.glyphs, kSymbolFontSlot, 'A', 38, 41, 50);
  FillFont(program.glyphs, kChessFontSlot, 'a', 25, 48, 48);
  // The geometry is taken from the font record, so this must follow FillFont.
  ApplyLaserFontGeometry(program.glyphs.chessFont, program.chessFont);
  SetDiagramSize(program);
  program.lastKey() = keys::Enter;

  constexpr int kRounds = 200;
  using Clock = std::chrono::steady_clock;
  program.print.printText = true;
  program.print.printDiagrams = true;
  auto start = Clock::now();
  for (int i = 0; i < kRounds; ++i) InitPrinter(program);
  // The mean over all rounds, as fractional milliseconds.
  const std::chrono::duration<double, std::milli> init = (Clock::now() - start) / kRounds;
  const std::uint64_t initBytes = port.bytes / kRounds;

  // The initialisation's bytes were read above; from here the counter holds the sheet rounds
  // alone.
  port.bytes = 0;
  program.print.printText = false;
  start = Clock::now();
  for (int i = 0; i < kRounds; ++i) {
    // Inside the timed loop, so the sheet's time and bytes include an initialisation, here with
    // text printing off.
    InitPrinter(program);
    for (int s = 0; s < kQueueCapacity; ++s) ClearDiagram(program.diagramQueue.slots[static_cast<std::size_t>(s)]);
    // Set again in every round, so that each starts with a full queue whatever the last print
    // left.
    program.diagramQueue.count = kQueueCapacity;
    program.diagramQueue.diagramNumber = kQueueCapacity;
    PrintQueuedDiagrams(program);
  }
  const std::chrono::duration<double, std::milli> sheet = (Clock::now() - start) / kRounds;
  std::printf("%-9s init with both downloads: %7.3f ms, %6ju bytes; sheet of 20 diagrams: %7.3f ms, %6ju bytes\n", name,
              init.count(), static_cast<std::uintmax_t>(initBytes), sheet.count(),
              static_cast<std::uintmax_t>(port.bytes / kRounds));
}

}  // namespace

// Each call builds its own session, so no fonts or byte counts carry over between the printers.
int main() {
  Report(LaserJet, "LaserJet");
  Report(Canon, "Canon");
  return 0;
}

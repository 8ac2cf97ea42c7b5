#pragma once
// PCL bitmap soft fonts: the page printers' fonts of the glyph store sent to the LaserJet.
struct PrintRun;

// Sends the font of slot 0 (symbols) or 1 (chessmen) as the soft font of that ID, every
// present glyph from code 0 up; stops at once when printing is cancelled.
void DownloadFontLaserJet(PrintRun& driver, int slot);

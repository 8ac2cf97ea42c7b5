#pragma once
// The initialisation the HP DeskJet and LaserJet share: reset, Courier 12 point at 10 characters
// per inch and 6 lines per inch, the printer strings, and on the LaserJet the font downloads.
struct PrintRun;

enum class HpModel { DeskJet, LaserJet };

void InitHpPrinter(PrintRun& driver, HpModel model);
// The two entries of the table of driver operations.
void InitHpDeskJet(PrintRun& driver);
void InitHpLaserJet(PrintRun& driver);

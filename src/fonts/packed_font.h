#pragma once
// Loading a PK font file (fileName) into font slot 0 (the symbol font) or 1 (the chessmen font).
struct Program;

void LoadPackedFont(Program& program, int slot);

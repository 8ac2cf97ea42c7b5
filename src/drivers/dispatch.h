#pragma once
// Chooses the printer driver by printerType.
struct Program;

void InitPrinter(Program& program);
void PrintQueuedDiagrams(Program& program);

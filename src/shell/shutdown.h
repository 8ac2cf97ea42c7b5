#pragma once
#include <string>

class Console;
struct Program;

// Normal cursor, a cleared screen in colour 7 on 0, and the start directory current again.
void ShutDown(Console& console, const std::string& startDirectory);

// Start-up, the main menu and the shutdown; the program's exit status.
int RunProgram(Program& program);

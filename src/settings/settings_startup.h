#pragma once
// The settings at start (defaults, then the parameter file over them) and "Save parameters".
struct Desk;
struct Program;
struct Settings;

// Shows the footline on the menu row for a moment, sets every default and reads the parameter
// file; a damaged file is reported (error 30) and start-up goes on with the defaults.
void SettingsStartUp(Program& program);

// Writes the record to parameterFilePath; a failure is reported (error 25) and the dialog
// goes on. True when the record was saved.
bool SaveParameters(Desk& desk, const Settings& settings);

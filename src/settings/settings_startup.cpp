/*
 * Fills the program's parameter record with defaults, lays the parameter file over them, and
 * writes the record back on request. Start-up shows the footline first, then resets the record,
 * and only after that reads the file, so that what the file holds wins. The path found at start
 * stays in the program. Failures to read a whole record or to save one are shown in the error
 * dialog.
 */
#include "settings/settings_startup.h"

#include "program.h"
#include "settings/parameter_file.h"
#include "ui/error_dialog.h"

namespace {
constexpr unsigned kFootlinePauseMilliseconds = 250;
}

void SettingsStartUp(Program& program) {
  Console& console = program.console;
  Screen& screen = program.screen;
  Parameters& parameters = program.parameters;

  parameters.headline.clear();
  parameters.footline = kDefaultFootline;

  screen.SetWindow(TextWindow{});
  console.UseColors(0, console.colors.desktopBackground);
  screen.WriteAt(1, 1, parameters.footline);
  screen.ClearToEndOfLine();
  console.Delay(kFootlinePauseMilliseconds);

  program.abortFlag = false;
  program.fileName.clear();

  // The page buffer is part of the program context and exists already.
  const std::string headline = parameters.headline;
  const std::string footline = parameters.footline;
  // This resets the whole record, headline and footline included, which is why both are copied out
  // before it and put back after.
  parameters = Parameters{};
  parameters.headline = headline;
  parameters.footline = footline;

  program.parameterFilePath = LocateParameterFile(program.platform.paths.programPath, program.platform.paths.configDir);
  // A short or unreadable file leaves the defaults in place.
  if (ReadParameterFile(program.parameterFilePath, parameters) == ParameterLoad::TooShort)
  {
    ShowError(program, error_code::ParameterFileDamaged);
    program.abortFlag = true;
  }
}

bool SaveParameters(Desk& desk, const Settings& settings) {
  if (WriteParameterFile(settings.parameterFilePath, settings.parameters)) return true;
  ShowError(desk, error_code::CannotSaveParameters);
  return false;
}

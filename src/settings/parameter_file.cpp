#include "settings/parameter_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/file_replace.h"

std::string LocateParameterFile(const std::string& programPath, const std::string& configDir) {
  namespace fs = std::filesystem;
  const std::string configFile = (fs::path(configDir) / kParameterFileName).string();
  if (programPath.empty()) return configFile;
  const std::string besideProgram = (fs::path(programPath).parent_path() / kParameterFileName).string();
  std::error_code ec;
  return fs::exists(besideProgram, ec) ? besideProgram : configFile;
}

ParameterLoad ReadParameterFile(const std::string& path, Parameters& parameters, const FileService& files) {
  std::string problem;
  const OpenedFile file = files.Open(path, FileKind::Regular, problem);
  if (!file) return ParameterLoad::Missing;
  Parameters::Record record{};
  if (std::fread(record.data(), 1, record.size(), file.get()) != record.size()) return ParameterLoad::TooShort;
  parameters = Parameters::FromRecord(record);
  // A model below the list would leave the program without a driver while the Options dialog
  // shows the first one; above it, the last one is taken.
  parameters.printerType = static_cast<std::int8_t>(std::clamp<int>(parameters.printerType, 0, kPrinterModelCount - 1));
  return ParameterLoad::Loaded;
}

bool WriteParameterFile(const std::string& path, const Parameters& parameters) {
  const Parameters::Record record = parameters.ToRecord();
  return ReplaceFile(path, record);
}

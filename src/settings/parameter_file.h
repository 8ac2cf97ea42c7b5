#pragma once
// The parameter file: where it lives, and the record read from and written to it.
#include <string>

#include "platform/file_service.h"
#include "records/parameters.h"

inline constexpr const char* kParameterFileName = "VEMTRAX.PAR";

// The file beside the program when there is one, otherwise the one in the configuration
// directory. It is read at start and written by "Save parameters", so that a save never lands
// in an installed program's directory unless the settings were read from there.
std::string LocateParameterFile(const std::string& programPath, const std::string& configDir);

enum class ParameterLoad { Missing, Loaded, TooShort };
// Reads the record at path into parameters; a short or unreadable file leaves the defaults, and
// what is no regular file (a FIFO, a device) is taken for none.
ParameterLoad ReadParameterFile(const std::string& path, Parameters& parameters,
                                const FileService& files = HostFileService());
// Replaces the file (creating its directory) with the record; false on any failure, and the
// file is then as it was.
bool WriteParameterFile(const std::string& path, const Parameters& parameters);

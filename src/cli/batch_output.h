#pragma once
// Where a print from the command line goes: a file, a device, a command, standard output, or
// a PDF or PNG picture of the pages. Every printer port of the program leads there. A file is
// written beside its place and put there only when the run succeeded; a failed run leaves the
// old file, and no half-written one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services.h"

class BatchOutput : public PrinterPorts {
 public:
  // destination as -o takes it ("-" standard output, "|command args", a path); relative paths
  // are taken in directory. Null, with the reason, when it cannot be written. Without
  // drawPictures (a printer that makes its own PDF) a .pdf or .png file is a file like any other.
  static std::unique_ptr<BatchOutput> Open(const std::string& destination, const std::string& directory,
                                           std::function<std::int8_t()> printerType, std::string& problem,
                                           bool drawPictures = true);
  ~BatchOutput() override;

  PrinterPort& Port(int) override { return *port_; }
  // After a run without errors: the output becomes final (a file is put in its place, the
  // pages are drawn). False, with the reason, when that fails; nothing is left then.
  bool Finish(std::string& problem);
  // After a failed run: nothing of it is left where a file or picture would be.
  void Discard();

  const std::string& Name() const { return name_; }
  // Drawn sheets of a PDF or PNG destination after Finish; 0 for the others.
  int Sheets() const;
  // The output would be put in the place of this file.
  bool WouldReplace(const std::string& path) const;

 private:
  BatchOutput() = default;

  std::string name_;
  std::unique_ptr<PrinterPort> port_;
  std::string finalPath_;  // a file: where the part file goes when the run succeeded
  std::string partPath_;
  bool isPicture_ = false;
};

// The default of -o: standard output when it is not a terminal, else the input's name with
// the extension .prn.
std::string DefaultDestination(const std::string& input, bool standardOutputIsTerminal);

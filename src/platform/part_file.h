#pragma once
// A file is written under a name of its own beside its place and renamed there when complete,
// so that it appears only whole and an older file stays as it was until then.
#include <cstdio>
#include <string>

// Creates and opens (write-only, close-on-exec) a file named after path that no other file
// has, with the permissions a new file gets; its descriptor with its name in name, or -1 with
// errno set.
int OpenPartFile(const std::string& path, std::string& name);

// As OpenPartFile, closed again; its name, or empty with the reason in problem.
std::string CreatePartFile(const std::string& path, std::string& problem);

// The part file is in its place or removed: a signal no longer removes a file of that name.
// A part file forgotten here is harmless (the name is gone), only its slot is taken longer.
void ForgetPartFile(const std::string& name);

// For signal handlers (async-signal-safe): removes every part file not yet put in its place
// or forgotten, so that a run ended by a signal leaves no FILE.part-XXXXXX behind.
void RemovePartFilesNow();

// The directory of the program's temporary files: $TMPDIR, or /tmp when it is unset.
std::string TemporaryDirectory();

// A file of the run's own in the temporary directory, named after stem, open for writing and
// reading back and already gone from the directory, so that it vanishes with the program
// however that ends; null with errno set when none can be made.
std::FILE* OpenTemporaryStream(const std::string& stem);

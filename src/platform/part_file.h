#pragma once
// A file is written under a name of its own beside its place and renamed there when complete,
// so that it appears only whole and an older file stays as it was until then.
#include <string>

// Creates an empty file named after path that no other file has, with the permissions a new
// file gets; its name, or empty with the reason in problem.
std::string CreatePartFile(const std::string& path, std::string& problem);

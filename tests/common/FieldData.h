#pragma once
// The real field lines the project carries (testdata/gpr-field): a file or folder below it.
// A missing one fails the calling test with the path it looked for.

#include <filesystem>
#include <string>

std::filesystem::path FieldDataPath(const std::string& relative);

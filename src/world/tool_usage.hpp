#pragma once
// What every tool does with --help: its usage on standard output and status 0.

#include <string_view>

namespace scamper {

// Whether any argument after the program's name is --help or -h.
bool AsksForHelp(int argc, char** argv);

// Writes `usage` to standard output. Returns 0, or `failed` once standard error has said,
// under the tool's name, that standard output could not be written.
int WriteUsage(std::string_view tool, std::string_view usage, int failed);

}  // namespace scamper

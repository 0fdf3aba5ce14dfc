/*
 * Looks for a help flag among a tool's arguments and prints its usage text.
 */
#include "world/tool_usage.hpp"

#include <iostream>
#include <string>

#include "world/output_file.hpp"

namespace scamper {

bool AsksForHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

int WriteUsage(std::string_view tool, std::string_view usage, int failed) {
  std::cout << usage;
  // Buffered output can fail as late as its flush, so success is reported only after this.
  if (const auto unwritten = CloseStandardOutput()) {
    std::cerr << tool << ": cannot write to standard output: " << *unwritten << "\n";
    return failed;
  }
  return 0;
}

}  // namespace scamper

#pragma once
// Runs one of the built tools with arguments and collects what it said.

#include <filesystem>
#include <string>

namespace scamper::levels {

struct ToolRun {
  int status = -1;  // the exit status, or -1 when the tool did not exit normally
  std::string out;
  std::string err;
};

// Runs `program args` through the shell; its output goes through files in `scratch`.
ToolRun RunTool(const std::string& program, const std::string& args,
                const std::filesystem::path& scratch);

std::string ReadFileText(const std::filesystem::path& path);

}  // namespace scamper::levels

/*
 * Runs a program through the shell with its two output streams sent to files in the scratch
 * folder, then reads both back into the result. The file names are fixed, so each run in the same
 * folder replaces the output of the one before.
 */
#include "tools/mapc/mapc_run_tool.hpp"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace scamper::levels {

ToolRun RunTool(const std::string& program, const std::string& args,
                const std::filesystem::path& scratch) {
  const auto out = scratch / "tool-stdout";
  const auto err = scratch / "tool-stderr";
  const std::string command =
      program + " " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  // The raw value packs several facts and must be unpacked: a tool that exits with 2 gives 2, one
  // ended by a signal gives -1.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFileText(out), ReadFileText(err)};
}

std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace scamper::levels

/*
 * Runs a program through the shell and hands back its exit status and both output streams. The
 * streams go to two files in the temp folder, which are read once the program has ended and then
 * deleted.
 */
#include "support/run_tool.hpp"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace scamper::test {
namespace {

// Inside single quotes the shell takes everything literally except the quote itself, which has to
// close the string, add an escaped quote and open it again: a'b becomes 'a'\''b'.
std::string Quote(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string GameDir() {
  const char* dir = std::getenv("SCAMPER_GAME_DIR");
  if (dir == nullptr) throw std::runtime_error("SCAMPER_GAME_DIR is not set");
  return dir;
}

ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args) {
  std::random_device random;
  // Two random numbers keep test processes running side by side from sharing output files.
  const auto base =
      std::filesystem::temp_directory_path() /
      std::string("scamper-run-").append(std::to_string(random())).append(std::to_string(random()));
  std::string command = Quote(GameDir() + "/" + tool);
  for (const std::string& arg : args) command.append(" ").append(Quote(arg));
  command.append(" </dev/null >")
      .append(Quote(base.string() + ".out"))
      .append(" 2>")
      .append(Quote(base.string() + ".err"));
  const int raw = std::system(command.c_str());
  ToolRun run;
  // system returns an encoded wait status, so the exit code has to be extracted.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = Slurp(base.string() + ".out");
  run.err = Slurp(base.string() + ".err");
  std::filesystem::remove(base.string() + ".out");
  std::filesystem::remove(base.string() + ".err");
  return run;
}

}  // namespace scamper::test

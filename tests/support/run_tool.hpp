#pragma once
// Runs one of the built programs of the game folder and captures what it says. Every test
// that starts a program goes through here: the program gets its arguments as they are (no
// shell), no standard input, and its own working folder when asked.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace scamper::test {

struct ToolRun {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out;
  std::string err;
  bool timedOut = false;  // killed for running past its time
};

struct ToolOptions {
  std::filesystem::path workingDir;   // where the program starts; empty: the test's own
  std::chrono::seconds timeout{600};  // then it is killed (sanitized builds are slow)
};

// The game folder of this build (binary, tools, gfx.png, maps/).
std::string GameDir();

// Runs GameDir()/tool with `args` and waits for it to end.
ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args,
                const ToolOptions& options = {});

// A program of the game folder started in the background, for tests that stop it midway.
// A program still running when the object dies is killed.
class StartedTool {
 public:
  StartedTool(const std::string& tool, const std::vector<std::string>& args,
              const ToolOptions& options = {});
  ~StartedTool();
  StartedTool(const StartedTool&) = delete;
  StartedTool& operator=(const StartedTool&) = delete;

  // Kills the program at once (SIGKILL), as a crash or a power cut would stop it.
  void Kill();

  // Waits for the program to end (killing it after the timeout) and gives what it said.
  ToolRun Wait();

 private:
  std::filesystem::path scratch_;  // its standard output and error
  std::chrono::steady_clock::time_point deadline_;
  pid_t pid_ = -1;
  int rawStatus_ = 0;
  bool timedOut_ = false;
};

}  // namespace scamper::test

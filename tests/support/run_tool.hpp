#pragma once
// Runs one of the built programs of the game folder and captures what it says.

#include <string>
#include <vector>

namespace scamper::test {

struct ToolRun {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// The game folder of this build (binary, tools, gfx.png, maps/).
std::string GameDir();

// Runs GameDir()/tool with `args` and no standard input.
ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args);

}  // namespace scamper::test

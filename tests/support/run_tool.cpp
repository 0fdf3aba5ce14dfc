/*
 * Starts a program with fork and exec, its output going to files in a scratch folder, and reads
 * those files after it has ended. Because they are files and not pipes, the program cannot stall
 * on a full pipe while the parent merely polls. The methods share pid_: it is positive while a
 * child is still to be reaped and -1 once Kill or Wait has done so.
 */
#include "support/run_tool.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace scamper::test {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path MakeScratch() {
  // mkdtemp replaces the X's in place, so the string must be writable and afterwards holds the
  // real path.
  std::string pattern = (fs::temp_directory_path() / "scamper-run-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  return pattern;
}

int OpenOrThrow(const fs::path& path, int flags) {
  // The flag closes these descriptors at exec; the copies dup2 makes on 0, 1 and 2 do not inherit
  // it and stay open.
  const int fd = open(path.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot open " + path.string());
  return fd;
}

}  // namespace

std::string GameDir() {
  const char* dir = std::getenv("SCAMPER_GAME_DIR");
  if (dir == nullptr) throw std::runtime_error("SCAMPER_GAME_DIR is not set");
  return dir;
}

StartedTool::StartedTool(const std::string& tool, const std::vector<std::string>& args,
                         const ToolOptions& options)
    : scratch_(MakeScratch()), deadline_(std::chrono::steady_clock::now() + options.timeout) {
  // Everything the child needs is made before the fork: after it, only exec.
  const std::string program = GameDir() + "/" + tool;
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  // These pointers lead into the strings of words, which must stay unchanged until execv; the null
  // marks the end.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const std::string workingDir = options.workingDir.string();
  const int in = OpenOrThrow("/dev/null", O_RDONLY);
  const int out = OpenOrThrow(scratch_ / "out", O_WRONLY | O_CREAT | O_TRUNC);
  const int err = OpenOrThrow(scratch_ / "err", O_WRONLY | O_CREAT | O_TRUNC);

  pid_ = fork();
  if (pid_ == 0) {
    if ((workingDir.empty() || chdir(workingDir.c_str()) == 0) && dup2(in, 0) == 0 &&
        dup2(out, 1) == 1 && dup2(err, 2) == 2) {
      execv(program.c_str(), argv.data());
    }
    // Reached when chdir, dup2 or execv fails, which Wait then reports as status 127. _exit skips
    // the exit handlers and stream buffers copied from the parent.
    _exit(127);
  }
  close(in);
  close(out);
  close(err);
  if (pid_ < 0) throw std::runtime_error("cannot start " + program);
}

StartedTool::~StartedTool() {
  if (pid_ > 0) Kill();
  std::error_code ignored;
  fs::remove_all(scratch_, ignored);
}

void StartedTool::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, &rawStatus_, 0);
  pid_ = -1;
}

// The deadline runs from construction, not from this call. After Kill the loop is skipped, and the
// result has status -1 and whatever was written until then.
ToolRun StartedTool::Wait() {
  auto pause = std::chrono::milliseconds(1);
  while (pid_ > 0) {
    if (waitpid(pid_, &rawStatus_, WNOHANG) == pid_) {
      pid_ = -1;
    } else if (std::chrono::steady_clock::now() > deadline_) {
      timedOut_ = true;
      Kill();
    } else {
      std::this_thread::sleep_for(pause);
      // Pauses grow 1, 2, 4, 8, 16, then stay at 20 ms, so short programs are noticed quickly and
      // long ones polled rarely.
      pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
  }
  ToolRun run;
  run.status = WIFEXITED(rawStatus_) ? WEXITSTATUS(rawStatus_) : -1;
  run.out = Slurp(scratch_ / "out");
  run.err = Slurp(scratch_ / "err");
  run.timedOut = timedOut_;
  return run;
}

ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args,
                const ToolOptions& options) {
  // The temporary lives until the return value is built, so the output is read before the
  // destructor removes the folder.
  return StartedTool(tool, args, options).Wait();
}

}  // namespace scamper::test

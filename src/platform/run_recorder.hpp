#pragma once
// Every game the desktop plays is kept as a run: its keys as a key script that
// scamper-replay plays (and --watch shows), stamped with what it was played against
// (app/run_header.hpp), in the runs folder. The file is written as the game goes,
// so a game that stops without warning keeps its run up to its last second; the
// newest kKeptRuns runs are kept. A folder or file that cannot be written costs one
// line on standard error, never the game.

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "app/key_script_writer.hpp"
#include "app/run_header.hpp"
#include "control/keys.hpp"

namespace scamper {

inline constexpr int kKeptRuns = 100;

// Where runs are kept: $XDG_STATE_HOME/scamper/runs, or ~/.local/state/scamper/runs
// when XDG_STATE_HOME is unset, empty or not absolute; nullopt without either.
std::optional<std::filesystem::path> RunsFolder(const char* xdgStateHome, const char* home);

// "2025-06-01T10:20:30Z": a time as the run's header dates it.
std::string RunDate(std::time_t when);

class RunRecorder {
 public:
  // Starts a new run file in `folder` (made if missing) with `header` at its top,
  // and lets the oldest runs go beyond kKeptRuns. Problems go to `messages`.
  RunRecorder(const std::filesystem::path& folder, const RunHeader& header, std::time_t when,
              std::FILE* messages = stderr);
  // A recorder that keeps nothing.
  RunRecorder() = default;
  ~RunRecorder();
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  // One pass played with `keys`.
  void Pass(const Keys& keys);
  // The game ended: Escape held, or otherwise (closed, a level that failed).
  void End(bool escape);

  // The run's file; empty when nothing is kept.
  const std::filesystem::path& path() const { return path_; }

 private:
  void Write(const std::string& text);
  void Close();

  std::FILE* file_ = nullptr;
  std::FILE* messages_ = stderr;
  std::filesystem::path path_;
  KeyScriptWriter writer_;
};

}  // namespace scamper

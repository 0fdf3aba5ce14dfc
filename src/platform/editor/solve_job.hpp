#pragma once
// The solver at work on a copy of the level on a thread of its own, so that the window
// goes on drawing; dropping the job stops the search and waits for it (soon).

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "editor/solver_run.hpp"

namespace scamper::editwin {

class SolveJob {
 public:
  // Solves `document` as of `revision`.
  SolveJob(const levels::LevelDocument& document, std::uint64_t revision);
  ~SolveJob();
  SolveJob(const SolveJob&) = delete;
  SolveJob& operator=(const SolveJob&) = delete;

  std::uint64_t Revision() const { return revision_; }
  // What the solver found, once it is done.
  std::optional<editor::SolverRun> Take();

 private:
  const std::uint64_t revision_;
  std::atomic<bool> cancel_ = false;
  std::mutex mutex_;  // guards done_
  std::optional<editor::SolverRun> done_;
  std::thread worker_;  // last: starts once everything above is ready
};

}  // namespace scamper::editwin

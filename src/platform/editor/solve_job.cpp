/*
 * Runs the solver on its own thread and hands its result over under a lock.
 */
#include "platform/editor/solve_job.hpp"

#include <utility>

namespace scamper::editwin {

SolveJob::SolveJob(const levels::LevelDocument& document, std::uint64_t revision)
    : revision_(revision), worker_([this, document] {
        editor::SolverRun run = editor::SolveDocument(document, cancel_);
        const std::lock_guard lock(mutex_);
        done_ = std::move(run);
      }) {}

SolveJob::~SolveJob() {
  // Set before the join, which would otherwise wait for the whole search.
  cancel_ = true;
  worker_.join();
}

std::optional<editor::SolverRun> SolveJob::Take() {
  const std::lock_guard lock(mutex_);
  // The exchange empties done_, so a result is handed out once.
  return std::exchange(done_, std::nullopt);
}

}  // namespace scamper::editwin

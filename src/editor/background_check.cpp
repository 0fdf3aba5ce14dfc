/*
 * Passes jobs to one worker thread through a single slot: Start fills pending_, Work empties it,
 * runs the check without holding the lock and leaves the report in done_ for Take. A second Start
 * before the worker wakes replaces the waiting job.
 */
#include "editor/background_check.hpp"

#include <utility>

namespace scamper::editor {

BackgroundCheck::BackgroundCheck(std::string name, LevelCheck check)
    : name_(std::move(name)), check_(std::move(check)), worker_([this] { Work(); }) {}

BackgroundCheck::~BackgroundCheck() {
  {
    const std::lock_guard lock(mutex_);
    quit_ = true;
    cancel_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void BackgroundCheck::Start(const levels::LevelDocument& document, std::uint64_t revision) {
  Job job{document, revision};
  {
    const std::lock_guard lock(mutex_);
    pending_ = std::move(job);
    newest_ = revision;
    cancel_ = true;  // the run on an older version, if any
  }
  wake_.notify_one();
}

void BackgroundCheck::Cancel() {
  const std::lock_guard lock(mutex_);
  pending_.reset();
  newest_.reset();
  done_.reset();
  cancel_ = true;
}

std::optional<FindingsReport> BackgroundCheck::Take() {
  const std::lock_guard lock(mutex_);
  // Start leaves an older report in done_, so its revision is compared here too.
  if (!done_ || done_->revision != newest_) return std::nullopt;
  return std::exchange(done_, std::nullopt);
}

void BackgroundCheck::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return quit_ || pending_; });
      if (quit_) return;
      job = std::move(*pending_);
      pending_.reset();
      // Cleared under the lock that takes the job, so a later Start or Cancel stops this run and
      // its request is not lost.
      cancel_ = false;
    }
    FindingsReport report = RunCheck(name_, check_, job.document, job.revision, cancel_);
    const std::lock_guard lock(mutex_);
    if (!report.cancelled && report.revision == newest_) done_ = std::move(report);
  }
}

}  // namespace scamper::editor

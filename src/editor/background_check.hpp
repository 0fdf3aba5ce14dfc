#pragma once
// A check run on a thread of its own over a copy of the document, so that a long one
// (the solver's deep check) never holds up drawing. A newer version of the document
// cancels the run on an older one and is checked next; only the report of the newest
// version is handed out. Not in the web page's build, which has no threads: the page
// runs its checks in turn.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "editor/findings.hpp"

namespace scamper::editor {

class BackgroundCheck {
 public:
  BackgroundCheck(std::string name, LevelCheck check);
  ~BackgroundCheck();  // cancels the run and waits for it to return
  BackgroundCheck(const BackgroundCheck&) = delete;
  BackgroundCheck& operator=(const BackgroundCheck&) = delete;

  // Checks a copy of `document`, as of `revision`, once the run before it has stopped.
  void Start(const levels::LevelDocument& document, std::uint64_t revision);

  // Stops the run, if any, and drops what it would report, until the next Start.
  void Cancel();

  // The report on the newest version started, once it is done; each report once.
  std::optional<FindingsReport> Take();

 private:
  struct Job {
    levels::LevelDocument document;
    std::uint64_t revision = 0;
  };
  void Work();

  const std::string name_;
  const LevelCheck check_;
  std::mutex mutex_;  // guards what follows, but cancel_ (read by the check as it runs)
  std::condition_variable wake_;
  std::optional<Job> pending_;
  std::optional<std::uint64_t> newest_;  // none once cancelled
  std::optional<FindingsReport> done_;
  bool quit_ = false;
  std::atomic<bool> cancel_ = false;
  std::thread worker_;  // last: starts once everything above is ready
};

}  // namespace scamper::editor

/*
 * Parses a key script, plays it on a new game in one blocking call, and publishes the trace, the
 * pass count and, on request, timings. PlayScript gets a memory stream for the trace and the
 * afterPass callback, which draws the frame and records its time as the request asks. A script
 * mistake returns before anything is played, whereas a map error or a shot past the end is
 * reported once the trace is out. Both routes publish traceDone last, so a reader waiting for it
 * finds the other results set.
 */
#include "platform/web/trace_mode.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <variant>
#include <vector>

#include "app/main_pass.hpp"
#include "app/scripted_run.hpp"
#include "platform/web/page.hpp"
#include "render/engine_draw.hpp"
#include "render/software_canvas.hpp"
#include "world/game.hpp"

namespace scamper {
namespace {

using Clock = std::chrono::steady_clock;

// The trace, written through a FILE as the replay tool writes it to stdout.
class TraceText {
 public:
  TraceText() : file_(open_memstream(&text_, &size_)) {}
  ~TraceText() {
    // The stream must be closed before its buffer is freed, as closing may still write to the
    // buffer; the buffer itself is left to the caller to free.
    if (file_) std::fclose(file_);
    std::free(text_);
  }
  TraceText(const TraceText&) = delete;
  TraceText& operator=(const TraceText&) = delete;

  std::FILE* file() { return file_; }
  std::string Take() {
    // text_ and size_ are only up to date after a flush or a close.
    std::fflush(file_);
    return std::string(text_, size_);
  }

 private:
  // The stream keeps the addresses of text_ and size_, so the object cannot be copied. Both must
  // stay declared before file_: members are initialized in that order, and their initializers
  // would otherwise overwrite what open_memstream stored.
  char* text_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

// Per-pass times in milliseconds: each pass runs from the end of the previous
// pass's drawing to the end of its own (step, trace line, drawing, presenting).
class PassTimes {
 public:
  void Start() { last_ = Clock::now(); }
  void Lap(long long pass) {
    const Clock::time_point now = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
    times_.push_back(ms);
    // The strict comparison keeps the earliest of equally slow passes.
    if (ms > slowest_) {
      slowest_ = ms;
      slowestPass_ = pass;
    }
    last_ = now;
  }
  void Publish() {
    if (times_.empty()) return;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&sorted](double share) {
      // The index is truncated: with 200 times, 0.5 gives 99.5 and picks index 99, and 0.99 gives
      // 197.01 and picks 197.
      return sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))];
    };
    Page::Publish("passMedianMs", at(0.5));
    Page::Publish("passP99Ms", at(0.99));
    Page::Publish("passMaxMs", slowest_);
    Page::Publish("passMaxAt", static_cast<double>(slowestPass_));
    // Each pass's time, for finding the busiest scene.
    std::string all;
    for (double ms : times_) all += std::to_string(ms) + "\n";
    Page::Publish("passTimes", all);
  }

 private:
  Clock::time_point last_;
  std::vector<double> times_;
  double slowest_ = 0;
  long long slowestPass_ = 0;
};

}  // namespace

void RunTraceMode(const LevelSource& levels, const Sheets& sheets, const TraceRequest& request) {
  auto parsed = ParseKeyScript(request.script, "script");
  if (auto* error = std::get_if<Diagnostic>(&parsed)) {
    Page::ShowError(FormatDiagnostic(*error));
    Page::Publish("traceDone", 1);
    return;
  }
  SoftwareCanvas canvas;
  auto present = [&](const Game& played) {
    Engine::Draw(played, canvas, sheets);
    Page::Present(canvas.image());
  };
  PassTimes times;
  auto afterPass = [&](const Game& played, long long pass) {
    if (request.timing || pass == request.shot) present(played);
    if (request.timing) times.Lap(pass);
    return true;
  };

  TraceText trace;
  Game game;
  App::NewGame(game);
  // Started after the set-up, so the first lap leaves out parsing and NewGame.
  times.Start();
  const ScriptOutcome outcome =
      PlayScript(game, levels, std::get<KeyScript>(parsed), trace.file(), afterPass);
  // With timing, or with a shot the run reached, the callback has already presented the frame.
  // After no passes there is no frame to show.
  if (request.shot == 0 && !request.timing && outcome.passes > 0) present(game);
  Page::Publish("trace", trace.Take());
  Page::Publish("passes", static_cast<double>(outcome.passes));
  if (request.timing) times.Publish();
  if (outcome.mapError) {
    Page::ShowError(FormatMapError(*outcome.mapError));
  } else if (request.shot > outcome.passes) {
    Page::ShowError("no frame for shot=" + std::to_string(request.shot) + ": the run ended after " +
                    std::to_string(outcome.passes) + " passes");
  } else {
    Page::ShowStatus("Trace mode: " + std::to_string(outcome.passes) + " passes played.");
  }
  Page::Publish("traceDone", 1);
}

}  // namespace scamper

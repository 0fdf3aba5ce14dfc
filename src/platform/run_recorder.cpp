/*
 * Writes a run's key script to a file of its own and thins out older runs. The constructor claims
 * an unused name, writes the header and prunes the folder; Pass then appends what the script
 * writer returns, and End adds its last piece and closes the file. A null file_ means nothing is
 * being kept, and Pass and End then return at once.
 */
#include "platform/run_recorder.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace scamper {
namespace {

constexpr const char* kRunPrefix = "run-";
constexpr const char* kRunSuffix = ".keys";
// The counter runs from 00 to 99, two digits, so names from the same second still sort in order.
constexpr int kNamesPerSecond = 100;

bool IsRunName(const std::string& name) {
  const std::string suffix = kRunSuffix;
  // The length is checked first because the subtraction below would wrap for a name shorter than
  // the suffix.
  return name.rfind(kRunPrefix, 0) == 0 && name.size() > suffix.size() &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string Formatted(std::time_t when, const char* format) {
  std::tm utc{};
  // UTC keeps names in order across time zone and daylight saving changes.
  gmtime_r(&when, &utc);
  char text[64];
  return std::string(text, std::strftime(text, sizeof text, format, &utc));
}

// "run-20250601-102030-00.keys": names sort as their runs were started.
std::string RunName(std::time_t when, int sameSecond) {
  char counter[8];
  std::snprintf(counter, sizeof counter, "-%02d", sameSecond);
  return kRunPrefix + Formatted(when, "%Y%m%d-%H%M%S") + counter + kRunSuffix;
}

// The oldest runs go, newest kept; one that cannot be removed stays.
void KeepNewestRuns(const std::filesystem::path& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> runs;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error) && IsRunName(entry.path().filename().string())) {
      runs.push_back(entry.path());
    }
  }
  if (static_cast<int>(runs.size()) <= kKeptRuns) return;
  // Sorting by name puts the oldest first, as the date in it has a fixed width.
  std::sort(runs.begin(), runs.end());
  // With 103 runs, indexes 0, 1 and 2 go. The run just started is already in the folder and counts
  // among those kept.
  for (std::size_t i = 0; i + kKeptRuns < runs.size(); ++i) std::filesystem::remove(runs[i], error);
}

}  // namespace

std::optional<std::filesystem::path> RunsFolder(const char* xdgStateHome, const char* home) {
  std::filesystem::path state;
  if (xdgStateHome != nullptr && xdgStateHome[0] == '/') {
    state = xdgStateHome;
  } else if (home != nullptr && home[0] != '\0') {
    state = std::filesystem::path(home) / ".local" / "state";
  } else {
    return std::nullopt;
  }
  return state / "scamper" / "runs";
}

std::string RunDate(std::time_t when) { return Formatted(when, "%Y-%m-%dT%H:%M:%SZ"); }

RunRecorder::RunRecorder(const std::filesystem::path& folder, const RunHeader& header,
                         std::time_t when, std::FILE* messages)
    : messages_(messages) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // If the folder could not be made, the loop is skipped and this is the reason reported.
  std::string reason = error.message();
  for (int same = 0; !error && file_ == nullptr && same < kNamesPerSecond; ++same) {
    const std::filesystem::path path = folder / RunName(when, same);
    // Mode "x" fails with EEXIST when the name is taken, and only then is the next number worth
    // trying; another error would meet every name alike.
    file_ = std::fopen(path.c_str(), "wx");  // never over a run already kept
    if (file_ != nullptr) {
      path_ = path;
    } else if (errno != EEXIST) {
      reason = std::strerror(errno);
      break;
    } else {
      reason = "too many runs started in one second";
    }
  }
  if (file_ == nullptr) {
    std::fprintf(messages_, "scamper: this run is not kept: cannot write in %s: %s\n",
                 folder.c_str(), reason.c_str());
    return;
  }
  Write(FormatRunHeader(header));
  KeepNewestRuns(folder);
}

RunRecorder::~RunRecorder() {
  // A run not ended explicitly is closed as one that did not end by Escape.
  if (file_ != nullptr) End(false);
}

void RunRecorder::Pass(const Keys& keys) {
  if (file_ != nullptr) Write(writer_.Pass(keys));
}

void RunRecorder::End(bool escape) {
  if (file_ == nullptr) return;
  Write(writer_.End(escape));
  Close();
}

// Each piece is handed to the system at once: what is written survives the game.
void RunRecorder::Write(const std::string& text) {
  if (text.empty() || file_ == nullptr) return;
  // fwrite may only fill the stream's buffer; the flush passes it to the system and brings out
  // errors such as a full disk. After a failure file_ is null, so later passes are skipped.
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
    std::fprintf(messages_, "scamper: the rest of this run is not kept: cannot write %s: %s\n",
                 path_.c_str(), std::strerror(errno));
    std::fclose(file_);
    file_ = nullptr;
  }
}

void RunRecorder::Close() {
  if (std::fclose(file_) != 0) {
    std::fprintf(messages_, "scamper: the end of this run may be lost: cannot write %s: %s\n",
                 path_.c_str(), std::strerror(errno));
  }
  // The stream is gone even when fclose fails, so the pointer is dropped either way and the
  // destructor does not end the run again.
  file_ = nullptr;
}

}  // namespace scamper

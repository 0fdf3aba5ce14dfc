/*
 * Hands the page the run's text after each pass, in two pieces: what is now final, and a tail that
 * is worked out afresh each time.
 */
#include "platform/web/page_run.hpp"

#include <emscripten/emscripten.h>

#include <ctime>
#include <string>
#include <variant>
#include <vector>

#include "app/run_header.hpp"
#include "platform/run_recorder.hpp"

// clang-format off
EM_JS(void, scamper_run_start, (const char* header), {
  runFile.start(UTF8ToString(header));
});

// `written`: text now final; `tail`: the passes not yet folded into a line.
EM_JS(void, scamper_run_add, (const char* written, const char* tail), {
  runFile.add(UTF8ToString(written), UTF8ToString(tail));
});
// clang-format on

namespace scamper {

std::string PageRunHeader() {
  RunHeader header;
  header.version = SCAMPER_VERSION;
  header.date = RunDate(std::time(nullptr));
  auto stamped = StampLevels(kPageGameFolder);
  // If stamping gives no list of levels, the header keeps its initial levels and the run still
  // starts.
  if (auto* levels = std::get_if<std::vector<LevelStamp>>(&stamped)) header.levels = *levels;
  return FormatRunHeader(header);
}

PageRun::PageRun() { scamper_run_start(PageRunHeader().c_str()); }

void PageRun::Pass(const Keys& keys) {
  const std::string written = writer_.Pass(keys);
  // Ending a copy closes the open passes for the tail, while writer_ stays open to fold later
  // passes into them.
  KeyScriptWriter rest = writer_;
  scamper_run_add(written.c_str(), rest.End(false).c_str());
}

void PageRun::End(bool escape) { scamper_run_add(writer_.End(escape).c_str(), ""); }

}  // namespace scamper

#include "editor/findings.hpp"

namespace scamper::editor {

std::vector<Finding> LevelCheckFindings(const levels::LevelDocument& document,
                                        const std::atomic<bool>& cancel) {
  if (cancel) return {};
  return levels::CheckLevel(levels::LevelOf(document));
}

FindingsReport RunCheck(const std::string& name, const LevelCheck& check,
                        const levels::LevelDocument& document, std::uint64_t revision,
                        const std::atomic<bool>& cancel) {
  FindingsReport report;
  report.check = name;
  report.revision = revision;
  report.findings = check(document, cancel);
  report.cancelled = cancel;
  return report;
}

}  // namespace scamper::editor

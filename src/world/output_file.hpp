#pragma once
// Writing a tool's output so that a failure is never silent and never leaves
// a half-written file: the bytes go to a temporary file in the same folder,
// which replaces the target only when writing, flushing and closing all worked.

#include <optional>
#include <string>
#include <string_view>

namespace scamper {

// Writes `bytes` as the whole new content of `path`. On failure nothing is
// left behind and the old file, if any, is untouched; the result says why
// ("No space left on device"), without the path. A link keeps pointing at the
// rewritten file; a device or FIFO (/dev/stdout) is written to, not replaced.
std::optional<std::string> WriteFileReplacing(const std::string& path, std::string_view bytes);

// Flushes and closes standard output; the reason when something written to it
// was lost (a full disk, a closed pipe). Call once, at the end of a tool.
std::optional<std::string> CloseStandardOutput();

// A full disk or a file-size limit must come back as a write error that the
// tool reports, not as a signal that kills it half-way.
void ReportFileSizeLimitAsWriteError();

}  // namespace scamper

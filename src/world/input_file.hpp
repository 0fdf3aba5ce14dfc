#pragma once
// Opening a path that should name a regular file, or saying plainly why not.
// A folder, a FIFO, a device, a socket or a link to one is refused before a
// single byte is read from it, so nothing waits on a pipe or reads a device
// until memory runs out; so is a file larger than its reader's limit, so no
// input costs more memory than its reader allows for. Every program and tool
// reads its input files here.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace scamper {

struct InputFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using InputFile = std::unique_ptr<std::FILE, InputFileCloser>;

// The largest file a reader takes, and what a refusal calls such a file ("a key
// script"). Each reader's limit is in input_limits.hpp.
struct InputLimit {
  std::uint64_t bytes = 0;
  const char* what = "";
};

// Why a path cannot be read, without the path: "missing", "is a folder, not a
// file", "is a link to a device, not a file", "cannot be read: ...", "is 16777217
// bytes, more than the 16777216 bytes (16 MB) a key script may have". Callers put
// the path in front.
struct InputFileProblem {
  std::string what;
};

// Whether `path` names a regular file (links followed), without opening it.
std::optional<InputFileProblem> CheckInputFile(const std::string& path);

// The regular file at `path`, open for binary reading, no larger than `limit`.
std::variant<InputFile, InputFileProblem> OpenInputFile(const std::string& path,
                                                        const InputLimit& limit);

// The whole content of the regular file at `path`, refused without reading when
// it is larger than `limit` (and when it grows past it while read); a read error
// is a problem too.
std::variant<std::string, InputFileProblem> ReadInputFile(const std::string& path,
                                                          const InputLimit& limit);

}  // namespace scamper

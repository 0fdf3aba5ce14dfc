#pragma once
// Opening a path that should name a regular file, or saying plainly why not.
// A folder, a FIFO, a device, a socket or a link to one is refused before a
// single byte is read from it, so nothing waits on a pipe or reads a device
// until memory runs out. Every program and tool reads its input files here.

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

// Why a path cannot be read, without the path: "missing", "is a folder, not a
// file", "is a link to a device, not a file", "cannot be read: ...". Callers
// put the path in front.
struct InputFileProblem {
  std::string what;
};

// Whether `path` names a regular file (links followed), without opening it.
std::optional<InputFileProblem> CheckInputFile(const std::string& path);

// The regular file at `path`, open for binary reading.
std::variant<InputFile, InputFileProblem> OpenInputFile(const std::string& path);

// The whole content of the regular file at `path`; a read error is a problem too.
std::variant<std::string, InputFileProblem> ReadInputFile(const std::string& path);

}  // namespace scamper

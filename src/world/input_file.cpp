/*
 * Opens a path for reading only when it leads to a regular file within a byte limit, and otherwise
 * says in words what is wrong. The path is checked by name first; the opened descriptor is then
 * checked again for type and size, since the path may lead elsewhere by that time. Reading a whole
 * file goes through the same opening and counts the bytes itself, so growth after the size check
 * is still noticed. The problem texts leave out the path.
 */
#include "world/input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace scamper {
namespace {

// What a non-regular file is, as a reader would say it.
std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// lstat looks at the link itself, where stat would follow it to its target.
bool IsLink(const std::string& path) {
  struct stat entry {};
  return ::lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode);
}

InputFileProblem NotAFile(const std::string& path, mode_t mode) {
  return {(IsLink(path) ? "is a link to " : "is ") + KindOf(mode) + ", not a file"};
}

InputFileProblem CannotOpen(const std::string& path, int error) {
  // ENOENT also comes back for a link whose target does not exist, so the link test must come
  // before the plain "missing".
  if (error == ENOENT && IsLink(path)) return {"is a link to nothing (a broken link)"};
  if (error == ENOENT || error == ENOTDIR) return {"missing"};
  return {std::string("cannot be opened: ") + std::strerror(error)};
}

// "33554432 bytes (32 MB) level text may have".
std::string LimitText(const InputLimit& limit) {
  std::string text = std::to_string(limit.bytes) + " bytes";
  if (limit.bytes >= (1 << 20)) {
    char megabytes[32];
    std::snprintf(megabytes, sizeof megabytes, " (%.3g MB)",
                  static_cast<double>(limit.bytes) / (1 << 20));
    text += megabytes;
  }
  return text + " " + limit.what + " may have";
}

InputFileProblem TooLarge(std::uint64_t size, const InputLimit& limit) {
  return {"is " + std::to_string(size) + " bytes, more than the " + LimitText(limit)};
}

// A file that held more than its size said when it was opened (it grew, or it is
// one of the files in /proc whose size is 0).
InputFileProblem LongerThanItsSize(const InputLimit& limit) {
  return {"is more than the " + LimitText(limit)};
}

}  // namespace

std::optional<InputFileProblem> CheckInputFile(const std::string& path) {
  struct stat target {};
  // stat follows links, so a link to a regular file passes.
  if (::stat(path.c_str(), &target) != 0) return CannotOpen(path, errno);
  if (!S_ISREG(target.st_mode)) return NotAFile(path, target.st_mode);
  return std::nullopt;
}

std::variant<InputFile, InputFileProblem> OpenInputFile(const std::string& path,
                                                        const InputLimit& limit) {
  if (auto problem = CheckInputFile(path)) return *problem;
  // Non-blocking, so that a FIFO swapped in after the check cannot stall the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return CannotOpen(path, errno);
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) {
    // close may overwrite errno, so the cause is saved first.
    const int error = errno;
    ::close(fd);
    return CannotOpen(path, error);
  }
  if (!S_ISREG(opened.st_mode)) {
    ::close(fd);
    return NotAFile(path, opened.st_mode);
  }
  if (static_cast<std::uint64_t>(opened.st_size) > limit.bytes) {
    ::close(fd);
    return TooLarge(static_cast<std::uint64_t>(opened.st_size), limit);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // On success the stream takes over the descriptor, which is why fd is closed by hand only on the
  // failing paths.
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) {
    const int error = errno;
    ::close(fd);
    return CannotOpen(path, error);
  }
  return InputFile(file);
}

std::variant<std::string, InputFileProblem> ReadInputFile(const std::string& path,
                                                          const InputLimit& limit) {
  auto opened = OpenInputFile(path, limit);
  if (auto* problem = std::get_if<InputFileProblem>(&opened)) return *problem;
  std::FILE* file = std::get<InputFile>(opened).get();
  std::string content;
  struct stat info {};
  // The size only sets the reservation; how much is read depends on what fread returns.
  if (::fstat(::fileno(file), &info) == 0) content.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  const std::uint64_t wanted = limit.bytes + 1;  // one byte more tells a file that grew
  while (content.size() < wanted) {
    const std::size_t chunk =
        static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer, wanted - content.size()));
    const std::size_t got = std::fread(buffer, 1, chunk, file);
    // fread gives 0 both at the end and on an error; ferror tells them apart after the loop.
    if (got == 0) break;
    content.append(buffer, got);
  }
  if (std::ferror(file))
    return InputFileProblem{std::string("cannot be read: ") + std::strerror(errno)};
  // With a limit of 10 bytes the loop stops at 11 at the latest: 10 bytes pass, 11 are refused.
  if (content.size() > limit.bytes) return LongerThanItsSize(limit);
  return content;
}

}  // namespace scamper

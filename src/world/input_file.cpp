#include "world/input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool IsLink(const std::string& path) {
  struct stat entry {};
  return ::lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode);
}

InputFileProblem NotAFile(const std::string& path, mode_t mode) {
  return {(IsLink(path) ? "is a link to " : "is ") + KindOf(mode) + ", not a file"};
}

InputFileProblem CannotOpen(const std::string& path, int error) {
  if (error == ENOENT && IsLink(path)) return {"is a link to nothing (a broken link)"};
  if (error == ENOENT || error == ENOTDIR) return {"missing"};
  return {std::string("cannot be opened: ") + std::strerror(error)};
}

}  // namespace

std::optional<InputFileProblem> CheckInputFile(const std::string& path) {
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) return CannotOpen(path, errno);
  if (!S_ISREG(target.st_mode)) return NotAFile(path, target.st_mode);
  return std::nullopt;
}

std::variant<InputFile, InputFileProblem> OpenInputFile(const std::string& path) {
  if (auto problem = CheckInputFile(path)) return *problem;
  // Non-blocking, so that a FIFO swapped in after the check cannot stall the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return CannotOpen(path, errno);
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) {
    const int error = errno;
    ::close(fd);
    return CannotOpen(path, error);
  }
  if (!S_ISREG(opened.st_mode)) {
    ::close(fd);
    return NotAFile(path, opened.st_mode);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) {
    const int error = errno;
    ::close(fd);
    return CannotOpen(path, error);
  }
  return InputFile(file);
}

std::variant<std::string, InputFileProblem> ReadInputFile(const std::string& path) {
  auto opened = OpenInputFile(path);
  if (auto* problem = std::get_if<InputFileProblem>(&opened)) return *problem;
  std::FILE* file = std::get<InputFile>(opened).get();
  std::string content;
  char buffer[1 << 16];
  while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, file)) {
    content.append(buffer, got);
  }
  if (std::ferror(file))
    return InputFileProblem{std::string("cannot be read: ") + std::strerror(errno)};
  return content;
}

}  // namespace scamper

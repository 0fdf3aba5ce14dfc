/*
 * Gives fuzz targets repeatable surroundings: a file on disk holding the input, key presses and
 * sheet pixels computed without outside randomness, and a check on message text. Failures in these
 * helpers end in abort, which a fuzzer reports as a crash.
 */
#include "fuzz_support.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <utility>

#include "render/sheet_loader.hpp"

namespace scamper::fuzz {

ScratchFile::ScratchFile(const std::string& name) {
  const std::filesystem::path shm = "/dev/shm";
  std::error_code ec;
  // The error_code overload turns a failed lookup into false, so the temporary folder is used
  // instead of throwing.
  const auto base =
      std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
  // The process id keeps parallel fuzz processes apart, but objects within one process share the
  // folder, and the first one destroyed removes it.
  folder_ = base / ("scamper-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder_);
  path_ = (folder_ / name).string();
}

ScratchFile::~ScratchFile() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void ScratchFile::Write(const std::uint8_t* data, std::size_t size) const {
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing flushes buffered bytes, so the check below also catches a late write failure.
  out.close();
  if (!out) {
    std::fprintf(stderr, "fuzz harness: cannot write %s\n", path_.c_str());
    std::abort();
  }
}

// FNV-1a over the input seeds the stream; splitmix64 draws from it.
KeyStream::KeyStream(const std::uint8_t* data, std::size_t size) : state_(1469598103934665603ull) {
  for (std::size_t i = 0; i < size; ++i) state_ = (state_ ^ data[i]) * 1099511628211ull;
}

// Each key tests its own bits of z, so keys can coincide: up comes about 1 pass in 8, down 1 in
// 16, left and right 1 in 32.
Keys KeyStream::Next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  // Mostly no key, so that players run, land and meet tiles between presses.
  return Keys{.up = (z & 7) == 0,
              .down = ((z >> 3) & 15) == 0,
              .left = ((z >> 7) & 31) == 0,
              .right = ((z >> 12) & 31) == 0};
}

Sheets MadeUpSheets() {
  Image image;
  image.width = 128;
  image.height = 128;
  image.rgba.resize(128 * 128 * 4);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      std::uint8_t* pixel = image.Pixel(x, y);
      pixel[0] = static_cast<std::uint8_t>(x * 2);
      pixel[1] = static_cast<std::uint8_t>(y * 2);
      pixel[2] = static_cast<std::uint8_t>(x ^ y);
      // At x=20, y=30 the sum 50 is not a multiple of 3, so alpha is 600 & 0xff = 88.
      pixel[3] = static_cast<std::uint8_t>((x + y) % 3 == 0 ? 0 : (x * y) & 0xff);
    }
  }
  auto cut = CutSheets(std::move(image));
  if (!std::holds_alternative<Sheets>(cut)) std::abort();
  return std::get<Sheets>(std::move(cut));
}

void RequireReadable(std::string_view message) {
  for (const char c : message) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the test below;
    // newline and tab do fail it.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      std::fprintf(stderr, "unreadable byte 0x%02x in message: %.*s\n", byte,
                   static_cast<int>(message.size()), message.data());
      std::abort();
    }
  }
}

}  // namespace scamper::fuzz

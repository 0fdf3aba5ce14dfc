#pragma once
// What the fuzz targets share: a scratch file for code that reads paths, a
// key stream derived from the input, a made-up sheet, and the check that a
// message a person will read holds no raw control bytes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "control/keys.hpp"
#include "render/sheet.hpp"

namespace scamper::fuzz {

// A file in a fresh folder (in /dev/shm when there is one), removed at exit.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& name);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Replaces the file's content; aborts when it cannot (a broken harness, not a finding).
  void Write(const std::uint8_t* data, std::size_t size) const;
  const std::string& path() const { return path_; }

 private:
  std::filesystem::path folder_;
  std::string path_;
};

// Arrow keys for one pass after another, the same for the same input.
class KeyStream {
 public:
  KeyStream(const std::uint8_t* data, std::size_t size);
  Keys Next();

 private:
  std::uint64_t state_;
};

// Both cuttings of a 128 x 128 sheet with every colour and alpha value in use.
Sheets MadeUpSheets();

// Aborts when `message` holds a control byte: such bytes must reach people escaped.
void RequireReadable(std::string_view message);

}  // namespace scamper::fuzz

// A sprite sheet as the web page loads it: the PNG decoded by stb_image from a
// file, then cut both ways.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

#include "fuzz_support.hpp"
#include "render/png_read_stb.hpp"
#include "render/sheet_loader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace scamper;
  static const fuzz::ScratchFile file("gfx.png");
  file.Write(data, size);
  auto decoded = LoadPngWithStb(file.path());
  if (const auto* refused = std::get_if<std::string>(&decoded)) {
    fuzz::RequireReadable(*refused);
    return 0;
  }
  auto cut = CutSheets(std::get<Image>(std::move(decoded)));
  if (const auto* refused = std::get_if<std::string>(&cut)) fuzz::RequireReadable(*refused);
  return 0;
}

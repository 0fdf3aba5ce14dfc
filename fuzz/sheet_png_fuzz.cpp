// A sprite sheet as the game and mapview load it: the PNG decoded from a file,
// cut both ways, and the last cell of each cutting drawn.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "fuzz_support.hpp"
#include "render/sheet_loader.hpp"
#include "render/software_canvas.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace scamper;
  static const fuzz::ScratchFile file("gfx.png");
  file.Write(data, size);
  auto loaded = LoadSheets(file.path());
  if (const auto* refused = std::get_if<std::string>(&loaded)) {
    fuzz::RequireReadable(*refused);
    return 0;
  }
  const Sheets& sheets = std::get<Sheets>(loaded);
  SoftwareCanvas canvas(16, 16);
  canvas.SetAlphaBlending();
  canvas.DrawCell(sheets.gfx8, 0, 0, kGfx8Cells - 1);
  canvas.DrawCell(sheets.gfx16, 0, 0, kGfx16Cells - 1);
  return 0;
}

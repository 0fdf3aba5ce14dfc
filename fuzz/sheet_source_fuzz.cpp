// A sprite sheet text source through gfxc: parsed, painted when it parses
// cleanly, and searched for blank pictures. Every message must be readable.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.hpp"
#include "sheet_coverage.hpp"
#include "sheet_painter.hpp"
#include "sheet_source.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  gfxc::SheetSource source;
  gfxc::Diagnostics problems;
  gfxc::ParseSheetText("fuzz.txt", text, source, problems);
  if (problems.empty()) {
    const gfxc::Image sheet = gfxc::PaintSheet(source, problems);
    gfxc::FindBlankPictures(sheet);
  }
  for (const gfxc::Diagnostic& problem : problems) {
    scamper::fuzz::RequireReadable(scamper::FormatDiagnostic(problem));
  }
  return 0;
}

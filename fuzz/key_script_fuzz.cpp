// A replay key script: parsed as replay parses it, with the header of a run the game
// kept; a refusal must be readable.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/key_script.hpp"
#include "app/run_header.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace scamper;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = ParseKeyScript(text, "fuzz.keys");
  (void)ParseRunHeader(text);
  if (const auto* error = std::get_if<Diagnostic>(&parsed)) {
    fuzz::RequireReadable(FormatDiagnostic(*error));
  }
  return 0;
}

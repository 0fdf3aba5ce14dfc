// Level text through mapc: compiled (with the level checks), decompiled, and
// compiled again; the two compilations must give the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "fuzz_support.hpp"
#include "level_checks.hpp"
#include "level_text_reader.hpp"
#include "level_text_writer.hpp"
#include "world/level_codec.hpp"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "round trip broken: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace scamper::levels;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = ParseLevelText(text);
  if (std::holds_alternative<TextError>(parsed)) return 0;
  const Level& level = std::get<ParsedLevel>(parsed).level;
  CheckLevel(level);  // what compile runs before it writes

  const std::vector<std::uint8_t> compiled = EncodeLevel(level);
  const auto decoded = DecodeLevel(compiled);
  if (!std::holds_alternative<Level>(decoded)) Fail("the compiled map does not decode");
  const auto written = WriteLevelText(std::get<Level>(decoded), "fuzz");
  if (!written) return 0;  // more distinct cells than characters to name them
  const auto reparsed = ParseLevelText(*written);
  if (!std::holds_alternative<ParsedLevel>(reparsed)) Fail("the decompiled text does not parse");
  if (EncodeLevel(std::get<ParsedLevel>(reparsed).level) != compiled) {
    Fail("the decompiled text compiles to other bytes");
  }
  return 0;
}

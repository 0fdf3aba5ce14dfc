// Level text through the level library: read and written back byte for byte; put in the
// canonical form, which reads as the same level and stays as it is; checked (what
// compile runs before it writes), compiled, decompiled and compiled again to the same
// bytes. A mistake in the text must come back as a readable message.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz_support.hpp"
#include "level/level_checks.hpp"
#include "level/level_text_reader.hpp"
#include "level/level_text_writer.hpp"
#include "world/level_codec.hpp"

namespace {

using namespace scamper;
using namespace scamper::levels;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "round trip broken: %s\n", what);
  std::abort();
}

LevelDocument ReadOrFail(std::string_view text, const char* what) {
  auto parsed = ReadLevelText(text);
  if (!std::holds_alternative<LevelDocument>(parsed)) Fail(what);
  return std::get<LevelDocument>(std::move(parsed));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = ReadLevelText(text, "fuzz.txt");
  if (const auto* error = std::get_if<Diagnostic>(&parsed)) {
    fuzz::RequireReadable(FormatDiagnostic(*error));
    return 0;
  }
  const LevelDocument& document = std::get<LevelDocument>(parsed);
  if (WriteLevelText(document) != text) Fail("the text written back differs from the text read");
  const Level level = LevelOf(document);
  CheckLevel(level);
  const std::vector<std::uint8_t> compiled = EncodeLevel(level);

  const std::string canonical = WriteLevelText(CanonicalForm(document));
  const LevelDocument reread = ReadOrFail(canonical, "the canonical form does not read");
  if (EncodeLevel(LevelOf(reread)) != compiled) Fail("the canonical form is another level");
  if (WriteLevelText(CanonicalForm(reread)) != canonical) Fail("the canonical form moves");

  const auto decoded = DecodeLevel(compiled);
  if (!std::holds_alternative<Level>(decoded)) Fail("the compiled map does not decode");
  const auto decompiled = DocumentOf(std::get<Level>(decoded), "fuzz");
  if (!decompiled) return 0;  // more distinct cells than characters to name them
  const std::string written = WriteLevelText(*decompiled);
  const LevelDocument again = ReadOrFail(written, "the decompiled text does not read");
  if (EncodeLevel(LevelOf(again)) != compiled) Fail("the decompiled text compiles to other bytes");
  if (WriteLevelText(CanonicalForm(again)) != written) Fail("the decompiled text is not canonical");
  return 0;
}

// Edit scripts through the editor's batch reader, on a small level with layers, comments
// and its own legend. A bad command must come back as a readable message; whatever the
// script did, every text it saved and the text it left must read as level text, undoing
// every step must give back the level's bytes and redoing them the edited ones (steps the
// script undid stay undone).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "editor/batch_script.hpp"
#include "editor/editor.hpp"
#include "fuzz_support.hpp"
#include "level/level_text_reader.hpp"
#include "level/level_text_writer.hpp"

namespace {

using namespace scamper;

constexpr const char* kLevel =
    "# a small level to edit\n"
    "layer 0 ground 0 autoon 0\n"
    "layer 1 ground 0 autoon 1   # the gate\n"
    "\n"
    "legend\n"
    "  R = terrain gate-red layer 1\n"
    "  s = terrain bricks object switch-floor layer 1  # its switch\n"
    "\n"
    "map\n"
    "################\n"
    "#..............#\n"
    "#.o..C....R....#\n"
    "#S..===..s.R..E#\n"
    "################\n";

// Enough room for any script to grow the map a good deal, while its steps stay small.
constexpr std::uint64_t kCellLimit = 1 << 14;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "edit script broke the level: %s\n", what);
  std::abort();
}

void RequireLevelText(const std::string& text, const char* what) {
  const auto read = levels::ReadLevelText(text, "edited.txt");
  if (!std::holds_alternative<levels::LevelDocument>(read)) Fail(what);
  if (levels::WriteLevelText(std::get<levels::LevelDocument>(read)) != text) Fail(what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  editor::Editor editor(std::get<levels::LevelDocument>(levels::ReadLevelText(kLevel, "level")),
                        kCellLimit);
  const auto result = editor::RunBatch(script, "fuzz.edits", editor, {});
  if (const auto* problem = std::get_if<Diagnostic>(&result)) {
    fuzz::RequireReadable(FormatDiagnostic(*problem));
  } else {
    for (const auto& save : std::get<std::vector<editor::PendingSave>>(result))
      RequireLevelText(save.text, "a saved text does not read back as it was");
  }
  const std::string edited = levels::WriteLevelText(editor.Document());
  RequireLevelText(edited, "the edited text does not read back as it was");
  int undone = 0;
  while (editor.Undo()) ++undone;
  if (levels::WriteLevelText(editor.Document()) != kLevel) Fail("undoing all differs");
  for (; undone > 0; --undone) editor.Redo();
  if (levels::WriteLevelText(editor.Document()) != edited) Fail("redoing all differs");
  return 0;
}

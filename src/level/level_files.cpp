/*
 * Loads a level by one of two routes, picked by the file extension, and words findings to suit the
 * route. Binary bytes are decoded straight into a Level, while text becomes a LevelDocument first
 * and the Level is made from that. Whether `document` is set records the route, and FormatFinding
 * uses it to choose between a line and column or cell coordinates.
 */
#include "level/level_files.hpp"

#include "level/level_text_reader.hpp"
#include "world/input_file.hpp"
#include "world/input_limits.hpp"
#include "world/level_codec.hpp"

namespace scamper::levels {

// The comparison is case-sensitive, so "a.DAT" is read as text.
bool IsBinaryLevelPath(const std::filesystem::path& path) { return path.extension() == ".dat"; }

std::variant<LoadedLevel, std::string> LoadLevelFile(const std::string& path) {
  auto read = ReadInputFile(path, IsBinaryLevelPath(path) ? kMapFileLimit : kLevelTextLimit);
  if (auto* problem = std::get_if<InputFileProblem>(&read))
    return path + ": error: " + problem->what;
  const std::string& text = std::get<std::string>(read);

  LoadedLevel loaded;
  loaded.path = path;
  if (IsBinaryLevelPath(path)) {
    auto decoded = DecodeLevel(std::vector<std::uint8_t>(text.begin(), text.end()));
    if (auto* error = std::get_if<BinaryError>(&decoded)) {
      return path + ": byte " + std::to_string(error->offset) + ": error: " + error->message;
    }
    loaded.level = std::move(std::get<Level>(decoded));
    return loaded;
  }

  auto parsed = ReadLevelText(text, path);
  if (auto* error = std::get_if<Diagnostic>(&parsed)) return FormatDiagnostic(*error);
  loaded.document = std::move(std::get<LevelDocument>(parsed));
  // The reader has already checked that each row character is in the legend, so the lookups in
  // LevelOf succeed.
  loaded.level = LevelOf(*loaded.document);
  return loaded;
}

std::string FormatFinding(const LoadedLevel& loaded, const Finding& finding) {
  if (loaded.document) {
    const LevelDocument& text = *loaded.document;
    // Cells count from 0 and columns from 1, so x = 4 is column 5.
    const TextPlace place =
        finding.cell ? TextPlace{loaded.path, text.RowLine(finding.cell->y), finding.cell->x + 1}
                     : TextPlace{loaded.path, text.MapLine(), 1};
    return FormatDiagnostic({place, finding.message, finding.severity});
  }
  const std::string cell = finding.cell ? ": cell [" + std::to_string(finding.cell->x) + ", " +
                                              std::to_string(finding.cell->y) + "]"
                                        : "";
  const char* severity = finding.severity == Severity::error ? "error" : "warning";
  return loaded.path + cell + ": " + severity + ": " + finding.message;
}

}  // namespace scamper::levels

/*
 * Reads a level file into memory and decodes it as binary or text, with the file extension
 * choosing both the size limit and the decoder. Failures from reading, decoding and parsing all
 * become one line that starts with the path. For text, the line numbers of the map are kept with
 * the level, so that later findings about a cell can point into the file.
 */
#include "level_files.hpp"

#include "level_text_reader.hpp"
#include "world/input_file.hpp"
#include "world/input_limits.hpp"
#include "world/level_codec.hpp"

namespace scamper::levels {

std::string LoadedLevel::Where(const std::optional<CellPosition>& cell) const {
  if (isText) {
    const int line = cell ? firstRowLine + cell->y : mapLine;
    const int column = cell ? cell->x + 1 : 1;
    return path + ":" + std::to_string(line) + ":" + std::to_string(column);
  }
  if (!cell) return path;
  return path + ": cell [" + std::to_string(cell->x) + ", " + std::to_string(cell->y) + "]";
}

// The comparison is case-sensitive, so a name ending in ".DAT" is handled as text.
bool IsBinaryLevelPath(const std::filesystem::path& path) { return path.extension() == ".dat"; }

std::variant<std::vector<std::uint8_t>, std::string> ReadWholeFile(const std::string& path) {
  auto read = ReadInputFile(path, IsBinaryLevelPath(path) ? kMapFileLimit : kLevelTextLimit);
  if (auto* problem = std::get_if<InputFileProblem>(&read))
    return path + ": error: " + problem->what;
  const std::string& text = std::get<std::string>(read);
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::variant<LoadedLevel, std::string> LoadLevelFile(const std::string& path) {
  auto read = ReadWholeFile(path);
  if (auto* message = std::get_if<std::string>(&read)) return *message;
  const auto& bytes = std::get<std::vector<std::uint8_t>>(read);

  LoadedLevel loaded;
  loaded.path = path;
  if (IsBinaryLevelPath(path)) {
    auto decoded = DecodeLevel(bytes);
    if (auto* error = std::get_if<BinaryError>(&decoded)) {
      return path + ": byte " + std::to_string(error->offset) + ": error: " + error->message;
    }
    loaded.level = std::move(std::get<Level>(decoded));
    return loaded;
  }

  // The view borrows the bytes held in `read`, which must stay alive while the text is parsed.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  auto parsed = ParseLevelText(text);
  if (auto* error = std::get_if<TextError>(&parsed)) {
    return path + ":" + std::to_string(error->line) + ":" + std::to_string(error->column) +
           ": error: " + error->message;
  }
  auto& level = std::get<ParsedLevel>(parsed);
  loaded.level = std::move(level.level);
  loaded.isText = true;
  loaded.mapLine = level.mapLine;
  loaded.firstRowLine = level.firstRowLine;
  return loaded;
}

std::string FormatFinding(const LoadedLevel& loaded, const Finding& finding) {
  const char* severity = finding.severity == Severity::error ? "error" : "warning";
  return loaded.Where(finding.cell) + ": " + severity + ": " + finding.message;
}

}  // namespace scamper::levels

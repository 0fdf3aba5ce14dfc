/*
 * Derives one sibling path from the level's path and reads, replaces or deletes the file there, so
 * the operations agree on its place without shared state.
 */
#include "editor/recovery.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "world/output_file.hpp"

namespace scamper::editor {

std::string RecoveryPathOf(const std::string& levelPath) {
  const std::filesystem::path path(levelPath);
  return (path.parent_path() / ("." + path.filename().string() + ".recover")).string();
}

std::optional<std::string> ReadRecovery(const std::string& levelPath) {
  std::ifstream file(RecoveryPathOf(levelPath), std::ios::binary);
  // A file that opens but is empty gives an empty string, not none.
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::optional<std::string> WriteRecovery(const std::string& levelPath, const std::string& text) {
  return WriteFileReplacing(RecoveryPathOf(levelPath), text);
}

void RemoveRecovery(const std::string& levelPath) {
  // With an error code passed, a failed delete does not throw.
  std::error_code ignored;
  std::filesystem::remove(RecoveryPathOf(levelPath), ignored);
}

}  // namespace scamper::editor

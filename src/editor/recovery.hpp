#pragma once
// Recovery files: the unsaved text of a level, kept beside it as ".NAME.recover"
// (level.txt -> .level.txt.recover) while the editor has changes not saved, so that a
// crash or a kill loses nothing. Saving the level, or closing without changes, removes it.

#include <optional>
#include <string>

namespace scamper::editor {

// Seconds between writes of the recovery file while there are unsaved changes.
inline constexpr double kRecoveryInterval = 30.0;

std::string RecoveryPathOf(const std::string& levelPath);

// The recovery file's text, when there is one.
std::optional<std::string> ReadRecovery(const std::string& levelPath);

// Writes (atomically) or removes the recovery file; the reason when that failed.
std::optional<std::string> WriteRecovery(const std::string& levelPath, const std::string& text);
void RemoveRecovery(const std::string& levelPath);

}  // namespace scamper::editor

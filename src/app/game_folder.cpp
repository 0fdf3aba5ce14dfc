#include "app/game_folder.hpp"

#include <system_error>

namespace scamper {
namespace {

namespace fs = std::filesystem;

// The install's data folder as seen from the folder of the installed programs; the build
// derives it from the install layout (for instance "../share/games/scamper").
constexpr const char* kInstalledDataFromProgram = SCAMPER_DATA_FROM_PROGRAM;

bool Holds(const fs::path& folder, const std::string& file) {
  std::error_code error;
  return fs::exists(folder / file, error);
}

}  // namespace

fs::path FindGameFolder(const fs::path& programFolder, const std::string& sheetFile) {
  if (Holds(programFolder, sheetFile)) return programFolder;
  const fs::path installed = (programFolder / kInstalledDataFromProgram).lexically_normal();
  return Holds(installed, sheetFile) ? installed : programFolder;
}

}  // namespace scamper

#include "app/game_folder.hpp"

#include <system_error>

#include "app/game_files.hpp"

namespace scamper {
namespace {

namespace fs = std::filesystem;

// The install's data folder as seen from the folder of the installed programs; the build
// derives it from the install layout (for instance "../share/games/scamper").
constexpr const char* kInstalledDataFromProgram = SCAMPER_DATA_FROM_PROGRAM;

bool HoldsSheet(const fs::path& folder) {
  std::error_code error;
  return fs::exists(GameFilesIn(folder).sheet, error);
}

}  // namespace

fs::path FindGameFolder(const fs::path& programFolder) {
  if (HoldsSheet(programFolder)) return programFolder;
  const fs::path installed = (programFolder / kInstalledDataFromProgram).lexically_normal();
  return HoldsSheet(installed) ? installed : programFolder;
}

}  // namespace scamper

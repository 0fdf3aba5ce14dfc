/*
 * Makes the data folder the working directory, so it must run before files are opened by relative
 * path. Success returns nullopt; a missing base path or a folder that cannot be entered returns a
 * message instead of throwing.
 */
#include "platform/program_folder.hpp"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "app/game_folder.hpp"

namespace scamper {

std::optional<std::string> EnterGameFolder() {
  // SDL_GetBasePath needs no initialised subsystem and resolves the running executable itself.
  const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
  if (!base) {
    return std::string("scamper: cannot find the program's folder: ") + SDL_GetError();
  }
  const std::filesystem::path folder = FindGameFolder(base.get());
  std::error_code error;
  std::filesystem::current_path(folder, error);
  if (error) {
    return "scamper: cannot enter the game's folder " + folder.string() + ": " + error.message();
  }
  return std::nullopt;
}

}  // namespace scamper

#include "platform/program_folder.hpp"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <system_error>

namespace scamper {

std::optional<std::string> EnterProgramFolder() {
  // SDL_GetBasePath needs no initialised subsystem and resolves the running executable itself.
  const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
  if (!base) {
    return std::string("scamper: cannot find the program's folder: ") + SDL_GetError();
  }
  std::error_code error;
  std::filesystem::current_path(base.get(), error);
  if (error) {
    return std::string("scamper: cannot enter the program's folder ") + base.get() + ": " +
           error.message();
  }
  return std::nullopt;
}

}  // namespace scamper

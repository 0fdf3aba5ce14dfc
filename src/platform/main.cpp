// scamper: the game's entry. Loads the sheet, the icon and the level list from
// the game's data folder, opens the window and runs the 50 Hz main loop until
// Escape or the window's close.

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/game_files.hpp"
#include "app/level_list.hpp"
#include "app/main_pass.hpp"
#include "platform/program_folder.hpp"
#include "platform/tick_timer.hpp"
#include "platform/window.hpp"
#include "render/engine_draw.hpp"
#include "render/png_io.hpp"
#include "render/sheet_loader.hpp"
#include "world/game.hpp"

namespace scamper {
namespace {

constexpr int kStartUpFailure = 1;
constexpr int kMapFailure = 255;

int Fail(const std::string& message, int status) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return status;
}

// The arrow keys pressed since the previous pass, queried in the order Up, Down, Left, Right.
Keys PressedArrows(Window& window) {
  Keys keys;
  keys.up = window.TakePressCount(SDL_SCANCODE_UP) != 0;
  keys.down = window.TakePressCount(SDL_SCANCODE_DOWN) != 0;
  keys.left = window.TakePressCount(SDL_SCANCODE_LEFT) != 0;
  keys.right = window.TakePressCount(SDL_SCANCODE_RIGHT) != 0;
  return keys;
}

// The close request is only asked about when Escape is not held, so a pending one survives.
bool WantsToLeave(Window& window) {
  return window.IsHeld(SDL_SCANCODE_ESCAPE) || window.TakeCloseRequest();
}

// The window's icon is only for show: without it the game plays the same, so a missing or
// broken icon.png is reported and the game goes on.
std::optional<Image> LoadIcon() {
  auto loaded = LoadPng(kIconFile);
  if (auto* error = std::get_if<std::string>(&loaded)) {
    std::fprintf(stderr, "%s (the window has no icon)\n", error->c_str());
    return std::nullopt;
  }
  return std::get<Image>(std::move(loaded));
}

int RunLoop(Game& game, const Sheets& sheets, Window& window, TickTimer& timer) {
  game.gamestate = GameState::newgame;
  while (!WantsToLeave(window)) {
    if (auto error = App::RunPass(game, PressedArrows(window)))
      return Fail(error->message, kMapFailure);
    Engine::Draw(game, window.canvas(), sheets);
    window.Present();
    window.WaitForTick(timer);
  }
  return 0;
}

int Main() {
  if (auto error = EnterGameFolder(kSheetFile)) return Fail(*error, kStartUpFailure);
  // Messages name files by their full path, so a player knows which folder is meant.
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::current_path(ignored);

  auto loaded = LoadSheets((folder / kSheetFile).string());
  if (auto* error = std::get_if<std::string>(&loaded)) return Fail(*error, kStartUpFailure);
  const Sheets sheets = std::get<Sheets>(std::move(loaded));

  // The game's time starts here, before the window opens: the first wait may find ticks pending.
  TickTimer timer(kPassesPerSecond);

  Game game;
  if (auto problem = App::LoadMaps(game, (folder / kMapsFolder).string())) {
    return Fail(*problem, kStartUpFailure);
  }

  const std::optional<Image> icon = LoadIcon();
  WindowSettings settings;
  settings.icon = icon ? &*icon : nullptr;
  auto opened = Window::Open(settings);
  if (auto* error = std::get_if<std::string>(&opened)) return Fail(*error, kStartUpFailure);
  Window& window = *std::get<std::unique_ptr<Window>>(opened);

  return RunLoop(game, sheets, window, timer);
}

}  // namespace
}  // namespace scamper

int main() { return scamper::Main(); }
